#pragma once
// What the program asks of the window manager for its windows' frames: which title-bar buttons
// to draw, and where a window first appears.
#include <array>
#include <cstdint>

class QWidget;

namespace kardyl {

enum class TitleBarButtons {
  None,       // the dialogs: a title and a border, moved but not resized, minimised or closed
  CloseOnly,  // the main window
};

// The _MOTIF_WM_HINTS record (flags, functions, decorations, input mode, status) for `buttons`:
// both the functions and the decorations are given, so that a window manager that reads either
// draws the same buttons.
std::array<std::uint32_t, 5> motifHints(TitleBarButtons buttons);

// Writes the hints on the window's native window where the desktop is X11; does nothing
// elsewhere.
void askForTitleBarButtons(QWidget& window, TitleBarButtons buttons);

// Writes the dialog's WM_TRANSIENT_FOR again, naming `owner`, where the desktop is X11. A window
// manager forgets the link when the owner is unmapped (hidden to the tray) and does not look for
// it again when the owner comes back; written anew, the dialog is once more kept in front of it.
void renewTransientFor(QWidget& dialog, QWidget& owner);

// A window manager that draws a minimise button on a box the user must answer (openbox does)
// would leave the program waiting for a box nobody sees: `window` comes straight back instead.
void comeBackWhenMinimised(QWidget& window);

// Whether the X display named in the environment accepts a connection.
bool xDisplayAnswers();

// Centres the window on its screen when it is first shown, frame included: once the window
// manager has framed it, the position is corrected for the frame's size. Later showings keep the
// place where the window was left.
void centreOnFirstShow(QWidget& window);

}  // namespace kardyl
