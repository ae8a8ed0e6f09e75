#pragma once
// The windows the commands open that this build has, registered under the
// names the commands ask for.

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmMain;

void registerProgramWindows(Session& session, FrmMain& window);

}  // namespace zb::ui
