#pragma once
// The look-up's own texts, as CP1251 bytes.
#include "files/Cp1251Literal.h"

namespace kardyl::texts {

// status line before any look-up
inline constexpr const auto& kStatusIdle = cp1251<u8"  Пераклад: ">;
// status line while a search runs
inline constexpr const auto& kStatusSearching = cp1251<u8"  Ідзе пошук...">;
// status line after a search
inline constexpr const auto& kStatusDone = cp1251<u8"  Пераклад:">;
// added when nothing was found
inline constexpr const auto& kNotFound = cp1251<u8"Слова не знойдзена">;
// between head-word and translation, from Russian
inline constexpr char kHeadwordSeparator[] = " -- ";
// the results list cannot take another line
inline constexpr const auto& kResultsFull = cp1251<u8"Спіс перакладу перапоўнены: звузьце пошук">;

}  // namespace kardyl::texts
