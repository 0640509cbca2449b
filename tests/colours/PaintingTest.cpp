/*
 * Paints sample windows with a background and a text colour and reads the palettes back, to pin
 * down which controls take the scheme and which keep the desktop's colours. The first tests turn
 * stored colour values into QColor, where a value names either a plain colour or an entry of the
 * desktop palette. The middle ones call paintWindow for a window and paintWindowTextBox for its
 * text box, since the two are painted separately. The last ones write a scheme file, load it
 * through SchemeFile and let applyScheme carry one record's colours to a list of windows.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "colours/ApplyScheme.h"
#include "colours/QtColours.h"
#include "colours/SchemePainting.h"
#include "files/Error.h"
#include "tests/support/TempDir.h"

using namespace kardyl;

namespace {

// A window with one control of every kind the program's windows hold.
struct SampleWindow {
  // Each control gets the window as its parent, so it can inherit the window's palette and is
  // deleted with it. The window itself is not shown.
  SampleWindow() {
    label = new QLabel("label", &window);
    radio = new QRadioButton("radio", &window);
    group = new QGroupBox("group", &window);
    check = new QCheckBox("check", &window);
    disabledCheck = new QCheckBox("disabled", &window);
    disabledCheck->setEnabled(false);
    edit = new QLineEdit("edit", &window);
    combo = new QComboBox(&window);
    combo->setEditable(true);
    button = new QPushButton("button", &window);
    blueLabel = new QLabel("credit", &window);
    // The label sets WindowText on its own palette before any painting. That order matters: the
    // tests need a text colour that is already the control's own when paintWindow runs.
    QPalette blue = blueLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    blueLabel->setPalette(blue);
    results = new QTextEdit(&window);
  }
  // Owns the controls below through Qt's parent link, so the raw pointers are valid as long as
  // this struct lives and must not be deleted separately.
  QWidget window;
  QLabel* label;
  QRadioButton* radio;
  QGroupBox* group;
  QCheckBox* check;
  QCheckBox* disabledCheck;
  QLineEdit* edit;
  QComboBox* combo;
  QPushButton* button;
  QLabel* blueLabel;
  QTextEdit* results;
};

// The three channels differ within each colour, so a swap of red and blue shows up. In a scheme
// record the same colours are 0x00604020 and 0x0010E0F0, because red sits in the lowest byte.
const QColor kB(0x20, 0x40, 0x60);
const QColor kT(0xF0, 0xE0, 0x10);

// Writes the lowest byte first: 0x00604020 becomes the bytes 20 40 60 00, which read in order as
// red, green, blue and zero.
void putInt32(std::string& to, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// One 112-byte scheme record.
std::string record(const std::string& name, std::uint32_t background, std::uint32_t text) {
  // The layout is 100 bytes of name, one length byte, three fill bytes and two four-byte colours:
  // 100 + 1 + 3 + 4 + 4 = 112. The name must not be longer than 100 bytes, or resize cuts it while
  // the length byte still counts the whole.
  std::string r = name;
  r.resize(100, '\0');
  r += static_cast<char>(name.size());
  r += std::string(3, '\0');
  putInt32(r, background);
  putInt32(r, text);
  return r;
}

}  // namespace

class PaintingTest : public QObject {
  Q_OBJECT

 private slots:
  void plainValuesAreRedGreenBlue() {
    const QPalette desktop = QApplication::palette();
    // The low byte is red: 0x00563412 splits into 0x12 red, 0x34 green and 0x56 blue. The second
    // check catches a reversed order, which would turn 0x000000FF blue.
    QCOMPARE(toQColor(0x00563412, desktop), QColor(0x12, 0x34, 0x56));
    QCOMPARE(toQColor(0x000000FF, desktop), QColor(Qt::red));
  }

  // A set top bit marks a system colour, and the low byte is its index. The values and palette
  // enums travel as int because the columns are declared so. Grey text is the one row that expects
  // the Disabled group.
  void systemColoursFollowTheDesktopPalette_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::newRow("window") << int(0x80000005) << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("window text") << int(0x80000008) << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("button face") << int(0x8000000F) << int(QPalette::Active)
                                 << int(QPalette::Button);
    QTest::newRow("button text") << int(0x80000012) << int(QPalette::Active)
                                 << int(QPalette::ButtonText);
    QTest::newRow("highlight") << int(0x8000000D) << int(QPalette::Active)
                               << int(QPalette::Highlight);
    QTest::newRow("highlight text")
        << int(0x8000000E) << int(QPalette::Active) << int(QPalette::HighlightedText);
    QTest::newRow("grey text") << int(0x80000011) << int(QPalette::Disabled) << int(QPalette::Text);
    QTest::newRow("info background")
        << int(0x80000018) << int(QPalette::Active) << int(QPalette::ToolTipBase);
  }
  void systemColoursFollowTheDesktopPalette() {
    QFETCH(int, value);
    QFETCH(int, group);
    QFETCH(int, role);
    // A palette in which every entry differs, so a wrong entry cannot pass by chance.
    QPalette desktop;
    // The products stay distinct as colours while they are below 2^24, that is up to n = 2118, far
    // more than three groups of roles need.
    int n = 1;
    for (const auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      for (int r = 0; r < QPalette::NColorRoles; ++r)
        desktop.setColor(g, static_cast<QPalette::ColorRole>(r), QColor::fromRgb(QRgb(n++ * 7919)));
    QCOMPARE(toQColor(value, desktop), desktop.color(static_cast<QPalette::ColorGroup>(group),
                                                     static_cast<QPalette::ColorRole>(role)));
  }

  void unknownSystemIndexIsBlack() {
    // Index 0x19 is one above the highest index in the table of system colours, 0x18, so this
    // checks the fallback just past it.
    QCOMPARE(toQColor(static_cast<ColourValue>(0x80000019u), QApplication::palette()),
             QColor(Qt::black));
  }

  void windowControlsFollowTheWindow() {
    SampleWindow w;
    paintWindow(w.window, kB, kT);
    QCOMPARE(w.window.palette().color(QPalette::Window), kB);
    // These kinds of control draw their text straight on the window, so both their background and
    // their text must match it.
    for (QWidget* follows : std::initializer_list<QWidget*>{w.label, w.radio, w.group, w.check}) {
      QCOMPARE(follows->palette().color(QPalette::Window), kB);
      QCOMPARE(follows->palette().color(QPalette::WindowText), kT);
    }
  }

  void editsCombosAndButtonsKeepTheirOwnColours() {
    SampleWindow w;
    // The application's palette serves as the reference, since the sample sets no colours of its
    // own on the edit, the combo box or the button.
    const QPalette before = QApplication::palette();
    paintWindow(w.window, kB, kT);
    for (QWidget* keeps : std::initializer_list<QWidget*>{w.edit, w.combo}) {
      QCOMPARE(keeps->palette().color(QPalette::Base), before.color(QPalette::Base));
      QCOMPARE(keeps->palette().color(QPalette::Text), before.color(QPalette::Text));
    }
    QCOMPARE(w.button->palette().color(QPalette::Button), before.color(QPalette::Button));
    QCOMPARE(w.button->palette().color(QPalette::ButtonText), before.color(QPalette::ButtonText));
  }

  void aControlWithItsOwnTextColourKeepsItButTakesTheBackground() {
    SampleWindow w;
    paintWindow(w.window, kB, kT);
    // A role set on a widget's own palette wins over the one inherited from its parent, role by
    // role. The label therefore keeps blue for WindowText and still takes Window from the scheme.
    QCOMPARE(w.blueLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(w.blueLabel->palette().color(QPalette::Window), kB);
  }

  // A disabled control's text follows the scheme, faded halfway to the background: the desktop's
  // grey would be unreadable on a dark scheme.
  void aDisabledControlsTextFollowsTheSchemeFaded() {
    SampleWindow w;
    paintWindow(w.window, kB, kT);
    // The midpoint of text and background, channel by channel: (240 + 32) / 2 = 136, (224 + 64) /
    // 2 = 144, (16 + 96) / 2 = 56. All three sums are even, so rounding plays no part.
    const QColor faded((0xF0 + 0x20) / 2, (0xE0 + 0x40) / 2, (0x10 + 0x60) / 2);
    QCOMPARE(w.disabledCheck->palette().color(QPalette::Disabled, QPalette::WindowText), faded);
    QCOMPARE(w.disabledCheck->palette().color(QPalette::Disabled, QPalette::Window), kB);
    // The text box shows its text in the Text role rather than WindowText, so the fading has to be
    // checked there separately.
    paintWindowTextBox(*w.results, kB, kT);
    QCOMPARE(w.results->palette().color(QPalette::Disabled, QPalette::Text), faded);
  }

  void scrollBarsKeepTheDesktopsColours() {
    SampleWindow w;
    const QPalette desktop = QApplication::palette();
    paintWindow(w.window, kB, kT);
    paintWindowTextBox(*w.results, kB, kT);
    // The bar is a descendant of the text box and would inherit its scheme colours unless painting
    // prevents it. Both paint functions run first, because either could let the colours through.
    QScrollBar* bar = w.results->verticalScrollBar();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                            QPalette::ButtonText, QPalette::Base, QPalette::Text})
      QCOMPARE(bar->palette().color(QPalette::Active, role), desktop.color(QPalette::Active, role));
  }

  void theWindowTextBoxTakesBothColours() {
    SampleWindow w;
    paintWindow(w.window, kB, kT);
    paintWindowTextBox(*w.results, kB, kT);
    QCOMPARE(w.results->palette().color(QPalette::Base), kB);
    QCOMPARE(w.results->palette().color(QPalette::Text), kT);
    // A QTextEdit draws its content on the viewport, a child widget, so the background has to
    // arrive there as well as on the box.
    QCOMPARE(w.results->viewport()->palette().color(QPalette::Base), kB);
  }

  void paintingAgainReplacesTheColours() {
    SampleWindow w;
    paintWindow(w.window, kB, kT);
    // The second pass must not take the first pass's text colour for the label's own. If it did,
    // the label would stay at kT, while the blue label must still keep its colour after both
    // passes.
    paintWindow(w.window, Qt::white, Qt::black);
    QCOMPARE(w.label->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(w.label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(w.blueLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }

  void theWindowIsDrawnInTheBackgroundColour() {
    SampleWindow w;
    w.window.resize(300, 200);
    // Hidden children are left out of the grab, so the pixel at the middle of the 300 by 200
    // window shows the window's own background.
    for (QWidget* child : w.window.findChildren<QWidget*>()) child->hide();
    paintWindow(w.window, kB, kT);
    const QImage shot = w.window.grab().toImage();
    QCOMPARE(shot.pixelColor(150, 100), kB);
  }

  void menuBarKeepsTheDesktopColours() {
    QMainWindow window;
    // The first call to menuBar() creates the bar, so it is already a child of the window when the
    // painting happens.
    window.menuBar()->addMenu("menu");
    const QPalette desktop = QApplication::palette();
    paintWindow(window, kB, kT);
    QCOMPARE(window.palette().color(QPalette::Window), kB);
    QCOMPARE(window.menuBar()->palette().color(QPalette::Window), desktop.color(QPalette::Window));
    QCOMPARE(window.menuBar()->palette().color(QPalette::WindowText),
             desktop.color(QPalette::WindowText));
  }

  void applySchemePaintsEveryWindowAndItsTextBoxes() {
    kardyl::testing::TempDir dir;
    // The first record is white and black, so taking the wrong index would fail the colour checks.
    // The second holds kB and kT as stored values.
    const std::string file = dir.write("colors.clr", record("first", 0x00FFFFFF, 0x00000000) +
                                                         record("second", 0x00604020, 0x0010E0F0));
    SchemeFile schemes;
    // The names are of no interest here, but the load is needed: it binds the file that
    // applyScheme later reads from.
    schemes.loadNames(file, [](const std::string&) {});
    SampleWindow one;
    SampleWindow two;
    // Each entry pairs a window with the text boxes to paint in it. The second window lists none,
    // so its text box must not take the scheme's background, as the last check confirms.
    applyScheme(schemes, 1, {{&one.window, {one.results}}, {&two.window, {}}});
    for (QWidget* w : {&one.window, &two.window}) {
      QCOMPARE(w->palette().color(QPalette::Window), kB);
      QCOMPARE(w->palette().color(QPalette::WindowText), kT);
    }
    QCOMPARE(one.results->palette().color(QPalette::Base), kB);
    QCOMPARE(one.results->palette().color(QPalette::Text), kT);
    QVERIFY(two.results->palette().color(QPalette::Base) != kB);
  }

  void applySchemeWithSystemColoursTakesThemFromTheDesktop() {
    kardyl::testing::TempDir dir;
    // Button face serves as background and window text as text, so the window's own roles end up
    // holding the desktop's Button and Text colours, not its Window and WindowText.
    const std::string file = dir.write("colors.clr", record("system", 0x8000000F, 0x80000008));
    SchemeFile schemes;
    schemes.loadNames(file, [](const std::string&) {});
    SampleWindow w;
    applyScheme(schemes, 0, {{&w.window, {}}});
    const QPalette desktop = QApplication::palette();
    QCOMPARE(w.window.palette().color(QPalette::Window), desktop.color(QPalette::Button));
    QCOMPARE(w.window.palette().color(QPalette::WindowText), desktop.color(QPalette::Text));
  }

  void applySchemeOutsideTheFileLeavesTheColours_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    // With a single record in the file, index 1 starts at byte 112, exactly the end. A negative
    // index fails at the seek instead and so has a different message.
    QTest::newRow("past the end") << 1 << "Read beyond end of file";
    QTest::newRow("far past the end") << 1000000 << "Read beyond end of file";
    QTest::newRow("negative") << -1 << "I/O error 131";
  }
  void applySchemeOutsideTheFileLeavesTheColours() {
    QFETCH(int, index);
    QFETCH(QString, message);
    kardyl::testing::TempDir dir;
    const std::string file = dir.write("colors.clr", record("only", 0x00604020, 0x0010E0F0));
    SchemeFile schemes;
    schemes.loadNames(file, [](const std::string&) {});
    SampleWindow w;
    const QPalette before = w.window.palette();
    try {
      applyScheme(schemes, index, {{&w.window, {w.results}}});
      QFAIL("no error");
    } catch (const Error& e) {
      QCOMPARE(QString::fromLatin1(e.what()), message);
    }
    // The whole palette is compared, so the scheme must be read successfully before the window is
    // touched; painting first would leave it half changed on an error.
    QCOMPARE(w.window.palette(), before);
  }
};

// QTEST_MAIN creates the QApplication before the tests run, which the widgets and the desktop
// palette depend on.
QTEST_MAIN(PaintingTest)
#include "PaintingTest.moc"
