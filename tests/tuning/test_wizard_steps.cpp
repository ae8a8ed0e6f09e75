// The wizard's steps without a window: where Next and Back lead, the check
// list, and design runs on the sample data and on a small league whose
// stats cannot carry a regression.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/season_load.h"
#include "tuning/wizard_formula.h"
#include "tuning/wizard_sample.h"
#include "tuning/wizard_steps.h"
#include "wizard_league.h"

using namespace zb;
using namespace zb::test;

namespace {

// A design run as the window starts it: the page of step 6, then the run.
DesignOutcome design(Session& s) {
    Marvane_ShowStep(s);
    return Marvane_DesignFormula(s);
}

// Walks from step 1 to the design page with the given choices.
void choose(Session& s, int weeks, bool automatic, int picksOrStat, int16_t target) {
    WizardState& m = s.marvane;
    m.WizardStep = 1;
    Marvane_Next(s, {});
    Marvane_Next(s, {weeks});
    Marvane_Next(s, {0, automatic ? 0 : 1});
    if (automatic) {
        Marvane_Next(s, {picksOrStat});
    } else {
        Marvane_ShowStep(s);
        Marvane_ToggleCheck(m, picksOrStat);
        Marvane_Next(s, {});
    }
    Marvane_Next(s, {0, target == kSides ? 0 : 1});
    ASSERT_EQ(m.WizardStep, 6);
}

struct SampleData : ::testing::Test {
    TempFolder drive;
    bool copied = [this] {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", drive.path(),
                              std::filesystem::copy_options::recursive);
        return true;
    }();
    LoadedSession ls{Edition::PF, drive.path(), {2021, 11, 1, 9, 0, 0}};
    Session& s = ls.session;
    WizardState& m = s.marvane;
    int collections = 0;
    double lastShare = 100;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Marvane_Load(s);
        s.wizard.WizardSampleWeeks = 0;
        s.wizard.WizardSampledWeeks = -1;
        // Only a collection moves the first bar below 100; reading the
        // sample fills it.
        m.display.bar = [this](int bar, double percent) {
            if (bar != 1) return;
            if (percent < 100 && lastShare == 100) ++collections;
            lastShare = percent;
        };
    }
};

}  // namespace

TEST(WizardSteps, BackLeadsWhereTheStepTableSays) {
    const std::vector<std::pair<int16_t, int16_t>> table = {{1, 0},  {2, 1}, {3, 2}, {4, 3}, {5, 3},
                                                            {10, 3}, {6, 3}, {8, 3}, {9, 8}};
    for (auto [step, back] : table) EXPECT_EQ(wizardBackStep(step), back) << step;
}

TEST(WizardSteps, NextStoresEachPagesChoice) {
    LoadedSession ls{wizardLeague(), kWizardToday, {kHomeFormula}};
    Session& s = ls.session;
    WizardState& m = s.marvane;
    Marvane_Load(s);
    EXPECT_EQ(Marvane_ShowStep(s).label3, "Click 'Next' to continue, or 'Exit' at any time to Quit.");
    EXPECT_EQ(m.dataDir, s.season.DataDir);
    Marvane_Next(s, {});
    WizardPage p = Marvane_ShowStep(s);
    ASSERT_EQ(p.list.size(), 100u);
    EXPECT_EQ(p.list[0], "1 Weeks");
    EXPECT_EQ(p.list[99], "100 Weeks");
    EXPECT_EQ(p.listSelected, 16);
    Marvane_Next(s, {20});
    EXPECT_EQ(m.weeksChoice, 20);
    Marvane_Next(s, {0, 0});
    EXPECT_EQ(m.WizardStep, 5);
    p = Marvane_ShowStep(s);
    EXPECT_EQ(p.list[5], "6 Stats");
    EXPECT_EQ(p.listSelected, 5);
    Marvane_Next(s, {4});
    EXPECT_EQ(m.WizardPickCount, 4);
    EXPECT_EQ(m.WizardStep, 10);
    Marvane_Next(s, {0, 1});
    EXPECT_EQ(m.target, kTotals);
    EXPECT_EQ(m.WizardStep, 6);
    // No Next before the run has finished.
    Marvane_Next(s, {});
    EXPECT_EQ(m.WizardStep, 6);

    // The manual page: no stat ticked each time it is shown, ten at most.
    m.WizardStep = 4;
    Marvane_ShowStep(s);
    Marvane_Next(s, {});
    EXPECT_EQ(m.WizardStep, 4);
    for (int stat = 1; stat <= 10; ++stat) EXPECT_TRUE(Marvane_ToggleCheck(m, stat));
    EXPECT_FALSE(Marvane_ToggleCheck(m, 11));
    EXPECT_FALSE(m.checks[11]);
    EXPECT_TRUE(Marvane_ToggleCheck(m, 4));
    EXPECT_EQ(m.checkedCount, 9);
    Marvane_ShowStep(s);
    EXPECT_EQ(m.checkedCount, 0);
    EXPECT_FALSE(m.checks[1]);
}

TEST_F(SampleData, ADesignRunReusesTheSampleOfTheSameWeeksAndTarget) {
    choose(s, 17, true, 6, kSides);
    ASSERT_EQ(design(s), DesignOutcome::Finished);
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(s.wizard.WizardRequest, 0);
    EXPECT_FALSE(m.designRunning);
    EXPECT_GT(m.sample.N, 100);
    EXPECT_EQ(m.WizardStatCount, 6);
    EXPECT_EQ(m.WizardResultRows.size(), 11u);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, kScratchFormulaName);
    EXPECT_TRUE(existsNoCase(wizardScratchFile(s, kScratchFormulaFile)));
    EXPECT_FALSE(existsNoCase(s.season.DataDir + kScratchFormulaFile));
    float sum = 0;
    for (int stat = 1; stat <= 32; ++stat) sum += m.WizardWeights[static_cast<size_t>(stat)];
    EXPECT_NEAR(sum, 100, 1e-3);

    Marvane_Next(s, {});
    EXPECT_EQ(m.WizardStep, 8);
    const WizardPage results = Marvane_ShowStep(s);
    ASSERT_EQ(results.rows.size(), 36u);
    EXPECT_EQ(results.rows[35].label, "Upper Line Diff");
    EXPECT_EQ(results.rows[35].value, m.WizardResultRows[10].value);

    const std::vector<std::tuple<int, int16_t, int>> runs = {
        {17, kSides, 1},   // the same: the sample file is read again
        {17, kTotals, 2},  // another target
        {20, kTotals, 3},  // other weeks
        {20, kTotals, 3}};
    for (auto [weeks, target, collected] : runs) {
        choose(s, weeks, true, 3, target);
        EXPECT_EQ(design(s), DesignOutcome::Finished);
        EXPECT_EQ(collections, collected) << weeks << " " << target;
    }
    EXPECT_TRUE(ls.fake.ui.boxes.empty());
}

TEST(WizardDesign, FailedStepsGoBackToTheSampleSize) {
    // The small league's stats past the points are all equal, so most
    // terms never vary: the selection's first fits have no solution, as
    // has a regression on such a stat.
    LoadedSession ls{wizardLeague(), kWizardToday, {kHomeFormula}};
    Session& s = ls.session;
    WizardState& m = s.marvane;
    FakeUi& ui = ls.fake.ui;
    Marvane_Load(s);

    choose(s, 17, true, 6, kSides);
    EXPECT_EQ(design(s), DesignOutcome::SampleSize);
    EXPECT_EQ(m.WizardStep, 2);
    EXPECT_EQ(m.WizardSelectFailed, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("(Stat = 1 )"), std::string::npos);
    EXPECT_EQ(Marvane_ShowStep(s).listSelected, 16);

    choose(s, 17, false, 5, kSides);
    EXPECT_EQ(design(s), DesignOutcome::SampleSize);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text.substr(0, 55), "A matrix inversion error has occurred in the regression");
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME");
    EXPECT_EQ(s.wizard.WizardRequest, 0);

    // A sample without an eligible game closes the wizard.
    FMS_SetCurrentDate(s.season, day(2020, 9, 20));
    choose(s, 1, true, 6, kTotals);
    EXPECT_EQ(design(s), DesignOutcome::Close);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[2].text, "The sample data is incomplete!  Please check your database.");
    EXPECT_EQ(s.wizard.WizardRequest, 0);
}
