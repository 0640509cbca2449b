#include "ui/Guarded.h"

#include <QMessageBox>
#include <QString>
#include <string>

#include "files/Error.h"
#include "ui/ErrorText.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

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

std::function<void(const QString&)>& errorBox() {
  static std::function<void(const QString&)> show;
  return show;
}

}  // namespace

void setErrorBox(std::function<void(const QString& text)> show) {
  errorBox() = std::move(show);
}

void showException(const std::exception_ptr& failure) noexcept {
  try {
    if (errorBox()) errorBox()(failureText(failure));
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
