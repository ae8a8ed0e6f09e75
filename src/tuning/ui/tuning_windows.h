#pragma once
// The tuners' windows, registered under the names the commands ask for:
// frmTweak, the Formula Tuner, and frmTarnwell, the batch tuner.

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerTuningWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
