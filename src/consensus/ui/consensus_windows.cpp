/*
 * Registers a maker for each consensus window under the name by which commands ask for it. The
 * makers hold references to the session and the parent, so both must outlive the registrations.
 */
#include "consensus/ui/consensus_windows.h"

#include "consensus/ui/frm_consensus.h"
#include "consensus/ui/frm_platinum_formulas.h"
#include "consensus/ui/frm_select_consensus.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "widgets/ui/kept_window.h"

namespace zb::ui {

void registerConsensusWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmConsensus",
                   kept<FrmConsensus>([&session, &parent] { return new FrmConsensus(session, &parent); },
                                      [](FrmConsensus& w, WindowCall& call) { w.present(call.caption); }));
    registerWindow(session, "frmSelectConsensus",
                   kept<FrmSelectConsensus>([&session, &parent] { return new FrmSelectConsensus(session, &parent); },
                                            [](FrmSelectConsensus& w, WindowCall&) { w.present(); }));
    // Unlike the two above, this dialog is a local object: it is built for each call and gone once
    // exec() returns.
    registerWindow(session, "frmPlatinumFormulas", [&parent](Session& s, WindowCall&) {
        FrmPlatinumFormulas w(s, &parent);
        w.exec();
    });
}

}  // namespace zb::ui
