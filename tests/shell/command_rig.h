#pragma once
// The commands registered on a session with stand-ins for everything they
// open: every window answers from a script and records how it was asked,
// every view records what it was drawn for, the later procedures record
// their calls.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/view_dispatch.h"

namespace zb::test {

inline const char* const kCommandWindowNames[] = {
    "frmRollingAverage", "frmSetDate",      "FontTitles",        "FontsNormal",     "FontsGrid",
    "frmViewTeam",       "frmViewStat",     "frmStatView",       "frmViewFormula",  "frmAnalyze",
    "frmKeyTrends",      "frmPlatinumFormulas", "frmSituation",  "frmSelectTeams",  "frmDetailed2",
    "frmDetailed",       "frmPastSeasonPicker", "frmFormulaOptions", "frmConsensus", "frmSelectConsensus",
    "frmSig",            "frmTrendWatch",   "frmSeekerList",     "frmTrendSeeker",  "frmTabTrends",
    "frmHTMLHelp",       "frmAbout",        "frmDataDebug"};

// What a window does when shown; by default OK with the protocol as it was.
struct WindowAnswer {
    int32_t result = 1;
    std::optional<int32_t> mode;
    // Unlike mode, these are always copied into the call, so -1 replaces whatever the caller had
    // put there.
    int32_t first = -1, second = -1;
    // A DialogResult set here is overwritten by result; a DialogMode set here survives only while
    // mode is empty.
    std::function<void(Session&)> act;  // runs before the answer is set
};

struct ShownWindow {
    std::string name, caption, entryPage;
    int32_t modeOnEntry;
};

struct Drawn {
    ViewId view;
    ViewSubjects subjects;
    int16_t date;
    int16_t listsYear;
    int32_t builtFor;  // the date the team database was last built for
    std::string caption;
};

struct CommandRig {
    // Passing withTargets as false registers the commands alone, which leaves a test free to add
    // windows and views one by one and see what each command waits for.
    explicit CommandRig(Session& session, bool withTargets = true) : s(session) {
        registerCommands(s);
        if (!withTargets) return;
        for (const char* name : kCommandWindowNames) addWindow(name);
        // Views 4, 7, 8 and WebPage are left out here; a test that needs one has to register it.
        for (ViewId v = 1; v <= view::Last; ++v)
            if (v != 4 && v != 7 && v != 8 && v != view::WebPage) addView(v);
        CommandHooks& h = s.shell.commandHooks;
        h.IN_PredictGame = [this](Session&, int16_t v, int16_t hm, int32_t g, int32_t type) {
            calls.push_back("predict " + std::to_string(v) + " " + std::to_string(hm) + " " + std::to_string(g) + " " +
                            std::to_string(type));
        };
        // The bool reference is never set, so the caller keeps the value it passed in; position 2
        // without a meter logs "test 2 quiet".
        h.UT_TestFormula = [this](Session&, int16_t position, bool&, bool noMeter) {
            calls.push_back("test " + std::to_string(position) + (noMeter ? " quiet" : ""));
        };
        h.analyzePastSeasons = [this](Session&, int16_t first, int16_t last) {
            calls.push_back("seasons " + std::to_string(first) + " " + std::to_string(last));
        };
        h.TMS_LoadMyTrends = [this](Session&) { return myTrends; };
        h.TMS_LoadWatchList = [this](Session& s) {
            calls.push_back("watch list " + std::to_string(s.shell.values.WatchListNumber));
            return seekerTrends;
        };
        h.teamHistoryTeamCount = [this](const Session&) { return historyTeams; };
    }

    void addWindow(const std::string& name) {
        registerWindow(s, name, [this, name](Session& s, WindowCall& call) {
            platform::DialogProtocol& d = s.ui().dialog;
            shown.push_back({name, call.caption, call.entryPage, d.DialogMode});
            WindowAnswer a;
            auto& queue = answers[name];
            if (!queue.empty()) {
                a = queue.front();
                // Taken off the queue before act runs, so an act that opens the same window again
                // gets the next answer.
                queue.pop_front();
            }
            if (a.act) a.act(s);
            d.DialogResult = a.result;
            if (a.mode) d.DialogMode = *a.mode;
            call.firstList = a.first;
            call.secondList = a.second;
        });
    }

    void addView(ViewId v) {
        registerView(s, v, [this, v](Session& s, const ViewSubjects& j) {
            const SeasonDb& db = s.season;
            drawn.push_back({v, j, db.Current_Date, db.TeamListsYear, db.FMD_Data_Def.Range_To, db.FMD_Database});
        });
    }

    void answer(const std::string& window, WindowAnswer a) { answers[window].push_back(std::move(a)); }
    void click(const std::string& id) { Main_ToolClick(s, id); }

    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (const auto& w : shown) names.push_back(w.name);
        return names;
    }
    std::vector<ViewId> drawnViews() const {
        std::vector<ViewId> views;
        for (const auto& d : drawn) views.push_back(d.view);
        return views;
    }

    Session& s;
    std::map<std::string, std::deque<WindowAnswer>> answers;
    std::vector<ShownWindow> shown;
    std::vector<Drawn> drawn;
    std::vector<std::string> calls;
    int32_t myTrends = 0, seekerTrends = 0, historyTeams = 0;
};

}  // namespace zb::test
