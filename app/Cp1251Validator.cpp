#include "app/Cp1251Validator.h"

#include "app/QtText.h"
#include "files/Cp1251.h"

namespace kardyl {

Cp1251Validator::Cp1251Validator(Case letterCase, QObject* parent)
    : QValidator(parent), case_(letterCase) {}

QValidator::State Cp1251Validator::validate(QString& input, int& /*pos*/) const {
  const auto bytes = toCp1251(input);
  if (!bytes) return Invalid;  // a character the code page has no byte for cannot be entered
  if (case_ == Case::Lower) {
    const QString lower = fromCp1251(cp1251Lower(*bytes));
    if (lower != input) input = lower;  // same length: one byte per character both ways
  }
  return Acceptable;
}

}  // namespace kardyl
