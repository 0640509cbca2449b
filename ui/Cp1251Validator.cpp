#include "ui/Cp1251Validator.h"

#include "files/Cp1251.h"
#include "files/QueryText.h"
#include "ui/QtText.h"

namespace kardyl {

QString withPlainApostrophes(QString text) {
  for (const char32_t lookAlike : kApostropheLookAlikes)
    text.replace(QChar(static_cast<char16_t>(lookAlike)), QLatin1Char('\''));
  return text;
}

Cp1251Validator::Cp1251Validator(Case letterCase, QObject* parent)
    : QValidator(parent), case_(letterCase) {}

QValidator::State Cp1251Validator::validate(QString& input, int& /*pos*/) const {
  // One character for one: the cursor position stays right.
  if (unifyApostrophes_) input = withPlainApostrophes(input);
  const auto bytes = toCp1251(input);
  if (!bytes) {
    // A character the code page has no byte for cannot be entered; the text stays as it was.
    if (refused_) refused_();
    return Invalid;
  }
  if (case_ == Case::Lower) {
    const QString lower = fromCp1251(cp1251Lower(*bytes));
    if (lower != input) input = lower;  // same length: one byte per character both ways
  }
  return Acceptable;
}

}  // namespace kardyl
