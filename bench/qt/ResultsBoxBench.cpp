// How long the results box takes to show what a look-up adds. Run with QT_QPA_PLATFORM=offscreen
// where there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/MainWindow.h"
#include "app/ProgramRun.h"
#include "app/ResultsBox.h"
#include "lookup/Encoding.h"
#include "settings/SettingsDialog.h"
#include "tray/NotifyShell.h"
#include "ui/Platform.h"
#include "ui/QtText.h"

namespace {

constexpr int kLines = 20'000;

// A line as long as a typical translation line.
std::string resultLine(int i) {
  return "\xE4\xEE\xEC -- \xE6\xFB\xEB\xEB\xB8 \xB9" + std::to_string(i) +
         ", \xF5\xE0\xF2\xE0 \xE7 \xE3\xE0\xF0\xE0\xE4\xE0\xEC";
}

// Lines added and shown: collected during the look-up, put into the box in one go, painted.
void BM_ResultsBoxBatch(benchmark::State& state) {
  QPlainTextEdit box;
  box.resize(385, 137);
  box.show();
  kardyl::ResultsBox results(box);
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(resultLine(i));
  for (auto _ : state) {
    results.clear();
    for (const auto& line : lines) results.addLine(line);
    results.flush();
    box.repaint();
    QCoreApplication::processEvents();
  }
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_ResultsBoxBatch)->Unit(benchmark::kMillisecond);

// The same lines added to the text widget one at a time, for comparison.
void BM_OneLineAtATime(benchmark::State& state) {
  QPlainTextEdit box;
  box.resize(385, 137);
  box.show();
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    box.clear();
    for (int i = 0; i < lines; ++i)
      box.appendPlainText(QString::fromLatin1(std::to_string(i).c_str()));
    box.repaint();
    QCoreApplication::processEvents();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_OneLineAtATime)->Arg(2'000)->Arg(kLines)->Iterations(1)->Unit(benchmark::kMillisecond);

// No notification area: the tray icon is simply never added.
class NoNotificationArea : public kardyl::NotifyShell {
 public:
  bool notify(kardyl::NotifyCommand, const kardyl::NotifyIconData&) override { return false; }
  kardyl::ScreenPoint cursorPos() override { return {}; }
};

class SilentDesktop : public kardyl::Platform {
 public:
  kardyl::NotifyShell& notificationArea() override { return shell_; }
  QMessageBox::StandardButton messageBox(const kardyl::MessageBoxRequest&) override {
    return QMessageBox::Ok;
  }
  QString runOpenDialog(const kardyl::OpenDialogRequest& r) override { return r.fileName; }
  void openUrl(const QUrl&) override {}
  void setClipboardText(const QString&) override {}
  void beep() override {}
  void terminate() override {}

 private:
  NoNotificationArea shell_;
};

// The program started on `dictionary`, each look-up replacing the results of the one before.
std::unique_ptr<kardyl::ProgramRun> startForLookUps(SilentDesktop& desktop,
                                                    const std::string& dictionary,
                                                    bool fromRussian) {
  auto run = std::make_unique<kardyl::ProgramRun>(desktop);
  run->start();
  QCoreApplication::processEvents();
  run->settingsDialog().appendResultsBox->setChecked(false);
  run->state().dictionary.file.assign(dictionary);
  auto& mainWindow = run->mainWindow();
  (fromRussian ? mainWindow.fromRussian : mainWindow.fromBelarusian)->setChecked(true);
  return run;
}

// Enter in the main window: a look-up from Russian that lists N lines, shown and painted. The
// longest list the box takes is 200,000 lines: the hits and the empty line after them. The
// second argument 1 times until every line is in the box (a long list's lines after the first
// screens follow between events); 0 times Enter to the first screen painted.
void BM_MainWindowLookUp(benchmark::State& state) {
  const int hits = static_cast<int>(state.range(0));
  const bool untilFilled = state.range(1) != 0;
  QTemporaryDir folder;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  {
    std::string dictionary;
    const auto add = [&dictionary](const std::string& plain) {
      dictionary += kardyl::encodeBytes(plain) + "\r\n";
    };
    for (int i = 0; i < hits; ++i) {
      add("\xF1\xEB\xEE\xE2\xE0" + std::to_string(i));
      add("[m1][t]\xE4\xEE\xEC, " + std::to_string(i) + " [p]\xEC.[/p][/t]");
      add("");
    }
    QFile file(QStringLiteral("bench.mzl"));
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the dictionary");
    file.write(dictionary.data(), static_cast<qint64>(dictionary.size()));
  }
  SilentDesktop desktop;
  auto run = startForLookUps(desktop, "bench.mzl", true);
  auto& mainWindow = run->mainWindow();
  const auto filled = [&] { return mainWindow.resultsBox->document()->blockCount() == hits + 1; };
  // Lets the list complete; a wrong count gives up after a while.
  const auto waitFilled = [&] {
    QElapsedTimer waited;
    waited.start();
    while (!filled() && waited.elapsed() < 10'000) QCoreApplication::processEvents();
  };
  for (auto _ : state) {
    mainWindow.queryBox->setText(kardyl::fromCp1251("\xE4\xEE\xEC"));
    mainWindow.onQueryKeyPress(13);
    mainWindow.resultsBox->repaint();
    QCoreApplication::processEvents();
    // Either timed until every line is in, or the list completes untimed: the next Enter finds
    // a full box, as a user's does.
    if (!untilFilled) state.PauseTiming();
    waitFilled();
    if (!untilFilled) state.ResumeTiming();
  }
  if (!filled()) state.SkipWithError("wrong result");
  state.counters["lines"] = hits + 1;
  run.reset();
  QDir::setCurrent(previous);
}
BENCHMARK(BM_MainWindowLookUp)
    ->ArgsProduct({{kLines, static_cast<int>(kardyl::ResultsList::kCapacityLines) - 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Enter in the main window on the dictionary the build makes from Apertium's lexicons, for the
// commonest Russian words ("и", "в", "не", "на") and a Belarusian word that is missing.
void BM_ShippedDictionaryLookUp(benchmark::State& state) {
  static const char* const kWords[] = {"\xE8", "\xE2", "\xED\xE5", "\xED\xE0", "\xF9\xF9\xF9"};
  const std::string word = kWords[state.range(0)];
  const bool fromRussian = state.range(0) < 4;
  const QString dictionary = QStringLiteral(KARDYL_SHIPPED_DICTIONARY);
  if (!QFile::exists(dictionary)) {
    state.SkipWithError("the dictionary is not built");
    return;
  }
  SilentDesktop desktop;
  auto run = startForLookUps(desktop, dictionary.toStdString(), fromRussian);
  auto& mainWindow = run->mainWindow();
  for (auto _ : state) {
    mainWindow.queryBox->setText(kardyl::fromCp1251(word));
    mainWindow.onQueryKeyPress(13);
    mainWindow.resultsBox->repaint();
    QCoreApplication::processEvents();
  }
  state.SetLabel(fromRussian ? "from Russian" : "from Belarusian, missing");
  run.reset();
}
BENCHMARK(BM_ShippedDictionaryLookUp)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
