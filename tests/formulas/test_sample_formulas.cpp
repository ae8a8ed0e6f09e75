/*
 * Checks the formulas in the source tree's sample data, edition by edition. The first test parses
 * each file straight from disk and holds its parameters against the bounds in the edition's
 * profile. The second loads a scratch copy of the same data into a session and sends each formula
 * through the editor's fill and save. Both build their paths from ZEMBRA_SOURCE_DIR, and the
 * saving test works on the copy so that the source tree stays as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/load_fixture.h"
#include "formulas/formula_editor.h"
#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/text.h"

using namespace zb;

// The sample data's formulas are current, carry valid signatures and keep
// every parameter inside the edition's bounds.
TEST(SampleFormulas, EveryEditionHasSoundFormulas) {
    const std::string dir = std::string(ZEMBRA_SOURCE_DIR) + "/sample-data/STATS/";
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        EditionProfile p = FMS_Constants(e);
        std::vector<std::string> files = listFiles(dir, "*." + p.FormulaExt);
        EXPECT_GE(files.size(), 3u) << p.EditionCode;
        for (const std::string& file : files) {
            std::string text = *readFile(dir + file);
            FormulaRecord f;
            // Starts out true, so the check below passes only if the parser itself clears it.
            bool rewrite = true;
            ASSERT_NO_THROW(parseFormulaText(text, p, f, rewrite)) << file;
            EXPECT_FALSE(rewrite) << file;
            // The signature stands on the 26th line (index 25) and is computed afresh from the
            // parsed record.
            EXPECT_EQ(splitLines(text)[25], formulaSignature(f)) << file;
            // Dropping four characters removes the dot and a three-letter extension; a longer
            // extension would leave part of itself in the name.
            EXPECT_TRUE(FMS_ValidFormulaName(file.substr(0, file.size() - 4))) << file;
            EXPECT_GE(f.DataMethod, 1) << file;
            EXPECT_LE(f.DataMethod, 4) << file;
            // Parameters count from 1, so slot 0 is not checked here.
            for (int i = 1; i <= p.FormulaParamCount; ++i) {
                EXPECT_GE(f.Weights[i], p.FormulaParamMin[i]) << file << " " << i;
                EXPECT_LE(f.Weights[i], p.FormulaParamMax[i]) << file << " " << i;
            }
            EXPECT_LT(f.Weights[p.LowerWindowParam], f.Weights[p.UpperWindowParam]) << file;
            for (int i = p.FormulaParamCount + 1; i < kFormulaWeights; ++i)
                EXPECT_EQ(f.Weights[i], 0) << file << " " << i;
        }
    }
}

// Every sample formula passes the editor's own checks: opened and saved
// unchanged, it is accepted without a word and keeps every value.
TEST(SampleFormulas, EachSavesUnchangedThroughTheEditor) {
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        test::TempFolder copy;
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        test::LoadedSession ls(e, copy.path(), {2021, 11, 1, 12, 0, 0});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        const FormulaEditorLists lists = editorLists(s.season);
        ASSERT_EQ(s.formulas.FormulaCount, 4) << s.profile.EditionCode;
        for (int16_t n = 1; n <= s.formulas.FormulaCount; ++n) {
            const std::string name = s.formulas.FormulaNames[static_cast<size_t>(n)];
            SCOPED_TRACE(name + "." + s.profile.FormulaExt);
            ASSERT_TRUE(FMS_ReadFormula(s, name));
            // This has to be a copy: the comparison afterwards reads the same CurrentFormula
            // again, and a reference would compare the record with itself.
            const FormulaRecord before = s.formulas.CurrentFormula;
            s.formulas.FormulaEditMode = 1;
            const FormulaEditorState editor = EditFormula_Fill(s, lists);
            ASSERT_TRUE(EditFormula_Save(s, editor, lists));
            EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxTexts().front();
            const FormulaRecord& after = s.formulas.CurrentFormula;
            EXPECT_EQ(after.Weights, before.Weights);
            EXPECT_EQ(after.DataMethod, before.DataMethod);
            EXPECT_EQ(after.DataValue, before.DataValue);
            EXPECT_EQ(after.Comment, before.Comment);
            EXPECT_EQ(after.AnalyzeDuration, before.AnalyzeDuration);
            EXPECT_EQ(after.Situation, before.Situation);
        }
    }
}
