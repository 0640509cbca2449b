// Desktops want the program's icon as PNG; the program itself keeps the Windows icon file.
// Usage: kardyl_icon_png IN.ico OUT.png
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kardyl_icon_png IN.ico OUT.png\n", stderr);
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "kardyl_icon_png: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "kardyl_icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
