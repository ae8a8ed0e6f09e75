#pragma once
// The Trend Seeker's windows, registered under the names the commands ask
// for: frmTrendSeeker and the Seeker list picker frmSeekerList. Both are
// made afresh for each opening.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerSeekerWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
