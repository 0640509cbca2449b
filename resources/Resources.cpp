/*
 * Loads the compiled-in texts and pictures by resource name.
 */
#include "resources/Resources.h"

#include <QBitmap>
#include <QFile>
#include <QImage>

namespace kardyl::resources {

QString text(const char* name) {
  QFile file(QString::fromLatin1(name));
  // A resource that cannot be opened gives an empty text, not an error.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString content = QString::fromUtf8(file.readAll());
  while (content.endsWith(QLatin1Char('\n'))) content.chop(1);
  return content;
}

QPixmap transparentPicture(const char* name) {
  const QImage image(QString::fromLatin1(name));
  QPixmap picture = QPixmap::fromImage(image);
  // Just exact white is masked out: a 254, 255, 255 pixel stays opaque.
  picture.setMask(
      QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));
  return picture;
}

}  // namespace kardyl::resources
