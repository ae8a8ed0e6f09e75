#pragma once
// The main window is closing, by the user or by code.

namespace zb {

struct Session;

// Records that the program has started once, writes the settings and the
// toolbar layout, deletes the page files and, unless code closes the
// window (ShellState::ClosingByCode, set around such a close by the code
// that then runs the clean-up itself), runs the shutdown (main_cleanup).
// The close is never refused. The settings and the layout cannot be
// written later, so their saves wait out another program's save
// (finalSaveLockWait()), with the hourglass and a note in the status
// line; past that the user chooses to wait again or to end without them.
void main_window_unload(Session& s);

}  // namespace zb
