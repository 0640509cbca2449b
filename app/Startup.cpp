#include "app/Startup.h"

#include <QApplication>
#include <QIcon>

#include "about/Unit3.h"
#include "app/Activation.h"
#include "app/Platform.h"
#include "app/Unit1.h"
#include "colours/Unit4.h"
#include "resources/Resources.h"
#include "settings/Unit2.h"

namespace kardyl {

ProgramRun::ProgramRun(Platform& platform) : program_(platform) {
  program_.title = texts::kTitleAtStart;
  form1_ = std::make_unique<TForm1>();
  program_.Form1 = form1_.get();
  form2_ = std::make_unique<TForm2>();
  program_.Form2 = form2_.get();
  form3_ = std::make_unique<TForm3>();
  program_.Form3 = form3_.get();
  form4_ = std::make_unique<TForm4>();
  program_.Form4 = form4_.get();
  activation_ = new ActivationTracker(*form1_, {form2_.get(), form3_.get(), form4_.get()},
                                      [this] { form1_->FormActivate(); });
}

ProgramRun::~ProgramRun() {
  // The dialogs go first, while the main window and the tracker watching them still exist.
  form4_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
}

void ProgramRun::start() {
  form1_->show();
}

int runProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  // The program ends through its own exit paths, also while its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QString::fromLatin1(resources::kIcon)));
  QtPlatform desktop;
  ProgramRun run(desktop);
  run.start();
  return QApplication::exec();
}

}  // namespace kardyl
