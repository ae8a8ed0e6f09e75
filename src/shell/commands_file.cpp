// The File menu's commands beside the downloads and the exports: the
// data-entry windows of the current date, printing, printer set-up and
// Exit; the vigor shifter of pro hockey; and the teams-file generator of
// the Utilities menu.
#include "output/print_command.h"
#include "season/outcome.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/load_sequence.h"
#include "shell/save_wait_notice.h"
#include "shell/startup.h"
#include "shell/teams_file_generator.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

bool accepted(const Session& s) { return s.services.ui.dialog.DialogResult != 0; }

void scheduleEditor(Session& s) {
    showWindow(s, "frmEnterPlayoffs");
    if (!accepted(s)) return;
    s.ui().setHourglass(true);
    IN_Main(s);
    MD_Refresh(s);
    s.ui().setHourglass(false);
}

void linesAndTotals(Session& s) {
    if (refusedWithoutGames(s)) return;
    showWindow(s, "frmTabLines");
    if (!accepted(s)) return;
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    MD_Refresh(s);
}

// The line shifter and the vigor picker stay open beside the main window,
// which is drawn again under them.
void besideMainWindow(Session& s, const std::string& window) {
    showWindow(s, window);
    MD_Refresh(s);
}

const char* scoresWindow(const Session& s) { return s.profile.edition == Edition::PF ? "frmSelectGame" : "frmEnterScores"; }

void gameScores(Session& s) {
    if (refusedWithoutGames(s)) return;
    showWindow(s, scoresWindow(s));
    if (accepted(s)) MD_Refresh(s);
}

// Full pages print through the browser pane, everything else through the
// program's own printers.
void printView(Session& s) {
    if (UT_IsFullPageView(s)) {
        if (s.output.windows.printBrowserPage) s.output.windows.printBrowserPage();
    } else {
        s.output.print.PrintKind = print_kind::MainGrid;
        PrintSource source = mainGridSource(s);
        PI_Print(s, 0, source);
    }
    main_do_events(s.ui());
}

// The window's own unload leaves the clean-up to this command, which runs
// it once.
void exitProgram(Session& s) {
    platform::Ui& ui = s.ui();
    ui.setHourglass(true);
    {
        const FinalSaves finalSaves(s, FinalMoment::Exit);
        writeSettingsReported(s, &finalSaves);
    }
    s.shell.ClosingByCode = true;
    s.mainWindow().closeWindow();
    s.shell.ClosingByCode = false;
    ui.setHourglass(false);
    main_cleanup(s);
}

bool hasPrinter(const Session& s) { return static_cast<bool>(s.output.windows.printer); }

}  // namespace

void registerFileCommands(Session& s) {
    registerToolCommand(s, "id_FileSchedule", scheduleEditor, needs({"frmEnterPlayoffs"}));
    registerToolCommand(s, "id_FileExit", exitProgram);
    registerToolCommand(s, "id_FileLinesandTotals", linesAndTotals, needs({"frmTabLines"}));
    registerToolCommand(
        s, "id_LineShifter", [](Session& s) { besideMainWindow(s, "frmLineShifter"); }, needs({"frmLineShifter"}));
    registerToolCommand(
        s, "id_JuiceShifter", [](Session& s) { besideMainWindow(s, "Form1"); }, needs({"Form1"}));
    registerToolCommand(s, "id_FileGameScores", gameScores,
                        [](const Session& s) { return hasWindow(s, scoresWindow(s)); });
    registerToolCommand(s, "id_FilePrint", printView, hasPrinter);
    registerToolCommand(s, "id_FilePrintSetup", PI_PrinterSetup, hasPrinter);
    registerToolCommand(s, "id_UtilGenerateTeamsFiles", GenerateTeamsFile,
                        [](const Session& s) { return static_cast<bool>(s.shell.hooks.chooseFileToOpen); });
}

}  // namespace zb
