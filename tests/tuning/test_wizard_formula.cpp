// The wizard's formula files: the header and comment, the scratch formula
// of a regression, the saved formula with its activation, the names the
// save refuses, the formula put back when the wizard is left, and the
// scratch files of two programs running the wizard at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/text.h"
#include "session/team_db_support.h"
#include "synthetic_sample.h"
#include "tuning/wizard_formula.h"
#include "tuning/wizard_sample.h"
#include "tuning/wizard_select.h"
#include "tuning/wizard_steps.h"
#include "wizard_league.h"

using namespace zb;
using namespace zb::test;

namespace {

// ls has to stay the first member: s, m and ui are references into it, and members are initialised
// in the order they are declared. Each test gets a freshly loaded league with two formulas on
// disk, HOME and POINTS.
struct Output : ::testing::Test {
    LoadedSession ls{wizardLeague(), kWizardToday, {kHomeFormula, {"POINTS", 1, 0, {{1, 50}}}}};
    Session& s = ls.session;
    WizardState& m = s.marvane;
    FakeUi& ui = ls.fake.ui;

    // HOME is made current before Marvane_Load, so it is the formula the wizard opens on and the
    // one the leaving test expects back. The 17 weeks and 6 picks set at the end are the numbers
    // the comment test looks for.
    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_TRUE(FMS_ReadFormula(s, "HOME"));
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        Marvane_Load(s);
        m.weeksChoice = 17;
        m.WizardPickCount = 6;
    }
    // A finished run's results: stats 3 and 17 at 12.5 and 87.5 percent.
    void results() {
        // Fills the state by hand, so the tests of rows, files and names need no sample and no
        // fit.
        m.WizardStats = picks({3, 17});
        m.WizardStatCount = 2;
        RegressionResult r;
        r.weights[3] = 12.5f;
        r.weights[17] = 87.5f;
        r.homeAdvantage = 2.468f;
        r.multiplier = 4;
        m.WizardWeights = r.weights;
        // This assignment replaces the whole row list, so it has to come before fillWindowRows;
        // the window limits must also be in m by then, because m is all that call is given.
        m.WizardResultRows = wizardResultRows(m, r);
        m.lowerLineDiff = 1.5f;
        m.upperLineDiff = 99;
        fillWindowRows(m);
    }
    // A file that can't be read gives an empty list, so a caller has to check the size before it
    // indexes a line.
    std::vector<std::string> lines(const std::string& file) {
        auto text = readFile(s.season.DataDir + file);
        return text ? splitLines(*text) : std::vector<std::string>{};
    }
    std::string scratch() { return wizardScratchFile(s, kScratchFormulaFile); }
};

}  // namespace

TEST_F(Output, HeaderLinesFollowTheDatabaseMethodInForce) {
    // code and value are the expected texts of the second and fourth header lines.
    struct Case {
        int32_t method, games;
        int16_t start;
        std::string code, value;
    };
    const int16_t from = day(2021, 9, 19);
    // The number in the file isn't the method number of the session: method 2 is written as 1, 3
    // as 2, 1 as 3, and only 4 keeps its number. The value is 0, the number of games or the start
    // date as a plain day number, depending on the method.
    const std::vector<Case> cases = {
        {2, 0, 0, "1", "0"}, {3, 8, 0, "2", "8"}, {4, 6, 0, "4", "6"}, {1, 0, from, "3", std::to_string(from)}};
    for (const Case& c : cases) {
        useMethod(s, c.method, c.games, c.start);
        // The cases share one session, so each sets its method, asks for a rebuild and adjusts the
        // database before the header is read.
        s.season.ForceRebuild = -1;
        FMS_AdjustDatabase(s, s.shell.CurrentView);
        const std::vector<std::string> h = wizardHeaderLines(s);
        ASSERT_EQ(h.size(), 9u);
        EXPECT_EQ(h[0], "Data Method:");
        EXPECT_EQ(h[1], c.code) << c.method;
        EXPECT_EQ(h[2], "Data Value:");
        EXPECT_EQ(h[3], c.value) << c.method;
        EXPECT_EQ(h[6], "Date:");
        EXPECT_EQ(h[7], "10/10/2021");
        EXPECT_EQ(h[8], "Parms:");
    }
}

TEST_F(Output, TheCommentNamesTargetSampleAndStatChoice) {
    EXPECT_EQ(wizardComment(m),
              "Created By Marvane, Optimized for Sides, Sample Size = 17, Automatic Stat Selection, 6 Stats");
    m.target = kTotals;
    m.weeksChoice = 100;
    m.statMode = StatMode::Manual;
    // WizardPickCount is still 6 here, so "3 Stats" shows that manual selection takes its count
    // from manualPickCount.
    m.manualPickCount = 3;
    EXPECT_EQ(wizardComment(m),
              "Created By Marvane, Optimized for Totals, Sample Size = 100, Manual Stat Selection, 3 Stats");
}

TEST_F(Output, ResultRowsAndTheSavedFileShowTheResultsPage) {
    results();
    // Slot 0 is unused; after it come the two picked stats, the home advantage, the multiplier and
    // the two window limits, which makes seven.
    ASSERT_EQ(m.WizardResultRows.size(), 7u);
    // The leading blanks belong to the expected text: 12.5 becomes " 12.50%" and 2.468 becomes "
    // 2.468", while the window limits are unpadded with one decimal.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Rushing Attempts", " 12.50%"},   {"Penalty Yards", " 87.50%"}, {"Home Field Adv.", "  2.468"},
        {"Point Spread Mult.", "  4.000"}, {"Lower Line Diff.", "1.5"},  {"Upper Line Diff.", "99.0"}};
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(m.WizardResultRows[k + 1].label, rows[k].first);
        EXPECT_EQ(m.WizardResultRows[k + 1].value, rows[k].second);
    }
    const std::vector<std::string> l = splitLines(savedFormulaText(wizardHeaderLines(s), m));
    ASSERT_EQ(l.size(), 45u);
    // A stat that wasn't picked is still written, as "0.00", since a weight is found by its line
    // position alone.
    EXPECT_EQ(l[9], "0.00");
    EXPECT_EQ(l[11], "12.50");
    EXPECT_EQ(l[25], "87.50");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 41, l.end()),
              (std::vector<std::string>{"  2.468", "  4.000", "1.5", "99.0"}));

    // The grid lists all 32 stats and not just the picked ones, then the same four figures. It
    // counts from 0, so stat 3 is grid[2] and the upper limit is grid[35].
    const std::vector<WizardResultRow> grid = wizardResultGrid(m);
    ASSERT_EQ(grid.size(), 36u);
    EXPECT_EQ(grid[2].value, "12.5");
    EXPECT_EQ(grid[0].value, "0");
    EXPECT_EQ(grid[33].label, "Pt Spread Mult");
    EXPECT_EQ(grid[35].value, "99.0");
}

TEST_F(Output, ARegressionWritesTheScratchFormula) {
    // The results follow the formula without noise, so the answer is known: 0.5 and 1.5 out of a
    // sum of 2 give weights of 25 and 75, the constant gives a home advantage of 2, and twice the
    // sum gives a multiplier of 4.
    m.sample = syntheticSample(40, [](const Terms& t) { return 2 + 0.5f * t[3] + 1.5f * t[17]; });
    m.WizardStats = picks({3, 17});
    m.WizardStatCount = 2;
    ASSERT_TRUE(Marvane_BuildFormula(s));
    EXPECT_FALSE(existsNoCase(s.season.DataDir + kScratchFormulaFile));
    // A missing file turns into empty text and fails the size check below, instead of
    // dereferencing an empty optional.
    const std::vector<std::string> l = splitLines(readFile(scratch()).value_or(""));
    ASSERT_EQ(l.size(), 45u);
    EXPECT_EQ(l[4], "Comment:");
    // Unlike the saved layout, the scratch file writes an unpicked stat as "0".
    for (int stat = 1; stat <= 32; ++stat)
        if (stat == 3 || stat == 17)
            EXPECT_NE(l[static_cast<size_t>(8 + stat)], "0") << stat;
        else
            EXPECT_EQ(l[static_cast<size_t>(8 + stat)], "0") << stat;
    EXPECT_EQ(l[11], "25");
    EXPECT_EQ(l[25], "75");
    EXPECT_EQ(l[43], "1");
    EXPECT_EQ(l[44], "7");
    EXPECT_EQ(m.WizardResultRows[1].value, " 25.00%");

    // The formula reader takes it as the pro football parameters.
    ASSERT_TRUE(FMS_ReadFormulaFile(s, scratch(), kScratchFormulaName));
    // Weights is indexed by stat number from 1 to 32, then 33 is the home advantage, 34 the
    // multiplier, 35 the lower and 36 the upper limit.
    const auto& w = s.formulas.CurrentFormula.Weights;
    EXPECT_NEAR(w[3], 25, 1e-4);
    EXPECT_NEAR(w[33], 2, 1e-3);
    EXPECT_NEAR(w[34], 4, 1e-3);
    EXPECT_EQ(w[35], 1);
    EXPECT_EQ(w[36], 7);

    // A failed build says so and leaves the file of the last good one.
    const auto before = readFile(scratch());
    // WizardStatCount is still 2, so the fit gets the same column twice and has no unique
    // solution.
    m.WizardStats = picks({3, 3});
    EXPECT_FALSE(Marvane_BuildFormula(s));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, regressionFailureText(false));
    EXPECT_EQ(ui.boxes[0].title, "Marvane");
    // Both sides are optionals, and two missing files would compare equal; the 45 lines asserted
    // earlier rule that out.
    EXPECT_EQ(readFile(scratch()), before);
}

TEST_F(Output, ASavedFormulaBecomesCurrentInTheFullLayout) {
    results();
    ASSERT_TRUE(Marvane_SaveFormula(s, "Wiz One"));
    // The name is upper-cased for the current formula and the list, while the file is looked up
    // below as it was typed.
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "WIZ ONE");
    // 87.5 and 99 have exact binary forms, so no tolerance is needed.
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[17], 87.5);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[36], 99);
    EXPECT_EQ(s.wizard.WizardRequest, 0);
    const std::vector<std::string> l = lines("Wiz One.PFF");
    ASSERT_FALSE(l.empty());
    // The file opens with "Analyze Date:" where the wizard's own header has "Data Method:", so
    // what ends up on disk is not the 45-line text. The other lines are searched for, not indexed.
    EXPECT_EQ(l[0], "Analyze Date:");
    EXPECT_NE(std::find(l.begin(), l.end(), "Signature:"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), wizardComment(m)), l.end());
    // Items in the window's list carry a leading blank.
    EXPECT_NE(std::find(ls.window.formulaItems.begin(), ls.window.formulaItems.end(), " WIZ ONE"),
              ls.window.formulaItems.end());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Your new formula has been saved.  When you go back to\rZembra, the formula will be ready to use!");
    EXPECT_EQ(ui.boxes[0].flags, platform::mb::OkOnly);
    EXPECT_EQ(ui.boxes[0].title, "MARVANE");
}

TEST_F(Output, NamesTheSaveRefuses) {
    results();
    const std::string exists = "The formula name you selected already exists.\rPlease enter another name.";
    const std::string invalid = "The filename is not valid.";
    // "marvane" counts as taken in any case although this test saves no formula of that name. An
    // empty name has a message of its own, but one made of blanks is treated as an invalid
    // filename.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"home", exists},  // HOME.PFF, in another case
        {"marvane", exists}, {"MarVane", exists}, {"", "You did not enter a formula name.\rPlease try again."},
        {"a/b", invalid},    {"..", invalid},     {"   ", invalid},
    };
    for (const auto& [name, message] : cases) {
        // Cleared for each name, so the count of one below belongs to this refusal alone.
        ui.boxes.clear();
        EXPECT_FALSE(Marvane_SaveFormula(s, name)) << name;
        ASSERT_EQ(ui.boxes.size(), 1u) << name;
        EXPECT_EQ(ui.boxes[0].text, message) << name;
        EXPECT_EQ(ui.boxes[0].title, "MARVANE");
        EXPECT_EQ(ui.boxes[0].flags, platform::mb::Exclamation);
        // A refused name must not have activated anything: HOME is still current.
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME") << name;
    }
    // A write that fails says the same as a name no file can have.
    ui.boxes.clear();
    const std::string folder = s.season.DataDir;
    s.season.DataDir = folder + "gone/";
    EXPECT_FALSE(Marvane_SaveFormula(s, "New One"));
    // The folder is put back before the next ASSERT, which would leave the test early with the
    // wrong one in place.
    s.season.DataDir = folder;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, invalid);
    EXPECT_FALSE(existsNoCase(folder + "New One.PFF"));
}

TEST_F(Output, LeavingAfterARunPutsBackTheFormulaOfTheOpening) {
    // Every result is 1 + t[1], so the scratch formula has a home advantage near 1, which can't be
    // confused with HOME's 3 below.
    m.sample = syntheticSample(40, [](const Terms& t) { return 1 + t[1]; });
    m.WizardStats = picks({1});
    m.WizardStatCount = 1;
    ASSERT_TRUE(Marvane_BuildFormula(s));
    // The window search needs the scratch formula built just before, and leaves it as the current
    // one. Without this step there would be nothing for the leaving to put back.
    ASSERT_TRUE(Marvane_FindBettingWindow(s));
    EXPECT_EQ(s.formulas.CurrentFormula.Name, kScratchFormulaName);
    EXPECT_EQ(s.wizard.WizardRequest, 0);

    Marvane_Leave(s);
    EXPECT_FALSE(existsNoCase(scratch()));
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME");
    // The name alone could be restored over the scratch weights; the 3 shows that HOME's own
    // figures are back.
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[33], 3);
    // The team database must also match one rebuilt from nothing, so no trace of the wizard's work
    // stays in it.
    EXPECT_TRUE(sameTeamDatabase(s.season, fullRebuildOf(s.season, s.profile, headlessContext(s))));
    EXPECT_TRUE(ui.boxes.empty());
}

// Two programs run the wizard on one data folder at once: each keeps its
// sample and its scratch formula in a folder of its own, which neither the
// other's files nor a formula listing of either program touches.
TEST(TwoWizards, EachKeepsItsOwnScratchFilesThroughTheOthersWorkAndListing) {
    LoadedSession a{wizardLeague(), kWizardToday, {kHomeFormula}};
    // The second session opens the folder the first one made, so a has to be constructed before b.
    LoadedSession b{Edition::PF, a.root, kWizardToday};
    ASSERT_EQ(b.result, LoadResult::Loaded);
    for (Session* s : {&a.session, &b.session}) {
        ASSERT_TRUE(FMS_ReadFormula(*s, "HOME"));
        Marvane_Load(*s);
        s->marvane.WizardStats = picks({3});
        s->marvane.WizardStatCount = 1;
    }
    const std::string folderA = wizardScratchFolder(a.session), folderB = wizardScratchFolder(b.session);
    ASSERT_FALSE(folderA.empty());
    EXPECT_NE(folderA, folderB);
    // rfind with position 0 tests only for a prefix: the scratch folder doesn't lie under the data
    // folder, where a formula listing could find its files.
    EXPECT_NE(folderA.rfind(a.session.season.DataDir, 0), 0u);

    // Their regressions differ: A's weighs stat 3 against a home edge of 2,
    // B's against one of 6.
    a.session.marvane.sample = syntheticSample(40, [](const Terms& t) { return 2 + 0.5f * t[3]; });
    b.session.marvane.sample = syntheticSample(40, [](const Terms& t) { return 6 + 0.5f * t[3]; });
    // Both build before either searches. With a shared scratch file B's build would overwrite A's,
    // and A's search below would then load a home advantage of 6.
    ASSERT_TRUE(Marvane_BuildFormula(a.session));
    ASSERT_TRUE(Marvane_BuildFormula(b.session));
    FMS_ListFormulas(b.session);
    FMS_ListFormulas(a.session);
    for (Session* s : {&a.session, &b.session}) {
        // This league was loaded with HOME alone, so a count above 1 would mean a scratch formula
        // had been listed. FormulaNames counts from 1.
        EXPECT_EQ(s->formulas.FormulaCount, 1);
        EXPECT_EQ(s->formulas.FormulaNames[1], "HOME");
    }
    EXPECT_FALSE(existsNoCase(a.session.season.DataDir + kScratchFormulaFile));

    ASSERT_TRUE(Marvane_FindBettingWindow(a.session));
    // Both formulas put the whole weight on stat 3, so only the home advantage tells them apart.
    EXPECT_NEAR(a.session.formulas.CurrentFormula.Weights[33], 2, 1e-3);
    ASSERT_TRUE(Marvane_FindBettingWindow(b.session));
    EXPECT_NEAR(b.session.formulas.CurrentFormula.Weights[33], 6, 1e-3);

    // B leaving takes only its own scratch formula; A's stays for A.
    Marvane_Leave(b.session);
    EXPECT_FALSE(existsNoCase(wizardScratchFile(b.session, kScratchFormulaFile)));
    EXPECT_TRUE(existsNoCase(wizardScratchFile(a.session, kScratchFormulaFile)));
    EXPECT_TRUE(a.fake.ui.boxes.empty());
    EXPECT_TRUE(b.fake.ui.boxes.empty());
}

TEST(TwoWizards, TheSampleOfEachProgramIsItsOwn) {
    LoadedSession a{wizardLeague(), kWizardToday, {kHomeFormula}};
    LoadedSession b{Edition::PF, a.root, kWizardToday};
    ASSERT_EQ(b.result, LoadResult::Loaded);
    // 99 is neither the 0 of a success nor the -1 of a failure, so the check proves that the call
    // set it.
    int16_t result = 99;
    MV_GetSampleData(a.session, 1, result);
    ASSERT_EQ(result, 0);
    MV_GetSampleData(b.session, 3, result);
    ASSERT_EQ(result, 0);
    // Both samples are written before either is read; one shared file would give both sessions the
    // same N, and the comparison below would fail.
    ASSERT_TRUE(Marvane_ReadSampleFile(a.session));
    ASSERT_TRUE(Marvane_ReadSampleFile(b.session));
    EXPECT_LT(a.session.marvane.sample.N, b.session.marvane.sample.N);
    EXPECT_FALSE(existsNoCase(a.session.season.DataDir + kSampleFileName));

    // The folder goes with the program's session.
    const std::string folder = wizardScratchFolder(a.session);
    // The path is copied beforehand, because resetting scratchFolder destroys the object that owns
    // the directory.
    a.session.marvane.scratchFolder.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
}
