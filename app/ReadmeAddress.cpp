/*
 * Looks on disk at each call and falls back to the installed address.
 */
#include "app/ReadmeAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kardyl {

QUrl readmeAddress(const QUrl& installed, const QString& programFolder) {
  if (QFileInfo::exists(installed.toLocalFile())) return installed;
  QFile pointer(QDir(programFolder).filePath(QString::fromLatin1(kReadmePointerFile)));
  if (!pointer.open(QIODevice::ReadOnly)) return installed;
  // A line break ending the file would otherwise count as part of the path.
  const QString clone = QString::fromUtf8(pointer.readAll()).trimmed();
  return QFileInfo::exists(clone) ? QUrl::fromLocalFile(clone) : installed;
}

}  // namespace kardyl
