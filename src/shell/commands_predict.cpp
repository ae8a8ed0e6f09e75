/*
 * Runs the predictions, the tests and analyses of formulas over past dates, and the consensus
 * reports. A command typically opens a window, takes DialogResult as the acceptance and DialogMode
 * as the value, checks the range, stores the value in the shell state and shows a view. The state
 * must be written before the view is shown. Analyses of the working formula go through
 * analyzeThenRetest, which may test that formula again afterwards. The register functions name the
 * windows, views and hooks a command must have to be ready.
 */
#include <functional>
#include <tuple>

#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr const char* kAnalyze = "frmAnalyze";
constexpr const char* kKeyTrends = "frmKeyTrends";
constexpr const char* kConsensus = "frmConsensus";
constexpr ViewId kAnalyzeFormulaView = 3;
constexpr ViewId kTestFormulaView = 34;
constexpr ViewId kAnalyzePlatinumView = 38;
// The consensus groups are numbered 1..20.
constexpr int32_t kConsensusGroups = 20;
// frmSituation picks the Platinum page's game in this mode.
constexpr int32_t kPlatinumGamePicker = 1;
// frmSelectTeams: the mode that picks two teams (it answers the game type).
constexpr int32_t kSelectTeams = 3;

// The check comes before the switch, so the present view stays when the date has no games.
void noGamesThenView(Session& s, ViewId v) {
    if (refusedWithoutGames(s)) return;
    showView(s, v);
}

// frmAnalyze asks for a number of past dates; false when cancelled.
bool askDateCount(Session& s, const std::string& caption) {
    platform::DialogProtocol& d = s.ui().dialog;
    showWindow(s, kAnalyze, caption);
    // DialogMode is the number of dates. With 12 dates in the season 1 to 12 pass, while 0 or 13
    // counts as a cancel and leaves AnalyzeDateCount as it was.
    if (d.DialogResult == 0 || d.DialogMode < 1 || d.DialogMode > s.season.DateCount) return false;
    s.shell.AnalyzeDateCount = static_cast<int16_t>(d.DialogMode);
    return true;
}

// The working formula is tested again over its own dates and its file
// keeps the results.
void retestCurrentFormula(Session& s) {
    const FormulaState& f = s.formulas;
    // The test hook takes a position, counted from 1, so the working formula is looked up by name.
    // The first match is tested and ends the search; a formula that is not in the list is not
    // tested.
    for (int16_t i = 1; i <= f.FormulaCount; ++i) {
        if (f.FormulaNames[i] != f.CurrentFormula.Name) continue;
        bool cancelled = false;
        s.shell.commandHooks.UT_TestFormula(s, i, cancelled, true);
        return;
    }
}

// The analysis stores its result as the formula's test; when that is not
// the formula's own method over its own dates, the formula is tested again
// so that its file keeps its own. Nothing after a cancel or a failure.
void analyzeThenRetest(Session& s, const std::function<void()>& analysis) {
    CommandValues& v = s.shell.values;
    // Lowered before the analysis, so the flag can be up afterwards only if it was raised during
    // this run. It is read and lowered again before the retest, so the test starts with it down.
    v.RetestAfterAnalysis = false;
    analysis();
    const bool retest = v.RetestAfterAnalysis;
    v.RetestAfterAnalysis = false;
    if (retest) retestCurrentFormula(s);
}

void analyzeNDates(Session& s) {
    if (!askDateCount(s, "Analyze Formula")) return;
    analyzeThenRetest(s, [&s] { showView(s, kAnalyzeFormulaView); });
}

void analyzeThisSeason(Session& s) {
    // The value -1 cannot be mistaken for an answer of askDateCount, which begins at 1. It also
    // replaces the count an earlier analysis left behind.
    s.shell.AnalyzeDateCount = -1;
    analyzeThenRetest(s, [&s] { showView(s, kAnalyzeFormulaView); });
}

// The picker packs the two season years as first * 65536 + last.
void analyzePastSeasons(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    showWindow(s, "frmPastSeasonPicker");
    if (d.DialogResult == 0) return;
    // The division drops the last year and the subtraction leaves it: 2003 and 2005 arrive as
    // 131270613, which gives 2003, and 131270613 - 131268608 = 2005. This holds as long as the
    // last year is below 65536.
    const int32_t first = d.DialogMode / 65536;
    const int32_t last = d.DialogMode - first * 65536;
    s.shell.AnalyzeDateCount = -1;
    // The switch is made here because the hook takes the place of showView in this analysis.
    MD_Switch(s, kAnalyzeFormulaView);
    analyzeThenRetest(s, [&s, first, last] {
        s.shell.commandHooks.analyzePastSeasons(s, static_cast<int16_t>(first), static_cast<int16_t>(last));
    });
}

void platinumTrendDates(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogResult = 0;
    WindowCall call;
    showWindow(s, kKeyTrends, call);
    // Entry 0 is date position 1. With nothing chosen, -1 gives 0 and PlatinumTrendFrom keeps its
    // value; the view is redrawn even after a cancel.
    int32_t p = call.firstList + 1;
    if (d.DialogResult != 0 && p >= 1 && p <= s.season.DateCount) s.shell.PlatinumTrendFrom = static_cast<int16_t>(p);
    MD_Refresh(s);
}

void platinumPage(Session& s) {
    if (refusedWithoutGames(s)) return;
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogResult = 0;
    // The mode must be set before the window opens, as frmSituation also serves the situation
    // analysis. The same field then brings back the number of the chosen game.
    d.DialogMode = kPlatinumGamePicker;
    showWindow(s, "frmSituation");
    const SeasonDb& db = s.season;
    // The number is checked against 1..GameTableCount before it is used as an index below.
    if (d.DialogResult == 0 || d.DialogMode < 1 || d.DialogMode > db.GameTableCount) return;
    ViewSubjects& j = s.shell.subjects;
    j.PlatinumGame = d.DialogMode;
    j.PlatinumVisitor = db.GameTable[static_cast<size_t>(j.PlatinumGame)].Visitor;
    j.PlatinumHome = db.GameTable[static_cast<size_t>(j.PlatinumGame)].Home;
    showView(s, view::PlatinumPage);
}

// validTeam comes first, because the number is then used as an index into TeamTable. The status is
// that of the current year, so a team can pass in one season and fail in another.
bool mainListTeam(const SeasonDb& db, int16_t team) {
    return db.validTeam(team) && db.TeamTable[static_cast<size_t>(team)].Status(db.Current_Year) == 1;
}

// Any two teams of the main list, with no scheduled game: the detail
// window of the edition shows the prediction.
void singleGame(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogMode = kSelectTeams;
    showWindow(s, "frmSelectTeams");
    // The answer has two meanings: 0 or less is a cancel, and a positive number is the game type
    // used below.
    if (d.DialogResult <= 0) return;
    const CommandValues& picked = s.shell.values;
    const int16_t visitor = picked.PickerVisitor, home = picked.PickerHome;
    if (!mainListTeam(s.season, visitor) || !mainListTeam(s.season, home)) {
        s.ui().msgBox("You cannot make a prediction for a non-Divison 1A team",
                      platform::mb::Exclamation | platform::mb::OkOnly, "Zembra");
        return;
    }
    const int32_t gameType = d.DialogResult;
    const bool proFootball = s.profile.edition == Edition::PF;
    RowDetailInputs& v = s.output.detail;
    // The value 0 stands for no scheduled game, since the games of GameTable count from 1.
    v.DetailGameIndex = 0;
    // Only this edition predicts before its detail window opens; the others go straight to
    // frmDetailed.
    if (proFootball) s.shell.commandHooks.IN_PredictGame(s, visitor, home, 0, gameType);
    v.DetailVisitor = visitor;
    v.DetailHome = home;
    // DialogMode held the picker's mode until now; here it hands the game type to the detail
    // window.
    d.DialogMode = gameType;
    showWindow(s, proFootball ? "frmDetailed2" : "frmDetailed");
}

// The edition is read once, when the command is registered, and fixes which detail window is
// required. The prediction hook is asked for only where singleGame calls it.
CommandReady singleGameReady(const Session& s) {
    if (s.profile.edition != Edition::PF) return needs({"frmSelectTeams", "frmDetailed"});
    return allOf(needs({"frmSelectTeams", "frmDetailed2"}),
                 [](const Session& s) { return static_cast<bool>(s.shell.commandHooks.IN_PredictGame); });
}

// The formula analysis filter: the database method is applied again and
// the view redrawn whatever the answer.
void surFilter(Session& s) {
    showWindow(s, "frmFormulaOptions");
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    MD_Refresh(s);
}

// frmConsensus edits and picks the consensus group of the report named
// in its caption; false when cancelled.
bool pickConsensusGroup(Session& s, const std::string& caption) {
    showWindow(s, kConsensus, caption);
    return s.ui().dialog.DialogResult != 0;
}

// The games are checked before the picker opens, so no group is asked for on a date without any.
void consensusReport(Session& s, const std::string& caption, ViewId v) {
    if (refusedWithoutGames(s)) return;
    if (pickConsensusGroup(s, caption)) showView(s, v);
}

void consensusParms(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    showWindow(s, "frmSelectConsensus");
    // A number outside 1..20, such as 21, counts as a cancel and the stored group stays.
    if (d.DialogResult == 0 || d.DialogMode < 1 || d.DialogMode > kConsensusGroups) return;
    s.shell.ConsensusParmsGroup = static_cast<int16_t>(d.DialogMode);
    showView(s, 40);
}

// Both windows answer in the same DialogResult, so the first answer is judged before the second
// window opens. A cancel in either shows no view.
void consensusAnalyzeNDates(Session& s) {
    if (!pickConsensusGroup(s, "Consensus Formula Analysis")) return;
    if (askDateCount(s, "Analyze Formula")) showView(s, 27);
}

// Unlike analyzeThisSeason, the consensus analyses call showView directly, so no retest of the
// working formula follows.
void consensusAnalyzeThisSeason(Session& s) {
    if (!pickConsensusGroup(s, "Consensus Formula Analysis")) return;
    s.shell.AnalyzeDateCount = -1;
    showView(s, 27);
}

}  // namespace

// The test for commands that call the hook unchecked, here and among the formula commands.
bool hasTestFormula(const Session& s) { return static_cast<bool>(s.shell.commandHooks.UT_TestFormula); }

void registerPredictCommands(Session& s) {
    const std::pair<const char*, ViewId> dateViews[] = {
        {"id_PredictSides", view::PredictSides}, {"id_PredictTotals", view::PredictTotals}, {"id_PredictPoolPicks", 22}};
    // The same view number is drawn by the action and required by the readiness test, so the
    // command is not ready while that view is unregistered.
    for (auto [id, v] : dateViews)
        registerToolCommand(s, id, [v](Session& s) { noGamesThenView(s, v); }, needs({}, {v}));
    registerToolCommand(s, "ID_PlatinumTrendDates", platinumTrendDates, needs({kKeyTrends}));
    registerToolCommand(
        s, "id_AnalyzePlatinum",
        [](Session& s) {
            if (askDateCount(s, "Analyze Platinum Picks")) showView(s, kAnalyzePlatinumView);
        },
        needs({kAnalyze}, {kAnalyzePlatinumView}));
    registerWindowCommand(s, "ID_PlatinumFormulas", "frmPlatinumFormulas");
    registerToolCommand(
        s, "id_PlatinumPicks", [](Session& s) { noGamesThenView(s, view::PlatinumSummary); },
        needs({}, {view::PlatinumSummary}));
    registerToolCommand(s, "id_PlatinumPlay", platinumPage, needs({"frmSituation"}, {view::PlatinumPage}));
    registerToolCommand(s, "id_PredictSingleGame..", singleGame, singleGameReady(s));
    registerToolCommand(s, "id_PredictAnalyzeNGames", analyzeNDates,
                        allOf(needs({kAnalyze}, {kAnalyzeFormulaView}), hasTestFormula));
    registerToolCommand(s, "id_PredictAnalyzeThisYear", analyzeThisSeason,
                        allOf(needs({}, {kAnalyzeFormulaView}), hasTestFormula));
    // Two hooks are needed: the analysis itself, and the formula test that analyzeThenRetest may
    // call after it.
    registerToolCommand(s, "id_AnalyzePastSeasons", analyzePastSeasons,
                        allOf(needs({"frmPastSeasonPicker"}), [](const Session& s) {
                            return hasTestFormula(s) && static_cast<bool>(s.shell.commandHooks.analyzePastSeasons);
                        }));
    registerToolCommand(
        s, "id_TestNGames",
        [](Session& s) {
            if (askDateCount(s, "Test Formula Against Databases")) showView(s, kTestFormulaView);
        },
        needs({kAnalyze}, {kTestFormulaView}));
    registerToolCommand(
        s, "id_TestSeasonToDate",
        [](Session& s) {
            s.shell.AnalyzeDateCount = -1;
            showView(s, kTestFormulaView);
        },
        needs({}, {kTestFormulaView}));
    registerToolCommand(s, "id_SUR_Filter", surFilter, needs({"frmFormulaOptions"}));
}

void registerConsensusCommands(Session& s) {
    const std::tuple<const char*, const char*, ViewId> reports[] = {
        {"id_ConsensusStraight-Up", "Consensus Straight Up", 28},
        {"id_ConsensusSides", "Consensus Sides", 25},
        {"id_ConsensusTotals", "Consensus Totals", 26},
    };
    // The caption tells the shared consensus window which report its group is picked for; each
    // command keeps its own copy.
    for (auto [id, caption, v] : reports)
        registerToolCommand(
            s, id, [caption = std::string(caption), v](Session& s) { consensusReport(s, caption, v); },
            needs({kConsensus}, {v}));
    registerToolCommand(s, "ID_ConsensusParms", consensusParms, needs({"frmSelectConsensus"}, {40}));
    registerToolCommand(s, "id_ConsensusAnalyzeNGames", consensusAnalyzeNDates, needs({kConsensus, kAnalyze}, {27}));
    registerToolCommand(s, "id_ConsensusAnalyzeThisYear", consensusAnalyzeThisSeason, needs({kConsensus}, {27}));
}

}  // namespace zb
