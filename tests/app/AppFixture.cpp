/*
 * Runs the whole program inside a test, in a folder of its own and against a scripted platform.
 * The constructor enters the folder and fills it with an icon and colour schemes before it creates
 * the ProgramRun; a test then adds a dictionary or settings and calls start(). From there the test
 * drives the real windows with key events and reads back the results and status text. The current
 * folder and the message handler belong to the whole process, so two fixtures should not be alive
 * at once.
 */
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "about/AboutBox.h"
#include "app/MainWindow.h"
#include "colours/ColoursDialog.h"
#include "resources/Resources.h"
#include "settings/SettingsDialog.h"
#include "tests/support/Dict.h"

namespace kardyl::testing {

namespace {

// Set once, by the first fixture; the filter below passes every other message on to it.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot bring a window to the front and says so every time.
void quietOffscreenPlatform(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
  if (text == QLatin1String("This plugin does not support raise()")) return;
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

AppFixture::AppFixture() : previousFolder_(QDir::currentPath()) {
  // A static initialiser runs once per process. Installing the filter again for a second fixture
  // would return the filter itself as the previous handler, and it would then call itself without
  // end.
  static const bool quiet = [] {
    previousHandler = qInstallMessageHandler(quietOffscreenPlatform);
    return true;
  }();
  (void)quiet;
  QDir::setCurrent(folder_.path());
  // A working folder as the program is installed in: its icon and its colour schemes.
  QFile icon(QString::fromLatin1(resources::kIcon));
  if (!icon.open(QIODevice::ReadOnly)) qFatal("no built-in icon");
  write(QStringLiteral("tamrokl.ico"), icon.readAll().toStdString());
  writeSchemes(standardSchemes());
  run_ = std::make_unique<ProgramRun>(platform);
}

const std::vector<AppFixture::Scheme>& AppFixture::standardSchemes() {
  static const std::vector<Scheme> schemes = {
      {"Сістэмныя", 0x8000000F, 0x80000008}, {"Цёмная", 0x00262626, 0x00E6E6E6},
      {"Кантраст", 0x00000000, 0x0000FFFF},  {"Папяровая", 0x00D5EBF4, 0x00203050},
      {"Блакітная", 0x00FFF3E1, 0x00800000}, {"Зялёная", 0x00E6F5E6, 0x00004000},
      {"Начная", 0x00402010, 0x00C0E0F0},    {"Ружовая", 0x00F0E0FF, 0x00400040},
  };
  return schemes;
}

// Each scheme becomes a record of 112 bytes: 100 for the zero-padded CP1251 name, one for its
// length, three zero bytes and two 32-bit colours, lowest byte first. 0x00D5EBF4, for example, is
// written as F4 EB D5 00.
void AppFixture::writeSchemes(const std::vector<Scheme>& schemes) const {
  const auto putInt32 = [](std::string& to, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFFu);
  };
  std::string bytes;
  for (const Scheme& scheme : schemes) {
    std::string name = cp(scheme.name);
    // Taken before the padding, since afterwards the size would be 100 for every name.
    const auto length = static_cast<char>(name.size());
    name.resize(100, '\0');
    bytes += name;
    bytes += length;
    bytes += std::string(3, '\0');
    putInt32(bytes, scheme.background);
    putInt32(bytes, scheme.text);
  }
  write(QStringLiteral("colors.clr"), bytes);
}

void AppFixture::remove(const QString& name) const {
  QFile::remove(folder_.filePath(name));
}

AppFixture::~AppFixture() {
  // The program is torn down while its folder is still current, then the events left over are
  // delivered, and only then is the old folder restored.
  run_.reset();
  settle();
  QDir::setCurrent(previousFolder_);
}

void AppFixture::write(const QString& name, const std::string& bytes) const {
  QFile file(folder_.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a test file");
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string AppFixture::read(const QString& name) const {
  QFile file(folder_.filePath(name));
  // A missing file reads as empty, so a test cannot tell the two apart by this result.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// An entry is a headword, its article lines and an empty line that closes it. The first entry has
// two article lines, the others one.
void AppFixture::writeDictionary(const QString& name) const {
  write(name, storedLines({
                  "дом",
                  framed("[p]м.[/p] дом"),
                  "[m2][t]жилище[/t]",
                  "",
                  "кот",
                  framed("кот"),
                  "",
                  "сабака",
                  framed("собака, пёс"),
                  "",
                  "хата",
                  framed("дом, изба"),
                  "",
              }));
}

void AppFixture::writeSettings(bool confirmExit, bool append, bool save, const std::string& path,
                               int schemeIndex) const {
  const auto flag = [](bool on) { return std::string(on ? "1" : "2") + "\r\n"; };
  write(QStringLiteral("options.ini"), flag(false) + flag(confirmExit) + flag(append) + flag(save) +
                                           path + "\r\n" + std::to_string(schemeIndex) + "\r\n");
}

void AppFixture::start(const Command& command) {
  run_->start(command);
  // Startup is over when the handler has set the title or an error box has appeared; without the
  // second condition, a failing start would wait for the full timeout.
  QTRY_VERIFY(program().title == texts::kTitle || !platform.messageBoxes.empty());
  settle();
}

void AppFixture::settle() {
  // Handling one event may post another, so a single pass is not enough. The fixed count keeps the
  // loop finite, but it does not wait for timers that are not yet due.
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

MainWindow& AppFixture::mainWindow() {
  return run_->mainWindow();
}
SettingsDialog& AppFixture::settingsDialog() {
  return run_->settingsDialog();
}
AboutBox& AppFixture::aboutBox() {
  return run_->aboutBox();
}
ColoursDialog& AppFixture::coloursDialog() {
  return run_->coloursDialog();
}

void AppFixture::type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // Qt's key codes for ASCII letters and digits equal the upper-case character, so "a" is sent
    // as Qt::Key_A. Other characters, such as Cyrillic letters, have no key here and arrive
    // through the event's text.
    const auto key = c.isLetterOrNumber() && c.unicode() < 0x80
                         ? static_cast<Qt::Key>(c.toUpper().unicode())
                         : (c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown);
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
  }
}

void AppFixture::lookUp(const QString& query) {
  mainWindow().queryBox->clear();
  type(mainWindow().queryBox, query);
  QTest::keyClick(mainWindow().queryBox, Qt::Key_Return);
}

QStringList AppFixture::results() {
  const QString text = mainWindow().resultsBox->toPlainText();
  // Splitting an empty text would give one empty string, so that case returns an empty list. A
  // final newline does yield a last empty entry, which is why a lookup of "кот" is expected to
  // give two.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString AppFixture::status() {
  return mainWindow().statusLabel->text();
}

}  // namespace kardyl::testing
