#pragma once
// Keeps an edit box to what the program's code page can hold, optionally forcing lower case
// the way the query box does.
#include <QValidator>
#include <functional>

namespace kardyl {

class Cp1251Validator : public QValidator {
 public:
  enum class Case { AsTyped, Lower };
  explicit Cp1251Validator(Case letterCase, QObject* parent = nullptr);

  // Text from the web writes the apostrophe of "сям'я" with look-alikes the code page lacks or
  // the dictionary does not use (’ ʼ ʹ ` ´): from now on they are entered as the apostrophe.
  void unifyApostrophes() { unifyApostrophes_ = true; }
  // Runs when typed or pasted text is refused because the code page cannot hold it.
  void onRefused(std::function<void()> refused) { refused_ = std::move(refused); }

  State validate(QString& input, int& pos) const override;

 private:
  Case case_;
  bool unifyApostrophes_ = false;
  std::function<void()> refused_;
};

// `text` with every apostrophe look-alike replaced by the apostrophe.
QString withPlainApostrophes(QString text);

}  // namespace kardyl
