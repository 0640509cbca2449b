#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/ChannelPlace.h"
#include "app/CommandLine.h"
#include "ui/Guarded.h"

namespace kardyl {

namespace {
constexpr int kWaitMs = 2000;
// A copy that holds the lock listens within moments of starting, and one that is closing lets
// it go within moments; one that has not answered by then hangs, and the user gets a window of
// their own rather than nothing.
constexpr int kStartingCopyMs = 10000;
constexpr int kRetryMs = 5;
// A running copy answers as soon as its event loop takes the request: it does the look-up after
// answering.
constexpr int kAnswerMs = 3000;
constexpr int kAnswerSettleMs = 100;
// What a caller may take: a request written at once, a few at a time (a key held down).
constexpr int kCallerIdleMs = 2000;
constexpr int kMaxCallers = 16;

std::string local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

InstancePlace instancePlace(const QString& workingFolder) {
  const ChannelFolder folder =
      privateChannelFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"));
  if (folder.path.empty()) return {{}, QString::fromStdString(folder.problem)};
  const QByteArray canonical = QDir(workingFolder).canonicalPath().toUtf8();
  const QString key = QString::fromLatin1(
      QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex().left(16));
  return {QDir(QFile::decodeName(folder.path.c_str())).filePath(QStringLiteral("kardyl-") + key),
          {}};
}

SingleInstance::SingleInstance(QString name)
    : name_(std::move(name)),
      lock_(local(name_ + QStringLiteral(".lock")), local(QFileInfo(name_).absolutePath())) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* caller = server_.nextPendingConnection()) take(caller);
  });
}

SingleInstance::Asked SingleInstance::askRunningCopy(const QByteArray& request) {
  const QDeadlineTimer deadline(kStartingCopyMs);
  for (;;) {
    // Whoever holds the lock is the running copy; with the lock in hand, nobody else is.
    if (lock_.tryTake()) return Asked::RunHere;
    switch (send(request)) {
      case Sent::Answered:
        return Asked::Answered;
      case Sent::Busy:
        return Asked::Busy;
      case Sent::Foreign:
        return Asked::RunAlone;
      case Sent::NoAnswer:
        // Stopped, or stuck in a long task: a window of this start's own rather than nothing.
        problem_ =
            QStringLiteral("the running copy (process %1) does not answer").arg(runningCopy_);
        return lock_.tryTake() ? Asked::RunHere : Asked::RunAlone;
      case Sent::NotReached:
      case Sent::HungUp:
        break;  // starting or closing: asked again, or the lock taken once it is free
    }
    if (!lock_.usable()) {
      problem_ = QString::fromStdString(lock_.problem());
      return Asked::RunAlone;
    }
    if (deadline.hasExpired()) {
      problem_ = QStringLiteral("a copy holds the lock %1.lock but does not answer").arg(name_);
      return Asked::RunAlone;
    }
    QThread::msleep(kRetryMs);
  }
}

SingleInstance::Sent SingleInstance::send(const QByteArray& request) {
  // A socket put here by another user (root, say) is not asked.
  if (const std::string foreign = foreignOwner(local(name_)); !foreign.empty()) {
    problem_ = QString::fromStdString(foreign);
    return Sent::Foreign;
  }
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kWaitMs)) return Sent::NotReached;
  if (!peerIsThisUser(static_cast<int>(socket.socketDescriptor()), &runningCopy_)) {
    problem_ = QStringLiteral("%1 is answered by another user's process").arg(name_);
    return Sent::Foreign;
  }
  socket.write(request);
  if (!socket.waitForBytesWritten(kWaitMs)) return Sent::HungUp;
  const QDeadlineTimer deadline(kAnswerMs);
  QByteArray answer;
  while (!answer.endsWith('\n')) {
    if (socket.bytesAvailable() > 0) {
      answer += socket.read(static_cast<qint64>(kAnswerDone.size()) - answer.size());
      if (answer.size() >= static_cast<qsizetype>(kAnswerDone.size()) && !answer.endsWith('\n'))
        return Sent::HungUp;  // not an answer
      continue;
    }
    if (socket.state() != QLocalSocket::ConnectedState) return Sent::HungUp;
    if (deadline.hasExpired()) return Sent::NoAnswer;
    socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  if (answer == QByteArray(kAnswerBusy.data(), static_cast<qsizetype>(kAnswerBusy.size())))
    return Sent::Busy;
  if (answer == QByteArray(kAnswerDone.data(), static_cast<qsizetype>(kAnswerDone.size())))
    return Sent::Answered;
  return Sent::HungUp;
}

bool SingleInstance::listen(std::function<bool(const QByteArray&)> onAnotherStart) {
  onAnotherStart_ = std::move(onAnotherStart);
  // A copy that runs beside one that holds the lock but never answered answers nobody: the
  // name stays the holder's.
  if (!lock_.held()) {
    if (problem_.isEmpty()) problem_ = QString::fromStdString(lock_.problem());
    return false;
  }
  const std::string socket = local(name_);
  struct stat info {};
  if (::lstat(socket.c_str(), &info) == 0) {
    // Left behind by a copy that did not end normally: with the lock in hand no copy is behind
    // it. What another user put there stays, and so does anything that is no socket.
    if (const std::string foreign = foreignOwner(socket); !foreign.empty()) {
      problem_ = QString::fromStdString(foreign);
      return false;
    }
    if (!S_ISSOCK(info.st_mode)) {
      problem_ = name_ + QStringLiteral(" is not a socket");
      return false;
    }
    ::unlink(socket.c_str());
  }
  if (!server_.listen(name_)) {
    problem_ = name_ + QStringLiteral(": ") + server_.errorString();
    return false;
  }
  // The first thing a copy that quits does: later starts then wait for its lock, not for it.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          &SingleInstance::stopListening);
  return true;
}

void SingleInstance::stopListening() {
  if (!server_.isListening()) return;
  server_.close();
  // Callers not yet answered find the connection closed and ask again.
  for (QLocalSocket* caller : findChildren<QLocalSocket*>()) caller->abort();
}

namespace {

// Whether the caller has hung up, what it sent still unread: it gave up waiting.
bool callerGone(const QLocalSocket& caller) {
  if (caller.state() != QLocalSocket::ConnectedState) return true;
  char byte;
  return ::recv(static_cast<int>(caller.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) ==
         0;
}

}  // namespace

void SingleInstance::take(QLocalSocket* caller) {
  caller->setParent(this);
  // Only this user's own processes are heard, and only a few at a time.
  if (callers_ >= kMaxCallers || !peerIsThisUser(static_cast<int>(caller->socketDescriptor()))) {
    caller->abort();
    caller->deleteLater();
    return;
  }
  ++callers_;
  connect(caller, &QObject::destroyed, this, [this] { --callers_; });
  // Qt reads no more than a request can hold: the rest stays with the caller.
  caller->setReadBufferSize(static_cast<qint64>(kMaxRequestBytes));
  auto received = std::make_shared<QByteArray>();
  // Runs while the request is awaited; stopped once it is handled or the caller dropped.
  auto* waiting = new QTimer(caller);
  waiting->setSingleShot(true);
  const auto drop = [caller, waiting] {
    waiting->stop();
    caller->abort();
    caller->deleteLater();
  };
  const auto readRequest = [this, caller, received, waiting, drop] {
    if (!waiting->isActive()) return;
    *received += caller->read(static_cast<qint64>(kMaxRequestBytes) - received->size());
    const std::size_t length = requestLength(
        std::string_view(received->constData(), static_cast<std::size_t>(received->size())));
    if (length == 0) {
      // More than a request can hold, or gone before it was whole.
      if (received->size() >= static_cast<qsizetype>(kMaxRequestBytes) ||
          caller->state() != QLocalSocket::ConnectedState)
        drop();
      return;
    }
    if (callerGone(*caller)) {
      drop();
      return;
    }
    waiting->stop();
    bool done = true;
    runGuarded(
        [&] { done = !onAnotherStart_ || onAnotherStart_(received->left(qsizetype(length))); });
    const std::string_view answer = done ? kAnswerDone : kAnswerBusy;
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    // The answer waits a moment: a close already on its way (the close button clicked just
    // before) ends this copy first, and the caller, hung up on, starts a window of its own.
    QTimer::singleShot(kAnswerSettleMs, caller, [caller, answer] {
      caller->write(answer.data(), static_cast<qint64>(answer.size()));
      caller->flush();
      caller->disconnectFromServer();
      if (caller->state() == QLocalSocket::UnconnectedState) caller->deleteLater();
    });
  };
  connect(caller, &QLocalSocket::readyRead, this, readRequest);
  connect(caller, &QLocalSocket::disconnected, this, readRequest);
  // One that says nothing, or too little, in time is dropped.
  connect(waiting, &QTimer::timeout, this, [readRequest, drop, waiting] {
    waiting->start(0);  // what arrived at the last moment still counts
    readRequest();
    if (waiting->isActive()) drop();
  });
  waiting->start(kCallerIdleMs);
  readRequest();  // what came with the connection
}

}  // namespace kardyl
