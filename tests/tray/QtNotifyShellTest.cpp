/*
 * Runs the Qt notification shell, mostly through a TaskIcon, and checks both directions. Records
 * sent with notify must create, change or remove a QSystemTrayIcon found by window handle and
 * identifier, and signals emitted by hand on that icon must come back as the component's events.
 * Tests that add an icon replace the availability check through setTrayAvailable, so the result
 * does not depend on the desktop they run on.
 */
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTest>
#include <string>
#include <vector>

#include "tray/QtNotifyShell.h"
#include "tray/TaskIcon.h"

using namespace kardyl;

class QtNotifyShellTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before the test of the same name and runs that test once for each row.
  void activationReasonsBecomeMouseEvents_data() {
    QTest::addColumn<int>("reason");
    // The events are Windows mouse messages: 0x202 left button up, 0x203 left double click, 0x205
    // right button up.
    QTest::addColumn<std::vector<std::int32_t>>("events");
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << std::vector<std::int32_t>{0x202};
    // Qt has already reported the first release as a click.
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick)
                                  << std::vector<std::int32_t>{0x203, 0x202};
    QTest::newRow("context") << int(QSystemTrayIcon::Context) << std::vector<std::int32_t>{0x205};
    QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick) << std::vector<std::int32_t>{};
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << std::vector<std::int32_t>{};
  }
  void activationReasonsBecomeMouseEvents() {
    QFETCH(int, reason);
    QFETCH(std::vector<std::int32_t>, events);
    QCOMPARE(callbackEventsFor(static_cast<QSystemTrayIcon::ActivationReason>(reason)), events);
  }

  void addIsRefusedWithoutANotificationArea() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return false; });
    TaskIcon icon(shell);
    icon.SetActive(true);
    QVERIFY(!icon.Active());
    QVERIFY(!shell.trayIcon(icon.Handle(), 0));
    // A refused add must not stick: once an area exists, the same object can be activated.
    shell.setTrayAvailable([] { return true; });
    icon.SetActive(true);
    QVERIFY(icon.Active());
  }

  void keepsOneIconPerWindowAndIdentifier() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return true; });
    TaskIcon icon(shell);
    icon.SetTaskIconID(1);
    icon.SetToolTip("\xCA\xE0\xF0\xE4\xFB\xEB\xFC");  // "Кардыль"
    icon.SetActive(true);
    QSystemTrayIcon* shown = shell.trayIcon(icon.Handle(), 1);
    QVERIFY(shown);
    QCOMPARE(shown->toolTip(), QString::fromUtf8("Кардыль"));

    // A second add of the same icon is refused, as is a change for an identifier never added.
    QVERIFY(!shell.notify(NotifyCommand::Add, icon.keptRecord()));
    // Only the identifier differs, so the window alone is not enough to find an icon.
    NotifyIconData other = icon.keptRecord();
    other.uID = 9;
    QVERIFY(!shell.notify(NotifyCommand::Modify, other));
    QVERIFY(!shell.notify(NotifyCommand::Delete, other));

    icon.SetToolTip("new");
    QCOMPARE(shown->toolTip(), QString("new"));

    icon.SetActive(false);
    QVERIFY(!icon.Active());
    QVERIFY(!shell.trayIcon(icon.Handle(), 1));
  }

  void recordsOfAnotherSizeAreRefused() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return true; });
    NotifyIconData record;
    // The records TaskIcon sends carry 88 here.
    record.cbSize = 504;
    QVERIFY(!shell.notify(NotifyCommand::Add, record));
  }

  void trayActivationsReachTheComponent() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return true; });
    TaskIcon icon(shell);
    icon.SetTaskIconID(1);
    std::vector<std::string> events;
    icon.OnClick = [&](TaskIcon&) { events.push_back("click"); };
    icon.OnDblClick = [&](TaskIcon&) { events.push_back("dblclick"); };
    icon.OnRightClick = [&](TaskIcon&, MouseButton, ShiftState, int, int) {
      events.push_back("right");
    };
    icon.SetActive(true);
    QSystemTrayIcon* shown = shell.trayIcon(icon.Handle(), 1);
    QVERIFY(shown);
    // What a real double click and a right click deliver.
    emit shown->activated(QSystemTrayIcon::Trigger);
    // This one signal gives two events, 0x203 and then 0x202, so three signals make four entries
    // in the list.
    emit shown->activated(QSystemTrayIcon::DoubleClick);
    emit shown->activated(QSystemTrayIcon::Context);
    QCOMPARE(events, (std::vector<std::string>{"click", "dblclick", "click", "right"}));

    // After an identifier change the shell still reports the old one, which is ignored.
    icon.SetTaskIconID(2);
    events.clear();
    emit shown->activated(QSystemTrayIcon::Trigger);
    QVERIFY(events.empty());
  }

  void aClickThatRemovesTheIconIsSafe() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return true; });
    TaskIcon icon(shell);
    int clicks = 0;
    icon.OnClick = [&](TaskIcon& sender) {
      ++clicks;
      sender.SetActive(false);
    };
    icon.SetActive(true);
    QSystemTrayIcon* shown = shell.trayIcon(icon.Handle(), 0);
    QVERIFY(shown);
    // A double click becomes 0x203, which has no handler here, and then 0x202, which runs OnClick.
    // The handler removes the tray icon while that icon is still emitting its signal, so the shell
    // must finish the delivery without relying on it.
    emit shown->activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(clicks, 1);
    QVERIFY(!icon.Active());
  }

  void iconImageIsTakenFromTheHandle() {
    QtNotifyShell shell;
    shell.setTrayAvailable([] { return true; });
    TaskIcon icon(shell);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
      // The inner scope closes the buffer before png is read.
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
    }
    icon.Icon().loadFromData(png.toStdString());
    icon.SetActive(true);
    QSystemTrayIcon* shown = shell.trayIcon(icon.Handle(), 0);
    QVERIFY(shown);
    QVERIFY(!shown->icon().isNull());
    // A replaced image inside the object is not shown until Icon is assigned.
    icon.Icon().loadFromData("not an image");
    QVERIFY(!shown->icon().isNull());
    IconObject blank;
    // An empty object has handle 0, and the shell then shows no image.
    icon.SetIcon(blank);
    QVERIFY(shown->icon().isNull());
  }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included here after it.
QTEST_MAIN(QtNotifyShellTest)
#include "QtNotifyShellTest.moc"
