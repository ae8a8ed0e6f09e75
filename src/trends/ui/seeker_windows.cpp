/*
 * Ties two window names to handlers that build the dialog on the stack and run it modally. The
 * parent is captured by reference, so it must outlive the registrations.
 */
#include "trends/ui/seeker_windows.h"

#include "session/session.h"
#include "shell/command_windows.h"
#include "trends/ui/frm_seeker_list.h"
#include "trends/ui/frm_trend_seeker.h"

namespace zb::ui {

void registerSeekerWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmSeekerList", [&parent](Session& s, WindowCall&) {
        FrmSeekerList w(s, &parent);
        w.exec();
    });
    registerWindow(session, "frmTrendSeeker", [&parent](Session& s, WindowCall&) {
        FrmTrendSeeker w(s, &parent);
        w.exec();
    });
}

}  // namespace zb::ui
