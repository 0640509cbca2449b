#pragma once
// Keeps an edit box to what the program's code page can hold, optionally forcing lower case
// the way the query box does.
#include <QValidator>

namespace kardyl {

class Cp1251Validator : public QValidator {
 public:
  enum class Case { AsTyped, Lower };
  explicit Cp1251Validator(Case letterCase, QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;

 private:
  Case case_;
};

}  // namespace kardyl
