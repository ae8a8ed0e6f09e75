#pragma once
// The toolbar set-up at every start and restart: after the user's saved
// layout is back, the tools an edition does not offer are removed and the
// ones it offers shown, whatever the layout said.

namespace zb {

struct Session;

void main_toolbar_setup(Session& s);

}  // namespace zb
