#include "entry/ui/line_set_windows.h"

#include <QPointer>
#include <memory>

#include "entry/ui/frm_copy_from.h"
#include "entry/ui/frm_line_shifter.h"
#include "entry/ui/frm_tab_lines.h"
#include "session/session.h"
#include "shell/command_windows.h"

namespace zb::ui {

namespace {

// Loaded on first use and only hidden afterwards.
template <class Window>
CommandWindow kept(Session& session, QWidget& parent) {
    auto window = std::make_shared<QPointer<Window>>();
    return [window, &session, &parent](Session&, WindowCall&) {
        if (!*window) *window = new Window(session, &parent);
        (*window)->present();
    };
}

}  // namespace

void registerLineSetWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmTabLines", kept<FrmTabLines>(session, parent));
    registerWindow(session, "frmCopyFrom", kept<FrmCopyFrom>(session, parent));
    // The shifter is made anew each time it opens after closing.
    auto shifter = std::make_shared<QPointer<FrmLineShifter>>();
    registerWindow(session, "frmLineShifter", [shifter, &session, &parent](Session&, WindowCall&) {
        if (!*shifter || (*shifter)->closed()) *shifter = new FrmLineShifter(session, &parent);
        (*shifter)->present();
    });
}

}  // namespace zb::ui
