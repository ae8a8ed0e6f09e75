#pragma once
// The consensus windows, registered under the names the commands ask for
// and owned by `parent`: the group editor, the group picker and the
// Platinum sources dialog.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerConsensusWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
