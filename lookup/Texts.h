#pragma once
// The look-up's own texts, CP1251 bytes (the UTF-8 form is in each comment).

namespace kardyl::texts {

// status line before any look-up: "  Пераклад: "
inline constexpr char kStatusIdle[] = "  \xCF\xE5\xF0\xE0\xEA\xEB\xE0\xE4: ";
// status line while a search runs: "  Ідзе пошук..."
inline constexpr char kStatusSearching[] = "  \xB2\xE4\xE7\xE5 \xEF\xEE\xF8\xF3\xEA...";
// status line after a search: "  Пераклад:"
inline constexpr char kStatusDone[] = "  \xCF\xE5\xF0\xE0\xEA\xEB\xE0\xE4:";
// added when nothing was found: "Слова не знойдзена"
inline constexpr char kNotFound[] = "\xD1\xEB\xEE\xE2\xE0 \xED\xE5 \xE7\xED\xEE\xE9\xE4\xE7\xE5\xED\xE0";
// between head-word and translation, from Russian: " -- "
inline constexpr char kHeadwordSeparator[] = " -- ";
// the results list cannot take another line: "Спіс перакладу перапоўнены: звузьце пошук"
inline constexpr char kResultsFull[] = "\xD1\xEF\xB3\xF1 \xEF\xE5\xF0\xE0\xEA\xEB\xE0\xE4\xF3 \xEF\xE5\xF0\xE0\xEF\xEE\xA2\xED\xE5\xED\xFB: \xE7\xE2\xF3\xE7\xFC\xF6\xE5 \xEF\xEE\xF8\xF3\xEA";

}  // namespace kardyl::texts
