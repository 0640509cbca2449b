#pragma once
// The narrow ways the program's windows call each other's handlers. A window gets only these,
// never another window's class, so that each can be built and tested alone.
#include <string>
#include <string_view>

class QWidget;

namespace kardyl {

struct SettingsValues;

// The settings dialog's OK as the colours dialog runs it: the settings are saved with the scheme
// index just accepted, and the settings dialog stays as it is.
class SettingsOk {
 public:
  virtual void saveForColours() = 0;

 protected:
  ~SettingsOk() = default;
};

// What the main window asks of the settings dialog.
class SettingsWindow {
 public:
  virtual QWidget& window() = 0;
  // The values the controls hold, and putting stored values into them.
  virtual SettingsValues values() const = 0;
  virtual void setValues(const SettingsValues& values) = 0;
  // The path box's text in the program's code page.
  virtual std::string dictionaryPath() const = 0;
  // Browse for the dictionary file.
  virtual void onBrowseClick() = 0;

 protected:
  ~SettingsWindow() = default;
};

// What the main window asks of the about box: the box and its two texts.
class AboutWindow {
 public:
  virtual QWidget& window() = 0;
  virtual QWidget& makerText() = 0;
  virtual QWidget& programText() = 0;

 protected:
  ~AboutWindow() = default;
};

// What the main window asks of the colours dialog: the box and its list of scheme names.
class ColoursWindow {
 public:
  virtual QWidget& window() = 0;
  virtual void addName(std::string_view name) = 0;
  virtual int nameCount() const = 0;
  virtual void showItemText(int index) = 0;

 protected:
  ~ColoursWindow() = default;
};

}  // namespace kardyl
