#pragma once
// The pictures and texts compiled into the program, under ":/kardyl/".
#include <QPixmap>
#include <QString>

namespace kardyl::resources {

inline constexpr char kIcon[] = ":/kardyl/pictures/tamrokl.ico";
inline constexpr char kOrnament[] = ":/kardyl/pictures/ornament.bmp";
inline constexpr char kBlank[] = ":/kardyl/pictures/blank.bmp";
inline constexpr char kCreditLine[] = ":/kardyl/texts/credit.txt";
inline constexpr char kAboutMaker[] = ":/kardyl/texts/about-maker.txt";
inline constexpr char kAboutProgram[] = ":/kardyl/texts/about-program.txt";

// A text resource (kept as UTF-8), without the line end after its last line.
QString text(const char* name);

// A picture whose white pixels let the background show through.
QPixmap transparentPicture(const char* name);

}  // namespace kardyl::resources
