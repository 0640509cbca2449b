#pragma once
// Where the help menu's site item leads: the installed README, or, for a build that is not
// installed, the README of the clone it was built from.
#include <QString>
#include <QUrl>

namespace kardyl {

// The name of the file the build puts next to the program, holding the clone's README path.
inline constexpr char kReadmePointerFile[] = "kardyl.readme";

// `installed` when that file exists; else the README named in `programFolder`'s pointer file
// when that exists; else `installed` all the same.
QUrl readmeAddress(const QUrl& installed, const QString& programFolder);

}  // namespace kardyl
