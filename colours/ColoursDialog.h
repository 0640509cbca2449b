#pragma once
// The colours dialog: pick a colour scheme by name.
#include <QComboBox>
#include <QPushButton>
#include <string>
#include <string_view>

#include "colours/SchemeState.h"
#include "ui/DialogWindow.h"
#include "ui/WindowLinks.h"

namespace kardyl {

class ColoursDialog : public DialogWindow, public ColoursWindow {
 public:
  // `mainWindow` is disabled while the dialog is open; Accept puts the scheme into `scheme` and
  // saves the settings through `settings`.
  ColoursDialog(SchemeState& scheme, QWidget& mainWindow, SettingsOk& settings);

  QWidget& window() override { return *this; }

  QComboBox* schemeBox;
  QPushButton* acceptButton;

  // "Прыняць": take the scheme named in the combo box.
  void onAcceptClick();

  // The combo box's selected item: the item the user picked from the list, or that Accept found
  // for a typed name; -1 after the user has typed and before anything is picked.
  int itemIndex() const noexcept { return itemIndex_; }
  void setItemIndex(int index);

  // The list of names, CP1251. Adding a name leaves the text as it was.
  void addName(std::string_view name) override;
  int nameCount() const override;
  // The name at `index`; empty outside the list.
  std::string itemText(int index) const;

  // The combo box's text, CP1251. Setting it leaves the selected item as it was; the list's
  // current row (what the drop-down highlights and where Up and Down start) follows the text.
  void setText(std::string_view text);
  QString text() const;
  // Sets the text to the name at `index` with the list's current row on that item, and selects
  // that item. Outside the list nothing is selected and the text is empty; only past the full
  // list of a long file's first names is it the name of record `index`, read alone.
  void showItemText(int index) override;

 protected:
  // "Прыняць" has the focus at every opening.
  void showEvent(QShowEvent* event) override;
  // Enter in the combo box presses nothing: this dialog has no default button.
  void keyPressEvent(QKeyEvent* event) override;
  // Escape (and the title bar's close) closes the dialog without changing anything; a name
  // picked and not accepted is dropped.
  void closeOtherwise() override;

 private:
  // Hides the dialog and gives the main window back its input.
  void close();

  // The record number of the first name past the listed ones that equals `wanted` (CP1251) as
  // the list's search takes it, the list grown to it; -1 when the file has none.
  int findNameAfterList(const std::string& wanted);

  SchemeState& scheme_;
  QWidget& mainWindow_;
  SettingsOk& settings_;
  int itemIndex_ = -1;
};

}  // namespace kardyl
