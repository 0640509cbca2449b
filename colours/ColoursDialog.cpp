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

TForm4::TForm4(SchemeState& scheme, SettingsState& settingsState, QWidget& mainWindow,
               SettingsOk& settings)
    : DialogWindow(fromCp1251(texts::kColoursCaption), 346, 72),
      ComboBox1(new SchemeBox(this)),
      Button1(new QPushButton(fromCp1251(texts::kAcceptButton), this)),
      scheme_(scheme),
      settingsState_(settingsState),
      mainWindow_(mainWindow),
      settings_(settings) {
  setObjectName(QStringLiteral("Form4"));
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // The text is exactly what the user typed: no completion from the list.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setFont(controlFont());
  ComboBox1->setItemDelegate(new ListItemHeight(ComboBox1));
  ComboBox1->setAccessibleName(fromCp1251(texts::kColoursCaption));
  // Qt's editable combo box selects an item whose text equals the typed text, letter case
  // included, when the text box loses the focus. Here only picking from the list selects; Accept
  // looks a typed name up itself.
  QObject::disconnect(ComboBox1->lineEdit(), SIGNAL(editingFinished()), ComboBox1,
                      SLOT(_q_editingFinished()));
  place(*ComboBox1, 8, 8, 329, 24);

  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(controlFont());
  place(*Button1, 8, 48, 329, 17);
  Button1->setAutoDefault(false);

  setTabOrder(Button1, ComboBox1);
  setEnabled(false);

  // Picking from the list selects; typing leaves nothing selected until Accept looks the text up.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { itemIndex_ = -1; });
  connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm4::setItemIndex(int index) {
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
  const QString shown = fromCp1251(text);
  const int row = shown.isEmpty() ? -1 : ComboBox1->findText(shown, Qt::MatchExactly);
  // Qt's current index is only the list's current row; the selected item is itemIndex_.
  ComboBox1->setCurrentIndex(row);
  ComboBox1->setEditText(shown);
}

void TForm4::showItemText(int index) {
  const bool inList = index >= 0 && index < ComboBox1->count();
  ComboBox1->setCurrentIndex(inList ? index : -1);
  // The list offers only a long file's first names: a scheme in use past them shows its name,
  // read alone, and accepting that name again changes nothing.
  const bool listCut = ComboBox1->count() >= kMaxSchemeNames;
  const auto beyond = inList || !listCut ? std::nullopt : scheme_.schemeFile.nameOf(index);
  ComboBox1->setEditText(inList   ? ComboBox1->itemText(index)
                         : beyond ? fromCp1251(*beyond)
                                  : QString());
  // The selected item is the one shown: an earlier pick that was never accepted must not be
  // applied by a later Accept of what the box now shows.
  itemIndex_ = inList ? index : -1;
}

QString TForm4::text() const {
  return ComboBox1->currentText();
}

void TForm4::Button1Click() {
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
  settingsState_.saveFromColours = true;
  scheme_.schemeIndex = itemIndex_;
  settings_.Button1Click();
  // Marked before the dialog goes away, so the activation that hiding it may start at once
  // already keeps the accepted index.
  scheme_.schemeChosen = true;
  close();
}

int TForm4::findNameAfterList(const std::string& wanted) {
  const auto match = scheme_.schemeFile.findName(
      nameCount(), [&](const std::string& name) { return findSchemeName({name}, wanted) == 0; });
  if (!match || *match > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<int>(*match);
}

void TForm4::close() {
  mainWindow_.setEnabled(true);
  setEnabled(false);
  hide();
}

void TForm4::closeOtherwise() {
  runGuarded([this] {
    // Escape or the title bar cancels: the box shows the scheme in use again, selected.
    showItemText(scheme_.schemeIndex);
    close();
  });
}

void TForm4::showEvent(QShowEvent* event) {
  DialogWindow::showEvent(event);
  Button1->setFocus();
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !Button1->hasFocus()) {
    event->accept();
    return;
  }
  if (enter) {
    runGuarded([this] { Button1Click(); });
    event->accept();
    return;
  }
  DialogWindow::keyPressEvent(event);
}

}  // namespace kardyl
