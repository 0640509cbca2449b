// What the program takes from the desktop around its windows: where the file-open dialog starts,
// Qt's own texts in the user's language, and one running copy per working folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QMessageBox>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "files/Error.h"
#include "ui/Guarded.h"
#include "ui/Platform.h"

using kardyl::OpenDialogRequest;

namespace {

constexpr uid_t kNobody = 65534;

QString racerProgram() {
  // Another build's racer may be named, to see how an earlier version of the channel fares.
  const QString other = qEnvironmentVariable("KARDYL_INSTANCE_RACER");
  return other.isEmpty() ? QStringLiteral(KARDYL_INSTANCE_RACER) : other;
}

// A private folder for the channel, and the socket's name in it.
struct Channel {
  QTemporaryDir dir;
  QDir folder{dir.path()};
  QString name = folder.filePath(QStringLiteral("kardyl-test"));
};

// One start, as a separate process.
struct Racer {
  QProcess process;
  QByteArray seen;

  Racer(const QString& name, const QByteArray& request,
        std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [key, value] : settings)
      environment.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    process.setProcessEnvironment(environment);
    process.start(racerProgram(), {name, QString::fromUtf8(request)});
  }
  ~Racer() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
  }
  // Whether its output starts with `text` within a few seconds.
  bool says(const QByteArray& text) {
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < text.size() && waited.elapsed() < 10000) {
      process.waitForReadyRead(100);
      seen += process.readAllStandardOutput();
    }
    return seen.startsWith(text);
  }
  // All it says, once it has ended by itself.
  QByteArray output() {
    process.waitForFinished(20000);
    return seen + process.readAllStandardOutput();
  }
  // All it said, ended now.
  QByteArray stop() {
    if (process.state() != QProcess::NotRunning) {
      process.terminate();
      process.waitForFinished(10000);
    }
    return seen + process.readAllStandardOutput();
  }
};

sockaddr_un addressOf(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  return address;
}

int connectTo(const char* path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = addressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

int listenAt(const char* path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = addressOf(path);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0)
    return -1;
  return fd;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void openDialogStartsWhereItsNameLies_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::newRow("preset without a folder") << QStringLiteral("d:\\br.txt") << QDir::currentPath();
    QTest::newRow("no name") << QString() << QDir::currentPath();
    QTest::newRow("name in a folder")
        << QStringLiteral("/usr/share/x.mzl") << QStringLiteral("/usr/share");
  }
  void openDialogStartsWhereItsNameLies() {
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    OpenDialogRequest request;
    request.fileName = fileName;
    QCOMPARE(kardyl::openDialogStartFolder(request), folder);
    const auto dialog = kardyl::makeOpenDialog(request);
    QCOMPARE(dialog->directory().absolutePath(), QDir(folder).absolutePath());
  }

  // A message box shows its whole text, wrapped where it is long, and its whole caption.
  void messageBoxesShowTheirWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("results full") << QStringLiteral("Спіс перакладу перапоўнены: звузьце пошук.")
                                  << QStringLiteral("Кардыль");
    QTest::newRow("exit question") << QStringLiteral("Зачыніць праграму?") << QStringLiteral("Увага!");
    QTest::newRow("long caption") << QStringLiteral("Ok.") << QString(60, QLatin1Char('W'));
    QTest::newRow("long text") << QStringLiteral("слова ").repeated(300).trimmed()
                               << QStringLiteral("Кардыль");
  }
  void messageBoxesShowTheirWholeText() {
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const auto box = kardyl::makeMessageBox({text, caption, QMessageBox::Critical, QMessageBox::Ok});
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The label is inside the box and tall enough for its text at its width.
    QVERIFY(box->rect().contains(label->geometry()));
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 x %2").arg(label->width()).arg(label->height())));
    if (text.size() < 60)
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(box->width() >= QFontMetrics(QApplication::font()).horizontalAdvance(caption));
    QVERIFY(box->width() <= box->screen()->availableGeometry().width());
  }

  void openDialogTakesAGivenFolderFirst() {
    OpenDialogRequest request;
    request.fileName = QStringLiteral("/usr/share/x.mzl");
    request.initialDirectory = QStringLiteral("/usr");
    QCOMPARE(kardyl::openDialogStartFolder(request), QStringLiteral("/usr"));
  }

  void belarusianUsersGetQtsRussianTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("texts");
    QTest::newRow("Belarusian") << "be_BY"
                                << "ru_RU";
    QTest::newRow("Russian") << "ru_RU"
                             << "ru_RU";
    QTest::newRow("German") << "de_DE"
                            << "de_DE";
  }
  void belarusianUsersGetQtsRussianTexts() {
    QFETCH(QString, locale);
    QFETCH(QString, texts);
    QCOMPARE(kardyl::qtTextsLocale(QLocale(locale)).name(), texts);
  }

  void qtsTextsFollowTheLocale() {
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(english, QStringLiteral("Cancel"));
    QVERIFY(kardyl::installQtTranslations(QLocale(QStringLiteral("be_BY"))));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  }

  void aSecondStartReachesTheRunningCopy() {
    Channel channel;
    Racer running(channel.name, "show\n", {{"RACER_STAY", "1"}, {"RACER_FOR_MS", "20000"}});
    QVERIFY(running.says("running\n"));
    // What the later starts send arrives whole, and each waits for the answer.
    const QByteArray lookUp = "lookup\n-\n" + QString::fromUtf8("сям'я").toUtf8() + "\n";
    for (const QByteArray& request : {QByteArray("show\n"), lookUp, QByteArray("selection\nru\n")})
      QCOMPARE(Racer(channel.name, request).output(), QByteArray("asked\n"));
    QCOMPARE(running.stop(), "running\ngot show\ngot lookup - " +
                                 QString::fromUtf8("сям'я").toUtf8() + "\ngot selection ru\n");
  }

  void aCopyWithABoxOpenRefusesTheRequest() {
    Channel channel;
    Racer running(channel.name, "show\n", {{"RACER_BUSY", "1"}});
    QVERIFY(running.says("running\n"));
    QCOMPARE(Racer(channel.name, "lookup\n-\nхата\n").output(), QByteArray("busy\n"));
  }

  void whatIsNoSocketIsLeftAlone() {
    Channel channel;
    QFile stale(channel.name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    {
      kardyl::SingleInstance next(channel.name);
      QCOMPARE(next.askRunningCopy("show\n"), kardyl::SingleInstance::Asked::RunHere);
      // What lies there is no socket: it stays, and this copy runs without the channel.
      QVERIFY(!next.listen([](const QByteArray&) { return true; }));
      QVERIFY(next.problem().contains(QStringLiteral("not a socket")));
      QVERIFY(QFileInfo(channel.name).isFile());
    }
    QFile::remove(channel.name);
    kardyl::SingleInstance again(channel.name);
    QCOMPARE(again.askRunningCopy("show\n"), kardyl::SingleInstance::Asked::RunHere);
    QVERIFY(again.listen([](const QByteArray&) { return true; }));
  }

  void aSocketLeftBehindIsReplaced() {
    Channel channel;
    {
      Racer killed(channel.name, "show\n", {{"RACER_FOR_MS", "20000"}});
      QVERIFY(killed.says("running\n"));
      killed.process.kill();
      killed.process.waitForFinished();
    }
    QVERIFY(QFileInfo::exists(channel.name));
    Racer next(channel.name, "show\n");
    QVERIFY(next.says("running\n"));
  }

  void twoStartsAtOnceMakeOneRunningCopy_data() {
    QTest::addColumn<QString>("lock");
    QTest::addColumn<int>("rounds");
    // Both find no copy running; before the folder was locked the later one removed the
    // earlier one's socket and both ran. A lock that cannot be taken is no reason to run two.
    QTest::newRow("lock file") << "file" << 50;
    QTest::newRow("lock is a folder") << "folder" << 15;
    QTest::newRow("lock is a link to a file") << "link" << 15;
    QTest::newRow("lock is a dangling link") << "dangling" << 15;
  }
  void twoStartsAtOnceMakeOneRunningCopy() {
    QFETCH(QString, lock);
    QFETCH(int, rounds);
    Channel channel;
    const QString lockPath = channel.name + QStringLiteral(".lock");
    if (lock == QLatin1String("folder")) QVERIFY(QDir().mkdir(lockPath));
    if (lock == QLatin1String("link")) {
      QFile target(channel.folder.filePath(QStringLiteral("elsewhere")));
      QVERIFY(target.open(QIODevice::WriteOnly));
      QVERIFY(QFile::link(target.fileName(), lockPath));
    }
    if (lock == QLatin1String("dangling"))
      QVERIFY(QFile::link(channel.folder.filePath(QStringLiteral("gone")), lockPath));
    for (int round = 0; round < rounds; ++round) {
      Racer a(channel.name, "lookup\n-\na\n");
      Racer b(channel.name, "lookup\n-\nb\n");
      const QByteArray fromA = a.output();
      const QByteArray fromB = b.output();
      // One runs and hears from the other, which ends.
      const bool aRuns = fromA == "running\ngot lookup - b\nclosing\n" && fromB == "asked\n";
      const bool bRuns = fromB == "running\ngot lookup - a\nclosing\n" && fromA == "asked\n";
      QVERIFY2(aRuns || bRuns,
               qPrintable(QStringLiteral("round %1: a said \"%2\", b said \"%3\"")
                              .arg(round)
                              .arg(QString::fromUtf8(fromA), QString::fromUtf8(fromB))));
      QCOMPARE(a.process.exitCode() + b.process.exitCode(), 0);
    }
  }

  void aStoppedCopyIsGivenUp() {
    Channel channel;
    Racer stopped(channel.name, "show\n", {{"RACER_FOR_MS", "30000"}});
    QVERIFY(stopped.says("running\n"));
    ::kill(static_cast<pid_t>(stopped.process.processId()), SIGSTOP);
    // The request is not handed to a copy that never takes it: after a few seconds this start
    // runs a window of its own.
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(Racer(channel.name, "lookup\n-\nхата\n").output(), QByteArray("alone\n"));
    QVERIFY(waited.elapsed() < 8000);
    // Woken, the stopped copy does not act on the request of a start that gave up on it.
    ::kill(static_cast<pid_t>(stopped.process.processId()), SIGCONT);
    QTest::qWait(500);
    QCOMPARE(stopped.stop(), QByteArray("running\n"));
  }

  void aClosingCopyLetsTheNextStartRun() {
    Channel channel;
    // The running copy quits and then takes a while to go: a start meanwhile is not answered
    // by it, and runs once it has gone.
    Racer closing(channel.name, "show\n", {{"RACER_LINGER_MS", "1500"}, {"RACER_FOR_MS", "300"}});
    QVERIFY(closing.says("running\nclosing\n"));
    Racer next(channel.name, "lookup\n-\nхата\n");
    QCOMPARE(next.output(), QByteArray("running\nclosing\n"));
    QCOMPARE(closing.output(), QByteArray("running\nclosing\n"));
  }

  void aCopyClosingRightAfterARequestDoesNotConfirmIt() {
    Channel channel;
    // The request and the close arrive together: the copy quits before its answer is due,
    // and the start runs a window of its own instead of ending with none.
    Racer closing(channel.name, "show\n", {{"RACER_LINGER_MS", "500"}, {"RACER_FOR_MS", "20000"}});
    QVERIFY(closing.says("running\n"));
    ::kill(static_cast<pid_t>(closing.process.processId()), SIGSTOP);
    Racer next(channel.name, "show\n");
    QTest::qWait(500);  // it has asked by now
    ::kill(static_cast<pid_t>(closing.process.processId()), SIGCONT);
    ::kill(static_cast<pid_t>(closing.process.processId()), SIGUSR1);  // the close button
    QCOMPARE(next.output(), QByteArray("running\nclosing\n"));
    // Whether it took the request before the close is the event loop's choice.
    const QByteArray closed = closing.output();
    QVERIFY2(closed == "running\nclosing\n" || closed == "running\ngot show\nclosing\n",
             closed.constData());
  }

  void aCallerSendingMoreThanARequestIsCutOff() {
    Channel channel;
    Racer running(channel.name, "show\n", {{"RACER_STAY", "1"}, {"RACER_FOR_MS", "30000"}});
    QVERIFY(running.says("running\n"));
    QLocalSocket flood;
    flood.connectToServer(channel.name);
    QVERIFY(flood.waitForConnected(2000));
    const QByteArray junk(1 << 20, 'x');  // no line end: never a whole request
    qint64 written = 0;
    QElapsedTimer waited;
    waited.start();
    // The copy hangs up once a request's worth has come, long before the whole megabyte.
    while (flood.state() == QLocalSocket::ConnectedState && written < junk.size() &&
           waited.elapsed() < 10000) {
      written += std::max<qint64>(0, flood.write(junk.constData() + written, 64 * 1024));
      flood.waitForBytesWritten(100);
    }
    QTRY_VERIFY_WITH_TIMEOUT(flood.state() != QLocalSocket::ConnectedState, 10000);
    QCOMPARE(Racer(channel.name, "show\n").output(), QByteArray("asked\n"));
    QCOMPARE(running.stop(), QByteArray("running\ngot show\n"));
  }

  void idleCallersAreFewAndDropped() {
    Channel channel;
    Racer running(channel.name, "show\n", {{"RACER_STAY", "1"}, {"RACER_FOR_MS", "30000"}});
    QVERIFY(running.says("running\n"));
    const QString fds = QStringLiteral("/proc/%1/fd").arg(running.process.processId());
    const auto held = [&fds] {
      return QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    const qsizetype before = held();
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 60; ++i) {
      idle.push_back(std::make_unique<QLocalSocket>());
      idle.back()->connectToServer(channel.name);
      QVERIFY(idle.back()->waitForConnected(2000));
    }
    QTest::qWait(500);
    // A few at a time are heard; the others are turned away at once.
    QVERIFY2(held() <= before + 16,
             qPrintable(QStringLiteral("%1 descriptors, %2 before").arg(held()).arg(before)));
    // Those that say nothing are dropped after a while.
    for (const auto& caller : idle)
      QTRY_VERIFY_WITH_TIMEOUT(caller->state() != QLocalSocket::ConnectedState, 10000);
    QCOMPARE(held(), before);
    QCOMPARE(Racer(channel.name, "show\n").output(), QByteArray("asked\n"));
  }

  void aCallerOfAnotherUserIsNotHeard() {
    if (::geteuid() != 0) QSKIP("needs root to act as another user");
    Channel channel;
    Racer running(channel.name, "show\n", {{"RACER_STAY", "1"}, {"RACER_FOR_MS", "30000"}});
    QVERIFY(running.says("running\n"));
    // Opened up on purpose, as a careless folder would be: the peer's own id is what counts.
    QVERIFY(::chmod(QFile::encodeName(channel.folder.path()).constData(), 0711) == 0);
    QVERIFY(::chmod(QFile::encodeName(channel.name).constData(), 0777) == 0);
    const QByteArray socketPath = QFile::encodeName(channel.name);
    const pid_t child = ::fork();
    if (child == 0) {
      // As nobody: connect, ask, and say by the exit status whether an answer came.
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      const int fd = connectTo(socketPath.constData());
      if (fd < 0) ::_exit(4);
      const char request[] = "lookup\n-\nx\n";
      if (::write(fd, request, sizeof request - 1) < 0) ::_exit(1);  // hung up on already
      pollfd wait{fd, POLLIN, 0};
      char answer[8];
      const bool answered = ::poll(&wait, 1, 4000) == 1 && ::read(fd, answer, sizeof answer) > 0;
      ::_exit(answered ? 0 : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    bool ended = false;
    const auto reaped = [&] {
      return ended = ended || ::waitpid(child, &status, WNOHANG) == child;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reaped(), 10000);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(running.stop(), QByteArray("running\n"));
  }

  void aListenerOfAnotherUserIsNotAsked() {
    if (::geteuid() != 0) QSKIP("needs root to act as another user");
    Channel channel;
    // Another user's folder, socket and lock where this user's copy would be.
    const QString theirs = channel.folder.filePath(QStringLiteral("theirs"));
    QVERIFY(QDir().mkdir(theirs));
    QVERIFY(::chmod(QFile::encodeName(channel.folder.path()).constData(), 0711) == 0);
    QVERIFY(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody) == 0);
    const QString name = QDir(theirs).filePath(QStringLiteral("kardyl-test"));
    const QByteArray socketPath = QFile::encodeName(name);
    const QByteArray lockPath = QFile::encodeName(name + QStringLiteral(".lock"));
    int report[2];
    QVERIFY(::pipe(report) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
      // As nobody: hold the lock, listen, and report whatever arrives within a few seconds.
      ::close(report[0]);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0644);
      if (lock < 0 || ::flock(lock, LOCK_EX) != 0) ::_exit(4);
      const int server = listenAt(socketPath.constData());
      if (server < 0) ::_exit(5);
      if (::write(report[1], "ready\n", 6) != 6) ::_exit(6);
      pollfd wait{server, POLLIN, 0};
      if (::poll(&wait, 1, 6000) == 1) {
        const int caller = ::accept(server, nullptr, nullptr);
        char got[256];
        pollfd more{caller, POLLIN, 0};
        if (::poll(&more, 1, 2000) == 1) {
          const ssize_t size = ::read(caller, got, sizeof got);
          if (size > 0 && ::write(report[1], got, static_cast<size_t>(size)) < 0) ::_exit(7);
        }
      }
      ::_exit(0);
    }
    ::close(report[1]);
    char ready[6];
    QCOMPARE(::read(report[0], ready, sizeof ready), ssize_t(6));
    QCOMPARE(Racer(name, "lookup\n-\nсакрэт\n").output(), QByteArray("alone\n"));
    int status = 0;
    QVERIFY(::waitpid(child, &status, 0) == child);
    char got[256];
    QCOMPARE(::read(report[0], got, sizeof got), ssize_t(0));  // nothing reached them
    ::close(report[0]);
  }

  void anExceptionReachingTheEventLoopIsShownNotFatal() {
    struct Throws : QObject {
      bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw kardyl::Error("broken");
        return QObject::event(e);
      }
    } receiver;
    QStringList shown;
    kardyl::setErrorBox([&shown](const QString& text) { shown << text; });
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    kardyl::setErrorBox(nullptr);
    QCOMPARE(shown, QStringList{QStringLiteral("broken.")});
  }

  void eachWorkingFolderHasItsOwnName() {
    QTemporaryDir a;
    QTemporaryDir b;
    const QString name = kardyl::instancePlace(a.path()).name;
    QVERIFY(!name.isEmpty());
    QCOMPARE(name, kardyl::instancePlace(a.path() + QStringLiteral("/.")).name);
    QVERIFY(name != kardyl::instancePlace(b.path()).name);
  }
};

// Run under the program's own application object, whose last-resort catch is tested here.
int main(int argc, char** argv) {
  kardyl::GuardedApplication application(argc, argv);
  DesktopTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "DesktopTest.moc"
