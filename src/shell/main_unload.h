#pragma once
// The main window is closing, by the user or by code.

namespace zb {

struct Session;

// Code that closes the main window itself sets DialogMode to this and runs
// the clean-up on its own afterwards.
inline constexpr int kClosedByCode = 999;

// Records that the program has started once, writes the settings and the
// toolbar layout, deletes the page files and, unless code closes the
// window, runs the shutdown (main_cleanup). The close is never refused.
void main_window_unload(Session& s);

}  // namespace zb
