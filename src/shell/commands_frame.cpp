/*
 * Registers the commands of all groups and holds the helpers they share: the guard for dates
 * without games, the switch to a view, and the readiness tests stored with a command.
 * registerCommands first fills the hooks through which commands reach the formulas layer, then
 * registers the stepping and combo tools and calls each group's own function. The date and formula
 * selectors change the season or the working formula, have the data brought up to date and then
 * redraw the view.
 */
#include "formulas/formula_files.h"
#include "formulas/formula_test.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "season/outcome.h"
#include "season/season_load.h"
#include "season/team_lists.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/commands.h"
#include "shell/date_stepping.h"
#include "shell/view_dispatch.h"

namespace zb {

// True tells the caller to stop, and the user has then been told why. The position is checked
// against 1..DateCount before DateIndex is read, so a current date that is not in the list is
// refused like one without games.
bool refusedWithoutGames(Session& s) {
    const SeasonDb& db = s.season;
    int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    if (db.DateCount > 0 && p >= 1 && p <= db.DateCount && db.DateIndex[p].Games > 0) return false;
    s.ui().msgBox("There are no games scheduled on this date", platform::mb::Exclamation | platform::mb::OkOnly,
                  "Zembra");
    return true;
}

// Commands that must set state between the switch and the draw call the two steps themselves.
void showView(Session& s, ViewId v) {
    MD_Switch(s, v);
    drawView(s, v);
}

// The test keeps its own lists, so it outlives the arguments. It looks windows and views up when
// asked, not when made, and with both lists empty it is true.
CommandReady needs(std::vector<std::string> windows, std::vector<ViewId> views) {
    return [windows = std::move(windows), views = std::move(views)](const Session& s) {
        for (const auto& w : windows)
            if (!hasWindow(s, w)) return false;
        for (ViewId v : views)
            if (!registeredView(s, v)) return false;
        return true;
    };
}

// The second test is asked only when the first holds.
CommandReady allOf(CommandReady a, CommandReady b) {
    return [a = std::move(a), b = std::move(b)](const Session& s) { return a(s) && b(s); };
}

void registerWindowCommand(Session& s, const std::string& id, const std::string& window, const std::string& caption) {
    registerToolCommand(
        s, id, [window, caption](Session& s) { showWindow(s, window, caption); }, needs({window}));
}

void dateSelectorChanged(Session& s, int index) {
    SeasonDb& db = s.season;
    // Entry 0 is DateIndex position 1; an index of -1 gives 0 and is ignored.
    int p = index + 1;
    if (p < 1 || p > db.DateCount) return;
    // The date is set first, because the team lists are built for Current_Year and the database is
    // adjusted after that.
    FMS_SetCurrentDateL(db, db.DateIndex[p].Date);
    FMS_BuildTeamLists(db, s.profile, db.Current_Year);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    MD_Refresh(s);
    main_do_events(s.ui());
}

namespace {

// The selector's entry of the working formula, as the load selects it.
int workingFormulaEntry(const Session& s) {
    // positionOf counts from 1 and gives 0 for a name not in the list: position 3 is entry 2. An
    // unlisted formula falls back to the first entry, or to -1 when there are no formulas.
    const FormulaState& f = s.formulas;
    if (const int16_t k = f.positionOf(f.CurrentFormula.Name); k != 0) return k - 1;
    return f.FormulaCount > 0 ? 0 : -1;
}

}  // namespace

// A formula that cannot be read never replaces the working one.
void formulaSelectorChanged(Session& s, int index) {
    FormulaState& f = s.formulas;
    if (index < 0 || index >= f.FormulaCount) return;
    std::string name = trim(f.FormulaNames[static_cast<size_t>(index) + 1]);
    if (name == f.CurrentFormula.Name) return;
    // This copy undoes whatever a failed read leaves in CurrentFormula; the selector is then set
    // back to match.
    FormulaRecord working = f.CurrentFormula;
    if (!FMS_ReadFormula(s, name)) {
        f.CurrentFormula = working;
        s.mainWindow().setFormulaSelected(workingFormulaEntry(s));
        return;
    }
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    MD_Refresh(s);
}

void menuStyleChanged(Session& s, int index) {
    if (index >= 0 && index <= 2) s.mainWindow().setMenuStyle(index);
}

void registerCommands(Session& s) {
    // The procedures of the formulas layer that commands call.
    s.shell.commandHooks.UT_TestFormula = UT_TestFormula;
    // The hook's callers get no winner or loser, which end in locals here. A game type of 0 or
    // below is passed on as no type at all.
    s.shell.commandHooks.IN_PredictGame = [](Session& session, int16_t visitor, int16_t home, int32_t game,
                                             int32_t gameType) {
        int16_t winner = 0, loser = 0;
        IN_PredictGame(predictionContext(session), visitor, home, winner, loser, game,
                       gameType > 0 ? std::optional<int16_t>(static_cast<int16_t>(gameType)) : std::nullopt);
    };
    registerToolCommand(s, "id_NextDate", UT_NextDate);
    registerToolCommand(s, "id_PreviousDate", UT_PreviousDate);
    registerComboCommand(s, "id_DateSelector", dateSelectorChanged);
    registerComboCommand(s, "id_CurrentFormula", formulaSelectorChanged);
    registerComboCommand(s, "id_MenuStyle", menuStyleChanged);
    registerDatabaseCommands(s);
    registerEditCommands(s);
    registerViewCommands(s);
    registerPredictCommands(s);
    registerConsensusCommands(s);
    registerTrendCommands(s);
    registerWebCommands(s);
    registerOnlineCommands(s);
    registerFileCommands(s);
    registerFormulaCommands(s);
    registerUtilityCommands(s);
}

}  // namespace zb
