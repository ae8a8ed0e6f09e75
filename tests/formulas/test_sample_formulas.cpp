#include <gtest/gtest.h>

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
            bool rewrite = true;
            ASSERT_NO_THROW(parseFormulaText(text, p, f, rewrite)) << file;
            EXPECT_FALSE(rewrite) << file;
            EXPECT_EQ(splitLines(text)[25], formulaSignature(f)) << file;
            EXPECT_TRUE(FMS_ValidFormulaName(file.substr(0, file.size() - 4))) << file;
            EXPECT_GE(f.DataMethod, 1) << file;
            EXPECT_LE(f.DataMethod, 4) << file;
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
