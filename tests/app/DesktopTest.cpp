// What the program takes from the desktop around its windows: where the file-open dialog starts,
// Qt's own texts in the user's language, and one running copy per working folder.
#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "files/Error.h"
#include "ui/Guarded.h"
#include "ui/Platform.h"

using kardyl::OpenDialogRequest;

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void openDialogStartsWhereItsNameLies_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::newRow("preset without a folder") << QStringLiteral("d:\\br.txt") << QDir::currentPath();
    QTest::newRow("no name") << QString() << QDir::currentPath();
    QTest::newRow("name in a folder")
        << QStringLiteral("/usr/share/x.mzl") << QStringLiteral("/usr/share");
  }
  void openDialogStartsWhereItsNameLies() {
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    OpenDialogRequest request;
    request.fileName = fileName;
    QCOMPARE(kardyl::openDialogStartFolder(request), folder);
    const auto dialog = kardyl::makeOpenDialog(request);
    QCOMPARE(dialog->directory().absolutePath(), QDir(folder).absolutePath());
  }

  // A message box shows its whole text, wrapped where it is long, and its whole caption.
  void messageBoxesShowTheirWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("results full") << QStringLiteral("Спіс перакладу перапоўнены: звузьце пошук.")
                                  << QStringLiteral("Кардыль");
    QTest::newRow("exit question") << QStringLiteral("Зачыніць праграму?") << QStringLiteral("Увага!");
    QTest::newRow("long caption") << QStringLiteral("Ok.") << QString(60, QLatin1Char('W'));
    QTest::newRow("long text") << QStringLiteral("слова ").repeated(300).trimmed()
                               << QStringLiteral("Кардыль");
  }
  void messageBoxesShowTheirWholeText() {
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const auto box = kardyl::makeMessageBox({text, caption, QMessageBox::Critical, QMessageBox::Ok});
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The label is inside the box and tall enough for its text at its width.
    QVERIFY(box->rect().contains(label->geometry()));
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 x %2").arg(label->width()).arg(label->height())));
    if (text.size() < 60)
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(box->width() >= QFontMetrics(QApplication::font()).horizontalAdvance(caption));
    QVERIFY(box->width() <= box->screen()->availableGeometry().width());
  }

  void openDialogTakesAGivenFolderFirst() {
    OpenDialogRequest request;
    request.fileName = QStringLiteral("/usr/share/x.mzl");
    request.initialDirectory = QStringLiteral("/usr");
    QCOMPARE(kardyl::openDialogStartFolder(request), QStringLiteral("/usr"));
  }

  void belarusianUsersGetQtsRussianTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("texts");
    QTest::newRow("Belarusian") << "be_BY"
                                << "ru_RU";
    QTest::newRow("Russian") << "ru_RU"
                             << "ru_RU";
    QTest::newRow("German") << "de_DE"
                            << "de_DE";
  }
  void belarusianUsersGetQtsRussianTexts() {
    QFETCH(QString, locale);
    QFETCH(QString, texts);
    QCOMPARE(kardyl::qtTextsLocale(QLocale(locale)).name(), texts);
  }

  void qtsTextsFollowTheLocale() {
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(english, QStringLiteral("Cancel"));
    QVERIFY(kardyl::installQtTranslations(QLocale(QStringLiteral("be_BY"))));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  }

  void aSecondStartReachesTheRunningCopy() {
    QTemporaryDir runtime;
    const QString name = QDir(runtime.path()).filePath(QStringLiteral("kardyl-test"));
    kardyl::SingleInstance first(name);
    QVERIFY(!first.askRunningCopy("show\n"));  // nobody runs yet
    QList<QByteArray> requests;
    QVERIFY(first.listen([&requests](const QByteArray& r) { requests.append(r); }));
    kardyl::SingleInstance second(name);
    QVERIFY(second.askRunningCopy("show\n"));
    QTRY_COMPARE(requests.size(), 1);
    // What the later start sends arrives whole.
    const QByteArray lookUp = "lookup\n-\n" + QString::fromUtf8("сям'я").toUtf8() + "\n";
    QVERIFY(second.askRunningCopy(lookUp));
    QTRY_COMPARE(requests.size(), 2);
    QCOMPARE(requests, (QList<QByteArray>{"show\n", lookUp}));
  }

  void aCopyThatEndedAbruptlyDoesNotBlockTheNext() {
    QTemporaryDir runtime;
    const QString name = QDir(runtime.path()).filePath(QStringLiteral("kardyl-test"));
    // The socket file a killed copy leaves behind.
    QFile stale(name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    kardyl::SingleInstance next(name);
    QVERIFY(!next.askRunningCopy("show\n"));
    QVERIFY(next.listen([](const QByteArray&) {}));
  }

  void twoStartsAtOnceMakeOneRunningCopy() {
    // Both find no copy running; before the folder was locked the later one removed the
    // earlier one's socket and both ran.
    QTemporaryDir runtime;
    const QString name = QDir(runtime.path()).filePath(QStringLiteral("kardyl-test"));
    for (int round = 0; round < 50; ++round) {
      QProcess a;
      QProcess b;
      a.start(QStringLiteral(KARDYL_INSTANCE_RACER), {name, QStringLiteral("a")});
      b.start(QStringLiteral(KARDYL_INSTANCE_RACER), {name, QStringLiteral("b")});
      QVERIFY(a.waitForFinished(10000));
      QVERIFY(b.waitForFinished(10000));
      const QByteArray fromA = a.readAllStandardOutput();
      const QByteArray fromB = b.readAllStandardOutput();
      // One runs and hears from the other, which ends.
      const bool aRuns = fromA == "running\ngot b\n" && fromB == "asked\n";
      const bool bRuns = fromB == "running\ngot a\n" && fromA == "asked\n";
      QVERIFY2(aRuns || bRuns,
               qPrintable(QStringLiteral("round %1: a said \"%2\", b said \"%3\"")
                              .arg(round)
                              .arg(QString::fromUtf8(fromA), QString::fromUtf8(fromB))));
      QCOMPARE(a.exitCode() + b.exitCode(), 0);
    }
  }

  void anExceptionReachingTheEventLoopIsShownNotFatal() {
    struct Throws : QObject {
      bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw kardyl::Error("broken");
        return QObject::event(e);
      }
    } receiver;
    QStringList shown;
    kardyl::setErrorBox([&shown](const QString& text) { shown << text; });
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    kardyl::setErrorBox(nullptr);
    QCOMPARE(shown, QStringList{QStringLiteral("broken.")});
  }

  void eachWorkingFolderHasItsOwnName() {
    QTemporaryDir a;
    QTemporaryDir b;
    QCOMPARE(kardyl::instanceName(a.path()), kardyl::instanceName(a.path() + QStringLiteral("/.")));
    QVERIFY(kardyl::instanceName(a.path()) != kardyl::instanceName(b.path()));
  }
};

// Run under the program's own application object, whose last-resort catch is tested here.
int main(int argc, char** argv) {
  kardyl::GuardedApplication application(argc, argv);
  DesktopTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "DesktopTest.moc"
