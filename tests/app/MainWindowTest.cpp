// The main window driven as a user drives it: typing, Enter, the buttons and the menu.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <string>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/ReadmeAddress.h"
#include "app/ResultsBox.h"
#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/Sinks.h"
#include "lookup/Texts.h"
#include "resources/Resources.h"
#include "settings/SettingsDialog.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Dict.h"
#include "ui/Guarded.h"
#include "ui/Texts.h"

using kardyl::testing::AppFixture;

namespace {

// A dictionary of one card, хата, of `lines` translation lines, and settings naming it.
void writeLongCard(AppFixture& app, int lines) {
  // Builds the card in the stored form: a headword line, one line per translation, then an empty
  // line that ends the card, each closed by CR LF. With lines = 3 the translation lines are
  // [m1][t]r0[/t], [m2][t]r1[/t] and [m2][t]r2[/t]. The number in each text lets a test tell the
  // last line, r29999 for kLongCard, from the others.
  std::string bytes = kardyl::encodeBytes(kardyl::testing::cp("хата")) + "\r\n";
  for (int i = 0; i < lines; ++i)
    bytes += kardyl::encodeBytes("[m" + std::string(i == 0 ? "1" : "2") + "][t]r" +
                                 std::to_string(i) + "[/t]") +
             "\r\n";
  bytes += "\r\n";
  app.write(QStringLiteral("long.mzl"), bytes);
  // The second flag is the append setting: off here, so a look-up starts from an empty box and its
  // line count is that of the card alone.
  app.writeSettings(true, false, false, "long.mzl");
}
// Must stay well above the number of lines the results box takes at once. The tests that use it
// first check that the box holds fewer lines than this just after the look-up, and fail there if
// the whole card fits in one go.
constexpr int kLongCard = 30'000;

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot with a partner ending in _data
// once for each row of that partner. A test of the program builds its own AppFixture, so windows,
// settings and the record in app.platform (message boxes, beeps, copied text, opened addresses,
// terminations) start anew. Files are written before start(), and what the test asks about is read
// after it. The system clipboard and the tool tip are shared by the whole process.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTitleMizonelAndHiddenDialogs() {
    AppFixture app;
    // The title has to be read before start(), which replaces it with kTitle. An error box shown
    // before the start therefore carries this name as its caption.
    QCOMPARE(app.program().title, std::string("Mizonel"));
    QVERIFY(!app.mainWindow().isVisible());
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    QVERIFY(app.mainWindow().isVisible());
    QCOMPARE(app.program().title, std::string(kardyl::texts::kTitle));
    QVERIFY(!app.settingsDialog().isVisible());
    QVERIFY(!app.aboutBox().isVisible());
    QVERIFY(!app.coloursDialog().isVisible());
    // Being hidden is not enough for this dialog: it is disabled as well until it is opened.
    QVERIFY(!app.coloursDialog().isEnabled());
    // The user can type a word straight after the start, without a click.
    QCOMPARE(QApplication::focusWidget(), app.mainWindow().queryBox);
  }

  void mainWindowFrameFontAndCaption() {
    AppFixture app;
    auto& f = app.mainWindow();
    QCOMPARE(f.windowTitle(), AppFixture::q("Кардыль"));
    // The central widget is measured, not the window, because the menu bar and the desktop's frame
    // add a height that differs between systems.
    QCOMPARE(f.centralWidget()->size(), QSize(548, 243));
    QCOMPARE(f.minimumSize(), f.maximumSize());  // not resizable
    const auto flags = f.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.font().family(), QStringLiteral("Arial"));
    // The size is set in pixels, not points, so the text keeps its size on screens of another
    // resolution and still fits the fixed layout.
    QCOMPARE(f.font().pixelSize(), 13);
    QVERIFY(f.font().bold());
    // A child widget inherits the window's bold font unless it sets its own. These three must set
    // theirs, while the results box below stays bold.
    for (QWidget* own : {static_cast<QWidget*>(f.queryBox), static_cast<QWidget*>(f.copyButton),
                         static_cast<QWidget*>(f.hideButton)}) {
      QCOMPARE(own->font().pixelSize(), 13);
      QVERIFY(!own->font().bold());
    }
    QVERIFY(f.resultsBox->font().bold());
    QCOMPARE(f.creditLine->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // fonts-liberation stands in for Arial
    QCOMPARE(QFontInfo(f.font()).pixelSize(), 13);
  }

  void everyWindowStartsInTheMiddleOfTheScreen() {
    AppFixture app;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (QWidget* window :
         {static_cast<QWidget*>(&app.mainWindow()), static_cast<QWidget*>(&app.settingsDialog()),
          static_cast<QWidget*>(&app.aboutBox()), static_cast<QWidget*>(&app.coloursDialog())}) {
      // The frame's size is taken because pos() of a window also counts from the corner of its
      // frame. On a screen 1000 pixels wide, a frame of 548 goes to x = (1000 - 548) / 2 = 226. A
      // frame larger than the screen would give a negative number, and max() holds it at 0 so that
      // the title bar stays in reach.
      const QSize size = window->frameGeometry().size();
      const QPoint expected(std::max(0, (screen.width() - size.width()) / 2),
                            std::max(0, (screen.height() - size.height()) / 2));
      QCOMPARE(window->pos(), expected);
    }
  }

  void theOrnamentLetsTheWindowShowThroughAndTheBlankShowsNothing() {
    AppFixture app;
    // Both pictures are read back from their labels, so the test sees what the window shows and
    // not just the file in the resources.
    const QImage ornament = app.mainWindow().ornament->pixmap().toImage();
    const QImage blank = app.mainWindow().ornamentCover->pixmap().toImage();
    QCOMPARE(ornament.size(), QSize(92, 94));
    QCOMPARE(blank.size(), QSize(92, 94));
    // Each black stitch of the drawing stays black; its white ground lets the window through.
    const QImage drawn(QString::fromLatin1(kardyl::resources::kOrnament));
    // The sizes must agree before the loop, which reads both images at the same coordinates;
    // pixelColor() outside an image gives an invalid colour.
    QCOMPARE(drawn.size(), ornament.size());
    for (int y = 0; y < ornament.height(); ++y) {
      for (int x = 0; x < ornament.width(); ++x) {
        // A pixel that is white in the drawing has to be fully transparent here, and every other
        // pixel has to be opaque black. Comparing QColor values takes in the alpha, so a
        // half-transparent edge fails too.
        const QColor pixel = ornament.pixelColor(x, y);
        if (drawn.pixelColor(x, y) == QColor(Qt::white))
          QCOMPARE(pixel.alpha(), 0);
        else
          QCOMPARE(pixel, QColor(Qt::black));
        // The blank is the same size but transparent at every pixel, so it can lie over the
        // ornament without changing what is seen.
        QCOMPARE(blank.pixelColor(x, y).alpha(), 0);
      }
    }
    // Down the middle: the cross at the heart, the ground, the inner rhombus; the corner is ground.
    QCOMPARE(ornament.pixelColor(46, 47), QColor(Qt::black));
    QCOMPARE(ornament.pixelColor(46, 68).alpha(), 0);
    QCOMPARE(ornament.pixelColor(46, 70), QColor(Qt::black));
    QCOMPARE(ornament.pixelColor(0, 0).alpha(), 0);
  }

  // Each row gives an object name, the place within the central widget and the caption. An empty
  // caption means that the text is not checked. The radio buttons have places counted from the
  // central widget and not from the group box, since they are its neighbours and not its children.
  void controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << QRect(0, 8, 96, 16) << AppFixture::q("  На пераклад:");
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 32, 385, 24) << QString();
    QTest::newRow("Label2") << "Label2" << QRect(0, 64, 80, 16) << AppFixture::q("  Пераклад: ");
    QTest::newRow("Button1") << "Button1" << QRect(104, 64, 105, 17) << AppFixture::q("У буфер");
    QTest::newRow("Image3") << "Image3" << QRect(288, 64, 105, 17) << AppFixture::q("Схаваць");
    QTest::newRow("Label3") << "Label3" << QRect(8, 96, 385, 137) << QString();
    QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(416, 8, 121, 73)
                                 << AppFixture::q("Пераклад");
    QTest::newRow("RadioButton1") << "RadioButton1" << QRect(424, 24, 105, 17)
                                  << AppFixture::q("З беларускай");
    QTest::newRow("RadioButton2") << "RadioButton2" << QRect(424, 48, 81, 25)
                                  << AppFixture::q("З рускай");
    QTest::newRow("Image2") << "Image2" << QRect(432, 88, 92, 94) << QString();
    // The same rectangle as Image2 above: the two pictures lie exactly on top of each other.
    QTest::newRow("Image1") << "Image1" << QRect(432, 88, 92, 94) << QString();
    QTest::newRow("Label5") << "Label5" << QRect(434, 200, 89, 16)
                            << AppFixture::q("ЗРН \"ТАМРОК\"");
    QTest::newRow("Label4") << "Label4" << QRect(431, 216, 106, 16) << QString();
  }
  void controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    AppFixture app;
    // Controls are found by object name, so renaming one breaks the row even when the layout is
    // unchanged.
    auto* control = app.mainWindow().centralWidget()->findChild<QWidget*>(name);
    QVERIFY(control);
    if (qobject_cast<QLabel*>(control)) {
      // Labels keep their place and height and grow to their text.
      QCOMPARE(control->pos(), geometry.topLeft());
      // For Label1 this asks for the corner (0, 8) and a height of 16, while the width may be 96
      // or more. A label with a wider font then still passes, and one that cuts its text short of
      // the planned width does not.
      QCOMPARE(control->height(), geometry.height());
      QVERIFY(control->width() >= geometry.width());
    } else {
      QCOMPARE(control->geometry(), geometry);
    }
    if (text.isEmpty()) return;
    // A control is at most one of these three kinds. One that is none of them leaves the string
    // empty, and the comparison below then fails, because rows without a caption have already
    // returned.
    QString shown;
    if (auto* l = qobject_cast<QLabel*>(control)) shown = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(control)) shown = b->text();
    if (auto* g = qobject_cast<QGroupBox*>(control)) shown = g->title();
    QCOMPARE(shown, text);
  }

  void menuHoldsItsItemsAndShortcut() {
    AppFixture app;
    auto& f = app.mainWindow();
    QCOMPARE(f.fileMenu->title(), AppFixture::q("Файл"));
    QCOMPARE(f.exitAction->text(), AppFixture::q("Выхад"));
    QCOMPARE(f.exitAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    QCOMPARE(f.optionsMenu->title(), AppFixture::q("Опцыі"));
    QCOMPARE(f.settingsAction->text(), AppFixture::q("Настройки"));
    QCOMPARE(f.coloursAction->text(), AppFixture::q("Колеры"));
    QCOMPARE(f.helpMenu->title(), QStringLiteral("Help"));
    QCOMPARE(f.siteAction->text(), AppFixture::q("Сайт ЗРН \"Тамрок\""));
    QVERIFY(f.helpSeparator->isSeparator());
    QCOMPARE(f.aboutMakerAction->text(), AppFixture::q("Пра ЗРН \"Тамрок\"..."));
    QCOMPARE(f.aboutProgramAction->text(), AppFixture::q("Пра Кардыль..."));
    // The separator counts as an action, so three items and the line make four, with the line
    // directly after the site item.
    const auto items = f.helpMenu->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(1), f.helpSeparator);
  }

  void tabGoesFromQueryToCheckedDirectionToResults() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    auto& f = app.mainWindow();
    // The two radio buttons are a single tab stop, and the focus lands on the checked one. The
    // test checks the second button so that a stop that simply took the first would be noticed.
    f.fromRussian->setChecked(true);
    f.queryBox->setFocus();
    QTest::keyClick(&f, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.fromRussian);
    // The next stop is the results box: the copy and hide buttons are not on the way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.resultsBox);
    // the arrow keys move between the two directions and check the one they reach
    f.fromRussian->setFocus();
    QTest::keyClick(f.fromRussian, Qt::Key_Up);
    QVERIFY(f.fromBelarusian->isChecked());
    QVERIFY(!f.fromRussian->isChecked());
    // A second round from the query box shows that the tab stop follows the checked button after
    // the arrow key has moved the check.
    f.queryBox->setFocus();
    QTest::keyClick(&f, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.fromBelarusian);
  }

  // The typed text is a list of words separated by spaces, and each word on its own must give the
  // text in the second column. The last column is the number of beeps for the first word alone.
  void queryBoxForcesLowerCaseAndTheCodePage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refused");
    QTest::newRow("cyrillic") << AppFixture::q("ДоМ") << AppFixture::q("дом") << 0;
    QTest::newRow("belarusian letters") << AppFixture::q("ЎІЁ") << AppFixture::q("ўіё") << 0;
    QTest::newRow("latin") << QStringLiteral("ABc") << QStringLiteral("abc") << 0;
    // The letter ä has no place in the code page: it is dropped with one beep, while the letters
    // around it stay, so aäb becomes ab.
    QTest::newRow("outside cp1251") << AppFixture::q("aäb") << QStringLiteral("ab") << 1;
    QTest::newRow("apostrophe look-alikes")
        << AppFixture::q("сям’я сямʼя сямʹя сям`я сям´я") << AppFixture::q("сям'я") << 0;
  }
  void queryBoxForcesLowerCaseAndTheCodePage() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, refused);
    AppFixture app;
    // Only the first word is typed here, and the beeps are counted before the loop types the
    // others, which would add to the count.
    AppFixture::type(app.mainWindow().queryBox, typed.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(app.mainWindow().queryBox->text(), shown);
    QCOMPARE(app.platform.beeps, refused);
    // Each look-alike is taken alone as well.
    for (const QString& word : typed.split(QLatin1Char(' ')).mid(1)) {
      // The box is emptied between words, otherwise each one would be added to the word before it.
      app.mainWindow().queryBox->clear();
      AppFixture::type(app.mainWindow().queryBox, word);
      QCOMPARE(app.mainWindow().queryBox->text(), shown);
    }
  }

  // Pasted text: look-alikes of the apostrophe become the apostrophe; text the code page cannot
  // hold leaves the box as it was, with a sound and a tip that says why.
  void pastedTextIsMappedOrRefusedAloud() {
    AppFixture app;
    app.start();
    QLineEdit* box = app.mainWindow().queryBox;
    // insert() hands over the whole text at once, as a paste does, and not key by key. Capitals
    // are lowered on this path as well.
    box->insert(AppFixture::q("СЯМʼЯ"));
    QCOMPARE(box->text(), AppFixture::q("сям'я"));
    QCOMPARE(app.platform.beeps, 0);
    // Unlike typing, where the other letters stay, a paste with a character the code page lacks is
    // refused as a whole: the earlier text remains and there is one beep.
    box->insert(AppFixture::q("日本"));
    QCOMPARE(box->text(), AppFixture::q("сям'я"));
    QCOMPARE(app.platform.beeps, 1);
    // The tip may come up only after further events, so the check goes on handling events until it
    // shows or the time runs out.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), AppFixture::q("Гэтага знака няма ў кодзе CP1251"));
  }

  // An empty string at the end of a row is the empty line that closes a result. A Belarusian
  // look-up that finds nothing gives the message without that line, while a Russian one adds it
  // even then, so the two rows for a word not found differ in length.
  void enterLooksUp_data() {
    QTest::addColumn<bool>("fromRussian");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("belarusian found")
        << false << AppFixture::q("дом")
        << QStringList{AppFixture::q("м. дом"), AppFixture::q("жилище"), QString()};
    QTest::newRow("belarusian not found")
        << false << AppFixture::q("слон") << QStringList{AppFixture::q("Слова не знойдзена")};
    // From Russian the translations are searched: each matching line is shown behind its headword
    // and two dashes. The line жилище of the card дом does not hold the word and is left out,
    // while the card хата comes in through дом, изба.
    QTest::newRow("russian found") << true << AppFixture::q("дом")
                                   << QStringList{AppFixture::q("дом -- м. дом"),
                                                  AppFixture::q("хата -- дом, изба"), QString()};
    QTest::newRow("russian not found")
        << true << AppFixture::q("слон")
        << QStringList{AppFixture::q("Слова не знойдзена"), QString()};
  }
  // kardyl --lookup and --selection, sent to the running window or given at its start.
  void aWordFromOutsideIsLookedUpAsIfTyped_data() {
    // The selection column is put on the clipboard before the command runs. The last two columns
    // are what the query box and the direction must show afterwards, with the word in lower case.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("fromRussian");
    QTest::newRow("word") << QStringList{"--lookup", "ДОМ"} << QString() << "дом" << false;
    QTest::newRow("word from Russian")
        << QStringList{"--lookup", "Изба", "--from", "ru"} << QString() << "изба" << true;
    QTest::newRow("selection") << QStringList{"--selection", "--from", "be"}
                               << QStringLiteral("  Хата\n") << "хата" << false;
  }
  void aWordFromOutsideIsLookedUpAsIfTyped() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, selection);
    QFETCH(QString, query);
    QFETCH(bool, fromRussian);
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    const kardyl::Command command = kardyl::parseCommandLine(args);
    // Where the platform has a primary selection, as X11 does, the text goes there; elsewhere the
    // ordinary clipboard takes its place. Rows with --lookup put an empty text there, so nothing
    // is left over from an earlier row.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(
        selection, clipboard->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard);
    // The same command is tried on both of its ways in: handed to the program at its start, and
    // sent to a copy that already runs with its window hidden.
    for (const bool atStart : {true, false}) {
      AppFixture app;
      app.writeDictionary();
      app.writeSettings(true, false, false, "dict.mzl");
      if (atStart) {
        app.start(command);
      } else {
        app.start();
        app.mainWindow().hide();  // in the tray
        // The command is encoded and decoded again before it is answered, so a field lost on the
        // way between two copies shows up here too.
        QVERIFY(app.run().answer(kardyl::decodeRequest(kardyl::encodeRequest(command))));
        QVERIFY(app.mainWindow().isVisible());
        AppFixture::settle();  // the look-up runs once the caller has its answer
      }
      QCOMPARE(app.mainWindow().queryBox->text(), query);
      QCOMPARE(app.mainWindow().fromRussian->isChecked(), fromRussian);
      QVERIFY2(!app.results().isEmpty(), qPrintable(query));
      QCOMPARE(app.status(), kardyl::fromCp1251(kardyl::texts::kStatusDone));
      const QStringList found = app.results();
      // Append is off, so this look-up replaces the earlier lines and the lists can be compared
      // directly; with append on, the second list would hold the lines twice.
      app.lookUp(query);  // the same as typing it
      QCOMPARE(app.results(), found);
    }
  }

  // A selection gives its first word; control characters never reach the query box; a
  // selection without a word, or too long for one, looks nothing up, leaves the direction and
  // says why.
  void aSelectionGivesItsFirstWord_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("query");  // empty: nothing is looked up
    QTest::addColumn<QString>("tip");
    QTest::newRow("phrase") << AppFixture::q("хата з краю") << AppFixture::q("хата") << QString();
    QTest::newRow("quoted, with a comma")
        << AppFixture::q("«Хата»,") << AppFixture::q("хата") << QString();
    QTest::newRow("control characters")
        << AppFixture::q("\x01ха\0та\x1A") << AppFixture::q("ха") << QString();
    QTest::newRow("apostrophe look-alike")
        << AppFixture::q("сям’я") << AppFixture::q("сям'я") << QString();
    QTest::newRow("empty") << QString() << QString() << AppFixture::q("Няма вылучанага слова");
    QTest::newRow("only controls")
        << AppFixture::q("\x01\0 \x1A") << QString() << AppFixture::q("Няма вылучанага слова");
    // Far longer than a word can be, and made of plain letters, so that its length alone is the
    // reason for the refusal. The tip differs from the one for a selection without a word.
    QTest::newRow("9 MB") << QString(9'000'000, QLatin1Char('a')) << QString()
                          << AppFixture::q("Вылучанае занадта доўгае для слова");
  }
  void aSelectionGivesItsFirstWord() {
    QFETCH(QString, selection);
    QFETCH(QString, query);
    QFETCH(QString, tip);
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, false, false, "dict.mzl");
    app.start();
    // A first look-up fills the query box and the results, so that a refused selection has
    // something to leave untouched.
    app.lookUp(AppFixture::q("кот"));
    const QStringList before = app.results();
    auto& f = app.mainWindow();
    // The command asks for Russian while the window stands on Belarusian. The direction therefore
    // tells whether the selection was taken: it changes with a word and stays without one.
    f.lookUpSelection(selection, kardyl::CommandDirection::FromRussian);
    if (query.isEmpty()) {
      QCOMPARE(f.queryBox->text(), AppFixture::q("кот"));
      QCOMPARE(app.results(), before);
      QVERIFY(f.fromBelarusian->isChecked());
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), tip);
    } else {
      QCOMPARE(f.queryBox->text(), query);
      QVERIFY(f.fromRussian->isChecked());
      QCOMPARE(app.status(), kardyl::fromCp1251(kardyl::texts::kStatusDone));
    }
    // The tool tip belongs to the whole application. If it stayed up, the next row would find it
    // visible at once and read the old text.
    QToolTip::hideText();
  }

  // While a dialog is open the window comes forward but nothing is looked up.
  void nothingIsLookedUpFromOutsideWhileADialogIsOpen() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, false, false, "dict.mzl");
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    // A false answer means the request was refused. The fixture is settled afterwards because an
    // accepted look-up runs only after the answer is given, so an immediate check would prove
    // nothing.
    QVERIFY(!app.run().answer(kardyl::parseCommandLine({"--lookup", "дом"})));
    AppFixture::settle();
    QVERIFY(app.mainWindow().queryBox->text().isEmpty());
    QVERIFY(app.results().isEmpty());
    // The refusal is heard: one beep, with the dialog still open.
    QCOMPARE(app.platform.beeps, 1);
    QVERIFY(app.settingsDialog().isVisible());
  }

  void enterLooksUp() {
    QFETCH(bool, fromRussian);
    QFETCH(QString, query);
    QFETCH(QStringList, lines);
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    (fromRussian ? app.mainWindow().fromRussian : app.mainWindow().fromBelarusian)
        ->setChecked(true);
    app.lookUp(query);
    // The whole list is compared, so an extra line or a lost closing line fails as well.
    QCOMPARE(app.results(), lines);
    // The status returns to done also when the word was not found. That outcome is a line in the
    // results and not an error, so no message box may appear.
    QCOMPARE(app.status(), kardyl::fromCp1251(kardyl::texts::kStatusDone));
    QVERIFY(app.platform.messageBoxes.empty());
  }

  void theCleanedQueryIsWrittenBack() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    // Spaces are removed inside the word as well as around it: the six typed characters after the
    // first space end up as кот, and that form is both looked up and shown in the box.
    app.lookUp(AppFixture::q(" к о т "));
    QCOMPARE(app.mainWindow().queryBox->text(), AppFixture::q("кот"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("кот"), QString()}));
  }

  void appendSettingKeepsOrClearsEarlierResults() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    app.lookUp(AppFixture::q("кот"));
    app.lookUp(AppFixture::q("слон"));
    app.lookUp(AppFixture::q("кот"));
    // Three look-ups give five lines: two for кот, one for слон, which has no closing empty line,
    // and two for кот again.
    QCOMPARE(app.results(),
             (QStringList{AppFixture::q("кот"), QString(), AppFixture::q("Слова не знойдзена"),
                          AppFixture::q("кот"), QString()}));
    // The check box is read at each look-up, so the change works at once: the five earlier lines
    // go and only the two for сабака remain.
    app.settingsDialog().appendResultsBox->setChecked(false);
    app.lookUp(AppFixture::q("сабака"));
    QCOMPARE(app.results(), (QStringList{AppFixture::q("собака, пёс"), QString()}));
  }

  void aMissingDictionaryIsReportedAndClearsNothingElse() {
    AppFixture app;
    app.writeSettings(true, false, false, "none.mzl");
    app.start();
    // Text is put in the box directly, so that it can be seen whether the failed look-up cleared
    // it.
    app.mainWindow().resultsBox->setPlainText(QStringLiteral("old"));
    app.lookUp(AppFixture::q("дом"));
    QCOMPARE(app.platform.messageBoxes.size(), std::size_t{1});
    const auto& box = app.platform.messageBoxes.front();
    QCOMPARE(box.text, QStringLiteral("File not found."));
    QCOMPARE(box.caption, AppFixture::q("Кардыль"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // append off: cleared before the dictionary was opened; the status never changed
    QVERIFY(app.results().isEmpty());
    QCOMPARE(app.status(), kardyl::fromCp1251(kardyl::texts::kStatusIdle));
  }

  void linesFoundBeforeAFailureStayInTheResults() {
    AppFixture app;
    // The card gets a first translation that fits and a second that is 16 bytes longer than the
    // whole list may hold, so the failure comes in the middle of one card, after a line was
    // already found.
    std::string bytes = kardyl::testing::storedLines({"слон", "[m1][t]elephant[/t]"});
    // A translation line longer than the results list can take.
    bytes += std::string(kardyl::ResultsList::kCapacityBytes + 16, 'x') + "\r\n\r\n";
    app.write(QStringLiteral("big.mzl"), bytes);
    app.writeSettings(true, true, false, "big.mzl");
    app.start();
    app.lookUp(AppFixture::q("слон"));
    // There is no closing empty line: the failure ends the look-up before the card is finished.
    // For the same reason the status stays at searching.
    QCOMPARE(app.results(), QStringList{QStringLiteral("elephant")});
    QCOMPARE(app.status(), kardyl::fromCp1251(kardyl::texts::kStatusSearching));
    QCOMPARE(app.platform.messageBoxes.size(), std::size_t{1});
    QCOMPARE(app.platform.messageBoxes.front().text,
             kardyl::fromCp1251(kardyl::texts::kResultsFull) + QStringLiteral("."));
  }

  void errorBoxCaptionIsTheApplicationTitleOfTheMoment() {
    AppFixture app;
    // The error box adds a full stop to the message, and its caption is the title at the time of
    // the throw, which is why the same kind of failure is raised before and after start().
    kardyl::runGuarded([] { throw kardyl::InOutError(102); });
    QCOMPARE(app.platform.messageBoxes.back().caption, QStringLiteral("Mizonel"));
    QCOMPARE(app.platform.messageBoxes.back().text, QStringLiteral("I/O error 102."));
    app.start();
    kardyl::runGuarded([] { throw std::runtime_error("plain failure"); });
    QCOMPARE(app.platform.messageBoxes.back().caption, AppFixture::q("Кардыль"));
    QCOMPARE(app.platform.messageBoxes.back().text, QStringLiteral("plain failure."));
    // An int is not derived from std::exception and carries no text, so the box falls back to a
    // fixed sentence.
    kardyl::runGuarded([] { throw 42; });
    QCOMPARE(app.platform.messageBoxes.back().text, AppFixture::q("Невядомая памылка."));
  }

  void copyPutsTheSelectionOnTheClipboard() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    app.lookUp(AppFixture::q("дом"));
    QTest::mouseClick(app.mainWindow().copyButton, Qt::LeftButton);
    QVERIFY(app.platform.clipboard.isEmpty());  // nothing selected: nothing copied
    app.mainWindow().resultsBox->selectAll();
    QTest::mouseClick(app.mainWindow().copyButton, Qt::LeftButton);
    // The results are three paragraphs: м. дом, жилище and the empty one. Joined by line feeds
    // they end in one, and the copied text must use plain line feeds, not the paragraph separators
    // that a QTextCursor gives.
    QCOMPARE(app.platform.clipboard, QStringList{AppFixture::q("м. дом\nжилище\n")});
  }

  void hideButtonAndTrayClickToggleTheWindowWithoutActivating() {
    AppFixture app;
    app.start();
    auto& f = app.mainWindow();
    QTest::mouseClick(f.hideButton, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    app.program().title = "marker";  // an activation would set the title again
    f.onTrayIconClick();
    // Events are handled before the title is checked, so that an activation that comes late would
    // still overwrite the marker.
    AppFixture::settle();
    QVERIFY(f.isVisible());
    QCOMPARE(app.program().title, std::string("marker"));
    f.onTrayIconClick();
    QVERIFY(!f.isVisible());
  }

  void exitAsksOnlyWhileConfirmationIsOn_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("terminations");
    // Boxes is the number of questions expected, terminations the number of times the program asks
    // to end. The third row has Cancel waiting as the answer and still ends the program, which
    // shows that the answer was not asked for.
    QTest::newRow("confirm, OK") << true << int(QMessageBox::Ok) << 1 << 1;
    QTest::newRow("confirm, Cancel") << true << int(QMessageBox::Cancel) << 1 << 0;
    QTest::newRow("no confirmation") << false << int(QMessageBox::Cancel) << 0 << 1;
  }
  void exitAsksOnlyWhileConfirmationIsOn() {
    QFETCH(bool, confirm);
    QFETCH(int, answer);
    QFETCH(int, boxes);
    QFETCH(int, terminations);
    AppFixture app;
    app.start();
    app.settingsDialog().confirmExitBox->setChecked(confirm);
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    app.platform.answers.push_back(static_cast<QMessageBox::StandardButton>(answer));
    QTest::keyClick(&app.mainWindow(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(static_cast<int>(app.platform.messageBoxes.size()), boxes);
    QCOMPARE(app.platform.terminations, terminations);
    if (boxes == 0) return;
    const auto& box = app.platform.messageBoxes.front();
    QCOMPARE(box.text, AppFixture::q("Зачыніць праграму?"));
    QCOMPARE(box.caption, AppFixture::q("Увага!"));
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // This holds after OK too: the fixture only counts the termination, and the window itself is
    // not closed by the shortcut.
    QVERIFY(app.mainWindow().isVisible());
  }

  void exitShortcutDoesNothingWhileADialogIsOpen() {
    AppFixture app;
    app.start();
    app.mainWindow().settingsAction->trigger();
    AppFixture::settle();
    // The key is sent to the window and to the dialog, since a shortcut can also be reached from a
    // child window. Confirmation is on at the start, so even a question would show that the action
    // ran.
    QTest::keyClick(&app.mainWindow(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&app.settingsDialog(), Qt::Key_X, Qt::AltModifier);
    QVERIFY(app.platform.messageBoxes.empty());
    QCOMPARE(app.platform.terminations, 0);
  }

  void closeButtonEndsTheProgramWithoutAsking() {
    AppFixture app;
    app.start();
    // A precondition: with confirmation off, no box would appear in any case and the last check
    // would prove nothing.
    QVERIFY(app.settingsDialog().confirmExitBox->isChecked());
    app.mainWindow().close();
    QCOMPARE(app.platform.terminations, 1);
    QVERIFY(app.platform.messageBoxes.empty());
  }

  void closeRequestsAreIgnoredWhileADialogIsOpen() {
    AppFixture app;
    app.start();
    for (QAction* item : {app.mainWindow().settingsAction, app.mainWindow().coloursAction,
                          app.mainWindow().aboutMakerAction}) {
      item->trigger();
      AppFixture::settle();
      // An open dialog disables the main window. close() then returns false, because the close
      // event was ignored.
      QVERIFY(!app.mainWindow().isEnabled());
      QVERIFY(!app.mainWindow().close());
      QVERIFY(app.mainWindow().isVisible());
      QCOMPARE(app.platform.terminations, 0);
      // The starting state for the next item is put back by hand. All three dialogs are hidden,
      // because the loop does not keep which of them the item opened.
      app.mainWindow().setEnabled(true);
      for (QWidget* dialog :
           {static_cast<QWidget*>(&app.settingsDialog()), static_cast<QWidget*>(&app.aboutBox()),
            static_cast<QWidget*>(&app.coloursDialog())})
        dialog->hide();
    }
  }

  void dialogsBelongToTheMainWindow() {
    AppFixture app;
    for (QWidget* dialog :
         {static_cast<QWidget*>(&app.settingsDialog()), static_cast<QWidget*>(&app.aboutBox()),
          static_cast<QWidget*>(&app.coloursDialog())}) {
      // A widget has a window handle only once its native window exists. The dialogs must have
      // theirs before they are first shown, or the main window could not be set as their transient
      // parent.
      QVERIFY(dialog->windowHandle());
      QCOMPARE(dialog->windowHandle()->transientParent(), app.mainWindow().windowHandle());
      QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }
  }

  void labelsShowTheirWholeText() {
    AppFixture app;
    auto& f = app.mainWindow();
    const auto fits = [](QLabel* label) {
      // Compares the width the text needs in the label's own font with the room inside the label,
      // so a change of font or caption that would cut the text is noticed.
      return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    };
    for (QLabel* label :
         {f.queryLabel, f.statusLabel, static_cast<QLabel*>(f.makerLabel), f.creditLine})
      QVERIFY2(fits(label), qPrintable(label->objectName()));
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    // The status shown while a search runs: "  Ідзе пошук..."
    QString searching;
    // The searching text is gone again by the time lookUp() returns, so it has to be caught while
    // it is drawn. This filter sees each paint of the label, and if the text holds three dots it
    // keeps the text and whether it fitted.
    struct Watch : QObject {
      QLabel* label = nullptr;
      QString* seen = nullptr;
      bool fitted = true;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && label->text().contains(QStringLiteral("..."))) {
          *seen = label->text();
          fitted = label->fontMetrics().horizontalAdvance(label->text()) <=
                   label->contentsRect().width();
        }
        // False lets the event go on to the label, which must still paint itself.
        return false;
      }
    } watch;
    // Both pointers are set before the filter is installed, since the first paint event already
    // uses them.
    watch.label = f.statusLabel;
    watch.seen = &searching;
    f.statusLabel->installEventFilter(&watch);
    app.lookUp(AppFixture::q("бульба"));
    f.statusLabel->removeEventFilter(&watch);
    // Fails as well if the label was not repainted during the search, so it also shows that the
    // user gets to see this status.
    QCOMPARE(searching, AppFixture::q("  Ідзе пошук..."));
    QVERIFY(watch.fitted);
    QCOMPARE(f.statusLabel->pos(), QPoint(0, 64));
  }

  void directionFrameTitleSitsOnItsTopLine() {
    AppFixture app;
    auto& f = app.mainWindow();
    const QRect frame = f.directionGroup->frameRect();
    const QRect title = f.directionGroup->titleRect();
    QCOMPARE(f.directionGroup->geometry(), QRect(416, 8, 121, 73));
    QCOMPARE(frame.top(), title.center().y());  // the title on the top line
    QVERIFY(title.top() >= 0);
    for (QWidget* button :
         {static_cast<QWidget*>(f.fromBelarusian), static_cast<QWidget*>(f.fromRussian)}) {
      // The buttons are placed in the central widget, so the group's corner is subtracted: (424,
      // 24) less (416, 8) gives (8, 16) within the group.
      const QRect inGroup = button->geometry().translated(-f.directionGroup->pos());
      // Fully inside the frame, below its top line and clear of the title.
      QVERIFY(frame.adjusted(1, 1, -1, -1).contains(inGroup));
      QVERIFY(inGroup.top() > title.bottom());
    }
    // As drawn: the top line runs through the title's middle, right of the title, and no line
    // crosses the rows of the radio buttons.
    const QImage drawn = f.directionGroup->grab().toImage();
    // The picture is of the group box alone. The radio buttons are not its children and do not
    // appear in it, so whatever differs from the background at the chosen column is part of the
    // frame.
    const QColor background = f.directionGroup->palette().color(QPalette::Window);
    const int x = frame.width() - 20;
    const auto lineAt = [&](int y) {
      // One pixel above and below is looked at too, so a style that draws its line a pixel off or
      // two pixels thick still counts.
      for (int dy = -1; dy <= 1; ++dy)
        if (drawn.pixelColor(x, y + dy) != background) return true;
      return false;
    };
    QVERIFY(lineAt(frame.top()));
    // The margins of two pixels make up for the neighbours that lineAt() reads: the lowest row
    // tried is frame.bottom() - 3, which reads no further than frame.bottom() - 2, short of the
    // bottom line.
    for (int y = title.bottom() + 2; y < frame.bottom() - 2; ++y)
      QVERIFY2(!lineAt(y), qPrintable(QString::number(y)));
  }

  void menusUseTheDesktopsMenuFont() {
    AppFixture app;
    auto& f = app.mainWindow();
    // The window's bold Arial would pass down to the menu bar and menus, so they have to be given
    // the desktop's own fonts.
    QCOMPARE(f.menuBar()->font(), QApplication::font("QMenuBar"));
    QVERIFY(!f.menuBar()->font().bold());
    for (QMenu* menu : {f.fileMenu, f.optionsMenu, f.helpMenu})
      QCOMPARE(menu->font(), QApplication::font("QMenu"));
  }

  // The first column picks the window: 1 is the main window, 2 the settings, 3 the about box. It
  // is needed because object names repeat: Edit1 is the query box in one window and the dictionary
  // path in another.
  void controlsHaveAccessibleNames_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    // The name is the caption of the label beside the box, without the two leading spaces that the
    // label shows.
    QTest::newRow("query box") << 1 << "Edit1" << AppFixture::q("На пераклад:");
    QTest::newRow("results box") << 1 << "Label3" << AppFixture::q("Пераклад:");
    QTest::newRow("from Belarusian") << 1 << "RadioButton1" << AppFixture::q("З беларускай");
    QTest::newRow("from Russian") << 1 << "RadioButton2" << AppFixture::q("З рускай");
    QTest::newRow("ornament") << 1 << "Image2" << AppFixture::q("Арнамент ЗРН \"ТАМРОК\"");
    QTest::newRow("picture over it") << 1 << "Image1" << AppFixture::q("Пра ЗРН \"Тамрок\"...");
    QTest::newRow("maker label") << 1 << "Label5" << AppFixture::q("ЗРН \"ТАМРОК\"");
    QTest::newRow("dictionary path") << 2 << "Edit1" << AppFixture::q("Файл кардыля:");
    QTest::newRow("about the maker") << 3 << "Memo1" << AppFixture::q("Пра ЗРН \"Тамрок\"");
    QTest::newRow("about the program") << 3 << "RichEdit1" << AppFixture::q("Пра Кардыль");
  }
  void controlsHaveAccessibleNames() {
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    AppFixture app;
    QWidget* parent = window == 1   ? app.mainWindow().centralWidget()
                      : window == 2 ? static_cast<QWidget*>(&app.settingsDialog())
                                    : static_cast<QWidget*>(&app.aboutBox());
    auto* control = parent->findChild<QWidget*>(name);
    QVERIFY(control);
    // The name is asked for through the interface that assistive tools use, so a control that gets
    // it from its own caption passes in the same way as one with a name set on it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), accessible);
  }

  void resultsShowTheFirstLineOfTheNewLookUp() {
    AppFixture app;
    app.writeDictionary();
    app.writeSettings(true, true, false, "dict.mzl");
    app.start();
    // Which line is at the top depends on the layout and the scroll bar, and these are settled
    // only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&app.mainWindow()));
    auto& box = *app.mainWindow().resultsBox;
    // A results box of the test's own over the same widget, so that lines can be added without a
    // dictionary.
    kardyl::ResultsBox results(box);
    results.addLine("earlier");
    results.flush();
    for (int i = 0; i < 200; ++i) results.addLine("line " + std::to_string(i));
    results.flush();
    QCoreApplication::processEvents();
    const auto firstShown = [&] { return box.cursorForPosition(QPoint(2, 2)).blockNumber(); };
    QCOMPARE(firstShown(), 1);  // "line 0", below the earlier look-up's line
    QVERIFY(box.verticalScrollBar()->value() > 0);
    // A look-up into a cleared box starts at the top.
    results.clear();
    for (int i = 0; i < 200; ++i) results.addLine("again " + std::to_string(i));
    results.flush();
    QCoreApplication::processEvents();
    QCOMPARE(firstShown(), 0);
  }

  // A long list shows its first lines at once and the rest follows between events; whatever
  // happens meanwhile, the box ends up holding every line once, in order.
  void aLongListFillsInBetweenEventsInOrder() {
    AppFixture app;
    app.start();
    QVERIFY(QTest::qWaitForWindowExposed(&app.mainWindow()));
    auto& box = *app.mainWindow().resultsBox;
    kardyl::ResultsBox results(box);
    const auto lines = [](const char* prefix, int count) {
      QStringList list;
      for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
      return list;
    };
    const auto add = [&results](const QStringList& list) {
      for (const QString& line : list) results.addLine(line.toStdString());
      results.flush();
    };
    // Made from the box's own limits, so it stays long enough if they change: a first portion, two
    // full steps and a rest of 7 lines, which covers the last step that is not full.
    const int longList = static_cast<int>(kardyl::ResultsBox::kLinesAtOnce +
                                          2 * kardyl::ResultsBox::kLinesPerStep + 7);
    const QStringList first = lines("a", longList);
    add(first);
    QVERIFY(results.filling());
    // Right after flush() just the first portion is in, and the cursor stands on the first line.
    QCOMPARE(box.document()->blockCount(), int(kardyl::ResultsBox::kLinesAtOnce));
    QCOMPARE(box.textCursor().blockNumber(), 0);
    QTRY_VERIFY(!results.filling());
    QCOMPARE(app.results(), first);

    // A second list while the first is still coming: appended after all of it.
    add(first);
    QVERIFY(results.filling());
    const QStringList second = lines("b", longList);
    add(second);
    // The box already held one whole first list and was still taking in another. The new list
    // begins after both, so the rest of the waiting lines must be in before add() returns, not at
    // some later event.
    QCOMPARE(box.textCursor().blockNumber(), 2 * longList);  // the first line of the new list
    QTRY_VERIFY(!results.filling());
    QCOMPARE(app.results(), first + first + second);

    // Cleared while coming: nothing of it arrives later.
    results.clear();
    add(first);
    results.clear();
    add(lines("c", 3));
    // Gives a step left over from the cleared list the time to arrive. If clearing did not drop
    // the waiting lines, they would turn up among the three new ones.
    QTest::qWait(50);
    QCOMPARE(app.results(), lines("c", 3));
  }

  // A list longer than the box takes at once: the status line says the look-up is done only
  // once the last line is in, and taking the whole list waits for the whole list.

  void aLongListIsDoneOnlyWhenTheStatusSaysSo() {
    AppFixture app;
    writeLongCard(app, kLongCard);
    app.start();
    auto& box = *app.mainWindow().resultsBox;
    app.lookUp(AppFixture::q("хата"));
    QVERIFY(box.document()->blockCount() < kLongCard);
    // Each round handles the waiting events and lets the list grow. The status has to read
    // searching in every round until it is done, and the limit of 1000 rounds turns a list that
    // stops growing into a failure instead of an endless loop.
    for (int step = 0; app.status().trimmed() != AppFixture::q("Пераклад:"); ++step) {
      QCOMPARE(app.status(), AppFixture::q("  Ідзе пошук..."));
      QVERIFY(step < 1000);
      QCoreApplication::processEvents();
    }
    QCOMPARE(box.document()->blockCount(), kLongCard + 1);  // the lines and the empty one
  }

  void takingTheWholeListWaitsForIt_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+A") << "select all";
    QTest::newRow("context menu") << "context menu";
    QTest::newRow("selected to the end, У буфер") << "copy button";
  }
  void takingTheWholeListWaitsForIt() {
    // The first two ways must complete the list by themselves, before anything is copied. The
    // third selects up to the end of what is there so far, and it is the copy button that has to
    // wait for the rest.
    QFETCH(QString, how);
    AppFixture app;
    writeLongCard(app, kLongCard);
    app.start();
    auto& f = app.mainWindow();
    auto& box = *f.resultsBox;
    app.lookUp(AppFixture::q("хата"));
    QVERIFY(box.document()->blockCount() < kLongCard);
    box.setFocus();
    if (how == QLatin1String("select all")) {
      QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    } else if (how == QLatin1String("context menu")) {
      // The menu waits for a choice: it is closed once it is up, then its Select All is done.
      QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      });
      // Sent to the viewport, because a scroll area receives the context menu event there. The
      // call returns only after the menu is closed, so the timer that closes it has to be started
      // first.
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              box.mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(box.viewport(), &event);
      box.selectAll();
    } else {
      QTextCursor cursor(box.document());
      // Position 2 is just behind r0, the first line. The selection thus loses two characters but
      // no line feed, and the count below is the same for all three ways.
      cursor.setPosition(2);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      box.setTextCursor(cursor);
    }
    // For the copy button the list may still be incomplete here: selecting up to the present end
    // does not fetch the rest.
    if (how != QLatin1String("copy button")) {
      QCOMPARE(box.document()->blockCount(), kLongCard + 1);
      QCOMPARE(app.status(), AppFixture::q("  Пераклад:"));
    }
    QTest::mouseClick(f.copyButton, Qt::LeftButton);
    QCOMPARE(box.document()->blockCount(), kLongCard + 1);
    QCOMPARE(app.status(), AppFixture::q("  Пераклад:"));
    QCOMPARE(app.platform.clipboard.size(), 1);
    const QString copied = app.platform.clipboard.front();
    // The 30,000 lines and the closing empty one are 30,001 paragraphs, joined by 30,000 line
    // feeds. The last line with text is r29999.
    QCOMPARE(copied.count(QLatin1Char('\n')), kLongCard);
    QVERIFY(copied.contains(QStringLiteral("r%1\n").arg(kLongCard - 1)));
  }

  void siteItemOpensTheMakersAddress() {
    AppFixture app;
    app.start();
    app.mainWindow().siteAction->trigger();
    // The fixture records the address the program asks to open, so the test can compare it as a
    // whole.
    QCOMPARE(app.platform.openedUrls.size(), std::size_t{1});
    QCOMPARE(app.platform.openedUrls.front(),
             QUrl(QString::fromLatin1(kardyl::texts::kSiteAddress)));
  }

  // A build that is not installed leads to its clone's README; an installed one to its own.
  void siteAddressIsTheInstalledReadmeElseTheClones() {
    QTemporaryDir dir;
    const QString installedPath = dir.filePath(QStringLiteral("doc/README.md"));
    const QUrl installed = QUrl::fromLocalFile(installedPath);
    const QString clone = dir.filePath(QStringLiteral("clone/README.md"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("clone")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("build")));
    const QString build = dir.filePath(QStringLiteral("build"));
    // Neither README exists yet and the build folder has no pointer file, so the installed address
    // is the answer for want of a better one.
    QCOMPARE(kardyl::readmeAddress(installed, build), installed);  // nothing to go by
    QFile pointer(QDir(build).filePath(QString::fromLatin1(kardyl::kReadmePointerFile)));
    QVERIFY(pointer.open(QIODevice::WriteOnly));
    // The pointer file holds the path as one line. Its line feed is not part of the path and has
    // to be removed before the file is looked for.
    pointer.write(clone.toUtf8() + "\n");
    pointer.close();
    QCOMPARE(kardyl::readmeAddress(installed, build), installed);  // the clone's is gone
    // The order matters: with only the clone's README in place the pointer is followed, and once
    // the installed one exists as well it wins, although the clone's is still there.
    for (const QString& path : {clone, installedPath}) {
      QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
      QFile readme(path);
      QVERIFY(readme.open(QIODevice::WriteOnly));
      readme.close();
      const QUrl expected = path == clone ? QUrl::fromLocalFile(clone) : installed;
      QCOMPARE(kardyl::readmeAddress(installed, build), expected);
    }
  }
};

// Supplies main() with an application object and runs the slots of the class. As a class with
// Q_OBJECT stands in this .cpp file, the code that moc makes for it has to be included after it,
// or the program does not link.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
