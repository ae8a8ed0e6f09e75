/*
 * Keeps track of which view is current and redraws it from the season data through a table of
 * registered procedures. MD_Switch stores the view number in CurrentView and sets the tools but
 * draws nothing; MD_Refresh reads CurrentView later, so the switch has to come first. Before
 * drawing, refreshView compares the subjects kept in the session with the current date and lists,
 * since both can change after a subject was chosen. A subject that fails is reset and the program
 * falls back to no view; one that passes goes through drawView to its procedure.
 */
#include "shell/view_dispatch.h"

#include "season/date_index.h"
#include "season/errors.h"
#include "season/outcome.h"
#include "season/ranks_power.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr const char* kPrintTool = "id_FilePrint";
constexpr const char* kNextTool = "id_ViewNextView";
constexpr const char* kPreviousTool = "id_ViewPreviousView";
constexpr const char* kExportTool = "id_ExportGridToExcel";

void turnOn(Session& s, const char* id) { s.mainWindow().setToolProps(id, tool::All, true); }

// Positions count from 1, so 0, the value of a cleared subject, fails for every count, and an
// empty list accepts nothing.
bool inRange(long long v, long long count) { return v >= 1 && v <= count; }

// validTeam has to be asked first because it guards the index into TeamTable. The status is taken
// for the current year, so a team accepted in one season can fail in another.
bool mainListTeam(const SeasonDb& db, int16_t team) {
    return db.validTeam(team) && db.TeamTable[team].Status(db.Current_Year) == 1;
}

// A subject that no longer fits the date: tell the user, forget it and show
// no view until one is chosen again.
void refuse(Session& s, const std::string& what, const std::string& settings) {
    // The verb comes with the subject: callers pass "team is" or "team(s) are".
    s.ui().msgBox("The selected " + what + " not valid for this date.\rPlease change your " + settings + " Settings.",
                  platform::mb::Exclamation, "Zembra");
    // CurrentView becomes None here, so the next MD_Refresh neither draws nor repeats the message.
    MD_Switch(s, view::None);
}

void refreshView(Session& s) {
    SeasonDb& db = s.season;
    ViewSubjects& j = s.shell.subjects;
    const ViewId v = s.shell.CurrentView;
    switch (v) {
        case view::TeamPage:
        case view::StatsByTeam:
            if (mainListTeam(db, j.TeamNumber) && inRange(j.TeamPosition, db.FMD_Class1_Count)) {
                drawView(s, v);
            } else {
                // Number and position are reset together, as they describe one choice. A zero
                // position fails inRange until a team is chosen again.
                j.TeamNumber = 0;
                j.TeamPosition = 0;
                refuse(s, "team is", "View Team Info");
            }
            return;
        case view::SituationAnalysis: {
            // The end of the range follows the current date at each redraw and is stored in the
            // shared subjects, where the procedure reads it. Only the start index needs the check
            // below.
            j.ToDateIndex = rangeEndPosition(db, db.Current_Date);
            bool home = mainListTeam(db, j.SituationHome);
            bool visitor = mainListTeam(db, j.SituationVisitor);
            if (home && visitor && inRange(j.SituationGame, db.GameTableCount) && inRange(j.FromDateIndex, db.DateCount)) {
                drawView(s, v);
            } else {
                j.SituationHome = 0;
                j.SituationVisitor = 0;
                refuse(s, "team(s) are", "Situation Analysis");
            }
            return;
        }
        case view::TeamHistory: {
            // Without an entry or a subjectValid function this goes straight to drawView, which
            // returns false and shows nothing if no procedure is there.
            const ViewEntry* entry = registeredView(s, v);
            if (!entry || !entry->subjectValid || entry->subjectValid(s)) {
                drawView(s, v);
            } else {
                if (entry->clearSubject) entry->clearSubject(s);
                refuse(s, "team(s) are", "Team History");
            }
            return;
        }
        case view::SecondListTeam:
            if (inRange(j.SecondListTeam, db.FMD_Class2_Count)) {
                drawView(s, v);
            } else {
                j.SecondListTeam = 0;
                refuse(s, "team is", "View Non Division-1A");
            }
            return;
        case view::StatsByCategory:
            // A statistic number out of range draws nothing, gives no message and leaves the view
            // current.
            if (inRange(j.StatNumber, kStatisticCount)) drawView(s, v);
            return;
        case view::KeyTrends:
            j.ToDateIndex = rangeEndPosition(db, db.Current_Date);
            if (inRange(j.FromDateIndex, db.DateCount)) drawView(s, v);
            return;
        default:
            drawView(s, v);
    }
}

}  // namespace

void registerView(Session& s, ViewId v, ViewProcedure draw) {
    ViewEntry entry;
    entry.draw = std::move(draw);
    // The entry carries no subject functions, and it replaces the whole earlier entry, including
    // any such functions registered before.
    registerView(s, v, std::move(entry));
}

// The commands that open the view become available.
void registerView(Session& s, ViewId v, ViewEntry entry) {
    // The table is filled before the tools are refreshed, so that the refresh already finds the
    // new view.
    s.shell.views[v] = std::move(entry);
    s.mainWindow().refreshTools();
}

const ViewEntry* registeredView(const Session& s, ViewId v) {
    // A lookup with find adds no empty entry for an unknown view, as operator[] would.
    auto it = s.shell.views.find(v);
    return it == s.shell.views.end() ? nullptr : &it->second;
}

bool drawView(Session& s, ViewId v) {
    const ViewEntry* entry = registeredView(s, v);
    if (!entry || !entry->draw) return false;
    // Registering the same view again assigns over the stored function; without the copy that
    // would destroy it while it runs.
    ViewProcedure draw = entry->draw;  // the procedure may register views itself
    // Every view sees the ranks of the team database it shows.
    if (s.profile.ranksStats()) makeRanksCurrent(s.season);
    draw(s, s.shell.subjects);
    return true;
}

void MD_Switch(Session& s, ViewId v) {
    MainWindow& w = s.mainWindow();
    if (v == view::WebPage && s.shell.CurrentView != view::WebPage) {
        // A failure to write the page throws before CurrentView and the tools change, so the
        // former view stays in force.
        if (!UT_WritePleaseWaitPage(s.season.DataDir)) throw ZbError(err::PathNotFound);
        if (!w.browserAddress().empty()) w.browserStep(BrowserStep::Reload);
    }
    if (v == view::None) {
        w.setViewPaneVisible(false);
        // CurrentView still holds the former view during this call.
        main_do_events(s.ui());
    }
    // All four tools are turned off first, so the cases below only need to turn on what applies.
    // Visibility is left alone. No case turns the export tool back on.
    for (const char* id : {kExportTool, kPrintTool, kNextTool, kPreviousTool})
        w.setToolProps(id, tool::Enabled | tool::Available, false);
    s.shell.CurrentView = v;
    switch (v) {
        case 0:
            s.ui().msgBox("Error in MD_Switch!", platform::mb::Exclamation, "Error");
            break;
        case 1: case 19: case 20: case 21:
            turnOn(s, kNextTool);
            turnOn(s, kPreviousTool);
            turnOn(s, kPrintTool);
            break;
        case 5: case 6: case 17: case 36: case 37:
            turnOn(s, kPrintTool);
            turnOn(s, kNextTool);
            turnOn(s, kPreviousTool);
            break;
        default:
            // Views 4, 7 and 8, None and numbers above Last keep all four tools off. MD_Refresh
            // leaves out the same numbers.
            if (v >= 2 && v <= view::Last && v != 4 && v != 7 && v != 8) turnOn(s, kPrintTool);
    }
}

void MD_Refresh(Session& s) {
    if (s.shell.AnalysisBusy) return;
    const ViewId v = s.shell.CurrentView;
    if (v == 0)
        s.ui().msgBox("Error in MD_Refresh", platform::mb::Exclamation, "Error");
    else if (v > 0 && v <= view::Last && v != 4 && v != 7 && v != 8)
        refreshView(s);
    // CurrentView is read again instead of using v, because a refused subject has switched it to
    // None meanwhile.
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
}

}  // namespace zb
