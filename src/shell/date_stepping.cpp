/*
 * Moves the current date or the shown view's subject by one and redraws. Dates stop at the first
 * and last entry, while teams and statistics wrap round and games stay within their date. Each
 * kind of step holds its own busy flag until it returns, so a step asked for from events handled
 * meanwhile does nothing.
 */
#include "shell/date_stepping.h"

#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/outcome.h"
#include "season/season_load.h"
#include "season/team_lists.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

void stepDate(Session& s, int delta) {
    if (s.shell.DateStepBusy) return;
    BusyFlag busy(s.shell.DateStepBusy);
    SeasonDb& db = s.season;
    if (db.DateCount == 0) return;
    // Positions in DateIndex run from 1 to DateCount. With 5 dates, a step forward from 5 gives 6
    // and is set back to 5; the rebuild and redraw still run for that same date.
    int p = FMS_DateIndexOf(db, db.Current_Date) + delta;
    if (p < 1) p = 1;
    if (p > db.DateCount) p = db.DateCount;
    // The date goes in first, because the team lists are built for Current_Year as it stands after
    // it, and the database is adjusted after the lists.
    FMS_SetCurrentDateL(db, db.DateIndex[p].Date);
    FMS_BuildTeamLists(db, s.profile, db.Current_Year);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    // The date list in the window counts from 0, DateIndex from 1.
    s.mainWindow().setDateSelected(p - 1);
    MD_Refresh(s);
    main_do_events(s.ui());
}

// Steps a 1-based position through 1..count, wrapping at both ends.
int16_t wrapStep(int16_t position, int16_t count, bool back) {
    // With a count of 3, back from 1 gives 3 and forward from 3 gives 1. A position of 0, nothing
    // chosen yet, goes to 1 forward and to the last one back. An empty list leaves the position
    // alone.
    if (count <= 0) return position;
    if (back) return position <= 1 ? count : static_cast<int16_t>(position - 1);
    return position >= count ? 1 : static_cast<int16_t>(position + 1);
}

// A one-game view moves to the neighbouring game of the same date only.
bool stepGame(const SeasonDb& db, int32_t& game, int16_t& visitor, int16_t& home, bool back) {
    if (game < 1 || game > db.GameTableCount) return false;
    int32_t next = back ? game - 1 : game + 1;
    // The range is tested before the table is read at next. The caller's game and teams change
    // only once the whole test has passed, so a refused step leaves them consistent.
    if (next < 1 || next > db.GameTableCount || db.GameTable[next].Date != db.GameTable[game].Date) return false;
    game = next;
    visitor = db.GameTable[next].Visitor;
    home = db.GameTable[next].Home;
    return true;
}

}  // namespace

void UT_PreviousDate(Session& s) { stepDate(s, -1); }
void UT_NextDate(Session& s) { stepDate(s, 1); }

void UT_StepItem(Session& s, int16_t direction) {
    if (s.shell.ViewStepBusy) return;
    BusyFlag busy(s.shell.ViewStepBusy);
    bool back = direction < 0;
    ViewSubjects& v = s.shell.subjects;
    const SeasonDb& db = s.season;
    switch (s.shell.CurrentView) {
        case view::TeamPage:
        case view::StatsByTeam:
            // Both team views share this position, so a step in one also moves the other.
            v.TeamPosition = wrapStep(v.TeamPosition, db.FMD_Class1_Count, back);
            break;
        case view::SecondListTeam:
            v.SecondListTeam = wrapStep(v.SecondListTeam, db.FMD_Class2_Count, back);
            break;
        case view::StatsByCategory:
            v.StatNumber = wrapStep(v.StatNumber, kStatisticCount, back);
            break;
        case view::SituationAnalysis:
            if (!stepGame(db, v.SituationGame, v.SituationVisitor, v.SituationHome, back)) return;
            break;
        case view::PlatinumPage:
            if (!stepGame(db, v.PlatinumGame, v.PlatinumVisitor, v.PlatinumHome, back)) return;
            break;
        default: {
            // Other views bring their own stepSubject through the view registry; one without it
            // ignores the step and is not redrawn.
            const ViewEntry* entry = registeredView(s, s.shell.CurrentView);
            if (!entry || !entry->stepSubject) return;
            entry->stepSubject(s, direction);
            break;
        }
    }
    MD_Refresh(s);
}

}  // namespace zb
