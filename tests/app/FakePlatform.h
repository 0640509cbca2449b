#pragma once
// A desktop that never waits for a person: message boxes and the file dialog answer from a
// script, and every request is recorded.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "tests/tray/FakeNotifyShell.h"
#include "ui/Platform.h"

namespace kardyl::testing {

class FakePlatform : public Platform {
 public:
  std::vector<MessageBoxRequest> messageBoxes;
  std::deque<QMessageBox::StandardButton> answers;  // OK when it runs out
  std::vector<OpenDialogRequest> openDialogs;
  // What the dialog holds when it closes; by default the name it was given (a cancel).
  std::function<QString(const OpenDialogRequest&)> openDialogAnswer;
  std::vector<QUrl> openedUrls;
  QStringList clipboard;
  int terminations = 0;
  int beeps = 0;
  FakeNotifyShell tray;

  QMessageBox::StandardButton messageBox(const MessageBoxRequest& request) override {
    messageBoxes.push_back(request);
    if (answers.empty()) return QMessageBox::Ok;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QString runOpenDialog(const OpenDialogRequest& request) override {
    openDialogs.push_back(request);
    return openDialogAnswer ? openDialogAnswer(request) : request.fileName;
  }
  void openUrl(const QUrl& address) override { openedUrls.push_back(address); }
  void setClipboardText(const QString& text) override { clipboard.push_back(text); }
  void terminate() override { ++terminations; }
  void beep() override { ++beeps; }
  NotifyShell& notificationArea() override { return tray; }
};

}  // namespace kardyl::testing
