// The Platinum summary (view 37) and the Platinum analysis (view 38), and
// the Platinum page's shared builds against the plain run that reads and
// builds everything for every formula of every game.
#include <gtest/gtest.h>

#include <random>

#include "consensus/consensus_run.h"
#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "shell/view_dispatch.h"
#include "views/platinum_page.h"
#include "views/platinum_summary.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
// Plain cells open this font and leave it unclosed, while a Blue cell also opens a bold tag, so
// the expected strings end Blue text with both closing tags and F text with the cell's end alone.
const std::string F = "<FONT FACE=\"Arial\" SIZE=\"2\">";
const std::string Blue = "<FONT COLOR=\"Blue\" FACE=\"Arial\" SIZE=\"2\"><B>";

bool has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

// Codes as the row tests read them: class 1 is Platinum, 2 Strong, 3 Possible; result 1 is won, 2
// lost, 3 push, 0 undecided; side 1 is the over, 2 the under. The arguments are all int16_t, so a
// swapped pair still compiles.
PlatinumResultBlock verdicts(int16_t team, int16_t atsClass, int16_t atsResult, int16_t side, int16_t ouClass,
                             int16_t ouResult) {
    // The braces clear the slots that are not assigned below, so none of them holds an
    // indeterminate value.
    PlatinumResultBlock r{};
    r[platinum::AtsTeam] = team;
    r[platinum::AtsClass] = atsClass;
    r[platinum::AtsResult] = atsResult;
    r[platinum::OuSide] = side;
    r[platinum::OuClass] = ouClass;
    r[platinum::OuResult] = ouResult;
    return r;
}

// Each test gets a fresh session. The references are bound to vs, so vs has to stay declared ahead
// of them. A failed load stops in SetUp, and gtest then skips the test body.
struct PlatinumSummary : ::testing::Test {
    ViewsSession vs;
    Session& s = vs.s;
    SeasonDb& db = s.season;
    int32_t g1 = 0;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        g1 = FMS_FirstGameOfDate(db, kViewsWeek3);
        registerPredictionViews(s);
    }
    // k counts from 1 within the date: game(1) is the record at g1 itself, game(3) the one at g1 +
    // 2.
    const GameRecord& game(int k) const { return db.GameTable[static_cast<size_t>(g1 + k - 1)]; }
};

}  // namespace

TEST_F(PlatinumSummary, GameTextsByLine) {
    // A copy, so changing the line and total below leaves the season's table as it was loaded.
    GameRecord g = game(1);  // <Bexley> at A&M
    struct Case {
        int16_t line, total;
        std::string text;
    };
    // Lines and totals are stored in tenths, and the text gives the line from the visitor's side
    // with the sign turned: -35 prints as +3.5, 70 as -7.0. A total of 445 prints 44.5 but 440
    // just 44, and 0 prints NL. Without a line the total is left out, even though one is set.
    const Case cases[] = {
        {-35, 445, "<Bexley> +3.5 at A&M, OU 44.5"},
        {70, 440, "<Bexley> -7.0 at A&M, OU 44"},
        {0, 440, "<Bexley> PK at A&M, OU 44"},
        {-30, 0, "<Bexley> +3.0 at A&M, OU NL"},
        {kNoLine, 440, "<Bexley> at A&M (NL)"},
    };
    for (const Case& c : cases) {
        g.Line[1] = c.line;
        g.Total[1] = c.total;
        EXPECT_EQ(platinumGameText(db, g, 1), c.text) << c.line;
    }
}

TEST_F(PlatinumSummary, RowsOfEachClassAndTheirCounts) {
    // One tally goes through all three row calls, because drawing a row also counts its verdicts.
    PlatinumTallies tally;
    const int16_t bexley = game(1).Visitor, am = game(1).Home;
    // A Platinum Pick against the spread that won, a possible play on the
    // over not yet decided.
    const std::string pick =
        platinumSummaryRow(db, g1, 1, verdicts(bexley, 1, 1, 1, 3, 0), tally).str();
    // Pins the whole row: the link carries the game number, the names are escaped for HTML, and a
    // Platinum verdict has its result in blue too. The undecided over shows dashes.
    EXPECT_EQ(pick, "<TR><TD>" + F + "<A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-" + std::to_string(g1) +
                        "\">&lt;Bexley&gt; +3.0 at A&amp;M, OU 40</A></TD><TD>" + Blue +
                        "&lt;Bexley&gt; is a Platinum Play</B></FONT></TD><TD>" + Blue + "WON</B></FONT></TD><TD>" +
                        F + "The OVER is a Possible Play</TD><TD>" + F + "---</TD></TR>");
    // A strong play on the home team that lost, a Platinum under that pushed.
    const std::string strong = platinumSummaryRow(db, g1, 1, verdicts(am, 2, 2, 2, 1, 3), tally).str();
    // The blue font goes with class 1 alone, so a Strong Play stays plain while the Platinum under
    // in the same row is blue.
    EXPECT_TRUE(has(strong, "<TD>" + F + "A&amp;M is a Strong Play</TD><TD>" + F + "LOST</TD>"));
    EXPECT_TRUE(has(strong, "<TD>" + Blue + "The UNDER is a Platinum Play</B></FONT></TD><TD>" + Blue + "PUSH"));
    // An empty block gives two cells of no recommendation and must add nothing to the tally
    // checked below.
    const std::string none = platinumSummaryRow(db, g1 + 2, 1, PlatinumResultBlock{}, tally).str();
    EXPECT_TRUE(has(none, "A&amp;M at Ridge &gt; Vale (NL)</A></TD><TD>" + F + "No recommendation</TD><TD>" + F +
                              "---</TD><TD>" + F + "No recommendation</TD><TD>" + F + "---</TD></TR>"));

    // The tallies are indexed by class, then result: the won Platinum pick is ats[1][1], the lost
    // Strong play ats[2][2], the pushed Platinum under ou[1][3]. The Possible over had result 0,
    // so it is not counted.
    PlatinumTallies expected;
    expected.ats[1][1] = 1;
    expected.ats[2][2] = 1;
    expected.ou[1][3] = 1;
    EXPECT_EQ(tally, expected);
    // Records read won-lost-pushed, so the single push on a Platinum total comes out as 0-0-1.
    EXPECT_EQ(platinumRecordLines(tally).str(),
              "ATS Record on Platinum Plays<BR>1-0-0<BR>ATS Record on Strong Plays<BR>0-1-0<BR>"
              "ATS Record on Possible Plays<BR>0-0-0<BR>OU Record on Platinum Plays<BR>0-0-1<BR>"
              "OU Record on Strong Plays<BR>0-0-0<BR>OU Record on Possible Plays<BR>0-0-0<BR>");
}

TEST_F(PlatinumSummary, ThePageListsEveryGameInRotationOrderWithTheVerdictsOfItsPage) {
    const std::string page = drawnPage(s, view::PlatinumSummary);
    EXPECT_TRUE(has(page, "<CENTER><H3>Zembra Platinum Pick Summary</H3>"));
    EXPECT_TRUE(has(page, FN_DateCaption(kViewsWeek3)));
    // Parsed into strings before the page runs below, which write over the session's Platinum
    // results.
    const Rows rows = pageRows(page);
    // The date row, the header and six games.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Game", "ATS Recommendation", "ATS Result", "OU Recommendation",
                                                 "OU Result"}));
    // The page does not follow the table's order: the date's second game comes first, then the
    // third, then the first.
    EXPECT_EQ(rows[2][0], "Ridge &gt; Vale PK at O&#39;Dell, OU 40");
    EXPECT_EQ(rows[3][0], "A&amp;M at Ridge &gt; Vale (NL)");
    EXPECT_EQ(rows[4][0], "&lt;Bexley&gt; +3.0 at A&amp;M, OU 40");
    // G6 is not played: nothing decided.
    EXPECT_EQ(rows[7][2], "---");
    EXPECT_EQ(rows[7][4], "---");
    // Each row is what a quiet page run of its game leaves.
    const std::vector<int> order = {2, 3, 1, 4, 5, 6};
    PlatinumTallies tally;
    // The page run takes its game from the shell's subjects, so all three are set before each
    // call. Row k + 2 skips the date row and the header: k = 0 is game 2 of the date, checked
    // against rows[2].
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t g = g1 + order[k] - 1;
        s.shell.subjects.PlatinumGame = g;
        s.shell.subjects.PlatinumVisitor = game(order[k]).Visitor;
        s.shell.subjects.PlatinumHome = game(order[k]).Home;
        MD_PlatinumPage(s, 1);
        EXPECT_EQ(pageRows(platinumSummaryRow(db, g, 1, s.views.PlatinumResult, tally).str())[0], rows[k + 2]);
    }
    // The loop put each game through the tally once, so its record lines must equal those the page
    // printed.
    EXPECT_TRUE(has(page, platinumRecordLines(tally).str()));
}

namespace {

// Works from 2021-10-10 as the current date. The analysis moves that date while it runs, so the
// tests compare both the grid and the state it has to put back.
struct PlatinumAnalysis : ::testing::Test {
    AnalysisSession as;
    Session& s = as.s;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(as.ls.result, LoadResult::Loaded);
        registerPredictionViews(s);
        MD_Switch(s, 38);
    }
    // The tally of one date as the summary leaves it.
    PlatinumTallies tallyOf(int16_t date) {
        // The summary works on the current date, so the date is switched for the call and put back
        // afterwards, which lets a test take a tally without disturbing the analysis it checks.
        const int16_t kept = db.Current_Date;
        FMS_SetCurrentDate(db, date);
        MD_PlatinumSummary(s, -1);
        const PlatinumTallies t = s.views.PlatinumTally;
        FMS_SetCurrentDate(db, kept);
        return t;
    }
    // Builds a grid row in caption order: the title, the three spread classes, then the three
    // over/under classes, seven cells in all. Result 0 is never read.
    static std::vector<std::string> row(const std::string& first, const PlatinumTallies& t) {
        std::vector<std::string> r{first};
        for (size_t c = 1; c <= 3; ++c) r.push_back(FN_RecordPctText(t.ats[c][1], t.ats[c][2], t.ats[c][3]));
        for (size_t c = 1; c <= 3; ++c) r.push_back(FN_RecordPctText(t.ou[c][1], t.ou[c][2], t.ou[c][3]));
        return r;
    }
    // What has to hold after a finished, empty or cancelled analysis alike: the date is back, the
    // busy mark is cleared, the meter is hidden and HOME is the current formula.
    void expectRestored(int16_t date) {
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_FALSE(as.ls.fake.ui.meterVisible);
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME");
    }
};

}  // namespace

TEST_F(PlatinumAnalysis, TwoDatesFromTheMostRecentBack) {
    // The current date, October 10, is not part of the analysis; the two dates before it are, the
    // later one first.
    const PlatinumTallies oct3 = tallyOf(day(2021, 10, 3)), sep26 = tallyOf(day(2021, 9, 26));
    MD_AnalyzePlatinum(s, 2);
    // The totals row adds up counts, not percentages, so its texts are worked out afresh from the
    // summed results.
    PlatinumTallies all = oct3;
    for (size_t c = 1; c <= 3; ++c)
        for (size_t r = 1; r <= 3; ++r) {
            all.ats[c][r] += sep26.ats[c][r];
            all.ou[c][r] += sep26.ou[c][r];
        }
    // Two dates make four rows: the totals, one per date and a blank row at the end.
    const Rows expected = {row("ALL DATES", all), row(FN_DayTitleL(day(2021, 10, 3)), oct3),
                           row(FN_DayTitleL(day(2021, 9, 26)), sep26), std::vector<std::string>(7, "")};
    EXPECT_EQ(gridRows(s), expected);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Date", "Platinum ATS", "Strong ATS", "Possible ATS",
                                                         "Platinum OU", "Strong OU", "Possible OU"}));
    EXPECT_EQ(as.ls.fake.ui.meterLog.front(), "show:Analyzing Platinum Picks...");
    expectRestored(day(2021, 10, 10));
}

TEST_F(PlatinumAnalysis, MoreDatesThanThereAreStopAtTheFirstDate) {
    MD_AnalyzePlatinum(s, 40);
    const Rows grid = gridRows(s);
    // The grid is sized by the dates asked for, 40 + 2, and not by how many the database holds.
    ASSERT_EQ(grid.size(), 42u);
    // Every earlier date once, the first date of the database last.
    const int32_t earlier = FMS_DateIndexOf(db, db.Current_Date) - 1;
    // The date index counts from 1, so the current index less one is the number of earlier dates
    // and also the row of the oldest. Rows past it stay blank.
    for (int32_t r = 1; r <= earlier; ++r) EXPECT_FALSE(grid[static_cast<size_t>(r)][0].empty()) << r;
    for (size_t r = static_cast<size_t>(earlier) + 1; r < grid.size(); ++r)
        EXPECT_EQ(grid[r], std::vector<std::string>(7, "")) << r;
    // The walk back does not stop at the start of the season: it goes on to a date in 2018.
    EXPECT_EQ(grid[static_cast<size_t>(earlier)][0], FN_DayTitleL(day(2018, 9, 9)));
    expectRestored(day(2021, 10, 10));
}

TEST_F(PlatinumAnalysis, TheFirstDateHasNoEarlierDate) {
    FMS_SetCurrentDate(db, day(2018, 9, 9));
    MD_AnalyzePlatinum(s, 3);
    const Rows grid = gridRows(s);
    // With no date to analyse, the three asked for do not size the grid: the zero totals and the
    // blank row are left, and no message box appears.
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], row("ALL DATES", PlatinumTallies{}));
    EXPECT_TRUE(as.ls.fake.ui.boxes.empty());
    expectRestored(day(2018, 9, 9));
}

TEST_F(PlatinumAnalysis, ACancelAfterTheFirstDateKeepsItAndPutsTheDateBack) {
    const DatabaseMethod definition = db.FMD_Data_Def;
    // Cancels from inside the event yield, once the analysis has moved to its first date. The busy
    // test keeps the hook quiet outside an analysis.
    as.ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && db.Current_Date == day(2021, 10, 3)) s.ui().dialog.DialogMode = 1;
    };
    MD_AnalyzePlatinum(s, 4);
    // Unhooked before tallyOf below visits the same date again.
    as.ls.fake.ui.onDoEvents = nullptr;
    const Rows grid = gridRows(s);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[1][0], FN_DayTitleL(day(2021, 10, 3)));
    EXPECT_EQ(grid[2][0], "");
    // The totals must cover just the one date that was finished, not the four asked for.
    EXPECT_EQ(grid[0], row("ALL DATES", tallyOf(day(2021, 10, 3))));
    expectRestored(day(2021, 10, 10));
    // The cancel must also leave the database's request method as it was before the run.
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, definition.Request_Method);
}

namespace {

// A seeded league of six teams over two seasons, and formulas of three
// database settings (and one without a method of its own).
FixtureBuilder seededLeague() {
    // The seed is fixed, but the standard leaves the distributions' algorithm to the library, so
    // scores and lines can differ between toolchains. Tests on this league should compare runs
    // with each other and not expect fixed numbers.
    std::mt19937 rng(35);
    std::uniform_int_distribution<int> points(3, 42), half(-28, 28), totals(70, 110);
    FixtureBuilder fx(Edition::PF);
    fx.teams(6);
    for (int year : {2020, 2021}) {
        FixtureSeason& season = fx.season(year);
        for (int week = 0; week < 6; ++week) {
            const int16_t date = day(year, 9, 6 + 7 * week);
            for (int k = 0; k < 3; ++k) {
                // Pairs the six teams so that each plays once a week: even weeks give 1-2, 3-4,
                // 5-6 and odd weeks 2-3, 4-5, 6-1.
                const int a = (2 * k + week % 2) % 6 + 1, b = a % 6 + 1;
                // Weeks 2 and 3 turn the pairs of weeks 0 and 1 around, so both orders of a
                // pairing occur.
                FixtureGame& g = week % 4 < 2 ? season.game(date, a, b) : season.game(date, b, a);
                g.score(points(rng), points(rng)).rotation(100 + k);
                // Leaves one game without a line in each of weeks 2, 3 and 4, where week + k is 4.
                // Other lines run from -14 to 14 in half points.
                if ((week + k) % 5 == 4)
                    g.noLine();
                else
                    g.line(half(rng) / 2.0);
                // A total of 0 stands for none. It falls where week + k is 3 or 7, so never on a
                // game without a line.
                g.total((week + k) % 4 == 3 ? 0 : totals(rng) / 2.0);
            }
        }
    }
    return fx;
}

// CURRENT and F1 have the same pair of settings, as do F2 and F3, so there are builds to share; F4
// has a pair to itself.
std::vector<FormulaSpec> seededFormulas() {
    return {{"CURRENT", 1, 0, {{1, 50}, {34, 4}}},   {"F1", 1, 0, {{1, 40}, {34, 4}, {33, 2}}},
            {"F2", 2, 3, {{1, 50}, {34, 3}}},         {"F3", 2, 3, {{1, 20}, {34, 4}, {33, 1}}},
            {"F4", 4, 4, {{1, 50}, {34, 4}, {33, 3}}}, {"F5", 0, 0, {{1, 30}, {34, 2}}}};
}

}  // namespace

TEST(PlatinumSharedBuilds, AgreeWithThePlainRunOnEveryGame) {
    LoadedSession ls(seededLeague(), {2021, 10, 11, 9, 0, 0}, seededFormulas());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    int compared = 0, decided = 0;
    // Starts at week 2, so each date tested has two earlier dates in its own season.
    for (int week = 2; week < 6; ++week) {
        FMS_SetCurrentDate(db, day(2021, 9, 6 + 7 * week));
        FMS_AdjustDatabase(s, s.shell.CurrentView);
        const int32_t first = FMS_FirstGameOfDate(db, db.Current_Date);
        // A new share for each date, since builds made for one current date must not serve
        // another.
        LoopShare share;
        for (int32_t g = first; g < first + 3; ++g) {
            const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
            s.shell.subjects.PlatinumGame = g;
            s.shell.subjects.PlatinumVisitor = game.Visitor;
            s.shell.subjects.PlatinumHome = game.Home;
            platinumPageRun(s, true, &share);
            // Copied, because the plain run on the next line writes its verdicts into the same
            // block.
            const PlatinumResultBlock fast = s.views.PlatinumResult;
            platinumPageRun(s, true, nullptr, true);
            EXPECT_EQ(fast, s.views.PlatinumResult) << FN_DateText(db.Current_Date) << " game " << g;
            ++compared;
            // Counts games with a recommendation; two empty blocks would also agree, so the test
            // needs at least one.
            if (fast[platinum::AtsTeam] != 0 || fast[platinum::OuSide] != 0) ++decided;
        }
        // At most one build per setting of the date, not one per formula
        // of every game.
        EXPECT_LE(share.rebuilds.count(), 6) << FN_DateText(db.Current_Date);
    }
    EXPECT_EQ(compared, 12);
    EXPECT_GT(decided, 0);
}

TEST(PlatinumSharedBuilds, AnAnalysisAgreesWithThePlainOneAndLooksAtEachFileOnce) {
    LoadedSession ls(seededLeague(), {2021, 10, 11, 9, 0, 0}, seededFormulas());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerPredictionViews(s);
    MD_Switch(s, 38);
    const int32_t looks = s.formulaFiles.looks;
    platinumAnalysisRun(s, -1, false, nullptr);
    // Measured as a difference, since loading may already have looked at the files. The number
    // must not grow with dates or games.
    EXPECT_EQ(s.formulaFiles.looks - looks, s.formulas.FormulaCount);
    const Rows fast = gridRows(s);
    const PlatinumResultBlock lastGame = s.views.PlatinumResult;
    const std::string lastTrends = s.trends.KeyTrendsText;
    // Here -1 covers the five earlier dates of 2021 and none of 2020: five rows, the totals and
    // the blank one.
    ASSERT_EQ(fast.size(), 7u);
    EXPECT_NE(fast[0], std::vector<std::string>(7, ""));
    platinumAnalysisRun(s, -1, true, nullptr);
    EXPECT_EQ(gridRows(s), fast);
    // The runs must also agree in what they leave behind, the last game's verdicts and its trends
    // text, and not just in the grid.
    EXPECT_EQ(s.views.PlatinumResult, lastGame);
    EXPECT_EQ(s.trends.KeyTrendsText, lastTrends);
    EXPECT_TRUE(ls.fake.ui.boxes.empty());
}

namespace {

// The analysis of the eleven dates before 2021-10-11 on `threads` workers,
// with what it leaves behind.
struct AnalysisOutcome {
    Rows grid;
    PlatinumResultBlock lastGame;
    PlatinumTallies lastDate;
    int32_t game = 0;
    std::string keyTrends;
    // Compares every field, so a run with the right grid but different leftover state still fails.
    bool operator==(const AnalysisOutcome& o) const {
        return grid == o.grid && lastGame == o.lastGame && lastDate.ats == o.lastDate.ats &&
               lastDate.ou == o.lastDate.ou && game == o.game && keyTrends == o.keyTrends;
    }
};

struct AnalysisOnWorkers : ::testing::Test {
    LoadedSession ls{seededLeague(), {2021, 10, 11, 9, 0, 0}, seededFormulas()};
    Session& s = ls.session;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        registerPredictionViews(s);
        MD_Switch(s, 38);
    }
    // Gathers copies, so a later run in the same session cannot change an outcome already taken.
    AnalysisOutcome run(int threads, int16_t dates = 11) {
        s.views.AnalysisThreads = threads;
        platinumAnalysisRun(s, dates, false, nullptr);
        return {gridRows(s), s.views.PlatinumResult, s.views.PlatinumTally, s.shell.subjects.PlatinumGame,
                s.trends.KeyTrendsText};
    }
};

}  // namespace

TEST_F(AnalysisOnWorkers, AnyNumberOfThreadsGivesTheGridAndTheStateOfOne) {
    const AnalysisOutcome one = run(1);
    // Eleven dates, six of 2020 and five of 2021, with the totals and the blank row. Row 11 is
    // therefore the oldest date.
    ASSERT_EQ(one.grid.size(), 13u);
    EXPECT_NE(one.grid[11], std::vector<std::string>(7, ""));
    // Eleven dates do not divide evenly among 2, 3 or 8 workers, and a setting of 0 must give the
    // same outcome too.
    for (int threads : {2, 3, 8, 0}) EXPECT_EQ(run(threads), one) << threads;
    EXPECT_TRUE(ls.fake.ui.boxes.empty());
    EXPECT_EQ(s.shell.AnalysisBusy, 0);
    EXPECT_FALSE(ls.fake.ui.meterVisible);
}

TEST_F(AnalysisOnWorkers, ACancelKeepsTheDatesDoneInARow) {
    // Cancel at the window's third yield: the workers have begun.
    int yields = 0;
    // The conditions short-circuit, so a yield counts only while the analysis is busy and its
    // meter shows. The cancel is set once, at the third.
    ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && ls.fake.ui.meterVisible && ++yields == 3) s.ui().dialog.DialogMode = 1;
    };
    const AnalysisOutcome cancelled = run(4);
    ls.fake.ui.onDoEvents = nullptr;
    // Ends as the last filled row before the first blank one: rows 1 to 4 filled and row 5 blank
    // give 4. The bound of 12 keeps done + 1 inside the 13 rows.
    size_t done = 1;
    while (done < 12 && cancelled.grid[done + 1][0] != "") ++done;
    ASSERT_GE(done, 1u);
    // No filled row may follow a blank one, whatever order the workers finish in.
    for (size_t r = done + 1; r < 13; ++r) EXPECT_EQ(cancelled.grid[r], std::vector<std::string>(7, "")) << r;
    // As one thread analysing those dates leaves it.
    AnalysisOutcome alone = run(1, static_cast<int16_t>(done));
    // The shorter run has a smaller grid, 6 rows for 4 dates, so it is padded with blank rows to
    // the 13 of the cancelled run.
    alone.grid.resize(13, std::vector<std::string>(7, ""));
    // Takes in the last game, its tally and the trends too, so nothing from a date beyond the kept
    // ones may remain in the session.
    EXPECT_EQ(cancelled, alone);
}
