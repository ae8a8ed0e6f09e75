// The trend option settings: what the window shows for the settings in
// force, and which entries OK takes.
#include <gtest/gtest.h>

#include "trend_fixtures.h"
#include "trends/recent_form.h"
#include "trends/trend_options.h"

using namespace zb;
using namespace zb::test;

// These tests exercise the logic behind the options window. Activation reads the settings into a
// view and also writes the listed sigma value back; the choose functions then change method and
// value together. Accepting works on a whole session, because a new game count also has to discard
// the recent form stored in the season data.
TEST(TrendOptions, TheSigmaListFollowsTheMethodAndTheSettings) {
    EXPECT_EQ(sigmaEntries(), (std::vector<std::string>{"1 sigma", "1.5 sigma", "2 sigma", "2.5 sigma", "3 sigma",
                                                        "3.5 sigma", "4 sigma"}));
    struct Case {
        int16_t method;
        double std;
        bool defaultMethod;
        int entry;
        double stdAfter;
    };
    const Case cases[] = {
        {1, 3.5, true, 2, 2.0},                            // the default method always shows 2, disabled
        {2, 3.5, false, 5, 3.5},                           // the sigma test shows its own, enabled
        {2, 1.0, false, 0, 1.0}, {2, 2.7, false, 3, 2.5},  // off the list: the nearest entry
        {2, 9.0, false, 6, 4.0},                           // beyond it: the last
        {2, 0.1, false, 0, 1.0}, {3, 1.5, false, 1, 1.5},  // any method but 1 is the sigma test
    };
    for (const Case& c : cases) {
        Settings t;
        t.SigTestMethod = c.method;
        t.SigTestStd = c.std;
        const TrendOptionsView v = activateTrendOptions(t);
        EXPECT_EQ(v.defaultMethod, c.defaultMethod) << c.method << " " << c.std;
        EXPECT_EQ(v.sigmaEnabled, !c.defaultMethod);
        EXPECT_EQ(v.sigmaEntry, c.entry) << c.method << " " << c.std;
        // Activation changes the settings it is given: 2.7 becomes the listed 2.5, while the
        // method number stays as it was, even 3.
        EXPECT_EQ(t.SigTestStd, c.stdAfter) << c.method << " " << c.std;
        EXPECT_EQ(t.SigTestMethod, c.method);
    }
    Settings t;
    EXPECT_EQ(activateTrendOptions(t).badPct, "0.333");
    EXPECT_EQ(activateTrendOptions(t).goodPct, "0.667");
    EXPECT_EQ(activateTrendOptions(t).games, "18");
    chooseSigmaMethod(t);
    // Entries count from 0 in steps of half a sigma, so entry 6 is 1 + 6 x 0.5 = 4.
    chooseSigma(t, 6);
    EXPECT_EQ(std::make_pair(t.SigTestMethod, t.SigTestStd), std::make_pair(int16_t{2}, 4.0));
    chooseDefaultMethod(t);
    EXPECT_EQ(std::make_pair(t.SigTestMethod, t.SigTestStd), std::make_pair(int16_t{1}, 2.0));
}

TEST(TrendOptions, OkTakesTheEntriesInsideTheirRanges) {
    TrendSession ts(goldenLeague());
    Session& s = ts.s;
    SeasonDb& db = s.season;
    struct Case {
        std::string bad, good, games;
        float badAfter, goodAfter;
        int16_t gamesAfter;
        bool stale;
    };
    // Each field is judged by itself, with the limits excluded, and a refused one keeps its old
    // value. Games are checked before rounding: 2.5 is above 2 and is taken, then rounds to the
    // even 2, as 3.5 rounds to 4.
    const Case cases[] = {
        {"0.5", "0.5", "2", 0.3f, 0.7f, 10, false},     {"0.4", "0.6", "99", 0.4f, 0.6f, 10, false},
        {"0", "1", "2.5", 0.3f, 0.7f, 2, true},         {"abc", "", "3.5", 0.3f, 0.7f, 4, true},
        {" .45 ", "0.9x", "10", 0.45f, 0.7f, 10, true},  // the same number again still starts over
    };
    for (const Case& c : cases) {
        Settings& t = s.settings;
        // The session is shared by the cases, so the values and the recent form are put back
        // before each.
        t.GoodBad_badpct = 0.3f;
        t.GoodBad_goodpct = 0.7f;
        t.GoodBad_ngames = 10;
        TMS_FillRecentForm(db, 10);
        ASSERT_EQ(db.TeamGames[1].RecentPctSet[1], 10);
        s.ui().dialog.DialogResult = 0;
        acceptTrendOptions(s, c.bad, c.good, c.games);
        EXPECT_EQ(t.GoodBad_badpct, c.badAfter) << c.bad;
        EXPECT_EQ(t.GoodBad_goodpct, c.goodAfter) << c.good;
        EXPECT_EQ(t.GoodBad_ngames, c.gamesAfter) << c.games;
        // An accepted game count clears the form; new percentages alone, as in the second case,
        // leave it at 10.
        EXPECT_EQ(db.TeamGames[1].RecentPctSet[1] == 0, c.stale) << c.games;
        EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    }
}
