/*
 * Steps through game dates and through the subject of the current view, and checks where stepping
 * stops, wraps or is ignored. The fixture replaces the drawing of four views with a counter and a
 * copy of the subjects passed in, so a test sees both how often a step drew and what it drew. A
 * date step rebuilds the team database and redraws even at either end of the list, while an item
 * step that finds nothing to move to draws nothing. The busy counters must be back at 0 after the
 * steps, since a step is ignored while another one runs.
 */
#include <gtest/gtest.h>

#include "fixtures/load_fixture.h"
#include "shell/date_stepping.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

// Three played dates and one open one; today lies after the last game, so
// the load appends today's entry.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    s.game(day(2021, 9, 12), 3, 4).score(10, 31).line(-7).total(41);
    s.game(day(2021, 9, 19), 2, 3).score(24, 24);
    s.game(day(2021, 9, 26), 4, 1).score(3, 28);
    s.game(day(2021, 9, 26), 2, 4).score(13, 10);
    return fx;
}

struct Stepping {
    Stepping() : ls(league(), {2021, 10, 5, 12, 0, 0}) {
        // The drawing functions hold a pointer to this object, so it must stay where it was built
        // for as long as the session can draw.
        for (ViewId v : {view::TeamPage, view::StatsByCategory, view::PlatinumPage, view::PredictSides})
            registerView(ls.session, v, [this](Session&, const ViewSubjects& subjects) {
                ++draws;
                drawn = subjects;
            });
    }
    void show(ViewId v) {
        MD_Switch(ls.session, v);
        // Cleared after the switch, so that only draws caused by the steps that follow are
        // counted.
        draws = 0;
    }
    LoadedSession ls;
    int draws = 0;
    ViewSubjects drawn;
};

}  // namespace

TEST(DateStepping, StepsOneGameDateAndStopsAtTheEnds) {
    Stepping t;
    SeasonDb& db = t.ls.session.season;
    ASSERT_EQ(db.DateCount, 4);  // three game dates and today's entry
    EXPECT_EQ(db.Current_Date, day(2021, 10, 5));
    t.show(view::PredictSides);
    UT_PreviousDate(t.ls.session);
    EXPECT_EQ(db.Current_Date, day(2021, 9, 26));
    EXPECT_EQ(t.ls.window.dateSelected, 2);
    EXPECT_EQ(db.FMD_Data_Def.Range_To, day(2021, 9, 26));  // the team database follows
    UT_PreviousDate(t.ls.session);
    UT_PreviousDate(t.ls.session);
    UT_PreviousDate(t.ls.session);  // at the first date: set again, still rebuilt and redrawn
    EXPECT_EQ(db.Current_Date, day(2021, 9, 12));
    // Four steps back from today's entry reach September 26, 19 and 12 and then September 12
    // again; the step that could not move still drew.
    EXPECT_EQ(t.draws, 4);
    UT_NextDate(t.ls.session);
    UT_NextDate(t.ls.session);
    UT_NextDate(t.ls.session);  // from the last game date to today's entry
    EXPECT_EQ(db.Current_Date, day(2021, 10, 5));
    UT_NextDate(t.ls.session);
    EXPECT_EQ(db.Current_Date, day(2021, 10, 5));
    // Position 3, counted from 0, is today's entry, the last of four. The fourth step forward
    // stays there and brings the draws to eight.
    EXPECT_EQ(t.ls.window.dateSelected, 3);
    EXPECT_EQ(t.draws, 8);
    EXPECT_EQ(t.ls.session.shell.DateStepBusy, 0);
}

TEST(DateStepping, AStepAskedForDuringAStepIsIgnored) {
    Stepping t;
    int nested = 0;
    // This replaces the fixture's counting function for the view. If the nested calls were not
    // ignored, the step forward would draw again, call itself again, and move the date off
    // September 26.
    registerView(t.ls.session, view::PredictSides, [&](Session& s, const ViewSubjects&) {
        ++nested;
        UT_NextDate(s);  // a click that runs inside the redraw's yield
        UT_StepItem(s, 1);
    });
    MD_Switch(t.ls.session, view::PredictSides);
    UT_PreviousDate(t.ls.session);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(t.ls.session.season.Current_Date, day(2021, 9, 26));
}

TEST(DateStepping, ViewSubjectsWrapOrStayWithinTheDate) {
    Stepping t;
    Session& s = t.ls.session;
    ViewSubjects& v = s.shell.subjects;
    // Each case sets a subject, takes one step and checks the result. Cases that draw a team or
    // statistic look at what the view received; cases without a draw must look at the session's
    // subjects, because the drawn copy is then left over from an earlier case.
    struct Case {
        ViewId view;
        int16_t direction;
        std::function<void()> set;
        std::function<bool()> check;
        int draws;
    };
    const Case cases[] = {
        {view::TeamPage, -1, [&] { v.TeamPosition = 1; }, [&] { return t.drawn.TeamPosition == 4; }, 1},
        {view::TeamPage, 1, [&] { v.TeamPosition = 4; }, [&] { return t.drawn.TeamPosition == 1; }, 1},
        {view::StatsByCategory, 1, [&] { v.StatNumber = 32; }, [&] { return t.drawn.StatNumber == 1; }, 1},
        {view::StatsByCategory, -1, [&] { v.StatNumber = 1; }, [&] { return t.drawn.StatNumber == 32; }, 1},
        // The last game of 9/26 has no next game on that date: nothing changes.
        {view::PlatinumPage, 1, [&] { v.PlatinumGame = 5; }, [&] { return v.PlatinumGame == 5; }, 0},
        {view::PlatinumPage, -1, [&] { v.PlatinumGame = 5; },
         [&] { return v.PlatinumGame == 4 && v.PlatinumVisitor == 4 && v.PlatinumHome == 1; }, 1},
        {view::PlatinumPage, -1, [&] { v.PlatinumGame = 4; }, [&] { return v.PlatinumGame == 4; }, 0},
        {view::PredictSides, 1, [] {}, [] { return true; }, 0},
    };
    // Team positions run from 1 to 4 and statistics from 1 to 32, and both wrap. Games 4 and 5 are
    // the two of September 26, so a step back from 5 gives 4, with team 4 visiting team 1, and a
    // step back from 4 stays put instead of reaching game 3 of September 19.
    for (const auto& c : cases) {
        t.show(c.view);
        v.TeamNumber = s.season.Class1Teams[v.TeamPosition > 0 ? v.TeamPosition : 1];
        c.set();
        UT_StepItem(s, c.direction);
        EXPECT_TRUE(c.check()) << "view " << c.view << " direction " << c.direction;
        EXPECT_EQ(t.draws, c.draws) << "view " << c.view;
    }
    EXPECT_EQ(s.shell.ViewStepBusy, 0);

    // A view whose subject lives elsewhere steps through its own entry.
    int stepped = 0;
    // With stepSubject set, the step hands over the direction and then draws once; the entry
    // itself does not draw.
    ViewEntry history;
    history.draw = [&](Session&, const ViewSubjects&) { ++t.draws; };
    history.stepSubject = [&](Session&, int16_t direction) { stepped += direction; };
    registerView(s, view::TeamHistory, history);
    t.show(view::TeamHistory);
    UT_StepItem(s, -1);
    EXPECT_EQ(stepped, -1);
    EXPECT_EQ(t.draws, 1);
}
