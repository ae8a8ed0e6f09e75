#pragma once
// The windows the commands open, registered by name ("frmSetDate",
// "frmViewTeam", ...) by the subsystem that builds each, and the few
// procedures of later subsystems that commands call. A command whose
// window or procedure is not there yet is not offered.
//
// A window is told its purpose through the dialog protocol (DialogMode)
// and the call's caption, and leaves its answer in the dialog protocol,
// in CommandValues and, for windows with date lists, in the call.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zb {

struct Session;

struct WindowCall {
    std::string caption;    // empty: the window keeps its own
    std::string entryPage;  // the help window's first page
    // Positions (from 0) selected in the window's first and second list
    // when it hid itself; -1 for none.
    int32_t firstList = -1;
    int32_t secondList = -1;
};

// frmSetDate is asked for the current date or for the first date of the
// database method "from a date".
inline constexpr int32_t kPickCurrentDate = 0;
inline constexpr int32_t kPickFirstDate = 2;

// Shows the window; a modal one returns once it has hidden itself.
using CommandWindow = std::function<void(Session&, WindowCall&)>;
using CommandWindows = std::map<std::string, CommandWindow>;

void registerWindow(Session& s, const std::string& name, CommandWindow window);
bool hasWindow(const Session& s, const std::string& name);
// Does nothing for a window that is not registered.
void showWindow(Session& s, const std::string& name, WindowCall& call);
void showWindow(Session& s, const std::string& name, const std::string& caption = {});

// A font as the font dialog offers and answers it.
struct FontChoice {
    std::string Face;
    double Size = 0;  // points, as the dialog gives them
    bool Bold = false, Italic = false, Underline = false;
};

// Values that commands and the windows they open pass between them
// besides the dialog protocol.
struct CommandValues {
    int16_t RollingGames = 0;  // number of games chosen for a rolling average
    // The team picker's inputs and answers: the two teams, the game type
    // to preselect (a GameCodes index; OK clears it) and whether the game
    // handed in is at a neutral site.
    int16_t PickerVisitor = 0;
    int16_t PickerHome = 0;
    int32_t PickerGameType = 0;
    int16_t PickerNeutral = 0;
    std::string TrendListKind;  // "MYTRENDS" or "SEEKER": the list TrendList holds
    int16_t WatchListNumber = 0;  // which saved seeker list: 0 newest, 1..9 older
    // The list the Trend Alerts view shows, kept apart from the list other
    // windows load since: "MYTRENDS" or "SEEKER" and the seeker list.
    std::string AlertsListKind;
    int16_t AlertsListNumber = 0;
    FontChoice ChosenFont;        // the font dialog opens on it and leaves the choice in it
    // Set by a formula analysis that stored a test other than the formula's
    // own (past seasons, or another database method): its command tests the
    // formula again over its own dates.
    bool RetestAfterAnalysis = false;
};

// Procedures of later subsystems; unset until they are installed.
struct CommandHooks {
    // Predicts the pairing with the current formula (game 0: no scheduled
    // game), leaving the margin and total for the detail window.
    std::function<void(Session&, int16_t visitor, int16_t home, int32_t game, int32_t gameType)> IN_PredictGame;
    // Tests the formula at `position` of FormulaNames over its own dates
    // and stores the results in its file.
    std::function<void(Session&, int16_t position, bool& cancelled, bool noMeter)> UT_TestFormula;
    // The analysis of the current formula over the seasons first..last.
    std::function<void(Session&, int16_t firstSeason, int16_t lastSeason)> analyzePastSeasons;
    // Load the My Trends list, or the seeker list WatchListNumber, into the
    // trend list; the number of trends loaded (0 when none could be read).
    std::function<int32_t(Session&)> TMS_LoadMyTrends;
    std::function<int32_t(Session&)> TMS_LoadWatchList;
    // Removes the trend lists' drafts ("<file>.new") that a whole, newer
    // list beside them has made stale; any other draft is the list of a
    // save cut short, which the list's next load finishes.
    std::function<void(const Session&)> removeStaleTrendDrafts;
    // The number of teams in the team history query.
    std::function<int32_t(const Session&)> teamHistoryTeamCount;
    // The edition's import of a season schedule from a text file.
    std::function<void(Session&)> SCH_ImportSchedule;
};

}  // namespace zb
