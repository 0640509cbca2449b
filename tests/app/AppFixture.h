#pragma once
// The whole program with its four windows, run in a temporary working folder against a scripted
// desktop. Each test makes its own.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "about/AboutBox.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "colours/ColoursDialog.h"
#include "settings/SettingsDialog.h"
#include "tests/app/FakePlatform.h"
#include "ui/QtText.h"

namespace kardyl::testing {

class AppFixture {
 public:
  AppFixture();
  ~AppFixture();
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  // Writes a file into the working folder.
  void write(const QString& name, const std::string& bytes) const;
  std::string read(const QString& name) const;
  QString path(const QString& name) const { return folder_.filePath(name); }

  // One colour scheme of colors.clr; colours as stored (0x00BBGGRR or a system colour).
  struct Scheme {
    std::string name;  // UTF-8
    std::uint32_t background = 0;
    std::uint32_t text = 0;
  };
  // The schemes every working folder starts with: the desktop's colours first, then seven
  // plain ones, each background and text colour different from all others.
  static const std::vector<Scheme>& standardSchemes();
  void writeSchemes(const std::vector<Scheme>& schemes) const;
  void remove(const QString& name) const;

  // The small dictionary the tests share, stored as "dict.mzl", and an options.ini naming it.
  void writeDictionary(const QString& name = QStringLiteral("dict.mzl")) const;
  void writeSettings(bool confirmExit, bool append, bool save, const std::string& path,
                     int schemeIndex = 0) const;

  // Shows the main window and lets its first activation run, with what the command line asked.
  void start(const Command& command = {});
  ProgramRun& run() { return *run_; }
  // Lets queued window-system events and timers run.
  static void settle();

  Program& program() { return run_->state(); }
  MainWindow& mainWindow();
  SettingsDialog& settingsDialog();
  AboutBox& aboutBox();
  ColoursDialog& coloursDialog();
  FakePlatform platform;

  // Types text as key presses, Cyrillic included.
  static void type(QWidget* widget, const QString& text);
  // Types into the query box and presses Enter.
  void lookUp(const QString& query);
  // The results box's lines, and the status label's text.
  QStringList results();
  QString status();

  // UTF-8 test text as the windows show it.
  static QString q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  }

 private:
  QString previousFolder_;
  QTemporaryDir folder_;
  std::unique_ptr<ProgramRun> run_;
};

}  // namespace kardyl::testing
