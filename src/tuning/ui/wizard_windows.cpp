#include "tuning/ui/wizard_windows.h"

#include "session/session.h"
#include "shell/command_windows.h"
#include "tuning/ui/frm_marvane.h"

namespace zb::ui {

void registerWizardWindows(Session& session, QWidget& parent) {
    if (session.profile.edition != Edition::PF) return;
    // Loaded for each opening; what it shows is kept in the session.
    registerWindow(session, "frmMarvane", [&parent](Session& s, WindowCall&) {
        FrmMarvane w(s, &parent);
        w.present();
    });
}

}  // namespace zb::ui
