#include "app/Guarded.h"

#include <QMessageBox>
#include <QString>
#include <string>

#include "app/ErrorText.h"
#include "app/Platform.h"
#include "app/Program.h"
#include "app/QtText.h"
#include "app/Texts.h"
#include "files/Error.h"

namespace kardyl {

namespace {

// The failure's text as the box shows it. The program's own errors carry CP1251; other library
// errors carry UTF-8 (their file names).
QString failureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    return fromCp1251(errorBoxText(e.what()));
  } catch (const std::exception& e) {
    return QString::fromUtf8(errorBoxText(e.what()));
  } catch (...) {
    return fromCp1251(errorBoxText(texts::kUnknownError));
  }
}

}  // namespace

void showException(const std::exception_ptr& failure) noexcept {
  try {
    Program& p = program();
    p.platform.messageBox(
        {failureText(failure), fromCp1251(p.title), QMessageBox::Critical, QMessageBox::Ok});
  } catch (...) {
    // Nothing sensible is left to do when the error box itself fails.
  }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    showException(std::current_exception());
    return false;
  }
}

}  // namespace kardyl
