/*
 * Checks a shift that is added to the lines and totals of the current date's games in memory and
 * can be taken back. Loading keeps the true values, each apply computes from those kept values and
 * not from the last result, and clearing or changing the date puts them back. The shift state
 * lives in the season database, so it outlasts the closed window. Lines and totals are held in
 * tenths of a point; a positive shift lowers a line and raises a total. The last case follows the
 * home advantage flag into the rating weights.
 */
#include <gtest/gtest.h>

#include "entry/line_shifter.h"
#include "fixtures/fake_services.h"
#include "lines_league.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

// The list moves in half points, so 2.5 points is five entries above kNoShiftEntry and -1 is two
// below it. Halves are exact in a double, so the cast cuts nothing off as long as callers pass
// multiples of 0.5.
int entry(double points) { return kNoShiftEntry + static_cast<int>(points * 2); }

// The current date's games 3..6 with their downloaded lines and totals set
// as each case needs them.
struct Shifter {
    Shifter() : ls(linesLeague(), linesToday()), s(ls.session), db(s.season) {
        // A constructor cannot use ASSERT_EQ, which returns from the function, so a failed load is
        // only recorded here and the code below still runs.
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        set(3, -30, 445);
        set(4, 980, 0);
        set(5, kNoLine, 410);
        set(6, 70, 1);
        // The callback holds this, so a Shifter must stay where it was built; copying or moving it
        // would leave the view counting redraws in the old object.
        registerView(s, 2, [this](Session&, const ViewSubjects&) { ++redraws; });
        s.shell.CurrentView = 2;
    }
    // Changes only the table in memory, set 1. The season files keep other values, which the
    // reload test relies on to tell the two apart.
    void set(int32_t g, int16_t line, int16_t total) {
        db.GameTable[static_cast<size_t>(g)].Line[1] = line;
        db.GameTable[static_cast<size_t>(g)].Total[1] = total;
    }
    std::vector<int16_t> lines(int16_t set = 1) const {
        std::vector<int16_t> v;
        for (int32_t g = 3; g <= 6; ++g) v.push_back(db.GameTable[static_cast<size_t>(g)].Line[static_cast<size_t>(set)]);
        return v;
    }
    std::vector<int16_t> totals() const {
        std::vector<int16_t> v;
        for (int32_t g = 3; g <= 6; ++g) v.push_back(db.GameTable[static_cast<size_t>(g)].Total[1]);
        return v;
    }
    // Must stay declared before s and db: members are initialized in this order, and both
    // references point into the session it owns.
    LoadedSession ls;
    Session& s;
    SeasonDb& db;
    int redraws = 0;
};

using Values = std::vector<int16_t>;

}  // namespace

TEST(LineShifter, TheListsRunFromMinusTenToTenPoints) {
    const std::vector<std::string> t = shiftEntryTexts();
    ASSERT_EQ(t.size(), 41u);
    EXPECT_EQ(t[0], "-10 points");
    EXPECT_EQ(t[1], "-9.5 points");
    EXPECT_EQ(t[19], "-0.5 points");
    EXPECT_EQ(t[20], "0 points");
    EXPECT_EQ(t[21], "0.5 points");
    EXPECT_EQ(t[40], "10 points");
    // Entry 25 is five half points above entry 20, the "0 points" entry: 2.5 points, or 25 tenths.
    // The shift equals the entry number here only by coincidence.
    EXPECT_EQ(shiftOfEntry(25), 25);
    EXPECT_EQ(entryOfShift(-100), 0);
    // 7 tenths is no multiple of a half point, so no entry matches and the answer is the entry for
    // no shift.
    EXPECT_EQ(entryOfShift(7), kNoShiftEntry);
}

TEST(LineShifter, EachApplyStartsFromTheUnshiftedValues) {
    struct Case {
        std::vector<std::pair<double, double>> applied;  // lines, totals in points
        Values lines, totals;
    };
    // In the first case 2.5 points turn -30 into -55 and the total 445 into 470. A total of 0 and
    // a line of kNoLine are left alone, while the total 1 does shift. In the second, 1 and then 2
    // points give -30 - 20 = -50, not -60. A shift of -1 takes 980 to 990, which is kNoLine
    // itself.
    const Case cases[] = {
        {{{2.5, 2.5}}, {-55, 955, kNoLine, 45}, {470, 0, 435, 26}},
        {{{1, 0}, {2, 0}}, {-50, 960, kNoLine, 50}, {445, 0, 410, 1}},
        {{{-1, -0.5}}, {-20, kNoLine, kNoLine, 80}, {440, 0, 405, 1 - 5}},
        // Onto "no line" and then further: the line stays without one.
        {{{-1, 0}, {1, 0}}, {-40, kNoLine, kNoLine, 60}, {445, 0, 410, 1}},
        // No shift puts every value back, also one that reached "no line".
        {{{-1, 0}, {0, 0}}, {-30, 980, kNoLine, 70}, {445, 0, 410, 1}},
    };
    for (const Case& c : cases) {
        Shifter f;
        // Loaded once before the applies: they all start from the values kept here.
        LineShifter_Load(f.s);
        for (auto [lines, totals] : c.applied) LineShifter_Apply(f.s, entry(lines), entry(totals), false);
        EXPECT_EQ(f.lines(), c.lines) << c.applied.size();
        EXPECT_EQ(f.totals(), c.totals) << c.applied.size();
        EXPECT_EQ(f.redraws, static_cast<int>(c.applied.size()));
        LineShifter_Clear(f.s);
        EXPECT_EQ(f.lines(), (Values{-30, 980, kNoLine, 70}));
        EXPECT_EQ(f.totals(), (Values{445, 0, 410, 1}));
        EXPECT_EQ(f.db.LineShifter.LineShift, 0);
    }
}

TEST(LineShifter, AShiftOutlivesTheWindowUntilTheDateChanges) {
    Shifter f;
    LineShiftState& sh = f.db.LineShifter;
    int closed = 0;
    LineShifter_Load(f.s);
    sh.closeWindow = [&] { ++closed; };
    LineShifter_Apply(f.s, entry(2.5), entry(-1), true);
    LineShifter_Close(f.s, entry(2.5), entry(-1));
    EXPECT_EQ(sh.LineShifterOpen, 0);
    EXPECT_FALSE(sh.NeutralZeroHomeAdv);  // Close Window ends the zeroing
    EXPECT_EQ(f.lines(), (Values{-55, 955, kNoLine, 45}));

    // Reopened: the true values are kept and the shift in force is shown.
    LineShifter_Load(f.s);
    EXPECT_EQ(entryOfShift(sh.LineShift), entry(2.5));
    EXPECT_EQ(entryOfShift(sh.TotalShift), entry(-1));
    LineShifter_Apply(f.s, entry(0.5), entry(-1), true);
    // -30 - 5 = -35. Had reopening taken the shifted -55 as the true value, this would be -60.
    EXPECT_EQ(f.lines(), (Values{-35, 975, kNoLine, 65}));

    // A date change puts the values back and closes the window; the
    // zeroing stays.
    sh.closeWindow = [&] { ++closed; };
    FMS_SetCurrentDate(f.db, day(2021, 10, 3));
    // Both handlers add to the same counter, so 1 also shows that LineShifter_Close did not call
    // the first one.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sh.LineShifterOpen, 0);
    EXPECT_EQ(sh.LineShift, 0);
    EXPECT_EQ(sh.TotalShift, 0);
    EXPECT_TRUE(sh.NeutralZeroHomeAdv);
    EXPECT_EQ(f.lines(), (Values{-30, 980, kNoLine, 70}));
    EXPECT_EQ(f.totals(), (Values{445, 0, 410, 1}));
}

TEST(LineShifter, AShiftStaysWithTheLineSetItWasTakenFrom) {
    Shifter f;
    f.s.settings.Default_Lines = 2;
    LineShifter_Load(f.s);
    const Values mine = f.lines(2);
    // The setting changes while a shift can still be applied. Set 2, loaded before, must go on
    // receiving the shift and be the one restored.
    f.s.settings.Default_Lines = 3;
    LineShifter_Apply(f.s, entry(1), entry(0), false);
    EXPECT_EQ(f.lines(2)[0], mine[0] - 10);
    EXPECT_EQ(f.lines(1), (Values{-30, 980, kNoLine, 70}));
    LineShifter_Clear(f.s);
    EXPECT_EQ(f.lines(2), mine);
}

TEST(LineShifter, AReloadEndsTheShiftWithoutWritingIt) {
    Shifter f;
    LineShiftState& sh = f.db.LineShifter;
    int closed = 0;
    LineShifter_Load(f.s);
    sh.closeWindow = [&] { ++closed; };
    LineShifter_Apply(f.s, entry(3), entry(3), true);
    ASSERT_EQ(IN_Main(f.s), LoadResult::Loaded);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.s.season.LineShifter.LineShift, 0);
    EXPECT_TRUE(f.s.season.LineShifter.savedLines.empty());
    EXPECT_TRUE(f.s.season.LineShifter.NeutralZeroHomeAdv);
    // The games as their files hold them.
    EXPECT_EQ(f.s.season.GameTable[3].Line[1], -35);
    EXPECT_EQ(f.s.season.GameTable[4].Total[1], 410);
}

TEST(LineShifter, FourHundredGamesOnADate) {
    FixtureBuilder fx(Edition::CB);
    fx.teams(40);
    // k / 40 runs from 0 to 9, so the home team is 1 to 10 places after the visitor, wrapping at
    // 40. No team meets itself and no pairing repeats: k = 0 is 1 at 2, k = 40 is 1 at 3.
    for (int k = 0; k < 400; ++k)
        fx.season(2021).game(day(2021, 12, 4), 1 + k % 40, 1 + (k + 1 + k / 40) % 40).line(-1).total(140);
    LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    LineShifter_Load(ls.session);
    LineShifter_Apply(ls.session, entry(-2), entry(2), false);
    for (int32_t g = 1; g <= 400; ++g) {
        // A line of -1 is stored as -10, and a shift of -2 points adds 20. The total goes from
        // 1400 to 1420.
        ASSERT_EQ(ls.session.season.GameTable[static_cast<size_t>(g)].Line[1], 10) << g;
        ASSERT_EQ(ls.session.season.GameTable[static_cast<size_t>(g)].Total[1], 1420) << g;
    }
}

TEST(LineShifter, ZeroingReachesTheCollegeRatingsButNotTheFormula) {
    FakeServices fake;
    for (Edition e : {Edition::CF, Edition::CB, Edition::PF}) {
        Session s(e, fake.services());
        const size_t home = static_cast<size_t>(s.profile.HomeAdvantageParam);
        s.formulas.CurrentFormula.Weights[home] = 3;
        s.season.LineShifter.NeutralZeroHomeAdv = true;
        // The zero shows up only in the weights of the returned context, and only for a college
        // profile. The formula keeps its 3, so clearing the flag is enough to bring the weight
        // back.
        EXPECT_EQ(teamDbContext(s).weights[home], s.profile.isCollege() ? 0 : 3);
        EXPECT_EQ(s.formulas.CurrentFormula.Weights[home], 3);
        s.season.LineShifter.NeutralZeroHomeAdv = false;
        EXPECT_EQ(teamDbContext(s).weights[home], 3);
    }
}
