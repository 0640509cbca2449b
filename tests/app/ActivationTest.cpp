// When the main window's activation handler runs, and what the interim handler loads.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "app/ActivationTracker.h"
#include "files/Error.h"
#include "tests/app/AppFixture.h"

using kardyl::testing::AppFixture;

// Each test writes the files it needs before start(), because the activation handler reads them
// from the fixture's folder during start(). Every test has a fixture of its own, so no settings,
// titles or message boxes carry over from one test to the next.
class ActivationTest : public QObject {
  Q_OBJECT

 private slots:
  void firstActivationLoadsTheSettingsAndBindsTheDictionary() {
    AppFixture app;
    app.writeDictionary();
    // Turning off the exit confirmation is what shows the file was read: without a settings file
    // that box is checked, as the next test verifies.
    app.writeSettings(false, false, true, "dict.mzl", 5);
    app.start();
    auto& d = app.settingsDialog();
    QVERIFY(!d.confirmExitBox->isChecked());
    QVERIFY(!d.appendResultsBox->isChecked());
    QVERIFY(d.saveSettingsBox->isChecked());
    QCOMPARE(d.pathBox->text(), QStringLiteral("dict.mzl"));
    QVERIFY(app.program().dictionary.pathValid);  // setting the path ran onPathChange
    QCOMPARE(app.program().scheme.schemeIndex, 5);
    QCOMPARE(app.program().dictionary.file.name(), std::string("dict.mzl"));
    QVERIFY(app.program().settings.settingsBound);
  }

  void withoutASettingsFileTheDefaultsStay() {
    AppFixture app;
    app.start();
    QVERIFY(app.settingsDialog().confirmExitBox->isChecked());
    QCOMPARE(app.settingsDialog().pathBox->text(), QStringLiteral("d:\\br.txt"));
    QVERIFY(!app.program().dictionary.pathValid);
    QCOMPARE(app.program().dictionary.file.name(), std::string("d:\\br.txt"));
    // A missing default dictionary is not reported at startup; it only leaves pathValid false.
    QVERIFY(app.platform.messageBoxes.empty());
  }

  void aCyrillicPathIsBoundAsTheFileSystemSpellsIt() {
    AppFixture app;
    app.writeDictionary(AppFixture::q("слоўнік.mzl"));
    // The settings file holds the path as CP1251 bytes while the folder holds a Unicode name, so
    // the path must be converted before the file can be opened. The lookup below proves that the
    // dictionary was really read, not just that its name was accepted.
    app.writeSettings(true, true, false, kardyl::toCp1251(AppFixture::q("слоўнік.mzl")).value());
    app.start();
    QVERIFY(app.program().dictionary.pathValid);
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
  }

  void comingBackFromADialogReadsTheSettingsAgain() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    app.settingsDialog().confirmExitBox->setChecked(false);  // changed but not saved
    app.settingsDialog().pathBox->setText(QStringLiteral("other.mzl"));
    QTest::mouseClick(app.settingsDialog().okButton, Qt::LeftButton);
    // The handler runs from the event loop after the dialog has closed, hence the polling. Both
    // unsaved edits must give way to the values in the file: checked again, and "dict.mzl" instead
    // of "other.mzl".
    QTRY_VERIFY(app.settingsDialog().confirmExitBox->isChecked());
    QCOMPARE(app.settingsDialog().pathBox->text(), QStringLiteral("dict.mzl"));
    QCOMPARE(app.program().dictionary.file.name(), std::string("dict.mzl"));
  }

  void otherWindowsAndADisabledMainWindowDoNotCount() {
    AppFixture app;
    app.start();
    // The handler sets the title, so a marker put there survives exactly as long as the handler
    // does not run again.
    app.program().title = "marker";

    // a message box, or another program's window, takes the focus and gives it back
    QMessageBox box;
    box.show();
    QApplication::setActiveWindow(&box);
    AppFixture::settle();
    QApplication::setActiveWindow(&app.mainWindow());
    AppFixture::settle();
    box.hide();
    QCOMPARE(app.program().title, std::string("marker"));

    // while a dialog is up, the disabled main window taking the focus does not count either
    app.mainWindow().aboutProgramAction->trigger();
    AppFixture::settle();
    QApplication::setActiveWindow(&app.mainWindow());
    AppFixture::settle();
    QCOMPARE(app.program().title, std::string("marker"));
    // and once the dialog has closed it counts once
    app.aboutBox().onOkClick();
    QTRY_COMPARE(app.program().title, std::string(kardyl::texts::kTitle));
    // The marker is set a second time so that a late or repeated run for the same dialog would
    // show up as the title changing back.
    app.program().title = "marker";
    AppFixture::settle();
    QApplication::setActiveWindow(&app.mainWindow());
    AppFixture::settle();
    QCOMPARE(app.program().title, std::string("marker"));
  }

  void aFailingActivationHandlerIsReportedAndTheWindowStaysUsable() {
    AppFixture app;  // the error box goes to its scripted desktop
    QWidget window;
    int runs = 0;
    new kardyl::ActivationTracker(window, {}, [&runs] {
      ++runs;
      throw kardyl::Error("broken");
    });
    window.show();
    QTRY_COMPARE(runs, 1);
    QCOMPARE(app.platform.messageBoxes.size(), std::size_t{1});
    // The error box text ends in a full stop that the thrown message "broken" does not have; the
    // wording rule is the one tested for errorBoxText.
    QCOMPARE(app.platform.messageBoxes.front().text, QStringLiteral("broken."));
    QCOMPARE(app.platform.messageBoxes.front().caption, QStringLiteral("Mizonel"));
    QVERIFY(window.isVisible());
  }
};

QTEST_MAIN(ActivationTest)
#include "ActivationTest.moc"
