#pragma once
// The commands of the menus and bars, the combo tools' actions and the web
// page view, registered once per process at start.

namespace zb {

struct Session;

void registerCommands(Session& s);

// The combo tools: the date selector moved to entry `index` (from 0), the
// formula selector, the menu look.
void dateSelectorChanged(Session& s, int index);
void formulaSelectorChanged(Session& s, int index);
void menuStyleChanged(Session& s, int index);

}  // namespace zb
