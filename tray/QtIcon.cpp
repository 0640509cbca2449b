/*
 * Decodes icon-file bytes into a QIcon through a QPixmap; empty and undecodable bytes both give a
 * null icon.
 */
#include "tray/QtIcon.h"

#include <QPixmap>

namespace kardyl {

QIcon iconFromBytes(const std::string& bytes) {
  if (bytes.empty()) return {};
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<uint>(bytes.size())))
    return {};
  return QIcon(pixmap);
}

}  // namespace kardyl
