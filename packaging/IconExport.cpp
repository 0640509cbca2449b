// Desktops want the program's icon as PNG files of several sizes and as SVG; the program itself
// keeps the Windows icon file, a 32 x 32 picture drawn pixel by pixel.
// Usage: kardyl_icons IN.ico OUTDIR
// writes OUTDIR/NxN/apps/kardyl.png for every size desktops ask for and
// OUTDIR/scalable/apps/kardyl.svg, the hicolor theme's layout.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Whole multiples keep the drawn pixels sharp; other sizes are resampled smoothly.
QImage scaled(const QImage& icon, int size) {
  const bool whole = size % icon.width() == 0;
  return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                     whole ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// One rectangle per run of equal pixels in a row: the same picture, at any size.
QByteArray svgOf(const QImage& icon) {
  QByteArray svg;
  svg += QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
             "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
             .arg(icon.width())
             .arg(icon.height())
             .toUtf8();
  for (int y = 0; y < icon.height(); ++y) {
    int x = 0;
    while (x < icon.width()) {
      const QRgb pixel = icon.pixel(x, y);
      int end = x + 1;
      while (end < icon.width() && icon.pixel(end, y) == pixel) ++end;
      if (qAlpha(pixel) != 0) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(end - x)
                   .arg(QColor(pixel).name())
                   .toUtf8();
      }
      x = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kardyl_icons IN.ico OUTDIR\n", stderr);
    return 2;
  }
  const QImage icon =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    std::fprintf(stderr, "kardyl_icons: cannot read %s\n", argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  for (const int size : kSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!out.mkpath(folder) ||
        !scaled(icon, size).save(out.filePath(folder + "/kardyl.png"), "PNG")) {
      std::fprintf(stderr, "kardyl_icons: cannot write the %d px icon into %s\n", size, argv[2]);
      return 1;
    }
  }
  if (!out.mkpath("scalable/apps") ||
      !write(out.filePath("scalable/apps/kardyl.svg"), svgOf(icon))) {
    std::fprintf(stderr, "kardyl_icons: cannot write the SVG icon into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
