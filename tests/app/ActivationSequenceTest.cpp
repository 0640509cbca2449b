// The main window's activation sequence: what the first run loads, what later runs redo, and
// every way it can fail.
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "about/AboutBox.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "colours/ColoursDialog.h"
#include "settings/SettingsDialog.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Dict.h"
#include "ui/QtText.h"

using kardyl::NotifyCommand;
using kardyl::testing::AppFixture;
using kardyl::testing::cp;

namespace {

QColor stored(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const AppFixture::Scheme& scheme(std::size_t i) {
  return AppFixture::standardSchemes().at(i);
}

// An icon file holding a plain square of one colour.
std::string iconBytes(Qt::GlobalColor colour) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QColor windowIconColour(const QWidget& window) {
  return window.windowIcon().pixmap(32).toImage().pixelColor(16, 16);
}

// Leaves the main window for a dialog and comes back, which runs the sequence again.
void visitAboutBox(AppFixture& app) {
  app.mainWindow().onAboutProgramChosen();
  AppFixture::settle();
  app.aboutBox().onOkClick();
  AppFixture::settle();
}

QStringList boxTexts(const AppFixture& app) {
  QStringList texts;
  for (const auto& box : app.platform.messageBoxes) texts << box.text;
  return texts;
}

// A started program with the sample dictionary and a settings file naming it.
struct Started {
  explicit Started(int schemeIndex = 0, bool save = false) {
    app.writeDictionary();
    app.writeSettings(true, true, save, "dict.mzl", schemeIndex);
  }
  AppFixture app;
};

}  // namespace

class ActivationSequenceTest : public QObject {
  Q_OBJECT

 private slots:
  void firstRunLoadsEverything() {
    Started s(3);
    auto& app = s.app;
    app.write(QStringLiteral("tamrokl.ico"), iconBytes(Qt::red));
    app.start();
    auto& p = app.program();
    QVERIFY(app.platform.messageBoxes.empty());
    QVERIFY(app.platform.openDialogs.empty());
    QCOMPARE(p.title, std::string(kardyl::texts::kTitle));
    QCOMPARE(windowIconColour(app.mainWindow()), QColor(Qt::red));

    // The tray icon is added with the icon file's image.
    auto& tray = app.mainWindow().trayIcon;
    QVERIFY(tray.Active());
    QCOMPARE(tray.Icon().data(), iconBytes(Qt::red));
    QCOMPARE(app.platform.tray.commands(), std::vector<NotifyCommand>{NotifyCommand::Add});
    const auto& added = app.platform.tray.added;
    QCOMPARE(added.cbSize, 88u);
    QCOMPARE(added.uID, 1u);
    QCOMPARE(added.uFlags, 7u);
    QCOMPARE(added.uCallbackMessage, 0x400u);
    QCOMPARE(added.hIcon, tray.Icon().handle());
    QCOMPARE(added.szTip[0], '\0');

    QVERIFY(p.settings.settingsBound);
    QCOMPARE(p.scheme.schemeIndex, 3);
    QCOMPARE(p.dictionary.file.name(), std::string("dict.mzl"));
    QCOMPARE(app.coloursDialog().nameCount(), 8);
    for (int i = 0; i < 8; ++i)
      QCOMPARE(app.coloursDialog().itemText(i), cp(scheme(std::size_t(i)).name));
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(3).name));
    QVERIFY(p.scheme.namesLoaded);
    QVERIFY(p.scheme.schemeApplied);
    for (QWidget* w : std::initializer_list<QWidget*>{&app.mainWindow(), &app.settingsDialog(),
                                                      &app.aboutBox(), &app.coloursDialog()}) {
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Window),
               stored(scheme(3).background));
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText), stored(scheme(3).text));
    }
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
  }

  void laterRunsRedoOnlyWhatRepeats() {
    Started s(1);
    auto& app = s.app;
    auto& p = app.program();
    app.start();
    const QColor background = stored(scheme(1).background);
    QCOMPARE(app.mainWindow().palette().color(QPalette::Active, QPalette::Window), background);

    // Everything on disk changes; so do the flags a later run looks at.
    app.write(QStringLiteral("tamrokl.ico"), iconBytes(Qt::blue));
    app.writeSettings(false, true, false, "dict.mzl", 2);
    app.writeSchemes({{"Адна", 0x00FFFFFF, 0}, {"Другая", 0x00FFFFFF, 0}, {"Трэцяя", 0, 0}});
    p.settings.saveFromColours = true;
    p.title = "marker";
    visitAboutBox(app);

    QCOMPARE(p.title, std::string(kardyl::texts::kTitle));
    QVERIFY(!p.settings.saveFromColours);
    QCOMPARE(windowIconColour(app.mainWindow()), QColor(Qt::blue));
    // The new image goes into the tray icon's object, but the shell is not told.
    QCOMPARE(app.mainWindow().trayIcon.Icon().data(), iconBytes(Qt::blue));
    QCOMPARE(app.platform.tray.commands(), std::vector<NotifyCommand>{NotifyCommand::Add});
    // The settings, with the scheme index, are read again.
    QVERIFY(!app.settingsDialog().confirmExitBox->isChecked());
    QCOMPARE(p.scheme.schemeIndex, 2);
    // The names are not loaded again; the text follows the index.
    QCOMPARE(app.coloursDialog().nameCount(), 8);
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(2).name));
    // The scheme is not applied again.
    QCOMPARE(app.mainWindow().palette().color(QPalette::Active, QPalette::Window), background);
    QVERIFY(app.platform.messageBoxes.empty());
  }

  void eachDialogsCloseRunsTheSequenceOnce() {
    Started s;
    auto& app = s.app;
    auto& p = app.program();
    app.start();
    const auto ranOnceSince = [&p] {
      const bool ran = p.title == kardyl::texts::kTitle;
      p.title = "marker";
      return ran;
    };
    ranOnceSince();

    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    QVERIFY(!ranOnceSince());
    app.settingsDialog().onOkClick();
    AppFixture::settle();
    QVERIFY(ranOnceSince());

    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    app.coloursDialog().setText(cp(scheme(0).name));
    app.coloursDialog().onAcceptClick();
    AppFixture::settle();
    QVERIFY(ranOnceSince());

    app.mainWindow().aboutMakerAction->trigger();
    AppFixture::settle();
    app.aboutBox().onOkClick();
    AppFixture::settle();
    QVERIFY(ranOnceSince());

    // Hiding and showing again, here with the tray icon, is no return from another window.
    app.platform.tray.mouse(0x202);
    QVERIFY(!app.mainWindow().isVisible());
    app.platform.tray.mouse(0x202);
    AppFixture::settle();
    QVERIFY(app.mainWindow().isVisible());
    QVERIFY(!ranOnceSince());
  }

  // While a dialog is open the main window takes no input but is drawn as before, in the
  // desktop's colours and in a scheme's.
  void theMainWindowKeepsItsLookWhileADialogIsOpen_data() {
    QTest::addColumn<int>("schemeIndex");
    QTest::newRow("desktop") << 0;
    QTest::newRow("scheme") << 3;
  }
  void theMainWindowKeepsItsLookWhileADialogIsOpen() {
    QFETCH(int, schemeIndex);
    Started s(schemeIndex);
    auto& app = s.app;
    app.start();
    auto& f = app.mainWindow();
    app.lookUp(AppFixture::q("дом"));
    f.queryBox->clearFocus();
    const QList<QWidget*> controls{f.queryLabel,  f.statusLabel, f.resultsBox,
                                   f.fromRussian, f.makerLabel,  f.ornament};
    QList<QImage> enabled;
    for (QWidget* w : controls) enabled.append(w->grab().toImage());
    f.coloursAction->trigger();
    AppFixture::settle();
    QVERIFY(!f.isEnabled());
    for (qsizetype i = 0; i < controls.size(); ++i)
      QVERIFY2(controls.at(i)->grab().toImage() == enabled.at(i),
               qPrintable(controls.at(i)->objectName()));
    for (const auto role : {QPalette::Text, QPalette::Base})
      QCOMPARE(f.queryBox->palette().color(QPalette::Disabled, role),
               f.queryBox->palette().color(QPalette::Active, role));
  }

  // A stored index past the first 4,096 names still shows its name and its colours, and Accept
  // keeps it; but the list holds only the names it offers, not every name up to the one in use
  // (a file claiming twenty million schemes once filled it with them at the start).
  void aStoredIndexInALongFileShowsItsName() {
    Started s(4499);
    auto& app = s.app;
    std::vector<AppFixture::Scheme> schemes(4500);
    for (std::uint32_t i = 0; i < schemes.size(); ++i)
      schemes[i] = {"s" + std::to_string(i), i, 0x00F0F0F0};
    app.writeSchemes(schemes);
    app.start();
    QVERIFY(app.platform.messageBoxes.empty());
    QCOMPARE(app.coloursDialog().text(), QStringLiteral("s4499"));
    QCOMPARE(app.coloursDialog().nameCount(), int(kardyl::kMaxSchemeNames));
    QCOMPARE(app.mainWindow().palette().color(QPalette::Active, QPalette::Window), stored(4499));
    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    QTest::mouseClick(app.coloursDialog().acceptButton, Qt::LeftButton);
    AppFixture::settle();
    QCOMPARE(app.program().scheme.schemeIndex, 4499);
    QVERIFY(app.platform.messageBoxes.empty());
  }

  // A name typed in the colours box that the file has past the listed names is that scheme.
  void aTypedNamePastTheListedOnesIsTaken() {
    Started s(0);
    auto& app = s.app;
    std::vector<AppFixture::Scheme> schemes(4500);
    for (std::size_t i = 0; i < schemes.size(); ++i)
      schemes[i] = {"s" + std::to_string(i), 0x00101010, 0x00F0F0F0};
    app.writeSchemes(schemes);
    app.start();
    QVERIFY(app.coloursDialog().nameCount() < 4300);
    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    app.coloursDialog().schemeBox->lineEdit()->selectAll();
    QTest::keyClicks(app.coloursDialog().schemeBox->lineEdit(), QStringLiteral("S4300"));
    QTest::mouseClick(app.coloursDialog().acceptButton, Qt::LeftButton);
    AppFixture::settle();
    QVERIFY(app.platform.messageBoxes.empty());
    QCOMPARE(app.program().scheme.schemeIndex, 4300);
    QCOMPARE(app.coloursDialog().text(), QStringLiteral("s4300"));
    // A name the file does not have changes nothing.
    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    app.coloursDialog().schemeBox->lineEdit()->selectAll();
    QTest::keyClicks(app.coloursDialog().schemeBox->lineEdit(), QStringLiteral("s9999"));
    QTest::mouseClick(app.coloursDialog().acceptButton, Qt::LeftButton);
    AppFixture::settle();
    QCOMPARE(app.program().scheme.schemeIndex, 4300);
  }

  void theListsCurrentRowFollowsTheShownName() {
    Started s(3);
    auto& app = s.app;
    app.start();
    auto* combo = app.coloursDialog().schemeBox;
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(3).name));
    QCOMPARE(combo->currentIndex(), 3);            // what the drop-down highlights
    QCOMPARE(app.coloursDialog().itemIndex(), 3);  // the shown name is the selected one
    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(app.coloursDialog().itemIndex(), 4);
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(4).name));
  }

  void acceptedSchemeIsAppliedOnceAndKeptAgainstTheSettingsFile() {
    Started s(0, false);  // the file says scheme 0; saving is off
    auto& app = s.app;
    auto& p = app.program();
    app.start();
    QCOMPARE(app.mainWindow().palette().color(QPalette::Active, QPalette::Window),
             app.settingsDialog().palette().color(QPalette::Active, QPalette::Window));

    app.mainWindow().coloursAction->trigger();
    AppFixture::settle();
    app.coloursDialog().schemeBox->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(app.coloursDialog().schemeBox, Qt::Key_Down);
    QCOMPARE(app.coloursDialog().itemIndex(), 6);
    QTest::mouseClick(app.coloursDialog().acceptButton, Qt::LeftButton);
    AppFixture::settle();

    // The activation right after Accept kept the accepted index and painted every window.
    QCOMPARE(p.scheme.schemeIndex, 6);
    QVERIFY(p.scheme.schemeApplied);
    for (QWidget* w : std::initializer_list<QWidget*>{&app.mainWindow(), &app.settingsDialog(),
                                                      &app.aboutBox(), &app.coloursDialog()})
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Window),
               stored(scheme(6).background));
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(6).name));
    QCOMPARE(app.read(QStringLiteral("options.ini")).back(), '\n');  // the file is unchanged
    QVERIFY(app.read(QStringLiteral("options.ini")).find("\r\n0\r\n") != std::string::npos);

    // Later runs neither read the stored index nor paint again.
    app.writeSchemes({});
    visitAboutBox(app);
    QCOMPARE(p.scheme.schemeIndex, 6);
    QCOMPARE(app.mainWindow().palette().color(QPalette::Active, QPalette::Window),
             stored(scheme(6).background));
    QVERIFY(app.platform.messageBoxes.empty());
  }

  void withoutTheIconFileNothingAfterTheIconHappens() {
    Started s;
    auto& app = s.app;
    app.writeSettings(false, true, false, "dict.mzl");
    app.remove(QStringLiteral("tamrokl.ico"));
    app.start();
    auto& p = app.program();
    QCOMPARE(boxTexts(app), QStringList{QStringLiteral("Cannot open file tamrokl.ico.")});
    const auto& box = app.platform.messageBoxes.front();
    QCOMPARE(box.caption, QStringLiteral("Mizonel"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(p.title, std::string("Mizonel"));
    QVERIFY(app.platform.tray.calls.empty());
    QVERIFY(!p.settings.settingsBound);
    QVERIFY(app.settingsDialog().confirmExitBox->isChecked());  // the settings file was not read
    QCOMPARE(app.coloursDialog().nameCount(), 0);

    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(boxTexts(app).last(), QStringLiteral("I/O error 102."));
    visitAboutBox(app);
    QCOMPARE(boxTexts(app).last(), QStringLiteral("Cannot open file tamrokl.ico."));
    QCOMPARE(p.title, std::string("Mizonel"));
  }

  // An icon file that holds no picture, or one too large for an icon (not read past the limit),
  // stops the sequence at the icon as a missing one does, with its own text.
  void anIconFileThatIsNoIconStopsAtTheIcon() {
    const struct {
      QString text;
      std::function<void(AppFixture&)> make;
    } cases[] = {
        {QStringLiteral("Invalid icon."),
         [](AppFixture& app) { app.write(QStringLiteral("tamrokl.ico"), "no picture"); }},
        {QStringLiteral("Cannot open file tamrokl.ico."),
         [](AppFixture& app) {
           app.write(QStringLiteral("tamrokl.ico"), iconBytes(Qt::red));
           const QByteArray path = app.path(QStringLiteral("tamrokl.ico")).toLocal8Bit();
           QCOMPARE(::truncate(path.constData(), off_t{1} << 30), 0);
         }},
    };
    for (const auto& c : cases) {
      Started s;
      auto& app = s.app;
      app.writeSettings(false, true, false, "dict.mzl");
      c.make(app);
      app.start();
      QCOMPARE(boxTexts(app), QStringList{c.text});
      QCOMPARE(app.program().title, std::string("Mizonel"));
      QVERIFY(!app.program().settings.settingsBound);
    }
  }

  void withoutTheSchemeFileEveryRunFailsAtTheNames() {
    Started s;
    auto& app = s.app;
    app.writeSettings(false, true, false, "dict.mzl");
    app.remove(QStringLiteral("colors.clr"));
    const QPalette before = app.mainWindow().palette();
    app.start();
    auto& p = app.program();
    QCOMPARE(boxTexts(app), QStringList{QStringLiteral("File not found.")});
    QCOMPARE(app.platform.messageBoxes.front().caption, AppFixture::q("Кардыль"));
    // Steps up to binding the dictionary were done.
    QCOMPARE(p.title, std::string(kardyl::texts::kTitle));
    QVERIFY(app.mainWindow().trayIcon.Active());
    QVERIFY(!app.settingsDialog().confirmExitBox->isChecked());
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
    QVERIFY(!p.scheme.namesLoaded);
    QCOMPARE(app.coloursDialog().nameCount(), 0);
    QCOMPARE(app.mainWindow().palette(), before);

    visitAboutBox(app);
    QCOMPARE(boxTexts(app),
             (QStringList{QStringLiteral("File not found."), QStringLiteral("File not found.")}));
  }

  void schemeIndexOutsideTheList_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::newRow("at the end") << 8 << "Read beyond end of file.";
    QTest::newRow("far past the end") << 1000 << "Read beyond end of file.";
    QTest::newRow("negative") << -1 << "I/O error 131.";
  }
  void schemeIndexOutsideTheList() {
    QFETCH(int, index);
    QFETCH(QString, message);
    Started s(index);
    auto& app = s.app;
    const QPalette before = app.mainWindow().palette();
    app.start();
    QCOMPARE(boxTexts(app), QStringList{message});
    QCOMPARE(app.coloursDialog().nameCount(), 8);
    QVERIFY(app.coloursDialog().text().isEmpty());
    QVERIFY(!app.program().scheme.schemeApplied);
    QCOMPARE(app.mainWindow().palette(), before);
    visitAboutBox(app);
    QCOMPARE(boxTexts(app), (QStringList{message, message}));
    QCOMPARE(app.coloursDialog().nameCount(), 8);
  }

  void emptySchemeFileLeavesTheListEmptyAndFailsEveryTime() {
    Started s;
    auto& app = s.app;
    app.writeSchemes({});
    app.start();
    QVERIFY(app.program().scheme.namesLoaded);
    QCOMPARE(app.coloursDialog().nameCount(), 0);
    QVERIFY(app.coloursDialog().text().isEmpty());
    visitAboutBox(app);
    QCOMPARE(boxTexts(app), (QStringList{QStringLiteral("Read beyond end of file."),
                                         QStringLiteral("Read beyond end of file.")}));
  }

  void missingDictionaryAsksAtEveryActivation() {
    AppFixture app;
    app.writeSettings(true, true, false, "gone.mzl");
    app.start();
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{1});
    const auto& request = app.platform.openDialogs.front();
    QCOMPARE(request.title, AppFixture::q("Адкрыццё кардыля"));
    QCOMPARE(request.fileName, QStringLiteral("gone.mzl"));
    // Cancelled: the missing path stays bound and the rest of the sequence still runs.
    QCOMPARE(app.program().dictionary.file.name(), std::string("gone.mzl"));
    QVERIFY(app.program().scheme.schemeApplied);
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(boxTexts(app), QStringList{QStringLiteral("File not found.")});
    visitAboutBox(app);
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{2});
  }

  // A path line longer than any the system opens is refused; the lines before it keep their
  // effect, and the activation goes on as with a path that names no file: the dictionary is
  // asked for, the names are loaded and the scheme applied.
  void aRefusedPathLineKeepsTheLinesBeforeItAndTheSequenceGoesOn() {
    AppFixture app;
    app.writeDictionary(QStringLiteral("found.mzl"));
    app.write(QStringLiteral("options.ini"),
              "2\r\n2\r\n2\r\n1\r\n" + std::string(5000, 'p') + "\r\n3\r\n");
    app.platform.openDialogAnswer = [&](const kardyl::OpenDialogRequest&) {
      return QStringLiteral("found.mzl");
    };
    app.start();
    auto& p = app.program();
    QCOMPARE(boxTexts(app), QStringList{QStringLiteral("Invalid filename.")});
    QVERIFY(
        !app.settingsDialog().confirmExitBox->isChecked());  // line 2 turns the exit question off
    QVERIFY(!app.settingsDialog().appendResultsBox->isChecked());
    QVERIFY(app.settingsDialog().saveSettingsBox->isChecked());
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{1});
    QCOMPARE(app.platform.openDialogs.front().fileName, QStringLiteral("d:\\br.txt"));
    QCOMPARE(p.dictionary.file.name(), std::string("found.mzl"));
    QCOMPARE(app.coloursDialog().nameCount(), 8);
    QCOMPARE(app.coloursDialog().text(), AppFixture::q(scheme(0).name));  // line 6 is never reached
    QVERIFY(p.scheme.schemeApplied);
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
    // The exit question stays off.
    app.mainWindow().onExitChosen();
    QCOMPARE(boxTexts(app).size(), 1);
    QCOMPARE(app.platform.terminations, 1);
    // Every activation says it again and keeps the dictionary chosen.
    visitAboutBox(app);
    QCOMPARE(boxTexts(app).size(), 2);
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{1});
    QCOMPARE(p.dictionary.file.name(), std::string("found.mzl"));
  }

  void firstStartWithoutAnythingAsksForTheDictionaryAndBindsTheChoice() {
    AppFixture app;
    app.writeDictionary(QStringLiteral("found.mzl"));
    app.platform.openDialogAnswer = [&](const kardyl::OpenDialogRequest&) {
      return QStringLiteral("found.mzl");
    };
    app.start();
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{1});
    QCOMPARE(app.platform.openDialogs.front().fileName, QStringLiteral("d:\\br.txt"));
    QCOMPARE(app.program().dictionary.file.name(), std::string("found.mzl"));
    app.lookUp(AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
    // Without a settings file the choice holds at the next activation.
    visitAboutBox(app);
    QCOMPARE(app.platform.openDialogs.size(), std::size_t{1});
  }

  void refusedTrayIconIsAddedAtALaterActivation() {
    Started s;
    auto& app = s.app;
    app.platform.tray.refuseAdd = true;
    app.start();
    QVERIFY(!app.mainWindow().trayIcon.Active());
    app.platform.tray.refuseAdd = false;
    visitAboutBox(app);
    QVERIFY(app.mainWindow().trayIcon.Active());
    QCOMPARE(app.platform.tray.commands(),
             (std::vector<NotifyCommand>{NotifyCommand::Add, NotifyCommand::Add}));
    visitAboutBox(app);
    QCOMPARE(app.platform.tray.calls.size(), std::size_t{2});
  }

  void trayClicksToggleTheWindowAlsoWhileADialogIsOpen() {
    Started s;
    auto& app = s.app;
    app.start();
    auto& f = app.mainWindow();
    // A double click is click, double click, click: two toggles.
    std::vector<bool> seen;
    for (const int event : {0x202, 0x203, 0x202}) {
      app.platform.tray.mouse(event);
      seen.push_back(f.isVisible());
    }
    QCOMPARE(seen, (std::vector<bool>{false, false, true}));

    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    app.platform.tray.mouse(0x202);
    QVERIFY(!f.isVisible());
    app.platform.tray.mouse(0x202);
    AppFixture::settle();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isEnabled());
    QVERIFY(app.settingsDialog().isVisible());
    QVERIFY(app.settingsDialog().isEnabled());
  }

  void withoutANotificationAreaHideKeepsTheWindowOnTheTaskbar() {
    Started s;
    auto& app = s.app;
    app.platform.tray.refuseAdd = true;
    app.start();
    auto& f = app.mainWindow();
    int clicks = 0;
    const auto toggle = f.trayIcon.OnClick;
    f.trayIcon.OnClick = [&](kardyl::TaskIcon& sender) {
      ++clicks;
      toggle(sender);
    };
    app.program().title = "marker";

    QTest::mouseClick(f.hideButton, Qt::LeftButton);
    QVERIFY(f.isVisible());
    QVERIFY(f.isMinimized());
    QCOMPARE(clicks, 0);

    // The user restores the window from the taskbar: the window shows, with no activation.
    f.setWindowState(Qt::WindowNoState);
    AppFixture::settle();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    QCOMPARE(app.program().title, std::string("marker"));  // no activation

    QTest::mouseClick(f.hideButton, Qt::LeftButton);
    QVERIFY(f.isMinimized());
    f.onTrayIconClick();  // as the click would
    QVERIFY(!f.isMinimized());
    QVERIFY(f.isVisible());
  }

  // The toggle reads the window's own state each time: however the window got where it is, a
  // shown window hides and a hidden or minimised one shows.
  void toggleFollowsTheWindowsRealState() {
    Started s;
    auto& app = s.app;
    app.start();
    auto& f = app.mainWindow();
    f.showMinimized();  // as the window manager may do
    AppFixture::settle();
    f.onTrayIconClick();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    f.onTrayIconClick();
    QVERIFY(!f.isVisible());
    f.show();  // shown again by another start of the program
    f.onTrayIconClick();
    QVERIFY(!f.isVisible());
    f.onTrayIconClick();
    QVERIFY(f.isVisible());
  }

  void paintingReachesTheControlsThatFollowTheirWindow() {
    Started s(6);
    auto& app = s.app;
    const QPalette desktop = QApplication::palette();
    app.start();
    const QColor b = stored(scheme(6).background);
    const QColor t = stored(scheme(6).text);
    auto& f1 = app.mainWindow();
    for (QWidget* w :
         std::initializer_list<QWidget*>{f1.queryLabel, f1.statusLabel, f1.makerLabel,
                                         f1.fromBelarusian, f1.fromRussian, f1.directionGroup}) {
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Window), b);
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText), t);
    }
    QCOMPARE(f1.resultsBox->palette().color(QPalette::Active, QPalette::Base), b);
    QCOMPARE(f1.resultsBox->palette().color(QPalette::Active, QPalette::Text), t);
    QCOMPARE(f1.creditLine->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(Qt::blue));
    QCOMPARE(f1.creditLine->palette().color(QPalette::Active, QPalette::Window), b);
    QCOMPARE(f1.queryBox->palette().color(QPalette::Active, QPalette::Base),
             desktop.color(QPalette::Base));
    QCOMPARE(f1.queryBox->palette().color(QPalette::Active, QPalette::Text),
             desktop.color(QPalette::Text));
    for (QWidget* w : std::initializer_list<QWidget*>{f1.copyButton, f1.hideButton}) {
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Button),
               desktop.color(QPalette::Button));
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::ButtonText),
               desktop.color(QPalette::ButtonText));
    }
    QCOMPARE(f1.menuBar()->palette().color(QPalette::Active, QPalette::Window),
             desktop.color(QPalette::Window));
    // Between the buttons only the window's background shows.
    QCOMPARE(f1.centralWidget()->grab().toImage().pixelColor(250, 72), b);

    auto& f2 = app.settingsDialog();
    for (QWidget* w : std::initializer_list<QWidget*>{f2.pathLabel, f2.confirmExitBox,
                                                      f2.appendResultsBox, f2.saveSettingsBox})
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText), t);
    QCOMPARE(f2.pathBox->palette().color(QPalette::Active, QPalette::Base),
             desktop.color(QPalette::Base));
    QCOMPARE(f2.okButton->palette().color(QPalette::Active, QPalette::ButtonText),
             QColor(Qt::black));
    QCOMPARE(f2.browseButton->palette().color(QPalette::Active, QPalette::ButtonText),
             QColor(Qt::black));

    auto& f3 = app.aboutBox();
    for (QWidget* w : std::initializer_list<QWidget*>{f3.makerTextBox, f3.programTextBox}) {
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Base), b);
      QCOMPARE(w->palette().color(QPalette::Active, QPalette::Text), t);
    }
    QCOMPARE(f3.okButton->palette().color(QPalette::Active, QPalette::Button),
             desktop.color(QPalette::Button));

    auto& f4 = app.coloursDialog();
    QCOMPARE(f4.palette().color(QPalette::Active, QPalette::Window), b);
    QCOMPARE(f4.schemeBox->palette().color(QPalette::Active, QPalette::Base),
             desktop.color(QPalette::Base));
    QCOMPARE(f4.schemeBox->palette().color(QPalette::Active, QPalette::Text),
             desktop.color(QPalette::Text));
    QCOMPARE(f4.acceptButton->palette().color(QPalette::Active, QPalette::ButtonText),
             desktop.color(QPalette::ButtonText));
  }
};

QTEST_MAIN(ActivationSequenceTest)
#include "ActivationSequenceTest.moc"
