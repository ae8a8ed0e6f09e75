/*
 * Ties the window names that commands ask for to the code that shows those windows. A handler
 * receives the session and a WindowCall, whose fields, such as entryPage and caption, carry what
 * the caller wants shown. Most entries give kept<> a factory and a separate show step, while the
 * help page, the font dialogs and the formula options are handled directly on each call. The
 * handlers hold references to the main window, and many to the session, so both must outlive the
 * registrations.
 */
#include "app/ui/program_windows.h"

#include "entry/ui/line_set_windows.h"
#include "entry/ui/score_windows.h"
#include "formulas/ui/frm_edit_formula.h"
#include "formulas/ui/frm_formula_options.h"
#include "formulas/ui/frm_set_formula.h"
#include "formulas/ui/frm_view_formula.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/font_commands.h"
#include "shell/formula_actions.h"
#include "shell/ui/font_dialog.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_juice.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_past_season_picker.h"
#include "tools/ui/frm_rolling_average.h"
#include "tools/ui/frm_set_date.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/kept_window.h"

namespace zb::ui {

// The main window is the parent of every window registered here, so it must exist before this is
// called.
void registerProgramWindows(Session& session, FrmMain& main) {
    registerWindow(session, "frmHTMLHelp",
                   [&main](Session& s, WindowCall& call) { showHelpPage(s, call.entryPage, &main); });
    registerWindow(session, "frmAbout",
                   kept<FrmAbout>([&session, &main] {
                       // The title is passed as a function and not as text, so it is read from the
                       // main window when asked for and follows later changes.
                       return new FrmAbout(session.ui().dialog, [&main] { return fromQt(main.windowTitle()); },
                                           &main);
                   },
                   [](FrmAbout& w, WindowCall&) { w.present(); }));
    registerWindow(session, "frmRollingAverage",
                   kept<FrmRollingAverage>([&session, &main] { return new FrmRollingAverage(session, &main); },
                                           [](FrmRollingAverage& w, WindowCall&) { w.exec(); }));
    registerWindow(session, "frmSetDate",
                   kept<FrmSetDate>([&session, &main] { return new FrmSetDate(session, &main); },
                                    [](FrmSetDate& w, WindowCall& call) { w.present(call); }));
    registerWindow(session, "frmPastSeasonPicker",
                   kept<FrmPastSeasonPicker>([&session, &main] { return new FrmPastSeasonPicker(session, &main); },
                                             [](FrmPastSeasonPicker& w, WindowCall&) { w.exec(); }));
    // The name is the key the commands look up, so it has to stay as it is even though it differs
    // from the class.
    registerWindow(session, "Form1", kept<FrmJuice>([&session, &main] { return new FrmJuice(session, &main); },
                                                    [](FrmJuice& w, WindowCall&) { w.present(); }));
    registerFormulaWindows(session, main);
    registerLineSetWindows(session, main);
    registerScoreWindows(session, main);
    // One handler serves three names. It does not capture the name, so showFontDialog has to tell
    // the fonts apart by the call it is given.
    for (const char* name : {kTitleFontWindow, kNormalFontWindow, kGridFontWindow})
        registerWindow(session, name, [&main](Session& s, WindowCall& call) { showFontDialog(s, call, &main); });
}

// Takes a plain QWidget, so the formula windows can be registered under a parent other than the
// main window.
void registerFormulaWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmViewFormula",
                   kept<FrmViewFormula>([&session, &parent] { return new FrmViewFormula(session, &parent); },
                                        [](FrmViewFormula& w, WindowCall&) { w.exec(); }));
    // Made for each showing: its list starts on the current value.
    registerWindow(session, "frmFormulaOptions", [&parent](Session& s, WindowCall&) {
        // Lives on the stack and is destroyed when exec() returns; Qt then removes it from its
        // parent, so it is not deleted twice.
        FrmFormulaOptions w(s, &parent);
        w.exec();
    });
    registerWindow(session, kFormulaList,
                   kept<FrmSetFormula>([&session, &parent] { return new FrmSetFormula(session, &parent); },
                                       [](FrmSetFormula& w, WindowCall& call) { w.present(call.caption); }));
    registerWindow(session, kFormulaEditor,
                   kept<FrmEditFormula>([&session, &parent] { return new FrmEditFormula(session, &parent); },
                                        [](FrmEditFormula& w, WindowCall&) { w.present(); }));
}

}  // namespace zb::ui
