// The settings dialog: opening, browsing for the dictionary, the path box, OK and saving.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTest>

#include "tests/app/AppFixture.h"
#include "ui/Guarded.h"

using kardyl::testing::AppFixture;

namespace {

// options.ini as OK writes it.
std::string settingsBytes(const char* switches, const std::string& path, int scheme) {
  // Each character of switches becomes a line of its own, then come the path and the scheme
  // number: "2111", "d:\\br.txt" and 0 give six lines, each ended by CR LF. The path must already
  // be in the code page.
  std::string out;
  for (const char* s = switches; *s; ++s) out += std::string(1, *s) + "\r\n";
  return out + path + "\r\n" + std::to_string(scheme) + "\r\n";
}

}  // namespace

// QtTest runs the private slots as tests; one whose name ends in _data gives the rows for the slot
// of the same name. Each test builds an AppFixture of its own, so settings and flags do not pass
// from one to the next.
class SettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The checked column counts only for the buttons and check boxes. The label and the path box
  // fill it because a row needs a value for every column.
  void layoutTextsAndDefaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Label1") << "Label1" << QRect(8, 8, 101, 16) << AppFixture::q("Файл кардыля:")
                            << false;
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 32, 289, 21) << QStringLiteral("d:\\br.txt")
                           << false;
    QTest::newRow("Button3") << "Button3" << QRect(313, 32, 105, 25) << AppFixture::q("Обзор")
                             << false;
    QTest::newRow("Button1") << "Button1" << QRect(8, 168, 97, 25) << QStringLiteral("Ok") << false;
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(8, 72, 185, 25)
                               << AppFixture::q("Паказваць застаўку") << false;
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(8, 104, 161, 17)
                               << AppFixture::q("Пацвердзіць выхад") << true;
    QTest::newRow("CheckBox3") << "CheckBox3" << QRect(8, 136, 241, 17)
                               << AppFixture::q("Дадаваць пераклад ў спіс") << true;
    QTest::newRow("CheckBox4") << "CheckBox4" << QRect(216, 72, 169, 17)
                               << AppFixture::q("Захоўваць настройкі") << false;
  }
  void layoutTextsAndDefaults() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    AppFixture app;
    // The controls are found by object name. Renaming one makes findChild give null, and QVERIFY
    // ends the row before the pointer is used.
    auto* control = app.settingsDialog().findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* l = qobject_cast<QLabel*>(control)) QCOMPARE(l->text(), text);
    if (auto* e = qobject_cast<QLineEdit*>(control)) QCOMPARE(e->text(), text);
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
      QCOMPARE(b->text(), text);
      QCOMPARE(b->isChecked(), checked);
    }
  }

  void dialogFrameCaptionAndTabOrder() {
    AppFixture app;
    auto& d = app.settingsDialog();
    QCOMPARE(d.windowTitle(), AppFixture::q("Опцыі"));
    QCOMPARE(d.size(), QSize(426, 205));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!d.showSplashBox->isEnabled());
    QVERIFY(d.okButton->isDefault());
    // A palette colour set without naming a group goes to the disabled group as well, so black
    // text for the dialog could also turn the disabled check box black.
    QCOMPARE(d.palette().color(QPalette::WindowText), QColor(Qt::black));
    // The always-disabled check box still looks disabled in the black-text dialog.
    QCOMPARE(d.showSplashBox->palette().color(QPalette::Disabled, QPalette::WindowText),
             QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    QCOMPARE(d.pathBox->font().bold(), false);
    // The OK button comes before the check boxes although it stands below them. The loop compares
    // neighbours in the list, so a widget slipped in between two of them fails the test, even one
    // that takes no focus.
    const QList<QWidget*> order{d.pathBox,        d.browseButton,   d.okButton,
                                d.showSplashBox,  d.confirmExitBox, d.appendResultsBox,
                                d.saveSettingsBox};
    for (int i = 0; i + 1 < order.size(); ++i)
      QCOMPARE(order.at(i)->nextInFocusChain(), order.at(i + 1));
  }

  void openingDisablesTheMainWindowAndRebindsAValidPath_data() {
    QTest::addColumn<bool>("pathValid");
    QTest::newRow("path valid") << true;
    QTest::newRow("path not valid") << false;
  }
  void openingDisablesTheMainWindowAndRebindsAValidPath() {
    QFETCH(bool, pathValid);
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    // This name differs from the one in the settings, so that assigning the path again can be
    // seen: it turns back into dict.mzl when the flag is set and stays as it is when not.
    app.program().dictionary.file.assign("elsewhere");
    app.program().dictionary.pathValid = pathValid;
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    QVERIFY(!app.mainWindow().isEnabled());
    QVERIFY(app.settingsDialog().isEnabled());
    QVERIFY(app.settingsDialog().isVisible());
    QCOMPARE(app.program().dictionary.file.name(),
             std::string(pathValid ? "dict.mzl" : "elsewhere"));
  }

  void okHidesTheDialogAndTheMainWindowComesBackActivated() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    // The title goes back to kTitle when the main window is activated, so the marker shows whether
    // that happened. Activation comes through the event loop, hence QTRY_COMPARE, which keeps
    // trying for a while.
    app.program().title = "marker";
    QTest::mouseClick(app.settingsDialog().okButton, Qt::LeftButton);
    QVERIFY(!app.settingsDialog().isVisible());
    QVERIFY(!app.settingsDialog().isEnabled());
    QVERIFY(app.mainWindow().isEnabled());
    QTRY_COMPARE(app.program().title, std::string(kardyl::texts::kTitle));
  }

  void okWritesTheSettingsOnlyWhenSavingIsOn() {
    AppFixture app;
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    QTest::mouseClick(app.settingsDialog().okButton, Qt::LeftButton);
    QVERIFY(app.read(QStringLiteral("options.ini")).empty());
    QTRY_VERIFY(app.mainWindow().isEnabled());
    AppFixture::settle();

    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    auto& d = app.settingsDialog();
    d.saveSettingsBox->setChecked(true);
    d.confirmExitBox->setChecked(false);
    d.pathBox->setText(AppFixture::q("слоўнік.mzl"));
    // A negative number shows that the scheme index is written as it stands. Clearing the confirm
    // box is what turns the second switch into 2: with the box checked, the colours test below
    // expects 2111.
    app.program().scheme.schemeIndex = -3;
    QTest::mouseClick(d.okButton, Qt::LeftButton);
    QCOMPARE(app.read(QStringLiteral("options.ini")),
             settingsBytes("2211", kardyl::toCp1251(d.pathBox->text()).value(), -3));
  }

  // With saveFromColours set, onOkClick only saves and neither hides nor disables the dialog,
  // which is not open at that moment. The flag has to be cleared afterwards, or the next ordinary
  // OK would leave the dialog open.
  void okForTheColoursDialogLeavesTheDialogAloneAndClearsTheFlag() {
    AppFixture app;
    app.start();
    app.program().settings.saveFromColours = true;
    app.settingsDialog().saveSettingsBox->setChecked(true);
    app.settingsDialog().onOkClick();
    QVERIFY(!app.program().settings.saveFromColours);
    // untouched: still hidden and enabled as at start
    QVERIFY(!app.settingsDialog().isVisible());
    QVERIFY(app.settingsDialog().isEnabled());
    QCOMPARE(app.read(QStringLiteral("options.ini")), settingsBytes("2111", "d:\\br.txt", 0));
  }

  // onOkClick throws when the settings cannot be written, and runGuarded turns that into one
  // message box. The flag is cleared only after a save that worked, so it is still set here.
  void aFailedSaveIsReportedAndKeepsTheColoursFlag() {
    AppFixture app;
    app.start();
    QVERIFY(QDir(app.path(QString())).mkpath(QStringLiteral("blocked")));
    app.program().settings.settingsFile.assign(
        "blocked/../blocked");  // a folder: cannot be replaced
    app.program().settings.saveFromColours = true;
    app.settingsDialog().saveSettingsBox->setChecked(true);
    kardyl::runGuarded([&] { app.settingsDialog().onOkClick(); });
    QCOMPARE(app.platform.messageBoxes.size(), std::size_t{1});
    QVERIFY(app.program().settings.saveFromColours);
  }

  void browseTakesAnExistingFileAndSetsThePathFlag() {
    AppFixture app;
    app.writeDictionary(QStringLiteral("found.mzl"));
    app.start();
    const QString chosen = app.path(QStringLiteral("found.mzl"));
    app.platform.openDialogAnswer = [&](const kardyl::OpenDialogRequest&) { return chosen; };
    // The start already asked once for the missing default dictionary.
    const std::size_t asked = app.platform.openDialogs.size();
    QTest::mouseClick(app.settingsDialog().browseButton, Qt::LeftButton);
    QCOMPARE(app.platform.openDialogs.size(), asked + 1);
    const auto& request = app.platform.openDialogs.back();
    QCOMPARE(request.title, AppFixture::q("Адкрыццё кардыля"));
    QCOMPARE(request.filter, AppFixture::q("Файл кардыля (*.mzl)"));
    QVERIFY(request.initialDirectory.isEmpty());
    QCOMPARE(request.fileName, QStringLiteral("d:\\br.txt"));
    QCOMPARE(app.settingsDialog().pathBox->text(), chosen);
    QVERIFY(app.program().dictionary.pathValid);
  }

  void browseToANameThatIsNoFileClearsTheFlagAndKeepsThePath_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("missing") << QStringLiteral("missing.mzl");
    QTest::newRow("folder") << QStringLiteral(".");
    QTest::newRow("outside the code page") << AppFixture::q("字.mzl");
  }
  void browseToANameThatIsNoFileClearsTheFlagAndKeepsThePath() {
    QFETCH(QString, answer);
    AppFixture app;
    app.start();
    // Only the last row needs this file. Without it the name would be refused for naming nothing,
    // and the row would not show that the code page is the reason.
    if (answer.contains(QChar(0x5B57))) app.write(answer, "x");  // exists, but has no CP1251 name
    // Set by hand, so that browsing has something to clear.
    app.program().dictionary.pathValid = true;
    app.platform.openDialogAnswer = [&](const kardyl::OpenDialogRequest&) { return answer; };
    app.settingsDialog().onBrowseClick();
    QVERIFY(!app.program().dictionary.pathValid);
    QCOMPARE(app.settingsDialog().pathBox->text(), QStringLiteral("d:\\br.txt"));
  }

  // Three steps: a cancel with no name held leaves the box empty and the flag off; choosing a.mzl
  // gives the dialog a name; a cancel with the box emptied again brings that name back and, as the
  // file exists, sets the flag.
  void cancelWithAnEmptyPathPutsBackTheNameTheDialogLastHeld() {
    AppFixture app;
    app.writeDictionary(QStringLiteral("a.mzl"));
    app.writeSettings(true, true, false, "a.mzl");  // the start needs no file-open dialog
    app.start();
    // A dialog shown at the start could have left a name behind, and the browse below would no
    // longer be a first use.
    QVERIFY(app.platform.openDialogs.empty());
    auto& d = app.settingsDialog();
    d.pathBox->clear();
    d.onBrowseClick();  // first use: the dialog holds no name yet
    QCOMPARE(app.platform.openDialogs.back().fileName, QString());
    QVERIFY(!app.program().dictionary.pathValid);
    QVERIFY(d.pathBox->text().isEmpty());

    app.platform.openDialogAnswer = [](const kardyl::OpenDialogRequest&) {
      return QStringLiteral("a.mzl");
    };
    d.onBrowseClick();
    QCOMPARE(d.pathBox->text(), QStringLiteral("a.mzl"));
    app.platform.openDialogAnswer = nullptr;  // cancel from now on
    d.pathBox->clear();
    // Cleared so that the true value below can only come from the cancelled browse.
    app.program().dictionary.pathValid = false;
    d.onBrowseClick();
    QCOMPARE(app.platform.openDialogs.back().fileName, QStringLiteral("a.mzl"));
    QCOMPARE(d.pathBox->text(), QStringLiteral("a.mzl"));
    QVERIFY(app.program().dictionary.pathValid);
  }

  // The path is checked as it is typed: real.mzl sets the flag with its last letter, as no shorter
  // piece of it names a file. Typing can set the flag but does not clear it.
  void typingAPathSetsTheFlagOnlyForAnExistingFile() {
    AppFixture app;
    app.writeDictionary(QStringLiteral("real.mzl"));
    auto& d = app.settingsDialog();
    d.pathBox->clear();
    AppFixture::type(d.pathBox, QStringLiteral("nothing"));
    QVERIFY(!app.program().dictionary.pathValid);
    d.pathBox->clear();
    AppFixture::type(d.pathBox, QStringLiteral("real.mzl"));
    QVERIFY(app.program().dictionary.pathValid);
    AppFixture::type(d.pathBox, QStringLiteral("x"));  // now names nothing: the flag stays
    QVERIFY(app.program().dictionary.pathValid);
  }

  void enterInThePathBoxOrOnACheckBoxPressesOk_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("path box") << "Edit1";
    QTest::newRow("check box") << "CheckBox3";
  }
  // The focus is in an edit box in one row and on a check box in the other; from both, Enter must
  // reach the default button, which is OK.
  void enterInThePathBoxOrOnACheckBoxPressesOk() {
    QFETCH(QString, control);
    AppFixture app;
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    auto* widget = app.settingsDialog().findChild<QWidget*>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Return);
    QVERIFY(!app.settingsDialog().isVisible());
    QVERIFY(app.mainWindow().isEnabled());
  }

  // QDialog closes on Escape by default, and close() returns false only when the window refuses.
  // Either way out would leave the main window disabled, since it is OK that enables it again.
  void escapeAndTheWindowSystemsCloseAreIgnored() {
    AppFixture app;
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    QTest::keyClick(&app.settingsDialog(), Qt::Key_Escape);
    QVERIFY(app.settingsDialog().isVisible());
    QVERIFY(!app.settingsDialog().close());
    QVERIFY(app.settingsDialog().isVisible());
    QVERIFY(!app.mainWindow().isEnabled());  // the dialog is still up and closes with its OK
    QTest::mouseClick(app.settingsDialog().okButton, Qt::LeftButton);
    QVERIFY(app.mainWindow().isEnabled());
  }

  // The position must survive both the hiding by OK and the second opening, so opening may not
  // place the dialog anew.
  void aMovedDialogReappearsWhereItWasLeft() {
    AppFixture app;
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    app.settingsDialog().move(37, 41);
    QTest::mouseClick(app.settingsDialog().okButton, Qt::LeftButton);
    AppFixture::settle();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    QCOMPARE(app.settingsDialog().pos(), QPoint(37, 41));
  }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
