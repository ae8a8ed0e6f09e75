#pragma once
// What the formula viewer (frmViewFormula) and the straight-up record
// options (frmFormulaOptions) show.

#include <string>
#include <vector>

namespace zb {

struct EditionProfile;
struct FormulaRecord;

// One row per parameter 1..FormulaParamCount: its name and its weight
// formatted "##0.00". Slot 0 is unused.
struct FormulaViewRow {
    std::string name;
    std::string value;
};
std::vector<FormulaViewRow> formulaViewRows(const FormulaRecord& f, const EditionProfile& profile);

// The text of one cell: the name for column 1, the weight for any other
// column, nothing for a row outside the parameters.
std::string formulaViewCell(const std::vector<FormulaViewRow>& rows, int row, int column);

// The entries of the straight-up record limiter: entry 0 counts every game,
// entry N only games whose line is N points or less (N = 1..25).
inline constexpr int kSurFilterLimit = 25;
std::vector<std::string> surFilterEntries();

}  // namespace zb
