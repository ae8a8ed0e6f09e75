/*
 * Sets which games the database is built from, moves the current date, changes the screen fonts
 * and finds text in the grid. The commands that choose the games write a request method and a
 * caption into the season state, then have the database rebuilt and the view redrawn. Dates picked
 * in a window come back as list positions from 0 and are turned into DateIndex positions, which
 * count from 1. A cancelled dialog ends its command before the season state is touched. The two
 * register functions at the end tie the actions to their command ids and to the windows they need.
 */
#include <tuple>

#include "formulas/font_settings.h"
#include "output/grid_protocol.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/season_load.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/commands.h"
#include "shell/date_stepping.h"
#include "shell/font_commands.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr const char* kSetDate = "frmSetDate";

// Callers fill in FMD_Data_Def and FMD_Database first. The rebuild runs ahead of the redraw, so
// that the view is drawn from the new data.
void rebuildAndRedraw(Session& s) {
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    MD_Refresh(s);
}

void seasonToDate(Session& s) {
    s.season.FMD_Data_Def.Request_Method = 2;
    s.season.FMD_Database = "All Games Season To Date";
    rebuildAndRedraw(s);
}

void rollingAverage(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    // The window answers in three shared fields, cleared here so that an earlier dialog's values
    // cannot pass for its answer: DialogResult, RollingGames and DialogMode.
    d.DialogResult = 0;
    s.shell.values.RollingGames = 0;
    d.DialogMode = 0;
    showWindow(s, "frmRollingAverage");
    // A count below 1 is treated like a cancel, and the present method and caption stay.
    if (d.DialogResult == 0 || s.shell.values.RollingGames < 1) return;
    SeasonDb& db = s.season;
    DatabaseMethod& def = db.FMD_Data_Def;
    def.Number_Of_Games = s.shell.values.RollingGames;
    const std::string n = formatNumber(def.Number_Of_Games, "00");
    // A nonzero DialogMode asks for the balanced average, method 4 with the flag at -1. Zero gives
    // the plain rolling average, method 3 with the flag at 0. The flag is written in both
    // branches, or it would linger from the last choice.
    if (d.DialogMode != 0) {
        def.Request_Method = 4;
        db.FMD_Database = "Balanced Average of Last " + n + " Games";
        def.Balanced_Flag = -1;
    } else {
        def.Request_Method = 3;
        db.FMD_Database = "Rolling Average of Last " + n + " Games";
        def.Balanced_Flag = 0;
    }
    rebuildAndRedraw(s);
}

// Shows frmSetDate for a purpose; the DateIndex position chosen, 0 when
// the user cancelled (or the window answered with no date of the list).
int32_t pickDate(Session& s, int32_t purpose, bool (*accepted)(int32_t result)) {
    platform::DialogProtocol& d = s.ui().dialog;
    // The purpose goes in through DialogMode; the caller's test then judges DialogResult, as one
    // command takes any nonzero answer and the other only 1.
    d.DialogMode = purpose;
    WindowCall call;
    showWindow(s, kSetDate, call);
    // The list counts from 0 and DateIndex from 1, so entry 4 is position 5. An entry of -1 gives
    // 0, which the range test refuses.
    int32_t p = call.firstList + 1;
    if (!accepted(d.DialogResult) || p < 1 || p > s.season.DateCount) return 0;
    return p;
}

void fixedAtDate(Session& s) {
    int32_t p = pickDate(s, kPickFirstDate, [](int32_t r) { return r != 0; });
    if (p == 0) return;
    SeasonDb& db = s.season;
    db.RangeStartDate = db.DateIndex[p].Date;
    db.FMD_Data_Def.Request_Method = 1;
    db.FMD_Database = "All Games Starting At " + FN_DateCaption(db.RangeStartDate);
    rebuildAndRedraw(s);
}

// The date selector follows the new date, and its action rebuilds and
// redraws once.
void setCurrentDate(Session& s) {
    int32_t p = pickDate(s, kPickCurrentDate, [](int32_t r) { return r == 1; });
    if (p == 0) return;
    FMS_SetCurrentDateL(s.season, s.season.DateIndex[p].Date);
    // The selector counts from 0: DateIndex position 7 is its entry 6, and dateSelectorChanged
    // adds the 1 back.
    s.mainWindow().setDateSelected(p - 1);
    dateSelectorChanged(s, p - 1);
    main_do_events(s.ui());
}

// The first row (from 1) with a cell that holds `text` in lower case; 0 when none.
int32_t firstRowHolding(const GridData& g, const std::string& text) {
    // Only the cells are lowered here, so the caller must pass lower case. A match anywhere inside
    // a cell counts, and an empty text matches the first cell of row 1.
    for (int32_t r = 1; r <= g.rows(); ++r)
        for (int32_t c = 1; c <= g.columns(); ++c)
            if (lower(g.at(r, c)).find(text) != std::string::npos) return r;
    return 0;
}

// The search starts at row 1 each time, so asking for the same text again selects the same row.
// When nothing matches, the current row stays.
void findInGrid(Session& s) {
    platform::Ui& ui = s.ui();
    if (ui.getInput("Find:", "") == 0) return;
    std::string text = lower(trim(ui.dialog.InputText));
    int32_t row = firstRowHolding(s.output.grid.data, text);
    if (row == 0) {
        ui.msgBox("Text not found", platform::mb::OkOnly, "Zembra");
        return;
    }
    s.output.grid.CurrentRow = row;
    s.mainWindow().selectGridRow(row);
}

void find(Session& s) {
    MainWindow& w = s.mainWindow();
    if (w.browserShown() && UT_IsFullPageView(s))
        w.findInPage();
    else if (w.gridShown())
        findInGrid(s);
}

void resetFonts(Session& s) {
    PI_DefaultFonts(s.fonts);
    MD_Refresh(s);
}

}  // namespace

void registerDatabaseCommands(Session& s) {
    registerToolCommand(s, "id_DatabaseSeasonToDate", seasonToDate);
    registerToolCommand(s, "id_DatabaseRollingAverage", rollingAverage, needs({"frmRollingAverage"}));
    registerToolCommand(s, "id_DatabaseFixedatDate", fixedAtDate, needs({kSetDate}));
    registerToolCommand(s, "id_DatabaseSetCurrentDate", setCurrentDate, needs({kSetDate}));
    registerToolCommand(s, "id_DatabaseGotoNextDate", UT_NextDate);
    registerToolCommand(s, "id_DatabaseGotoPreviousDate", UT_PreviousDate);
}

void registerEditCommands(Session& s) {
    const std::tuple<const char*, int, const char*, const char*> fonts[] = {
        {"id_EditFontsTitles", 0, kTitleFontWindow, "Set Title Font"},
        {"id_EditFontsNormal", kScreenNormalFont, kNormalFontWindow, "Set Normal Font"},
        {"id_EditFontsGrid", kScreenGridFont, kGridFontWindow, "Set Grid Font"},
    };
    // The lambdas copy the entry, the window and the title, because the array is local and gone by
    // the time a command runs.
    for (auto [id, entry, window, title] : fonts)
        registerToolCommand(
            s, id, [entry, window, title](Session& s) { fontCommand(s, entry, window, title); }, needs({window}));
    registerToolCommand(s, "ID_EditFind", find);
    registerToolCommand(s, "id_EditFontsResettoDefaultFonts", resetFonts);
    registerToolCommand(s, "id_EditToolbar", [](Session& s) { s.mainWindow().customizeToolbar(); });
}

}  // namespace zb
