#pragma once
// A box the user must answer blocks every other window of the program, and Qt counts the
// notification area's icon among them: a click on it would be dropped until the box is answered.
// The icon is not part of any window's work, so it stays live while `box` is up: shown and hidden
// from the tray like at any other time.
class QWidget;

namespace kardyl {

void keepTrayIconsLiveUnder(QWidget& box);

}  // namespace kardyl
