#pragma once
// The narrow ways the program's windows call each other's handlers. A dialog gets only these,
// never the whole main window or another dialog, so that it can be built and tested alone.

namespace kardyl {

// The settings dialog's OK, which the colours dialog runs to save the settings.
class SettingsOk {
 public:
  virtual void Button1Click() = 0;

 protected:
  ~SettingsOk() = default;
};

}  // namespace kardyl
