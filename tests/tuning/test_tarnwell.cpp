// The batch tuner without its window: the order of the formulas it
// offers, its limits text, the consensus groups it loads, and a batch over
// a stand-in tuner.
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "shell/command_windows.h"
#include "shell/formula_actions.h"
#include "tuning/tarnwell.h"

using namespace zb;
using namespace zb::test;

namespace {

// Slot 1 of each result holds the wins and slot 2 the losses. Without tested the AnalyzeDate keeps
// its default, which is what marks a formula as never tested.
FormulaRecord formula(const std::string& name, int atsWon, int atsLost, bool tested = true, int16_t method = 1) {
    FormulaRecord f;
    f.Name = name;
    f.DataMethod = method;
    if (tested) f.AnalyzeDate = "10/01/2021";
    f.ResultATS = {0, atsWon, atsLost, 0};
    f.ResultSU = {0, atsLost, atsWon, 0};  // straight up the other way round
    f.ResultOU = {0, 5, 5, 0};
    return f;
}

// Position 0 is a filler in both lists, so formulas count from 1 and names[k] belongs to
// records[k]; the two must grow together.
FormulaShelf shelf(const std::vector<FormulaRecord>& records) {
    FormulaShelf s;
    s.names.assign(1, "");
    s.records.assign(1, FormulaRecord());
    for (const FormulaRecord& f : records) {
        s.names.push_back(f.Name);
        s.records.push_back(f);
    }
    return s;
}

TEST(TarnwellList, UntestedFirstThenByTheKeyEitherWay) {
    const FormulaShelf formulas = shelf({
        formula("ALPHA", 6, 4),            // ATS units 1.6, SU 40 %
        formula("BRAVO", 0, 0, false),     // never tested
        formula("CHARLIE", 8, 2),          // 5.8, SU 20 %
        formula("DELTA", 9, 1, true, 0),   // no database method: never offered
        formula("_TUNER_", 9, 0),          // the backup
        formula("ECHO", 7, 3),             // 3.7, chosen already
        formula("FOXTROT", 1, 1, true, 2)  // -0.1, SU 50 %
    });
    // In lower case on purpose: a chosen formula has to be left out whatever the case of its name.
    const std::vector<std::string> chosen = {"echo"};
    struct Case {
        int key;
        std::vector<std::string> order;
    };
    // Key 100 sorts by ATS units, highest first, and 101 the same lowest first; a loss costs the
    // 1.1 passed in, so ALPHA has 6 - 4 * 1.1 = 1.6. Key 0 sorts by SU percent from the highest.
    // BRAVO, untested, leads in all three, but under 300 it simply takes its place by position.
    const Case cases[] = {
        {100, {"BRAVO", "CHARLIE", "ALPHA", "FOXTROT"}},
        {101, {"BRAVO", "FOXTROT", "ALPHA", "CHARLIE"}},
        {0, {"BRAVO", "FOXTROT", "ALPHA", "CHARLIE"}},
        {300, {"FOXTROT", "CHARLIE", "BRAVO", "ALPHA"}},  // by position, last first
    };
    for (const Case& c : cases) EXPECT_EQ(tarnwellAvailable(formulas, c.key, chosen, 1.1f), c.order) << c.key;
}

TEST(TarnwellLimits, TheTextNamesTheLimitsInForce) {
    TarnwellBatch b;
    EXPECT_EQ(tarnwellLimitsText(b), "");
    b.TarnwellMaxTries = 100;
    b.TarnwellMaxMinutes = 5;
    b.percentLimitOn = true;
    // 0.60f is not exactly 0.6, so the product may miss 60 by a hair; the text must still read 60.
    b.TarnwellMinPercent = 100 * 0.60f;
    EXPECT_EQ(tarnwellLimitsText(b), "100 tries 5 minutes 60 percent ");
    b.unitsLimitOn = true;
    b.TarnwellMinUnits = 25;
    EXPECT_EQ(tarnwellLimitsText(b), "100 tries 5 minutes 60 percent and 25 units ");
    b.percentLimitOn = false;  // disabled: left out, and no "and"
    EXPECT_EQ(tarnwellLimitsText(b), "100 tries 5 minutes 25 units ");
    // unitsLimitOn is still true, so the no-limit value alone has to drop the units from the text.
    // The tries have no switch and depend on their value only.
    b.TarnwellMinUnits = kNoScoreLimit;
    b.TarnwellMaxTries = kNoTriesLimit;
    EXPECT_EQ(tarnwellLimitsText(b), "5 minutes ");

    EXPECT_EQ(triesLimitList().entries.size(), 10u + 9u + 18u + 1u);
    EXPECT_EQ(triesLimitList().entries.back(), "No Limit");
    EXPECT_EQ(minutesLimitList().defaultEntry, "5");
    EXPECT_EQ(unitsLimitList().entries.front(), "5");
    EXPECT_DOUBLE_EQ(limitValue("0.65", 1e9), 0.65);
    // The second argument is what "No Limit" turns into; a numeric entry ignores it.
    EXPECT_DOUBLE_EQ(limitValue("No Limit", 1e9), 1e9);
}

struct Formulas : ::testing::Test {
    FormulaFixture fx{Edition::PF};
    // Refers into fx, which therefore has to be declared before it.
    Session& s = fx.session;
    // Saving goes through CurrentFormula, so each call replaces the working formula.
    void add(const FormulaRecord& f) {
        s.formulas.CurrentFormula = f;
        std::string name = f.Name;
        ASSERT_TRUE(FMS_WriteFormula(s, name));
    }
    void SetUp() override {
        add(formula("ALPHA", 6, 4));
        add(formula("BRAVO", 3, 3));
        add(formula("CHARLIE", 8, 2));
        writeText(fx.dataFile("DAMAGED.PFF"), "Analyze Date:\r\n");
        FMS_ListFormulas(s);
        // Set last, since add overwrites it. No file has this name, so a test can tell whether
        // reading the shelf put the working formula back.
        s.formulas.CurrentFormula = formula("WORKING", 1, 1);
    }
};

TEST_F(Formulas, ConsensusGroupsLoadKnownMembersOfGroupsOfTwoOrMore) {
    ConsensusData& c = s.consensus;
    c.ConsensusNames[1] = "A group name long enough to be cut off at forty";
    // Members count from 1 and the size includes the unused slot 0: 4 makes room for three
    // members, and the 2 below for one.
    c.ConsensusGroups[1] = ConsensusGroup(4);
    c.ConsensusGroups[1][1].Name = "CHARLIE";
    c.ConsensusGroups[1][2].Name = "GONE";
    c.ConsensusGroups[1][3].Name = "alpha";  // not an exact match
    c.ConsensusGroups[2] = ConsensusGroup(2);
    c.ConsensusGroups[2][1].Name = "ALPHA";
    const std::vector<std::string> entries = consensusGroupEntries(c);
    ASSERT_EQ(entries.size(), 20u);
    // The label is padded to 20 characters and the whole entry is cut at 40, which leaves 20 for
    // the name.
    EXPECT_EQ(entries[0], "Consensus Group 1:  A group name long en");
    EXPECT_EQ(entries[19].substr(0, 20), "Consensus Group 20: ");
    // GONE has no formula and "alpha" differs in case, so one name is left. The group still loads,
    // because the minimum of two applies to its members and not to those found.
    EXPECT_EQ(consensusGroupFormulas(s, 1), (std::vector<std::string>{"CHARLIE"}));
    EXPECT_FALSE(consensusGroupFormulas(s, 2));  // one member
    EXPECT_FALSE(consensusGroupFormulas(s, 3));  // the empty group
}

TEST_F(Formulas, TheShelfReadsAFileOnlyWhenItChangedAndKeepsTheWorkingOne) {
    const FormulaShelf shelf = readFormulaShelf(s);
    // The filler at position 0 and four files; the damaged one keeps its place and is flagged, yet
    // the list below does not offer it.
    ASSERT_EQ(shelf.names.size(), 5u);
    EXPECT_EQ(shelf.names[4], "DAMAGED");
    EXPECT_TRUE(shelf.records[4].ReadFailed);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "WORKING");
    EXPECT_EQ(tarnwellAvailable(shelf, 100, {}, 1.1f), (std::vector<std::string>{"CHARLIE", "ALPHA", "BRAVO"}));
    EXPECT_EQ(s.formulaFiles.reads, 4);
    const size_t boxes = fx.fake.ui.boxes.size();  // the damaged file, reported once
    readFormulaShelf(s);
    // No file has changed, so nothing is read again, not even the one that failed, and its message
    // is not repeated.
    EXPECT_EQ(s.formulaFiles.reads, 4);
    EXPECT_EQ(fx.fake.ui.boxes.size(), boxes);
    // A tuned formula is read again.
    add(formula("ALPHA", 9, 1));
    // Only ALPHA at position 1 was rewritten, so the count of reads goes from 4 to 5.
    EXPECT_EQ(readFormulaShelf(s).records[1].ResultATS[1], 9);
    EXPECT_EQ(s.formulaFiles.reads, 5);
}

TEST_F(Formulas, ABatchRunsTheTunerPerFormulaAndSaysWhatItSkipped) {
    // The stand-in tuner: ALPHA is saved, BRAVO interrupted (the user goes
    // on), CHARLIE cannot be saved.
    std::vector<std::string> tuned;
    registerWindow(s, kFormulaTuner, [&](Session& s, WindowCall&) {
        const std::string name = s.formulas.CurrentFormula.Name;
        tuned.push_back(name);
        EXPECT_TRUE(s.tuning.batch.TarnwellMode);
        // BRAVO and CHARLIE both end with 0; unattendedSaveFailed is what sets a failed save apart
        // from an interruption.
        s.ui().dialog.DialogResult = name == "ALPHA" ? 1 : 0;
        if (name == "CHARLIE") s.tuning.unattendedSaveFailed = true;
    });
    std::vector<std::string> statuses;
    TarnwellHooks hooks;
    hooks.status = [&](const std::string& t) { statuses.push_back(t); };
    fx.fake.ui.dialogAnswers = {0};  // No: go on
    const TarnwellOutcome o = runTarnwellBatch(s, {"ALPHA", "DAMAGED", "BRAVO", "CHARLIE"}, "", hooks);
    // The tuner window must not open for DAMAGED, as CurrentFormula would not hold that formula.
    EXPECT_EQ(tuned, (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(o.unreadable, (std::vector<std::string>{"DAMAGED"}));
    EXPECT_EQ(o.unsaved, (std::vector<std::string>{"CHARLIE"}));
    EXPECT_FALSE(s.tuning.batch.TarnwellMode);
    // The unreadable formula gets no status, though it still counts in the "out of 4". The empty
    // limits text shows as "None".
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[0], "Formula: ALPHA.  1 out of 4 formulas.\nLimits:  None\nClick 'Stop Tuner' to exit.");
    EXPECT_EQ(fx.fake.ui.dialogs.back(), "yesno[Tarnwell interrupted!]: Do you want to stop running Tarnwell now?");
    // BRAVO appears under neither heading: an interrupted formula is not reported as unread or
    // unsaved.
    EXPECT_EQ(tarnwellCompletionText(o),
              "Tarnwell completed.  Click OK to return to Zembra\r\n\r\n"
              "These formulas could not be read and were skipped:\r\n   DAMAGED\r\n\r\n"
              "These formulas were tuned but could not be saved:\r\n   CHARLIE");

    // Yes ends the batch; a tuner that ended unattended mode ends it too.
    tuned.clear();
    // BRAVO runs first and ends with 0, the answer is now Yes, and ALPHA must never reach the
    // tuner.
    fx.fake.ui.dialogAnswers = {1};
    runTarnwellBatch(s, {"BRAVO", "ALPHA"}, "10 tries ", hooks);
    EXPECT_EQ(tuned, (std::vector<std::string>{"BRAVO"}));
    registerWindow(s, kFormulaTuner, [&](Session& s, WindowCall&) {
        tuned.push_back(s.formulas.CurrentFormula.Name);
        s.tuning.batch.TarnwellMode = false;
        s.ui().dialog.DialogResult = 0;
    });
    tuned.clear();
    runTarnwellBatch(s, {"ALPHA", "BRAVO"}, "", hooks);
    EXPECT_EQ(tuned, (std::vector<std::string>{"ALPHA"}));
}

}  // namespace
