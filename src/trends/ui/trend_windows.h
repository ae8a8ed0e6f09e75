#pragma once
// The trend windows, registered under the names the commands ask for:
// frmSituation and frmKeyTrends (loaded hidden at start and kept), frmSig.

namespace zb {
struct Session;
}

class QWidget;

namespace zb::ui {

void registerTrendWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
