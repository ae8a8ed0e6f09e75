#pragma once
// What the application shell keeps for the whole run: the juice values,
// the view on screen and its subjects, the browser pane's navigation state,
// its busy flags and the tables through which later subsystems plug their
// views, link actions and commands in.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "output/view_subjects.h"
#include "shell/command_table.h"
#include "shell/command_windows.h"
#include "shell/page_links.h"
#include "shell/tool_bars.h"
#include "shell/view_dispatch.h"

namespace zb {

struct Session;

// What the browser tools asked of the pane; the next navigation that is not
// a link command is its result.
namespace nav {
inline constexpr int16_t None = 0;
inline constexpr int16_t Refresh = 1;
inline constexpr int16_t Back = 2;
inline constexpr int16_t Forward = 3;
}  // namespace nav

// The season database's date change and team-database rebuild, which Back
// and Forward call after restoring a page's date and method. The load
// installs the real ones; unset, only the date moves.
struct SeasonHooks {
    std::function<void(Session&, int16_t date)> setCurrentDate;
    std::function<void(Session&, ViewId view)> rebuildDatabase;  // a forced rebuild
};

struct ShellState {
    // Lost bets against the spread weigh this much in net units
    // (wins - JuiceFactor * losses). The juice dialog may change it.
    float JuiceFactor = 1.1f;
    // -1 when the main window offers its juice tool, else 0.
    int16_t JuiceOption = 0;

    ViewId CurrentView = view::None;
    ViewSubjects subjects;
    // Inputs of views that the page comment does not record.
    int16_t AnalyzeDateCount = 0;  // -1 this season to date
    int16_t FormulaListKey = 0;
    int16_t FormulaListOrder = 0;
    int16_t ConsensusParmsGroup = 1;
    // DateIndex position where the Platinum page's key trends start; 0 the
    // first date.
    int16_t PlatinumTrendFrom = 0;

    // The browser pane: the address it is sent to, the formula the formula
    // list scrolls to, and a reload asked for once the page has arrived.
    std::string BrowseTarget;
    std::string FormulaAnchor;
    bool RefreshOnComplete = false;
    int16_t NavigationKind = nav::None;
    bool SkipNextNavigation = false;
    // Set while a link command has a modal window open; every navigation
    // meanwhile is cancelled.
    bool LinkCommandBusy = false;
    // The hourglass a navigation put up, taken down when a page arrives.
    bool NavigationHourglass = false;

    // Which tools stand on which bar of the main window.
    ToolArrangement toolArrangement = designedArrangement();
    // The toolbar layout file that could not be kept, and why, as the user
    // was told: the same trouble is told once, however often the program
    // restarts or tries again; empty once the file was written.
    std::string ToolbarLayoutTrouble;

    // The fixed edges of the panes are placed once after each load.
    bool PanesNeedPlacing = true;

    ViewTable views;
    LinkActions linkActions;
    ToolCommands commands;
    CommandWindows commandWindows;
    CommandHooks commandHooks;
    CommandValues values;
    SeasonHooks season;

    // 1 offense, 2 defense: which side the statistics views show.
    int16_t OffDefChoice = 1;

    // Set while the load must be repeated (start-up runs it again).
    int16_t ReloadRequested = 0;
    // Set when the next clean-up restarts the program instead of ending it.
    int16_t RestartRequested = 0;
    // Set while a restart or the shutdown runs.
    int16_t CleanupActive = 0;
    // Set while the program closes its main window itself (the exit and
    // data-folder commands), which then run the clean-up on their own.
    bool ClosingByCode = false;
    // Set once the user chose to end without the saves another program's
    // save kept off: the rest of the exit asks no more.
    bool EndsWithoutWaiting = false;
    // Set while a date step or a view step runs.
    int16_t DateStepBusy = 0;
    int16_t ViewStepBusy = 0;
    // Set while an analysis over many dates runs: the date and the team
    // database are those of a past date, so no command, link or redraw may
    // start from the yields inside it.
    int16_t AnalysisBusy = 0;

    // The main window's caption.
    std::string MainTitle;

    // The data folder last accepted in the data folder search this run.
    std::string AcceptedDataDir;
    // What the load found amiss on disk and told the user this run: each
    // is told once, however often the load runs again.
    std::set<std::string> LoadWarningsShown;

    // What start-up and shutdown ask of the windows of the program; empty
    // while a window does not exist (headless runs and tests).
    struct WindowHooks {
        std::vector<std::function<void()>> loadHiddenDialogs;  // the dialogs loaded hidden at start
        std::function<void()> closeSplash;
        std::function<void()> showDownloadDialog;  // modal
        std::function<int32_t()> showFindFiles;    // modal; its DialogResult
        std::function<void()> unloadWindows;       // at shutdown
        // The file-open dialog: title, first folder, filter; "" cancelled.
        std::function<std::string(const std::string&, const std::string&, const std::string&)> chooseFileToOpen;
    } hooks;
};

}  // namespace zb
