#pragma once
// One running copy per working folder: the program's files there ("options.ini" above all) have
// one writer. A second start asks the running copy to bring its window to the front (and, when
// asked for, to look a word up) and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

#include "app/InstanceLock.h"

namespace kardyl {

// The name the copy started in `workingFolder` is reached by, private to the user.
QString instanceName(const QString& workingFolder);

class SingleInstance : public QObject {
 public:
  explicit SingleInstance(QString name);

  // True when a copy is running under the name; it has been sent `request`. False when this
  // copy is to run: it then holds the folder's lock until it ends. A copy that holds the lock
  // but is not answering yet (it is starting too) is waited for.
  bool askRunningCopy(const QByteArray& request);
  // Answers later starts from now on: `onAnotherStart` runs for each with what it sent.
  bool listen(std::function<void(const QByteArray&)> onAnotherStart);

 private:
  bool send(const QByteArray& request);

  QString name_;
  InstanceLock lock_;
  QLocalServer server_;
  std::function<void(const QByteArray&)> onAnotherStart_;
};

}  // namespace kardyl
