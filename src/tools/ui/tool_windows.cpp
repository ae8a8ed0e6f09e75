/*
 * Binds window names to the code that opens them, so commands reach a tool by name. Most entries
 * hand registerWindow a kept wrapper made of two lambdas, one that builds the window and one that
 * presents it for a call; the raw stats viewer is instead a local object that runs in exec and is
 * destroyed on return. The edition in the session profile decides which names exist. The lambdas
 * hold the session and the parent by reference, so both must outlive the registrations.
 */
#include "tools/ui/tool_windows.h"

#include "session/session.h"
#include "shell/command_windows.h"
#include "tools/detail_openers.h"
#include "tools/ui/frm_data_debug.h"
#include "tools/ui/frm_detailed.h"
#include "tools/ui/frm_detailed2.h"
#include "tools/ui/frm_power.h"
#include "tools/ui/frm_raw_edit.h"
#include "tools/ui/frm_stat_view.h"
#include "tools/ui/frm_view_picker.h"
#include "widgets/ui/kept_window.h"

namespace zb::ui {

void registerToolWindows(Session& session, QWidget& parent) {
    using Kind = FrmViewPicker::Kind;
    std::vector<std::pair<const char*, Kind>> pickers = {{"frmViewTeam", Kind::Team}, {"frmAnalyze", Kind::Analyze}};
    // Only pro football keeps statistic names.
    if (session.profile.edition == Edition::PF) pickers.emplace_back("frmViewStat", Kind::Stat);
    // The factory copies kind, since the loop's binding dies with its pass and a reference to it
    // would dangle.
    for (auto [name, kind] : pickers)
        registerWindow(session, name,
                       kept<FrmViewPicker>([&session, &parent, kind] { return new FrmViewPicker(session, kind, &parent); },
                                           [](FrmViewPicker& w, WindowCall& call) { w.present(call); }));
    registerWindow(session, "frmDataDebug",
                   kept<FrmDataDebug>([&session, &parent] { return new FrmDataDebug(session, &parent); },
                                      [](FrmDataDebug& w, WindowCall&) { w.exec(); }));
    // Loaded for each opening: it starts empty every time.
    registerWindow(session, "frmRawEdit", [&parent](Session& s, WindowCall&) {
        FrmRawEdit w(s, &parent);
        w.exec();
    });
    registerDetailWindows(session, parent);
}

void registerDetailWindows(Session& session, QWidget& parent) {
    auto present = [](auto& w, WindowCall& call) { w.present(call); };
    // The two branches use different names, so a command for the other edition's detail window
    // finds no registration made here.
    if (session.profile.edition == Edition::PF) {
        registerWindow(session, "frmDetailed2",
                       kept<FrmDetailed2>([&session, &parent] { return new FrmDetailed2(session, &parent); }, present));
        registerWindow(session, "frmStatView",
                       kept<FrmStatView>([&session, &parent] { return new FrmStatView(session, &parent); }, present));
    } else {
        registerWindow(session, "frmDetailed",
                       kept<FrmDetailed>([&session, &parent] { return new FrmDetailed(session, &parent); }, present));
    }
    registerWindow(session, "frmPower",
                   kept<FrmPower>([&session, &parent] { return new FrmPower(session, &parent); }, present));
    registerDetailOpeners(session);
}

}  // namespace zb::ui
