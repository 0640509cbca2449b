#pragma once
// One running copy per working folder: the program's files there ("options.ini" above all) have
// one writer. A second start asks the running copy to bring its window to the front and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace kardyl {

// The name the copy started in `workingFolder` is reached by, private to the user.
QString instanceName(const QString& workingFolder);

class SingleInstance : public QObject {
 public:
  explicit SingleInstance(QString name);

  // True when a copy is running under the name; it has been asked to come to the front.
  bool askRunningCopy();
  // Answers later starts from now on: `onAnotherStart` runs for each.
  bool listen(std::function<void()> onAnotherStart);

 private:
  QString name_;
  QLocalServer server_;
  std::function<void()> onAnotherStart_;
};

}  // namespace kardyl
