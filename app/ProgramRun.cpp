#include "app/ProgramRun.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "about/AboutBox.h"
#include "app/ActivationTracker.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "colours/ColoursDialog.h"
#include "files/Error.h"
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
  mainWindow_ = std::make_unique<MainWindow>(program_);
  settingsDialog_ =
      std::make_unique<SettingsDialog>(program_.platform, program_.dictionary, program_.settings,
                                       program_.scheme.schemeIndex, *mainWindow_);
  aboutBox_ = std::make_unique<AboutBox>(*mainWindow_);
  coloursDialog_ = std::make_unique<ColoursDialog>(program_.scheme, *mainWindow_, *settingsDialog_);
  mainWindow_->attachDialogs(*settingsDialog_, *aboutBox_, *coloursDialog_);
  // The dialogs stay in front of the main window, which stays disabled behind them.
  for (DialogWindow* dialog : {static_cast<DialogWindow*>(settingsDialog_.get()),
                               static_cast<DialogWindow*>(aboutBox_.get()),
                               static_cast<DialogWindow*>(coloursDialog_.get())})
    dialog->stayInFrontOf(*mainWindow_);
  // The windows now exist on the desktop, so their frames are known: centre them frame included.
  for (QWidget* window :
       {static_cast<QWidget*>(mainWindow_.get()), static_cast<QWidget*>(settingsDialog_.get()),
        static_cast<QWidget*>(aboutBox_.get()), static_cast<QWidget*>(coloursDialog_.get())})
    centreOnScreen(*window);
  activation_ = new ActivationTracker(
      *mainWindow_, {settingsDialog_.get(), aboutBox_.get(), coloursDialog_.get()}, [this] {
        mainWindow_->onActivate();
        afterActivation();
      });
  // Wayland hands a program what was copied only together with the keyboard focus, before the
  // focus itself; by the next turn of the event loop the clipboard here is current.
  connectGuarded(
      qGuiApp, &QGuiApplication::focusWindowChanged, mainWindow_.get(), [this](QWindow* w) {
        if (w && waitingForFocus_)
          QTimer::singleShot(0, mainWindow_.get(), guarded([this] { lookUpWithTheFocus(); }));
      });
}

ProgramRun::~ProgramRun() {
  // The dialogs go first, while the main window and the tracker watching them still exist.
  coloursDialog_.reset();
  aboutBox_.reset();
  settingsDialog_.reset();
  mainWindow_.reset();
  setErrorBox(nullptr);
}

void ProgramRun::start(const Command& command) {
  if (command.action == CommandAction::LookUp || command.action == CommandAction::Selection)
    pending_ = command;
  mainWindow_->show();
}

void ProgramRun::afterActivation() {
  // Only an activation that went through has bound the dictionary.
  activated_ = true;
  if (!pending_) return;
  const Command command = *pending_;
  pending_.reset();
  lookUp(command);
}

QWidget* ProgramRun::openBox() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  // The program's own dialogs, boxes and the file dialog; not the tray icon's window (a
  // top-level widget of its own on X11), tips or menus.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != mainWindow_.get() && window->isVisible() &&
        (window->windowType() == Qt::Dialog || window->isModal()))
      return window;
  }
  return nullptr;
}

bool ProgramRun::answer(const Command& command) {
  // A later request replaces a look-up still waiting for the focus.
  waitingForFocus_.reset();
  // Qt's Wayland plugin asks for the activation with this token, once.
  if (!command.activationToken.empty())
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(command.activationToken));
  const bool lookUpAsked =
      command.action == CommandAction::LookUp || command.action == CommandAction::Selection;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // A box the user must answer (a question, an error, the file dialog) stays in front: the
    // main window is not raised above it.
    modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    modal->raise();
    modal->activateWindow();
  } else {
    bringToFront();
  }
  if (!lookUpAsked) return true;
  // Nothing is looked up while any other window of the program is open: a beep says so, and the
  // window that waits for the user is in front.
  if (openBox() || !mainWindow_->isEnabled()) {
    program_.platform.beep();
    return false;
  }
  if (!activated_) {
    // The window is still coming up: the look-up runs once its activation has bound the
    // dictionary, as one asked for on the command line does.
    pending_ = command;
    return true;
  }
  // After the answer has gone out: a look-up that fails shows its error box without keeping
  // the caller waiting.
  QTimer::singleShot(0, mainWindow_.get(), [this, command] {
    if (openBox() || !mainWindow_->isEnabled()) return;
    runGuarded([&] { lookUp(command); });
  });
  return true;
}

void ProgramRun::lookUp(const Command& command) {
  if (command.action == CommandAction::LookUp) {
    mainWindow_->lookUpFromOutside(QString::fromStdString(command.word), command.direction);
  } else if (command.action == CommandAction::Selection) {
    // What the user selected: X11's primary selection; where there is none (Wayland), what was
    // copied.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() && !QGuiApplication::focusWindow()) {
      // Without the focus, the clipboard known here may be an older text than the desktop's.
      waitingForFocus_ = command;
      return;
    }
    mainWindow_->lookUpSelection(
        clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection
                                                       : QClipboard::Clipboard),
        command.direction);
  }
}

void ProgramRun::lookUpWithTheFocus() {
  if (!waitingForFocus_ || !QGuiApplication::focusWindow()) return;
  const Command command = *waitingForFocus_;
  waitingForFocus_.reset();
  lookUp(command);
}

void ProgramRun::bringToFront() {
  mainWindow_->showAtFront();
  // An open dialog stays in front of the main window.
  activation_->dialogToFront();
}

namespace {

// What needs no window is done before Qt looks for a desktop: without one Qt would abort. The
// exit status, or nothing when the program goes on to its window.
// Prints what the command line asked for: an answer that cannot be written (a full disk, a
// closed output) is a failure, said on standard error.
int printAnswer(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int err = errno;
  if (err == EBADF)
    std::fputs("kardyl: standard output is closed\n", stderr);
  else
    std::fprintf(stderr, "kardyl: standard output: %s\n",
                 inOutMessage(inOutCodeForErrno(err, "standard output")).c_str());
  return 2;
}

std::optional<int> answerWithoutWindow(const Command& command) {
  switch (command.action) {
    case CommandAction::Help:
      return printAnswer(usageText());
    case CommandAction::Version:
      return printAnswer(versionText());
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

// Said once, on one line, when this copy cannot be reached by later starts.
void runningAlone(const QString& problem) {
  std::fprintf(stderr,
               "kardyl: %s: this window runs on its own; later starts open windows of their own\n",
               qPrintable(problem));
}

}  // namespace

int runProgram(int argc, char** argv) {
  Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN")) {
    // The token is for the window that answers: the running copy, or this one (Qt reads it).
    command.activationToken = token;
  }
  if (const auto status = answerWithoutWindow(command)) return *status;
  GuardedApplication application(argc, argv);
  const InstancePlace place = instancePlace(QDir::currentPath());
  std::optional<SingleInstance> instance;
  if (place.name.isEmpty()) {
    runningAlone(place.problem);
  } else {
    instance.emplace(place.name);
    switch (instance->askRunningCopy(QByteArray::fromStdString(encodeRequest(command)))) {
      case SingleInstance::Asked::Answered:
        return 0;
      case SingleInstance::Asked::Busy:
        std::fputs(
            "kardyl: the running window waits for an answer in one of its boxes: nothing "
            "was looked up\n",
            stderr);
        return 1;
      case SingleInstance::Asked::RunAlone:
        runningAlone(instance->problem());
        instance.reset();
        break;
      case SingleInstance::Asked::RunHere:
        break;
    }
  }
  installQtTranslations(QLocale());
  // The program ends through its own exit paths, also while its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QString::fromLatin1(resources::kIcon)));
  QtPlatform desktop;
  ProgramRun run(desktop);
  if (instance && !instance->listen([&run](const QByteArray& request) {
        return run.answer(decodeRequest(request.toStdString()));
      }))
    runningAlone(instance->problem());
  run.start(command);
  return QApplication::exec();
}

}  // namespace kardyl
