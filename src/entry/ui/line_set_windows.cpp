/*
 * Registers the line-set windows by name. The editor and the copy dialog are kept between
 * showings, while the line shifter is replaced once it has closed.
 */
#include "entry/ui/line_set_windows.h"

#include <QPointer>
#include <memory>

#include "entry/ui/frm_copy_from.h"
#include "entry/ui/frm_line_shifter.h"
#include "entry/ui/frm_tab_lines.h"
#include "entry/ui/kept_window.h"
#include "session/session.h"
#include "shell/command_windows.h"

namespace zb::ui {

void registerLineSetWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmTabLines", keptWindow<FrmTabLines>(session, parent));
    registerWindow(session, "frmCopyFrom", keptWindow<FrmCopyFrom>(session, parent));
    // The shifter is made anew each time it opens after closing.
    auto shifter = std::make_shared<QPointer<FrmLineShifter>>();
    registerWindow(session, "frmLineShifter", [shifter, &session, &parent](Session&, WindowCall&) {
        // The QPointer turns null when the shifter is deleted; closed() covers the time between
        // its closing and that deletion. An open shifter is only brought forward.
        if (!*shifter || (*shifter)->closed()) *shifter = new FrmLineShifter(session, &parent);
        (*shifter)->present();
    });
}

}  // namespace zb::ui
