#pragma once
// The windows the commands open that this build has, registered under the
// names the commands ask for.

namespace zb {
struct Session;
}

class QWidget;

namespace zb::ui {

class FrmMain;

void registerProgramWindows(Session& session, FrmMain& window);
// The formula viewer, options, list and editor windows, owned by `parent`.
void registerFormulaWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
