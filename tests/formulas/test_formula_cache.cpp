// Formula files read once per version through the cache.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "season/text.h"

using namespace zb;
using namespace zb::test;

namespace {

struct Cache : ::testing::Test {
    FormulaFixture fx;
    Session& s = fx.session;
    FormulaCache& cache = s.formulaFiles;

    void SetUp() override {
        writeFormula(s, {"ALPHA", 2, 6, {{1, 5}}});
        s.formulas.CurrentFormula.Name = "KEEP";
    }
    // The file replaced from outside the program, its time pushed on.
    void replaceFromOutside(const std::string& name, const std::string& text) {
        const std::string path = fx.dataFile(name + ".PFF");
        const auto time = std::filesystem::last_write_time(path);
        writeText(path, text);
        std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
    }
};

}  // namespace

TEST_F(Cache, AFileIsReadOncePerVersion) {
    const FormulaRecord* f = FMS_CachedFormula(s, "ALPHA");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DataMethod, 2);
    EXPECT_EQ(f->Weights[1], 5);
    EXPECT_EQ(FMS_CachedFormula(s, "ALPHA"), f);
    EXPECT_EQ(cache.reads, 1);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "KEEP");

    // Changed outside the program: read again.
    std::string text = readText(fx.dataFile("ALPHA.PFF"));
    replaceFromOutside("ALPHA", replaceAll(text, "Comment:", "Comment:\r\nchanged"));
    // ... which makes the file damaged (the comment line pushed the rest).
    EXPECT_EQ(FMS_CachedFormula(s, "ALPHA"), nullptr);
    EXPECT_EQ(cache.reads, 2);
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    // Reported once, until the file changes again.
    EXPECT_EQ(FMS_CachedFormula(s, "ALPHA"), nullptr);
    EXPECT_FALSE(FMS_ReadFormulaCached(s, "ALPHA"));
    EXPECT_TRUE(s.formulas.CurrentFormula.ReadFailed);
    EXPECT_EQ(fx.fake.ui.boxes.size(), 1u);
    replaceFromOutside("ALPHA", text);
    ASSERT_NE(FMS_CachedFormula(s, "ALPHA"), nullptr);
    EXPECT_EQ(cache.reads, 3);
}

TEST_F(Cache, TheProgramsOwnWriteIsSeenAtOnce) {
    ASSERT_NE(FMS_CachedFormula(s, "ALPHA"), nullptr);
    // Same size, most likely the same time: the write itself tells the cache.
    writeFormula(s, {"ALPHA", 2, 6, {{1, 6}}});
    const FormulaRecord* f = FMS_CachedFormula(s, "ALPHA");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Weights[1], 6);
    ASSERT_TRUE(FMS_ReadFormulaCached(s, "ALPHA"));
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[1], 6);
}

TEST_F(Cache, AMissingFileIsReportedOnceAndReadWhenItComes) {
    EXPECT_EQ(FMS_CachedFormula(s, "LATER"), nullptr);
    EXPECT_EQ(FMS_CachedFormula(s, "LATER"), nullptr);
    EXPECT_EQ(fx.fake.ui.boxes.size(), 1u);
    writeFormula(s, {"LATER", 1, 0, {}});
    EXPECT_NE(FMS_CachedFormula(s, "LATER"), nullptr);
    // A name that can be no file is never opened.
    EXPECT_EQ(FMS_CachedFormula(s, "../ALPHA"), nullptr);
    EXPECT_EQ(FMS_CachedFormula(s, "../ALPHA"), nullptr);
    EXPECT_EQ(fx.fake.ui.boxes.size(), 2u);
}

TEST_F(Cache, AnOlderLayoutIsWrittenBackOnceAndKeptAsTheNewVersion) {
    std::vector<std::string> l = {
        "Data Method:", " 1 ", "Data Value:", " 0 ", "Comment:", "old", "Date:", "9/1/2021", "Parms:"};
    for (int i = 0; i < 36; ++i) l.push_back(i == 0 ? " 7 " : " 0 ");
    writeText(fx.dataFile("OLD.PFF"), joinCrLf(l));
    const FormulaRecord* f = FMS_CachedFormula(s, "OLD");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Weights[1], 7);
    EXPECT_NE(readText(fx.dataFile("OLD.PFF")).find("Signature:"), std::string::npos);
    EXPECT_EQ(FMS_CachedFormula(s, "OLD"), f);
    EXPECT_EQ(cache.reads, 1);
}

TEST_F(Cache, ARunLooksAtEachFileOnceAndTheNextRunSeesChanges) {
    writeFormula(s, {"BETA", 1, 0, {{1, 3}}});
    const std::string alpha = readText(fx.dataFile("ALPHA.PFF"));
    {
        const FormulaCacheRun run(cache);
        const FormulaRecord* f = FMS_CachedFormula(s, "ALPHA");
        ASSERT_NE(f, nullptr);
        {
            const FormulaCacheRun nested(cache);
            EXPECT_EQ(FMS_CachedFormula(s, "ALPHA"), f);
        }
        EXPECT_EQ(FMS_CachedFormula(s, "MISSING"), nullptr);
        const int32_t looks = cache.looks;
        // Changed outside the program during the run: the run keeps what it
        // found, and reports a missing file once.
        replaceFromOutside("ALPHA", replaceAll(alpha, " 5 ", " 9 "));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FMS_CachedFormula(s, "ALPHA"), f);
            EXPECT_EQ(FMS_CachedFormula(s, "MISSING"), nullptr);
        }
        EXPECT_EQ(cache.looks, looks);
        EXPECT_EQ(fx.fake.ui.boxes.size(), 1u);
        // The program's own write is seen at once.
        writeFormula(s, {"BETA", 1, 0, {{1, 4}}});
        ASSERT_NE(FMS_CachedFormula(s, "BETA"), nullptr);
        EXPECT_EQ(FMS_CachedFormula(s, "BETA")->Weights[1], 4);
        EXPECT_EQ(cache.looks, looks + 1);
    }
    EXPECT_EQ(cache.openRuns, 0);
    ASSERT_NE(FMS_CachedFormula(s, "ALPHA"), nullptr);
    EXPECT_EQ(FMS_CachedFormula(s, "ALPHA")->Weights[1], 9);
}
