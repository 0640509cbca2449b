#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include "about/Unit3.h"
#include "app/Activation.h"
#include "app/Guarded.h"
#include "app/Platform.h"
#include "app/QtText.h"
#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "colours/Unit4.h"
#include "resources/Resources.h"
#include "settings/Unit2.h"

namespace kardyl {

ProgramRun::ProgramRun(Platform& platform) : program_(platform) {
  program_.title = texts::kTitleAtStart;
  // Error boxes carry the application title of the moment.
  setErrorBox([this](const QString& text) {
    program_.platform.messageBox(
        {text, fromCp1251(program_.title), QMessageBox::Critical, QMessageBox::Ok});
  });
  form1_ = std::make_unique<TForm1>(program_);
  form2_ = std::make_unique<TForm2>(program_, *form1_);
  form3_ = std::make_unique<TForm3>(*form1_);
  form4_ = std::make_unique<TForm4>(program_, *form1_, *form2_);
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
  activation_ = new ActivationTracker(*form1_, {form2_.get(), form3_.get(), form4_.get()},
                                      [this] { form1_->FormActivate(); });
}

ProgramRun::~ProgramRun() {
  // The dialogs go first, while the main window and the tracker watching them still exist.
  form4_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
  setErrorBox(nullptr);
}

void ProgramRun::start() {
  form1_->show();
}

void ProgramRun::bringToFront() {
  form1_->showAtFront();
  // An open dialog stays in front of the main window.
  for (QWidget* dialog : {static_cast<QWidget*>(form2_.get()), static_cast<QWidget*>(form3_.get()),
                          static_cast<QWidget*>(form4_.get())}) {
    if (!dialog->isVisible()) continue;
    dialog->raise();
    dialog->activateWindow();
  }
}

int runProgram(int argc, char** argv) {
  GuardedApplication application(argc, argv);
  SingleInstance instance(instanceName(QDir::currentPath()));
  if (instance.askRunningCopy()) return 0;
  installQtTranslations(QLocale());
  // The program ends through its own exit paths, also while its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QString::fromLatin1(resources::kIcon)));
  QtPlatform desktop;
  ProgramRun run(desktop);
  instance.listen([&run] { run.bringToFront(); });
  run.start();
  return QApplication::exec();
}

}  // namespace kardyl
