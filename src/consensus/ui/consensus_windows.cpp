#include "consensus/ui/consensus_windows.h"

#include <QPointer>
#include <memory>

#include "consensus/ui/frm_consensus.h"
#include "consensus/ui/frm_platinum_formulas.h"
#include "consensus/ui/frm_select_consensus.h"
#include "session/session.h"
#include "shell/command_windows.h"

namespace zb::ui {

namespace {

// A window made on first use and only hidden afterwards (made again once
// it has been closed from its title bar).
template <class Window, class Show>
CommandWindow kept(QWidget& parent, Show show) {
    auto window = std::make_shared<QPointer<Window>>();
    return [window, &parent, show](Session& s, WindowCall& call) {
        if (!*window) *window = new Window(s, &parent);
        show(**window, call);
    };
}

}  // namespace

void registerConsensusWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmConsensus",
                   kept<FrmConsensus>(parent, [](FrmConsensus& w, WindowCall& call) { w.present(call.caption); }));
    registerWindow(session, "frmSelectConsensus",
                   kept<FrmSelectConsensus>(parent, [](FrmSelectConsensus& w, WindowCall&) { w.present(); }));
    registerWindow(session, "frmPlatinumFormulas", [&parent](Session& s, WindowCall&) {
        FrmPlatinumFormulas w(s, &parent);
        w.exec();
    });
}

}  // namespace zb::ui
