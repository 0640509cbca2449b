#include "colours/ColoursDialog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "colours/SchemeBox.h"
#include "colours/SchemeNames.h"
#include "ui/Guarded.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WindowStyle.h"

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

ColoursDialog::ColoursDialog(SchemeState& scheme, QWidget& mainWindow, SettingsOk& settings)
    : DialogWindow(fromCp1251(texts::kColoursCaption), 346, 72),
      schemeBox(new SchemeBox(this)),
      acceptButton(new QPushButton(fromCp1251(texts::kAcceptButton), this)),
      scheme_(scheme),
      mainWindow_(mainWindow),
      settings_(settings) {
  setObjectName(QStringLiteral("Form4"));
  schemeBox->setObjectName(QStringLiteral("ComboBox1"));
  schemeBox->setEditable(true);
  schemeBox->setInsertPolicy(QComboBox::NoInsert);
  // The text is exactly what the user typed: no completion from the list.
  schemeBox->setCompleter(nullptr);
  schemeBox->setFont(controlFont());
  schemeBox->setItemDelegate(new ListItemHeight(schemeBox));
  schemeBox->setAccessibleName(fromCp1251(texts::kColoursCaption));
  // Qt's editable combo box selects an item whose text equals the typed text, letter case
  // included, when the text box loses the focus. Here only picking from the list selects; Accept
  // looks a typed name up itself.
  QObject::disconnect(schemeBox->lineEdit(), SIGNAL(editingFinished()), schemeBox,
                      SLOT(_q_editingFinished()));
  place(*schemeBox, 8, 8, 329, 24);

  acceptButton->setObjectName(QStringLiteral("Button1"));
  acceptButton->setFont(controlFont());
  place(*acceptButton, 8, 48, 329, 17);
  acceptButton->setAutoDefault(false);

  setTabOrder(acceptButton, schemeBox);
  setEnabled(false);

  // Picking from the list selects; typing leaves nothing selected until Accept looks the text up.
  connect(schemeBox, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
  connect(schemeBox->lineEdit(), &QLineEdit::textEdited, this, [this] { itemIndex_ = -1; });
  connectGuarded(acceptButton, &QPushButton::clicked, this, [this] { onAcceptClick(); });
}

void ColoursDialog::setItemIndex(int index) {
  if (index < 0 || index >= schemeBox->count()) {
    itemIndex_ = -1;
    return;
  }
  itemIndex_ = index;
  schemeBox->setCurrentIndex(index);
  schemeBox->setEditText(schemeBox->itemText(index));
}

void ColoursDialog::addName(std::string_view name) {
  // Qt makes the first item of an empty list current and shows it; the text is kept instead.
  const QString kept = schemeBox->currentText();
  schemeBox->addItem(fromCp1251(name));
  schemeBox->setEditText(kept);
}

int ColoursDialog::nameCount() const {
  return schemeBox->count();
}

std::string ColoursDialog::itemText(int index) const {
  if (index < 0 || index >= schemeBox->count()) return {};
  return toCp1251(schemeBox->itemText(index)).value_or(std::string());
}

void ColoursDialog::setText(std::string_view text) {
  const QString shown = fromCp1251(text);
  const int row = shown.isEmpty() ? -1 : schemeBox->findText(shown, Qt::MatchExactly);
  // Qt's current index is only the list's current row; the selected item is itemIndex_.
  schemeBox->setCurrentIndex(row);
  schemeBox->setEditText(shown);
}

void ColoursDialog::showItemText(int index) {
  const bool inList = index >= 0 && index < schemeBox->count();
  schemeBox->setCurrentIndex(inList ? index : -1);
  // The list offers only a long file's first names: a scheme in use past them shows its name,
  // read alone, and accepting that name again changes nothing.
  const bool listCut = schemeBox->count() >= kMaxSchemeNames;
  const auto beyond = inList || !listCut ? std::nullopt : scheme_.schemeFile.nameOf(index);
  schemeBox->setEditText(inList   ? schemeBox->itemText(index)
                         : beyond ? fromCp1251(*beyond)
                                  : QString());
  // The selected item is the one shown: an earlier pick that was never accepted must not be
  // applied by a later Accept of what the box now shows.
  itemIndex_ = inList ? index : -1;
}

QString ColoursDialog::text() const {
  return schemeBox->currentText();
}

void ColoursDialog::onAcceptClick() {
  const QString typed = text();
  if (typed.isEmpty()) return;

  if (itemIndex_ < 0) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(nameCount()));
    for (int i = 0; i < nameCount(); ++i) names.push_back(itemText(i));
    const auto wanted = toCp1251(typed);
    int found = wanted ? findSchemeName(names, *wanted) : -1;
    // A long file lists only its first names; the name may be one of the records after them.
    if (found < 0 && wanted && scheme_.namesLoaded) found = findNameAfterList(*wanted);
    // A name that is no scheme would store an index no record has and fail at every later
    // activation, after a restart too once saved: such an Accept closes the dialog and changes
    // nothing.
    if (found < 0) {
      close();
      return;
    }
    if (found < nameCount())
      setItemIndex(found);
    else
      itemIndex_ = found;  // past the names offered: taken as typed, as the scheme in use is
  }

  scheme_.schemeApplied = false;
  scheme_.schemeIndex = itemIndex_;
  settings_.saveForColours();
  // Marked before the dialog goes away, so the activation that hiding it may start at once
  // already keeps the accepted index.
  scheme_.schemeChosen = true;
  close();
}

int ColoursDialog::findNameAfterList(const std::string& wanted) {
  const auto match = scheme_.schemeFile.findName(
      nameCount(), [&](const std::string& name) { return findSchemeName({name}, wanted) == 0; });
  if (!match || *match > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<int>(*match);
}

void ColoursDialog::close() {
  mainWindow_.setEnabled(true);
  setEnabled(false);
  hide();
}

void ColoursDialog::closeOtherwise() {
  runGuarded([this] {
    // Escape or the title bar cancels: the box shows the scheme in use again, selected.
    showItemText(scheme_.schemeIndex);
    close();
  });
}

void ColoursDialog::showEvent(QShowEvent* event) {
  DialogWindow::showEvent(event);
  acceptButton->setFocus();
}

void ColoursDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !acceptButton->hasFocus()) {
    event->accept();
    return;
  }
  if (enter) {
    runGuarded([this] { onAcceptClick(); });
    event->accept();
    return;
  }
  DialogWindow::keyPressEvent(event);
}

}  // namespace kardyl
