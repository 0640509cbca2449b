// The colours dialog's Accept, driven as a user drives it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "app/MainWindow.h"
#include "app/Program.h"
#include "colours/ColoursDialog.h"
#include "settings/SettingsDialog.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Dict.h"
#include "ui/QtText.h"

using kardyl::testing::AppFixture;
using kardyl::testing::cp;

namespace {

// The program with the settings handle bound and three scheme names in the colours dialog,
// which is open.
struct ColoursFixture {
  explicit ColoursFixture(bool save = false) {
    auto& p = app.program();
    p.settings.settingsFile.assign(kardyl::kSettingsFileName);
    p.settings.settingsBound = true;
    p.scheme.schemeApplied = true;
    app.settingsDialog().saveSettingsBox->setChecked(save);
    for (const char* name : {"Белы", "Шэры", "Blue"}) app.coloursDialog().addName(cp(name));
    app.mainWindow().onColoursChosen();
  }
  kardyl::ColoursDialog& dialog() { return app.coloursDialog(); }
  // Key by key, as typing delivers it (Cyrillic letters too).
  void type(const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, dialog().schemeBox->lineEdit(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
  }
  void accept() { QTest::mouseClick(dialog().acceptButton, Qt::LeftButton); }

  AppFixture app;
};

// Flags and windows as Accept leaves them when it did nothing.
void verifyNothingChanged(ColoursFixture& d) {
  auto& p = d.app.program();
  QCOMPARE(p.scheme.schemeIndex, 0);
  QVERIFY(p.scheme.schemeApplied);
  QVERIFY(!p.scheme.schemeChosen);
  QVERIFY(!p.settings.saveFromColours);
  QVERIFY(d.dialog().isVisible());
  QVERIFY(d.dialog().isEnabled());
  QVERIFY(!d.app.mainWindow().isEnabled());
  QCOMPARE(d.app.read(QStringLiteral("options.ini")), std::string());
}

}  // namespace

class ColoursDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layout() {
    AppFixture app;
    auto& f = app.coloursDialog();
    QCOMPARE(f.windowTitle(), AppFixture::q("Колеры"));
    QCOMPARE(f.size(), QSize(346, 72));
    QCOMPARE(f.schemeBox->geometry(), QRect(8, 8, 329, 24));
    QCOMPARE(f.acceptButton->geometry(), QRect(8, 48, 329, 17));
    QCOMPARE(f.acceptButton->text(), AppFixture::q("Прыняць"));
    QVERIFY(f.schemeBox->isEditable());
    f.addName("x");
    QCOMPARE(f.schemeBox->view()->sizeHintForRow(0), 16);
    // A screen reader hears what the box is, then what it holds.
    f.setText("x");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.schemeBox);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), AppFixture::q("Колеры"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("x"));
    QVERIFY(!f.isVisible());
    QVERIFY(!f.isEnabled());
  }

  void namesKeepTheTextAndLieOutsideTheListEmpty() {
    AppFixture app;
    auto& f = app.coloursDialog();
    f.setText(cp("Шэры"));
    f.addName(cp("Белы"));
    f.addName(cp("Шэры"));
    QCOMPARE(f.text(), AppFixture::q("Шэры"));
    QCOMPARE(f.itemIndex(), -1);  // setting the text selects nothing
    QCOMPARE(f.nameCount(), 2);
    QCOMPARE(f.itemText(1), cp("Шэры"));
    QCOMPARE(f.itemText(2), std::string());
    QCOMPARE(f.itemText(-1), std::string());
  }

  void emptyTextDoesNothing() {
    ColoursFixture d;
    QVERIFY(d.dialog().text().isEmpty());
    d.accept();
    verifyNothingChanged(d);
  }

  void pickedNameIsAcceptedAndTheDialogCloses() {
    ColoursFixture d;
    const bool form2Enabled = d.app.settingsDialog().isEnabled();
    d.dialog().schemeBox->setFocus();
    QTest::keyClick(d.dialog().schemeBox, Qt::Key_Down);  // picks "Шэры", the second name
    QCOMPARE(d.dialog().itemIndex(), 1);
    QCOMPARE(d.dialog().text(), AppFixture::q("Шэры"));
    d.accept();
    auto& p = d.app.program();
    QCOMPARE(p.scheme.schemeIndex, 1);
    QVERIFY(!p.scheme.schemeApplied);
    QVERIFY(p.scheme.schemeChosen);
    QVERIFY(!p.settings.saveFromColours);
    QVERIFY(!d.dialog().isVisible());
    QVERIFY(!d.dialog().isEnabled());
    QVERIFY(d.app.mainWindow().isEnabled());
    // The settings dialog is left alone.
    QVERIFY(!d.app.settingsDialog().isVisible());
    QCOMPARE(d.app.settingsDialog().isEnabled(), form2Enabled);
    QVERIFY(d.app.platform.messageBoxes.empty());
  }

  // A name picked from the list and then cancelled is not applied by the next Accept: after
  // the cancel the box shows the scheme in use, and Accept takes what the box shows.
  void cancelledPickIsDropped_data() {
    QTest::addColumn<bool>("titleBar");
    QTest::newRow("escape") << false;
    QTest::newRow("title bar") << true;
  }
  void cancelledPickIsDropped() {
    QFETCH(bool, titleBar);
    ColoursFixture d;
    auto& f = d.dialog();
    f.schemeBox->setFocus();
    QTest::keyClick(f.schemeBox, Qt::Key_Down);  // picks "Шэры"
    QCOMPARE(f.itemIndex(), 1);
    if (titleBar)
      static_cast<QWidget&>(f).close();  // what the window system's close command runs
    else
      QTest::keyClick(f.schemeBox, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.text(), AppFixture::q("Белы"));
    QCOMPARE(f.itemIndex(), 0);
    d.app.mainWindow().onColoursChosen();
    d.accept();
    QCOMPARE(d.app.program().scheme.schemeIndex, 0);
  }

  void typedNameInOtherLetterCaseSelectsThatName() {
    ColoursFixture d;
    d.type(AppFixture::q("ШЭРЫ"));
    QCOMPARE(d.dialog().itemIndex(), -1);
    d.accept();
    QCOMPARE(d.app.program().scheme.schemeIndex, 1);
    QCOMPARE(d.dialog().itemIndex(), 1);
    QVERIFY(!d.dialog().isVisible());
  }

  void typingAfterPickingDropsThePick() {
    ColoursFixture d;
    d.dialog().schemeBox->setFocus();
    QTest::keyClick(d.dialog().schemeBox, Qt::Key_Down);
    QCOMPARE(d.dialog().itemIndex(), 1);
    d.dialog().schemeBox->lineEdit()->clear();
    d.type(QStringLiteral("blue"));
    QCOMPARE(d.dialog().itemIndex(), -1);
    d.accept();
    QCOMPARE(d.app.program().scheme.schemeIndex, 2);
  }

  // Such an Accept closes the dialog like an accepted one, and Escape does the same: neither
  // changes the scheme index, the flags or the settings file, and the main window takes input.
  void nameOfNoSchemeOrEscapeClosesAndChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("escape");
    QTest::newRow("no such name") << QStringLiteral("Green") << false;
    QTest::newRow("escape after a name") << QStringLiteral("Blue") << true;
    QTest::newRow("escape with nothing typed") << QString() << true;
  }
  void nameOfNoSchemeOrEscapeClosesAndChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, escape);
    ColoursFixture d(true);
    d.type(typed);
    if (escape)
      QTest::keyClick(d.dialog().schemeBox, Qt::Key_Escape);
    else
      d.accept();
    auto& p = d.app.program();
    QCOMPARE(p.scheme.schemeIndex, 0);
    QVERIFY(p.scheme.schemeApplied);
    QVERIFY(!p.scheme.schemeChosen);
    QVERIFY(!p.settings.saveFromColours);
    QVERIFY(!d.dialog().isVisible());
    QVERIFY(!d.dialog().isEnabled());
    QVERIFY(d.app.mainWindow().isEnabled());
    QCOMPARE(d.app.read(QStringLiteral("options.ini")), std::string());
    QVERIFY(d.app.platform.messageBoxes.empty());
    // Opened again, a name the list has is taken as usual.
    d.app.mainWindow().onColoursChosen();
    d.dialog().schemeBox->lineEdit()->clear();
    d.type(QStringLiteral("Blue"));
    d.accept();
    QCOMPARE(p.scheme.schemeIndex, 2);
  }

  void typedNameTakesTheFirstEntryEqualIgnoringCaseEvenAfterLeavingTheBox() {
    AppFixture app;
    auto& p = app.program();
    p.settings.settingsFile.assign(kardyl::kSettingsFileName);
    p.settings.settingsBound = true;
    p.scheme.schemeApplied = true;
    for (const char* name : {"Белы", "Ёлка", "ёлка"}) app.coloursDialog().addName(cp(name));
    app.mainWindow().onColoursChosen();
    app.coloursDialog().schemeBox->setFocus();
    for (const QChar c : AppFixture::q("ёлка"))
      QTest::sendKeyEvent(QTest::Click, app.coloursDialog().schemeBox->lineEdit(), Qt::Key_unknown,
                          QString(c), Qt::NoModifier);
    // Leaving the text box for the button is where Qt would pick its exact match.
    app.coloursDialog().acceptButton->setFocus();
    QCOMPARE(app.coloursDialog().itemIndex(), -1);
    QTest::mouseClick(app.coloursDialog().acceptButton, Qt::LeftButton);
    QCOMPARE(p.scheme.schemeIndex, 1);
  }

  void acceptHasTheFocusAtEveryOpeningAndEnterInTheListPressesNothing() {
    ColoursFixture d;
    auto& f = d.dialog();
    QTRY_COMPARE(QApplication::focusWidget(), f.acceptButton);
    // Enter in the combo box does not press "Прыняць": this dialog has no default button.
    f.schemeBox->setFocus();
    d.type(QStringLiteral("Blue"));
    QTest::keyClick(f.schemeBox->lineEdit(), Qt::Key_Return);
    QVERIFY(f.isVisible());
    QCOMPARE(d.app.program().scheme.schemeIndex, 0);
    // Enter on the focused button does.
    f.acceptButton->setFocus();
    QTest::keyClick(f.acceptButton, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(d.app.program().scheme.schemeIndex, 2);
    // The next opening puts the focus back on the button; Space presses it.
    d.app.mainWindow().onColoursChosen();
    QCOMPARE(f.focusWidget(), f.acceptButton);
    QTest::keyClick(f.acceptButton, Qt::Key_Space);
    QVERIFY(!f.isVisible());
  }

  void savesTheNewIndexWhenSavingIsOn() {
    ColoursFixture d(true);
    d.type(QStringLiteral("Blue"));
    d.accept();
    const std::string saved = d.app.read(QStringLiteral("options.ini"));
    // The dialog's values as they stand (splash off, the rest on, the default path), then the
    // accepted index.
    QCOMPARE(saved, std::string("2\r\n1\r\n1\r\n1\r\nd:\\br.txt\r\n2\r\n"));
    QVERIFY(!d.app.program().settings.saveFromColours);
  }

  void failedSaveEndsAcceptWithTheDialogOpen() {
    ColoursFixture d(true);
    // A folder where the settings file should go cannot be replaced by a file.
    QVERIFY(QDir(d.app.path(QString())).mkdir(QStringLiteral("options.ini")));
    d.type(QStringLiteral("Blue"));
    d.accept();
    auto& p = d.app.program();
    QCOMPARE(d.app.platform.messageBoxes.size(), std::size_t{1});
    QCOMPARE(d.app.platform.messageBoxes[0].icon, QMessageBox::Critical);
    QCOMPARE(p.scheme.schemeIndex, 2);
    QVERIFY(!p.scheme.schemeApplied);
    QVERIFY(p.settings.saveFromColours);
    QVERIFY(!p.scheme.schemeChosen);
    QVERIFY(d.dialog().isVisible());
    QVERIFY(d.dialog().isEnabled());
    QVERIFY(!d.app.mainWindow().isEnabled());

    // Once the file can be written, pressing again repeats the whole Accept.
    QVERIFY(QDir(d.app.path(QString())).rmdir(QStringLiteral("options.ini")));
    d.accept();
    QVERIFY(p.scheme.schemeChosen);
    QVERIFY(!p.settings.saveFromColours);
    QVERIFY(!d.dialog().isVisible());
    QVERIFY(!d.app.read(QStringLiteral("options.ini")).empty());
  }

  void schemeIsMarkedChosenBeforeTheDialogGoesAway() {
    ColoursFixture d;
    bool chosenWhenHidden = false;
    struct HideWatch : QObject {
      kardyl::Program* p = nullptr;
      bool* seen = nullptr;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) *seen = p->scheme.schemeChosen;
        return false;
      }
    } watch;
    watch.p = &d.app.program();
    watch.seen = &chosenWhenHidden;
    d.dialog().installEventFilter(&watch);
    d.type(QStringLiteral("Blue"));
    d.accept();
    d.dialog().removeEventFilter(&watch);
    QVERIFY(chosenWhenHidden);
  }
};

QTEST_MAIN(ColoursDialogTest)
#include "ColoursDialogTest.moc"
