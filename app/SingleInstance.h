#pragma once
// One running copy per working folder: the program's files there ("options.ini" above all) have
// one writer. A second start asks the running copy to bring its window to the front (and, when
// asked for, to look a word up), waits for its answer and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

#include "app/InstanceLock.h"

class QLocalSocket;

namespace kardyl {

struct InstancePlace {
  QString name;     // the socket of the copy started in the working folder; empty when none
  QString problem;  // then why not
};

// Where the copy started in `workingFolder` is reached: a name in the user's private channel
// folder (see ChannelPlace.h), one for each working folder.
InstancePlace instancePlace(const QString& workingFolder);

class SingleInstance : public QObject {
 public:
  // `name`: the socket's full path, in a folder of the user's own.
  explicit SingleInstance(QString name);

  enum class Asked {
    RunHere,   // no copy runs: this one is to, and holds the folder's lock until it ends
    Answered,  // the running copy carried the request out
    Busy,      // the running copy has a box open that waits for the user: nothing was done
    RunAlone,  // this copy runs beside another or without the channel: problem() says why
  };
  // Sends `request` to the copy that holds the lock, and waits for its answer. A copy that is
  // starting or closing is waited for; one that takes the request but does not answer in a few
  // seconds is given up, and this start then runs (alone when the lock is still held).
  Asked askRunningCopy(const QByteArray& request);

  // Answers later starts from now until the application quits: `onAnotherStart` runs for each
  // request and says whether it was carried out (false: busy). False, with problem() saying why,
  // when this copy cannot listen (it does not hold the lock, or the name is not its to take).
  bool listen(std::function<bool(const QByteArray&)> onAnotherStart);
  // Later starts are no longer answered: they wait for the lock and start a window themselves.
  void stopListening();

  QString problem() const { return problem_; }

 private:
  enum class Sent { NotReached, Answered, Busy, HungUp, NoAnswer, Foreign };
  Sent send(const QByteArray& request);
  void take(QLocalSocket* caller);

  QString name_;
  QString problem_;
  InstanceLock lock_;
  QLocalServer server_;
  pid_t runningCopy_ = 0;
  int callers_ = 0;
  std::function<bool(const QByteArray&)> onAnotherStart_;
};

}  // namespace kardyl
