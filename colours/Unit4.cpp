#include "colours/Unit4.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <vector>

#include "app/Guarded.h"
#include "app/Program.h"
#include "app/QtText.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "colours/SchemeNames.h"
#include "settings/Unit2.h"

namespace kardyl {

namespace {

// The list's rows are 16 pixels high.
class ListItemHeight : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(16);
    return size;
  }
};

}  // namespace

TForm4::TForm4()
    : DialogWindow(fromCp1251(texts::kColoursCaption), 346, 72),
      ComboBox1(new QComboBox(this)),
      Button1(new QPushButton(fromCp1251(texts::kAcceptButton), this)) {
  setObjectName(QStringLiteral("Form4"));
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // The text is exactly what the user typed: no completion from the list.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setFont(controlFont());
  ComboBox1->setItemDelegate(new ListItemHeight(ComboBox1));
  place(*ComboBox1, 8, 8, 329, 24);

  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(controlFont());
  place(*Button1, 8, 48, 329, 17);

  setTabOrder(Button1, ComboBox1);
  setEnabled(false);

  // Picking from the list selects; typing leaves nothing selected until Accept looks the text up.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { itemIndex_ = -1; });
  connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TForm4::SetItemIndex(int index) {
  if (index < 0 || index >= ComboBox1->count()) {
    itemIndex_ = -1;
    return;
  }
  itemIndex_ = index;
  ComboBox1->setCurrentIndex(index);
  ComboBox1->setEditText(ComboBox1->itemText(index));
}

void TForm4::addName(std::string_view name) {
  // Qt makes the first item of an empty list current and shows it; the text is kept instead.
  const QString kept = ComboBox1->currentText();
  ComboBox1->addItem(fromCp1251(name));
  ComboBox1->setEditText(kept);
}

int TForm4::nameCount() const {
  return ComboBox1->count();
}

std::string TForm4::itemText(int index) const {
  if (index < 0 || index >= ComboBox1->count()) return {};
  return toCp1251(ComboBox1->itemText(index)).value_or(std::string());
}

void TForm4::setText(std::string_view text) {
  ComboBox1->setEditText(fromCp1251(text));
}

QString TForm4::text() const {
  return ComboBox1->currentText();
}

void TForm4::Button1Click() {
  Program& p = program();
  const QString typed = text();
  if (typed.isEmpty()) return;

  if (itemIndex_ < 0) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(nameCount()));
    for (int i = 0; i < nameCount(); ++i) names.push_back(itemText(i));
    const auto wanted = toCp1251(typed);
    const int found = wanted ? findSchemeName(names, *wanted) : -1;
    // A name that is no scheme would store an index no record has and fail at every later
    // activation, after a restart too once saved: such an Accept is not taken.
    if (found < 0) return;
    SetItemIndex(found);
  }

  p.schemeApplied = false;
  p.saveFromColours = true;
  p.schemeIndex = itemIndex_;
  p.Form2->Button1Click();
  // Marked before the dialog goes away, so the activation that hiding it may start at once
  // already keeps the accepted index.
  p.schemeChosen = true;
  p.Form1->setEnabled(true);
  setEnabled(false);
  hide();
}

}  // namespace kardyl
