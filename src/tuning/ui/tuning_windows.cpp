/*
 * Registers an opener for each of the two tuner windows; the window is built on the stack, run
 * with exec and destroyed on closing.
 */
#include "tuning/ui/tuning_windows.h"

#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/formula_actions.h"
#include "tuning/norm_rand.h"
#include "tuning/ui/frm_tarnwell.h"
#include "tuning/ui/frm_tweak.h"

namespace zb::ui {

// The openers hold `parent` by reference, so it must outlive them.
void registerTuningWindows(Session& session, QWidget& parent) {
    // Loaded for each opening, seeded from the clock.
    registerWindow(session, kFormulaTuner, [&parent](Session& s, WindowCall&) {
        FrmTweak w(s, uniformFromSeed(clockSeed()), &parent);
        w.exec();
    });
    registerWindow(session, "frmTarnwell", [&parent](Session& s, WindowCall&) {
        FrmTarnwell w(s, &parent);
        w.exec();
    });
}

}  // namespace zb::ui
