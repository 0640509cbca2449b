// One start of the program as far as the single-instance rule goes, for the tests of the channel
// in DesktopTest: `racer NAME REQUEST` prints "asked" when a running copy carried the request
// out, "busy" when it refused it, "alone" when this start runs without the channel, or "running"
// and then, for each request that reaches it, "got REQUEST" (its lines joined by spaces), and
// "closing" when it quits: after RACER_FOR_MS, or shortly after the first request.
// The environment shapes the running copy: RACER_FOR_MS, how long it runs (3000); RACER_STAY,
// set to go on after the first request; RACER_BUSY, set to refuse requests; RACER_LINGER_MS,
// how long it stays, lock in hand, after it quits (as a closing window's last moments). SIGUSR1
// makes it quit, as the close button does.
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/SingleInstance.h"

namespace {

volatile std::sig_atomic_t closeAsked = 0;

int setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) return 2;
  using Asked = kardyl::SingleInstance::Asked;
  int lingerMs = 0;
  {
    kardyl::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const Asked asked = instance.askRunningCopy(argv[2]);
    if (asked == Asked::Answered || asked == Asked::Busy) {
      std::puts(asked == Asked::Answered ? "asked" : "busy");
      return 0;
    }
    if (asked == Asked::RunAlone) {
      std::puts("alone");
      return 0;
    }
    const bool stay = qEnvironmentVariableIsSet("RACER_STAY");
    const bool busy = qEnvironmentVariableIsSet("RACER_BUSY");
    std::signal(SIGUSR1, [](int) { closeAsked = 1; });
    if (!instance.listen([stay, busy](const QByteArray& request) {
          std::printf("got %s\n", request.trimmed().replace('\n', ' ').constData());
          std::fflush(stdout);
          // Once the answer is out (it waits a moment), not before.
          if (!stay) QTimer::singleShot(150, qApp, &QCoreApplication::quit);
          return !busy;
        }))
      return 3;
    std::puts("running");
    std::fflush(stdout);
    QTimer closeButton;
    QObject::connect(&closeButton, &QTimer::timeout, [] {
      if (closeAsked) QCoreApplication::quit();
    });
    closeButton.start(5);
    // The other start is under way at once; a copy it never reached gives up.
    QTimer::singleShot(setting("RACER_FOR_MS", 3000), &application, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::puts("closing");
    std::fflush(stdout);
    lingerMs = setting("RACER_LINGER_MS", 0);
    if (lingerMs > 0) QThread::msleep(static_cast<unsigned long>(lingerMs));
  }
  return 0;
}
