#pragma once
// An icon object's image as Qt shows it.
#include <QIcon>
#include <string>

namespace kardyl {

// The picture in icon-file bytes; a null icon when they hold none Qt can read.
QIcon iconFromBytes(const std::string& bytes);

}  // namespace kardyl
