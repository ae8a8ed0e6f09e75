#pragma once
// The user's arrangement of the toolbars, kept in the data folder's
// "toolbar" folder as EditionCode + "_toolbar.dat" in the window's own
// format.

#include <string>

namespace zb {

struct Session;

std::string toolbarLayoutFile(const Session& s);

// Restores the saved layout; where there is none (the first start) or it
// cannot be read, the designed layout is written instead. Raises an error
// when that fails too.
void FMS_LoadToolbarLayout(Session& s);
// False when the layout could not be written.
bool FMS_SaveToolbarLayout(Session& s);

}  // namespace zb
