#include "app/Startup.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "about/AboutBox.h"
#include "app/Activation.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "colours/ColoursDialog.h"
#include "resources/Resources.h"
#include "settings/SettingsDialog.h"
#include "ui/Guarded.h"
#include "ui/Platform.h"
#include "ui/QtText.h"
#include "ui/WindowFrame.h"
#include "ui/WindowStyle.h"

namespace kardyl {

ProgramRun::ProgramRun(Platform& platform) : program_(platform) {
  program_.title = texts::kTitleAtStart;
  // Error boxes carry the application title of the moment.
  setErrorBox([this](const QString& text) {
    program_.platform.messageBox(
        {text, fromCp1251(program_.title), QMessageBox::Critical, QMessageBox::Ok});
  });
  form1_ = std::make_unique<TForm1>(program_);
  form2_ = std::make_unique<TForm2>(program_.platform, program_, program_, program_, *form1_);
  form3_ = std::make_unique<TForm3>(*form1_);
  form4_ = std::make_unique<TForm4>(program_, program_, *form1_, *form2_);
  form1_->attachDialogs(*form2_, *form3_, *form4_);
  // The dialogs stay in front of the main window, which stays disabled behind them.
  for (DialogWindow* dialog :
       {static_cast<DialogWindow*>(form2_.get()), static_cast<DialogWindow*>(form3_.get()),
        static_cast<DialogWindow*>(form4_.get())})
    dialog->stayInFrontOf(*form1_);
  // The windows now exist on the desktop, so their frames are known: centre them frame included.
  for (QWidget* window : {static_cast<QWidget*>(form1_.get()), static_cast<QWidget*>(form2_.get()),
                          static_cast<QWidget*>(form3_.get()), static_cast<QWidget*>(form4_.get())})
    centreOnScreen(*window);
  activation_ = new ActivationTracker(*form1_, {form2_.get(), form3_.get(), form4_.get()}, [this] {
    form1_->FormActivate();
    afterActivation();
  });
}

ProgramRun::~ProgramRun() {
  // The dialogs go first, while the main window and the tracker watching them still exist.
  form4_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
  setErrorBox(nullptr);
}

void ProgramRun::start(const Command& command) {
  if (command.action == CommandAction::LookUp || command.action == CommandAction::Selection)
    pending_ = command;
  form1_->show();
}

void ProgramRun::afterActivation() {
  // Only an activation that went through has bound the dictionary.
  if (!pending_) return;
  const Command command = *pending_;
  pending_.reset();
  lookUp(command);
}

void ProgramRun::answer(const Command& command) {
  bringToFront();
  lookUp(command);
}

void ProgramRun::lookUp(const Command& command) {
  if (command.action == CommandAction::LookUp) {
    form1_->lookUpFromOutside(QString::fromStdString(command.word), command.direction);
  } else if (command.action == CommandAction::Selection) {
    // What the user selected: X11's primary selection; where there is none (Wayland), what was
    // copied.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    form1_->lookUpSelection(clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection
                                                                           : QClipboard::Clipboard),
                            command.direction);
  }
}

void ProgramRun::bringToFront() {
  form1_->showAtFront();
  // An open dialog stays in front of the main window.
  activation_->dialogToFront();
}

namespace {

// What needs no window is done before Qt looks for a desktop: without one Qt would abort. The
// exit status, or nothing when the program goes on to its window.
std::optional<int> answerWithoutWindow(const Command& command) {
  switch (command.action) {
    case CommandAction::Help:
      std::fputs(usageText().c_str(), stdout);
      return 0;
    case CommandAction::Version:
      std::fputs(versionText().c_str(), stdout);
      return 0;
    case CommandAction::Wrong:
      std::fprintf(stderr, "kardyl: %s (kardyl --help shows the options)\n", command.error.c_str());
      return 2;
    default:
      break;
  }
  if (!desktopReachable(command, std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("DISPLAY"), &xDisplayAnswers)) {
    std::fputs("kardyl: no desktop to open the window on (DISPLAY and WAYLAND_DISPLAY name none)\n",
               stderr);
    return 2;
  }
  return std::nullopt;
}

}  // namespace

int runProgram(int argc, char** argv) {
  const Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto status = answerWithoutWindow(command)) return *status;
  GuardedApplication application(argc, argv);
  SingleInstance instance(instanceName(QDir::currentPath()));
  if (instance.askRunningCopy(QByteArray::fromStdString(encodeRequest(command)))) return 0;
  installQtTranslations(QLocale());
  // The program ends through its own exit paths, also while its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QString::fromLatin1(resources::kIcon)));
  QtPlatform desktop;
  ProgramRun run(desktop);
  instance.listen(
      [&run](const QByteArray& request) { run.answer(decodeRequest(request.toStdString())); });
  run.start(command);
  return QApplication::exec();
}

}  // namespace kardyl
