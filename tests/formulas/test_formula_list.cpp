/*
 * Pins down how formulas are put into words: the text for a data method and comment, the list rows
 * built from formula files on disk, and the cells that show a formula's weights. The list test
 * writes its files through a fixture, lists them, then fills the rows, so the listing has to run
 * before the fill. Formulas and parameters both count from row 1.
 */
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "formulas/formula_list.h"
#include "formulas/formula_view.h"
#include "season/fn_text.h"

using namespace zb;
using namespace zb::test;

namespace {

// Leaves the record it wrote as the session's current formula. A failed ASSERT_TRUE ends this
// helper alone, and the calling test runs on.
void writeFormulaFile(Session& s, const std::string& name, int16_t method, int16_t value, const std::string& comment) {
    FormulaRecord f;
    f.Name = name;
    f.DataMethod = method;
    f.DataValue = value;
    f.Comment = comment;
    f.Weights[34] = 1;
    s.formulas.CurrentFormula = f;
    std::string n = name;
    ASSERT_TRUE(FMS_WriteFormula(s, n));
}

}  // namespace

TEST(FormulaList, DatabaseAndCommentTexts) {
    // A game count is padded to two digits (5 becomes 05), a day of the month with a blank.
    // Methods 5 and -1, just outside the known range, give an empty text.
    const std::tuple<int16_t, int16_t, std::string> cases[] = {
        {0, 0, "None"},
        {1, 0, "Season To Date"},
        {2, 5, "Roll Avg. 05 Games"},
        {3, FN_DayOfYMD(2021, 10, 3), "Fixed At Oct  3, 2021"},
        {4, 12, "Balanced Avg. 12 Games"},
        {5, 3, ""},
        {-1, 0, ""},
    };
    for (const auto& [method, value, text] : cases) EXPECT_EQ(formulaDatabaseText(method, value), text) << method;
    EXPECT_EQ(formulaListComment("one\\two\\three"), "one two three");
}

// Every formula file is read for its row, a damaged one reported and shown
// as the reader left it; the formula read last stays current.
TEST(FormulaList, RowsComeFromTheFilesInListOrder) {
    FormulaFixture fx;
    Session& s = fx.session;
    writeFormulaFile(s, "ALPHA", 2, 5, "fast\\and loose");
    writeFormulaFile(s, "BETA", 4, 12, "");
    writeText(fx.dataFile("BROKEN.PFF"), "Analyze Date:\r\n");
    writeFormulaFile(s, "ZED", 1, 0, "");
    FMS_ListFormulas(s);
    ASSERT_EQ(s.formulas.FormulaCount, 4);

    // Four formulas give five rows, because index 0 comes before the first formula.
    const std::vector<FormulaListRow> rows = SetFormula_FillList(s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].name, "ALPHA");
    EXPECT_EQ(rows[1].database, "Roll Avg. 05 Games");
    EXPECT_EQ(rows[1].comment, "fast and loose");
    EXPECT_EQ(rows[2].database, "Balanced Avg. 12 Games");
    EXPECT_EQ(rows[3].name, "BROKEN");
    EXPECT_EQ(rows[3].database, "None");
    EXPECT_EQ(rows[3].comment, "Error");
    EXPECT_EQ(rows[4].database, "Season To Date");
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "ZED");
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    EXPECT_NE(fx.fake.ui.boxes[0].text.find("BROKEN"), std::string::npos);

    // The name is matched without regard to case. As formulas start at 1, the result 0 can only
    // mean not found.
    EXPECT_EQ(formulaListRowOf(s.formulas.FormulaNames, s.formulas.FormulaCount, "beta"), 2);
    EXPECT_EQ(formulaListRowOf(s.formulas.FormulaNames, s.formulas.FormulaCount, "GONE"), 0);
}

TEST(FormulaView, ShowsEveryParameterWithItsWeightToTwoDecimals) {
    FormulaFixture fx(Edition::CF);
    FormulaRecord f;
    f.Weights[1] = 12.345;
    f.Weights[2] = -3;
    std::vector<FormulaViewRow> rows = formulaViewRows(f, fx.session.profile);
    ASSERT_EQ(rows.size(), static_cast<size_t>(fx.session.profile.FormulaParamCount) + 1);
    EXPECT_EQ(formulaViewCell(rows, 1, 1), fx.session.profile.FormulaParamNames[1]);
    // The third decimal is rounded, not cut off.
    EXPECT_EQ(formulaViewCell(rows, 1, 2), "12.35");
    EXPECT_EQ(formulaViewCell(rows, 2, 5), "-3.00");
    EXPECT_EQ(formulaViewCell(rows, 3, 2), "0.00");
    // The row count includes row 0, so this index is the first one past the last parameter. Cells
    // outside the parameters are empty.
    EXPECT_EQ(formulaViewCell(rows, static_cast<int>(rows.size()), 1), "");
    EXPECT_EQ(formulaViewCell(rows, 0, 1), "");

    const std::vector<std::string> entries = surFilterEntries();
    // An entry's index is its point limit, with 0 for no limit, so 25 limits need 26 entries.
    ASSERT_EQ(entries.size(), 26u);
    EXPECT_EQ(entries[0], "Count all games in Straight Up Record");
    EXPECT_EQ(entries[3], "Only count SUR if line is 3 points or less");
    EXPECT_EQ(entries[25], "Only count SUR if line is 25 points or less");
}
