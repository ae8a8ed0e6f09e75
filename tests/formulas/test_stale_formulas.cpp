// The start-up offer to re-test formulas whose test is missing or more than
// 3 days old. Today is 11/01/2021.
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "formulas/formula_test.h"

using namespace zb;
using namespace zb::test;

namespace {

// Four teams play on four dates from 9/12/2021, 7 days apart. week % 2 swaps opponents so that
// each team plays once a date: 1-3 and 4-2 in week 0, 2-3 and 4-1 in week 1. The game of 11/07
// lies after today, and BAD.PFF fails to read as a formula.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    for (int week = 0; week < 4; ++week) {
        const int16_t date = static_cast<int16_t>(day(2021, 9, 12) + 7 * week);
        s.game(date, 1 + week % 2, 3).score(20 + week, 17).line(-3).total(40);
        s.game(date, 4, 2 - week % 2).score(14, 21 + week).line(-2.5).total(38);
    }
    s.game(day(2021, 11, 7), 1, 2).unplayed().line(-3).total(40);
    fx.file("STATS/BAD.PFF", "Analyze Date:\r\nnot a formula\r\n");
    return fx;
}

const std::string kQuestion = std::string("yesno[Zembra]: ") + kStaleFormulasQuestion;

// SetUp gives CCC no test date, so BBB and CCC are the stale formulas. ls must stand before s,
// which refers into it.
struct Stale : ::testing::Test {
    LoadedSession ls{league(), {2021, 11, 1, 8, 0, 0}, {{"AAA"}, {"BBB"}, {"CCC"}}};
    Session& s = ls.session;
    std::string current;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        testedOn("AAA", "10/29/2021");  // 3 days ago
        testedOn("BBB", "10/28/2021");  // 4 days ago
        current = s.formulas.CurrentFormula.Name;
        // Boxes recorded up to here are dropped so that readFailures counts those of the check
        // under test.
        ls.fake.ui.boxes.clear();
    }
    // FMS_ReadFormula loads into CurrentFormula, so the record in use is kept aside and put back
    // once the other formula is written with its new date.
    void testedOn(const std::string& name, const std::string& date) {
        FormulaRecord kept = s.formulas.CurrentFormula;
        ASSERT_TRUE(FMS_ReadFormula(s, name));
        s.formulas.CurrentFormula.AnalyzeDate = date;
        std::string n = name;
        ASSERT_TRUE(FMS_WriteFormula(s, n));
        s.formulas.CurrentFormula = kept;
    }
    std::string file(const std::string& name) { return readText(s.season.DataDir + name + ".PFF"); }
    std::string analyzeDate(const std::string& name) {
        FormulaRecord kept = s.formulas.CurrentFormula;
        EXPECT_TRUE(FMS_ReadFormula(s, name));
        std::string d = s.formulas.CurrentFormula.AnalyzeDate;
        s.formulas.CurrentFormula = kept;
        return d;
    }
    int readFailures(const std::string& name) {
        int n = 0;
        // rfind from position 0 tests the start of the text; the line break after the name keeps a
        // longer name from matching.
        for (const auto& b : ls.fake.ui.boxes)
            n += b.text.rfind("An error occurred while reading formula file:  " + name + "\r\n", 0) == 0;
        return n;
    }
};

}  // namespace

TEST(StaleFormula, ThreeDaysIsFreshFourIsStale) {
    const platform::CivilTime today{2021, 11, 1, 8, 0, 0};
    struct Case {
        const char* tested;
        bool stale;
    };
    // 10/29 is 3 days before 11/01 and 10/28 is 4. A date ahead of today counts as fresh, an empty
    // or unreadable one as stale.
    const Case cases[] = {
        {"", true},         {"10/29/2021", false}, {"10/28/2021", true}, {"11/01/2021", false}, {"11/05/2021", false},
        {"1/1/2021", true}, {"garbled", true}};
    for (const Case& c : cases) {
        FormulaRecord f;
        f.AnalyzeDate = c.tested;
        EXPECT_EQ(formulaIsStale(f, today), c.stale) << c.tested;
    }
}

TEST_F(Stale, YesTestsEveryStaleFormulaAndPassesTheDamagedOneOnce) {
    const std::string fresh = file("AAA"), bad = file("BAD");
    UT_CheckStaleFormulas(s);
    EXPECT_EQ(ls.fake.ui.dialogs, std::vector<std::string>{kQuestion});
    EXPECT_EQ(file("AAA"), fresh);
    EXPECT_EQ(analyzeDate("BBB"), "11/01/2021");
    EXPECT_EQ(analyzeDate("CCC"), "11/01/2021");
    EXPECT_EQ(file("BAD"), bad);
    EXPECT_EQ(readFailures("BAD"), 1);
    // The formula current before is current again, with its database.
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current);
    EXPECT_EQ(s.season.FMD_Data_Def.Current_Method, 2);
    EXPECT_EQ(s.season.FMD_Database, "All Games Season To Date");
}

TEST_F(Stale, NoTestsNothingAndNothingStaleAsksNothing) {
    const std::string b = file("BBB"), c = file("CCC");
    // 0 answers No: the question is still asked, but no file may change.
    ls.fake.ui.dialogAnswers = {0};
    UT_CheckStaleFormulas(s);
    EXPECT_EQ(ls.fake.ui.dialogs, std::vector<std::string>{kQuestion});
    EXPECT_EQ(file("BBB"), b);
    EXPECT_EQ(file("CCC"), c);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current);

    // The ages are now 3, 2 and 0 days, and the unreadable BAD.PFF must not raise the question by
    // itself.
    testedOn("BBB", "10/30/2021");
    testedOn("CCC", "11/01/2021");
    ls.fake.ui.dialogs.clear();
    UT_CheckStaleFormulas(s);
    EXPECT_TRUE(ls.fake.ui.dialogs.empty());
}

TEST_F(Stale, ACancelEndsTheRetestingAndKeepsTheCancelledTest) {
    const std::string b = file("BBB"), c = file("CCC");
    int yields = 0;
    // The second yield sets DialogMode to 1, which cancels the test run. AAA is fresh, so BBB is
    // being tested then: its file must keep the old date, and CCC must not be tested.
    ls.fake.ui.onDoEvents = [&] {
        if (++yields == 2) s.ui().dialog.DialogMode = 1;  // during BBB's first date
    };
    UT_CheckStaleFormulas(s);
    ls.fake.ui.onDoEvents = nullptr;
    EXPECT_EQ(file("BBB"), b);
    EXPECT_EQ(file("CCC"), c);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current);
    EXPECT_FALSE(ls.fake.ui.meterVisible);
}
