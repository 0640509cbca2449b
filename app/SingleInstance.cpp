#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "ui/Guarded.h"

namespace kardyl {

namespace {
constexpr int kWaitMs = 2000;
// A copy that holds the lock listens within moments of starting; one that has not answered by
// then hangs, and the user gets a window of their own rather than nothing.
constexpr int kStartingCopyMs = 10000;
constexpr int kRetryMs = 5;
// A word to look up, however long a selection it came from, fits many times over.
constexpr qsizetype kMaxRequestBytes = 64 * 1024;
}  // namespace

QString instanceName(const QString& workingFolder) {
  const QByteArray folder = QDir(workingFolder).canonicalPath().toUtf8();
  const QString key = QString::fromLatin1(
      QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
  // The user's runtime folder where there is one; else the temporary folder, with the user in
  // the name.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("kardyl-") + key);
  return QStringLiteral("kardyl-%1-%2").arg(qEnvironmentVariable("USER"), key);
}

namespace {

// Beside the socket: QLocalServer puts a name without a folder in the temporary folder.
std::string lockPathFor(const QString& name) {
  const QString socket = QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name);
  return QFile::encodeName(socket + QStringLiteral(".lock")).toStdString();
}

}  // namespace

SingleInstance::SingleInstance(QString name) : name_(std::move(name)), lock_(lockPathFor(name_)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* caller = server_.nextPendingConnection()) {
      // The request is whole once the caller hangs up.
      const auto answer = [this, caller] {
        const QByteArray request = caller->readAll().left(kMaxRequestBytes);
        caller->deleteLater();
        if (onAnotherStart_) runGuarded([&] { onAnotherStart_(request); });
      };
      if (caller->state() == QLocalSocket::UnconnectedState)
        answer();
      else
        connect(caller, &QLocalSocket::disconnected, this, answer);
    }
  });
}

bool SingleInstance::askRunningCopy(const QByteArray& request) {
  const QDeadlineTimer deadline(kStartingCopyMs);
  for (;;) {
    // Whoever holds the lock is the running copy; with the lock in hand, nobody else is.
    if (lock_.tryTake()) return false;
    if (send(request)) return true;
    if (!lock_.usable() || deadline.hasExpired()) return false;
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::send(const QByteArray& request) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kWaitMs)) return false;
  socket.write(request);
  socket.waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen(std::function<void(const QByteArray&)> onAnotherStart) {
  onAnotherStart_ = std::move(onAnotherStart);
  // A copy that runs beside one that holds the lock but never answered answers nobody: the
  // name stays the holder's.
  if (lock_.usable() && !lock_.held()) return false;
  if (server_.listen(name_)) return true;
  // Left behind by a copy that did not end normally: with the lock in hand no copy is behind
  // it. (Where the lock file cannot be opened at all, the socket is taken over as it is.)
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

}  // namespace kardyl
