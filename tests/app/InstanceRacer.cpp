// One start of the program as far as the single-instance rule goes, for the race between two
// starts in DesktopTest: `racer NAME REQUEST` prints "asked" when a running copy took the
// request, or "running" and then, for a request that reaches it, "got REQUEST".
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "app/SingleInstance.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) return 2;
  kardyl::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
  if (instance.askRunningCopy(argv[2])) {
    std::puts("asked");
    return 0;
  }
  if (!instance.listen([](const QByteArray& request) {
        std::printf("got %s\n", request.constData());
        std::fflush(stdout);
        QCoreApplication::quit();
      }))
    return 3;
  std::puts("running");
  std::fflush(stdout);
  // The other start is under way at once; a copy it never reached gives up.
  QTimer::singleShot(3000, &application, &QCoreApplication::quit);
  return QCoreApplication::exec();
}
