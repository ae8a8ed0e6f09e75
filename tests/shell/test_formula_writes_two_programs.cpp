// Formula writes while another program of the same user works on the same
// data folder: each write changes only what its own action changed, onto
// the file as it stands, and one whose formula changed or went says so
// and writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "formula_rig.h"
#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "formulas/formula_test.h"
#include "season/file_io.h"
#include "tuning/tuner_files.h"

using namespace zb;
using namespace zb::test;

namespace {

constexpr int kHome = 33;  // the home advantage in pro football
constexpr int kMultiplier = 34;

// Program A is the rig; program B is a second program loaded from the
// same drive root.
struct TwoPrograms : ::testing::Test {
    FormulaRig a;
    LoadedSession b{Edition::PF, a.ls.root, {2021, 11, 1, 12, 0, 0}};

    void SetUp() override {
        ASSERT_EQ(b.result, LoadResult::Loaded);
        ASSERT_EQ(a.s.formulas.CurrentFormula.Name, "ALPHA");
        a.s.formulas.CurrentFormula.Weights[kHome] = 2.5;
        a.s.formulas.CurrentFormula.Weights[kMultiplier] = 1.23456789;  // as a tuner leaves it
        FMS_WriteFormula(a.s, a.s.formulas.CurrentFormula.Name);
    }

    // B edits a formula the way its editor's save does.
    void bEdits(const std::string& name, const std::function<void(FormulaRecord&)>& change) {
        Session& s = b.session;
        const FormulaRecord kept = s.formulas.CurrentFormula;
        ASSERT_TRUE(FMS_ReadFormula(s, name));
        const FormulaRecord opened = s.formulas.CurrentFormula;
        change(s.formulas.CurrentFormula);
        ASSERT_TRUE(writeEditedFormula(s, kept, opened));
    }
    FormulaRecord onDisk(const std::string& name) {
        FormulaRecord f;
        bool rewrite = false;
        parseFormulaText(readText(a.dataFile(name + ".PFF")), a.s.profile, f, rewrite);
        return f;
    }
    BacktestResult aTest() const {
        BacktestResult r;
        r.AtsRecord = {0, 7, 3, 1};
        r.TotalsRecord = {0, 5, 5, 0};
        r.StraightUpRecord = {0, 8, 3, 0};
        return r;
    }
};

TEST_F(TwoPrograms, ATestOfAFormulaAnotherProgramChangedMeanwhileStoresNothing) {
    bEdits("ALPHA", [](FormulaRecord& f) { f.Weights[kHome] = 4.0; });
    const std::string before = readText(a.dataFile("ALPHA.PFF"));

    EXPECT_FALSE(storeFormulaTest(a.s, aTest()));
    EXPECT_EQ(a.ui.boxTexts(), (std::vector<std::string>{formulaChangedWhileTestedText("ALPHA")}));
    EXPECT_EQ(readText(a.dataFile("ALPHA.PFF")), before);

    // Tested as it now stands, the figures go in and B's weight stays.
    a.ui.boxes.clear();
    ASSERT_TRUE(FMS_ReadFormula(a.s, "ALPHA"));
    bEdits("ALPHA", [](FormulaRecord& f) { f.Comment = "B's note"; });
    ASSERT_TRUE(storeFormulaTest(a.s, aTest()));
    EXPECT_TRUE(a.ui.boxes.empty());
    const FormulaRecord f = onDisk("ALPHA");
    EXPECT_EQ(f.Weights[kHome], 4.0);
    EXPECT_EQ(f.ResultATS, aTest().AtsRecord);
    EXPECT_EQ(f.Comment, "B's note");  // not part of what was tested
    EXPECT_EQ(a.s.formulas.CurrentFormula.Comment, "B's note");
}

// The situation filter decides which games a test predicts: figures of
// a formula tested without it are not stored onto one that has it now.
TEST_F(TwoPrograms, ATestOfAFormulaWhoseFilterAnotherProgramChangedStoresNothing) {
    bEdits("ALPHA", [](FormulaRecord& f) { f.Situation[0] = 1; });
    const std::string before = readText(a.dataFile("ALPHA.PFF"));
    EXPECT_FALSE(storeFormulaTest(a.s, aTest()));
    EXPECT_EQ(a.ui.boxTexts(), (std::vector<std::string>{formulaChangedWhileTestedText("ALPHA")}));
    EXPECT_EQ(readText(a.dataFile("ALPHA.PFF")), before);
}

TEST_F(TwoPrograms, AnEditWritesOnlyTheFieldsTheUserChanged) {
    bEdits("ALPHA", [](FormulaRecord& f) {
        f.Weights[kHome] = 4.0;
        f.Weights[kMultiplier] = 1.5;
        f.Situation[1] = 10;
    });
    // A's Edit Current Formula on its copy from before B's change: only
    // the comment is changed (the editor shows the multiplier as 1.235 and
    // saves it so, which is no change of the user's).
    a.editor(true, [](FormulaEditorState& e) { e.comments = "A's comment"; });
    a.rig.click("id_EditCurrentFormula");
    EXPECT_TRUE(a.ui.boxes.empty());
    const FormulaRecord f = onDisk("ALPHA");
    EXPECT_EQ(f.Comment, "A's comment");
    EXPECT_EQ(f.Weights[kHome], 4.0);
    EXPECT_EQ(f.Weights[kMultiplier], 1.5);
    EXPECT_EQ(f.Situation[1], 10);
    EXPECT_EQ(f.Weights[1], 100);
    // The working formula is the one written.
    EXPECT_EQ(a.s.formulas.CurrentFormula.Weights[kHome], 4.0);
    EXPECT_EQ(a.s.formulas.CurrentFormula.Comment, "A's comment");

    // A weight both changed takes the later write.
    bEdits("ALPHA", [](FormulaRecord& f) { f.Weights[2] = 7.5; });
    const FormulaRecord kept = a.s.formulas.CurrentFormula;
    const FormulaRecord opened = kept;
    a.s.formulas.CurrentFormula.Weights[2] = 9.5;
    ASSERT_TRUE(writeEditedFormula(a.s, kept, opened));
    EXPECT_EQ(onDisk("ALPHA").Weights[2], 9.5);
}

TEST_F(TwoPrograms, ATunedFormulaGoesOnlyOntoTheFormulaTuningStartedFrom) {
    const FormulaRecord started = a.s.formulas.CurrentFormula;
    FormulaRecord best = started;
    best.Weights[1] = 60;
    best.Weights[2] = 40;
    best.AnalyzeDate = "11/01/2021";
    best.ResultATS = {0, 9, 1, 0};

    // B changed the home advantage meanwhile: refused, B's file stays.
    bEdits("ALPHA", [](FormulaRecord& f) { f.Weights[kHome] = 4.0; });
    const std::string changed = readText(a.dataFile("ALPHA.PFF"));
    FormulaRecord written;
    EXPECT_FALSE(writeTunedFormula(a.s, a.s.ui(), started, best, written));
    EXPECT_EQ(a.ui.boxTexts(), (std::vector<std::string>{formulaChangedWhileTunedText("ALPHA")}));
    EXPECT_EQ(readText(a.dataFile("ALPHA.PFF")), changed);

    // B changes only what the tuning does not look at: the tuned weights and
    // test go in, B's comment stays.
    a.ui.boxes.clear();
    bEdits("ALPHA", [](FormulaRecord& f) {
        f.Weights[kHome] = 2.5;
        f.Comment = "B's note";
    });
    ASSERT_TRUE(writeTunedFormula(a.s, a.s.ui(), started, best, written));
    const FormulaRecord f = onDisk("ALPHA");
    EXPECT_EQ(f.Weights[1], 60);
    EXPECT_EQ(f.Weights[2], 40);
    EXPECT_EQ(f.ResultATS, best.ResultATS);
    EXPECT_EQ(f.Comment, "B's note");
    EXPECT_EQ(written.Comment, "B's note");

    // Saved as a new name that B took meanwhile: refused, B's file stays.
    bEdits("BETA", [](FormulaRecord&) {});
    FormulaRecord renamed = best;
    renamed.Name = "BETA";
    const std::string beta = readText(a.dataFile("BETA.PFF"));
    EXPECT_FALSE(writeTunedFormula(a.s, a.s.ui(), started, renamed, written));
    EXPECT_EQ(a.ui.boxTexts(), (std::vector<std::string>{kFormulaExistsMessage}));
    EXPECT_EQ(readText(a.dataFile("BETA.PFF")), beta);
}

// Every action on a formula B deleted says so and writes nothing.
TEST_F(TwoPrograms, AnActionOnAFormulaAnotherProgramDeletedSaysSoAndWritesNothing) {
    const FormulaRecord started = a.s.formulas.CurrentFormula;
    const std::vector<std::pair<const char*, std::function<bool()>>> actions = {
        {"stored test", [&] { return storeFormulaTest(a.s, aTest()); }},
        {"edit",
         [&] {
             FormulaRecord opened = a.s.formulas.CurrentFormula;
             a.s.formulas.CurrentFormula.Comment = "changed";
             return writeEditedFormula(a.s, opened, opened);
         }},
        {"tuned formula",
         [&] {
             FormulaRecord best = started, written;
             best.Weights[1] = 50;
             return writeTunedFormula(a.s, a.s.ui(), started, best, written);
         }},
    };
    ASSERT_TRUE(removeFile(a.dataFile("ALPHA.PFF")));
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        a.ui.boxes.clear();
        a.s.formulas.CurrentFormula = started;
        EXPECT_FALSE(act());
        EXPECT_EQ(a.ui.boxTexts(), (std::vector<std::string>{formulaGoneText("ALPHA")}));
        EXPECT_FALSE(a.exists("ALPHA.PFF"));
    }
}

}  // namespace
