#pragma once
// The windows show QString; the program keeps its text as CP1251 bytes.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace kardyl {

QString fromCp1251(std::string_view cp1251);
// Appends without building a temporary string (the results box converts many lines).
void appendCp1251(QString& to, std::string_view cp1251);

// Nothing when some character has no CP1251 byte.
std::optional<std::string> toCp1251(const QString& text);

}  // namespace kardyl
