#pragma once
// The trend windows, registered under the names the commands ask for:
// frmSituation, frmKeyTrends and frmTabTrends (loaded hidden at start and
// kept), frmSig, frmTrendWatch and the History Viewer of a row's detail.

namespace zb {
struct Session;
}

class QWidget;

namespace zb::ui {

void registerTrendWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
