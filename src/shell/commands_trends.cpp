/*
 * Shows the trend watch lists, the trend alerts, and the team history, situation and key trend
 * analyses. The list commands load their trends through a hook, note in the shell values which
 * list is meant, MYTRENDS or SEEKER, and open the watch window or the alerts view. The situation
 * and key trend commands take their dates from a window and store them in the view subjects before
 * the view is shown. An answer out of range counts as a cancel and leaves those subjects alone.
 */
#include <tuple>

#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr const char* kTrendWatch = "frmTrendWatch";
constexpr const char* kSeekerList = "frmSeekerList";
constexpr ViewId kTrendAlertsView = 32;
// The saved seeker lists: 0 the newest, 1 to 9 older ones.
constexpr int32_t kOldestSeekerList = 9;
// frmSituation picks the game of a situation analysis in this mode.
constexpr int32_t kSituationGamePicker = 0;

void myTrendsEmpty(Session& s) {
    s.ui().msgBox("The My Trends list is currently empty.   You can add trends using the Team History option.",
                  platform::mb::OkOnly, "Zembra");
}

// Both tests guard commands that call these hooks without checking them.
bool hasMyTrends(const Session& s) { return static_cast<bool>(s.shell.commandHooks.TMS_LoadMyTrends); }
bool hasWatchLists(const Session& s) { return static_cast<bool>(s.shell.commandHooks.TMS_LoadWatchList); }

// A position chosen in one of a window's date lists, as a DateIndex position.
bool datePosition(const Session& s, int32_t listPosition, int16_t& position) {
    // Lists count from 0 and DateIndex from 1: with 30 dates, 0 becomes 1 and 29 becomes 30, while
    // -1 and 30 are refused. On refusal the output is not written.
    if (listPosition < 0 || listPosition >= s.season.DateCount) return false;
    position = static_cast<int16_t>(listPosition + 1);
    return true;
}

// Cancelled, the dialog's changes of method, sigma and minimum are undone.
void trendOptions(Session& s) {
    Settings& t = s.settings;
    // The window changes the settings in place, so their values are copied before it opens. The
    // order here must match the std::tie below, or a cancel would swap the settings.
    const auto kept = std::make_tuple(t.SigTestMethod, t.SigTestStd, t.SigTestMin);
    showWindow(s, "frmSig");
    if (s.ui().dialog.DialogResult <= 0) std::tie(t.SigTestMethod, t.SigTestStd, t.SigTestMin) = kept;
}

void myTrendsWatchList(Session& s) {
    // The hook answers the number of trends loaded; below 1 the user gets the message and no
    // window.
    int32_t n = s.shell.commandHooks.TMS_LoadMyTrends(s);
    s.shell.values.TrendListKind = "MYTRENDS";
    if (n > 0)
        showWindow(s, kTrendWatch, "My Trends Watch List");
    else
        myTrendsEmpty(s);
}

// frmSeekerList picks one of the saved seeker lists and loads it; false
// when the user cancelled.
bool loadSeekerList(Session& s, int32_t& trends) {
    platform::DialogProtocol& d = s.ui().dialog;
    showWindow(s, kSeekerList);
    // List 0 is a proper choice, so a cancel shows in DialogResult and not in the number.
    if (d.DialogResult <= 0 || d.DialogMode < 0 || d.DialogMode > kOldestSeekerList) return false;
    s.shell.values.TrendListKind = "SEEKER";
    // Stored before the load, because the hook is given only the session and has to find the list
    // number there.
    s.shell.values.WatchListNumber = static_cast<int16_t>(d.DialogMode);
    trends = s.shell.commandHooks.TMS_LoadWatchList(s);
    return true;
}

// A list that holds one trend is shown like any other.
void seekerWatchList(Session& s) {
    int32_t trends = 0;
    if (!loadSeekerList(s, trends)) return;
    // The kind and number set by loadSeekerList stay, even when the list turns out empty.
    if (trends >= 1)
        showWindow(s, kTrendWatch, "Trend Seeker Watch List");
    else
        s.ui().msgBox("The Watch List is currently empty.  Run Seeker to create a Watch List first.",
                      platform::mb::OkOnly, "Zembra");
}

void teamHistory(Session& s) {
    showWindow(s, "frmTabTrends");
    // The count is asked after the window has closed, so that it takes in the choice just made.
    // With no team the view stays away even if the window was accepted.
    if (s.shell.commandHooks.teamHistoryTeamCount(s) > 0 && s.ui().dialog.DialogResult != 0)
        showView(s, view::TeamHistory);
}

void situationAnalysis(Session& s) {
    if (refusedWithoutGames(s)) return;
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogResult = 0;
    // DialogMode takes the mode in and brings the game number out. This mode is 0, so a window
    // that leaves the field untouched fails the range test below.
    d.DialogMode = kSituationGamePicker;
    WindowCall call;
    showWindow(s, "frmSituation", call);
    const SeasonDb& db = s.season;
    ViewSubjects& j = s.shell.subjects;
    int16_t from = 0, to = 0;
    if (d.DialogResult == 0 || d.DialogMode < 1 || d.DialogMode > db.GameTableCount) return;
    // The game and both dates are checked before the first subject is written, so a refused answer
    // leaves the last analysis whole.
    if (!datePosition(s, call.firstList, from) || !datePosition(s, call.secondList, to)) return;
    const GameRecord& g = db.GameTable[static_cast<size_t>(d.DialogMode)];
    j.SituationGame = d.DialogMode;
    j.SituationVisitor = g.Visitor;
    j.SituationHome = g.Home;
    j.FromDateIndex = from;
    j.ToDateIndex = to;
    showView(s, view::SituationAnalysis);
}

void keyTrends(Session& s) {
    if (refusedWithoutGames(s)) return;
    s.ui().dialog.DialogResult = 0;
    WindowCall call;
    showWindow(s, "frmKeyTrends", call);
    ViewSubjects& j = s.shell.subjects;
    // Locals take the positions first; a second date out of range then cannot leave a new
    // FromDateIndex beside an old ToDateIndex.
    int16_t from = 0, to = 0;
    if (s.ui().dialog.DialogResult == 0 || !datePosition(s, call.firstList, from) ||
        !datePosition(s, call.secondList, to))
        return;
    j.FromDateIndex = from;
    j.ToDateIndex = to;
    showView(s, view::KeyTrends);
}

void myTrendsAlerts(Session& s) {
    if (refusedWithoutGames(s)) return;
    if (s.shell.commandHooks.TMS_LoadMyTrends(s) < 1) {
        myTrendsEmpty(s);
        return;
    }
    // The list kinds are set between the switch and the draw, which is why showView is not used
    // here.
    MD_Switch(s, kTrendAlertsView);
    s.shell.values.TrendListKind = "MYTRENDS";
    s.shell.values.AlertsListKind = "MYTRENDS";
    drawView(s, kTrendAlertsView);
}

void seekerAlerts(Session& s) {
    if (refusedWithoutGames(s)) return;
    int32_t trends = 0;
    if (!loadSeekerList(s, trends)) return;
    s.shell.values.AlertsListKind = "SEEKER";
    // The alerts have their own kind and number, so picking another watch list later does not
    // change which list they belong to.
    s.shell.values.AlertsListNumber = s.shell.values.WatchListNumber;
    showView(s, kTrendAlertsView);
}

}  // namespace

void registerTrendCommands(Session& s) {
    registerToolCommand(s, "ID_SignificantTrendSettings", trendOptions, needs({"frmSig"}));
    registerToolCommand(s, "ID_MyTrendsWatchList", myTrendsWatchList, allOf(needs({kTrendWatch}), hasMyTrends));
    registerToolCommand(s, "id_TrendsWatchList", seekerWatchList, allOf(needs({kSeekerList, kTrendWatch}), hasWatchLists));
    registerWindowCommand(s, "id_TrendSeeker", "frmTrendSeeker");
    // teamHistory calls the count hook unchecked, so the command must wait for it as well as for
    // its window and view.
    registerToolCommand(s, "id_TrendsTeamHistory", teamHistory,
                        allOf(needs({"frmTabTrends"}, {view::TeamHistory}), [](const Session& s) {
                            return static_cast<bool>(s.shell.commandHooks.teamHistoryTeamCount);
                        }));
    registerToolCommand(s, "id_TrendsSituationAnalysis", situationAnalysis,
                        needs({"frmSituation"}, {view::SituationAnalysis}));
    registerToolCommand(s, "id_TrendsKeyTrends", keyTrends, needs({"frmKeyTrends"}, {view::KeyTrends}));
    registerToolCommand(s, "ID_MyTrendsAlerts", myTrendsAlerts, allOf(needs({}, {kTrendAlertsView}), hasMyTrends));
    // Only the picker window is required here, as the alerts appear in a view and not in the watch
    // window.
    registerToolCommand(s, "id_TrendWatchAlerts", seekerAlerts,
                        allOf(needs({kSeekerList}, {kTrendAlertsView}), hasWatchLists));
}

}  // namespace zb
