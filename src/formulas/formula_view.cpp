/*
 * Prepares the text for the formula viewer and for the straight-up record options.
 */
#include "formulas/formula_view.h"

#include "formulas/formula_record.h"
#include "season/edition_profile.h"
#include "season/fn_text.h"

namespace zb {

std::vector<FormulaViewRow> formulaViewRows(const FormulaRecord& f, const EditionProfile& profile) {
    std::vector<FormulaViewRow> rows(1);
    // The second limit keeps the index inside Weights when an edition lists more than 45
    // parameters.
    for (int i = 1; i <= profile.FormulaParamCount && i <= kFormulaWeights; ++i)
        rows.push_back({profile.FormulaParamNames[static_cast<size_t>(i)],
                        formatNumber(f.Weights[static_cast<size_t>(i)], "##0.00")});
    return rows;
}

std::string formulaViewCell(const std::vector<FormulaViewRow>& rows, int row, int column) {
    // Testing for less than 1 first keeps a negative row from becoming a huge unsigned index.
    if (row < 1 || static_cast<size_t>(row) >= rows.size()) return {};
    const FormulaViewRow& r = rows[static_cast<size_t>(row)];
    return column == 1 ? r.name : r.value;
}

std::vector<std::string> surFilterEntries() {
    // This entry goes first so that an entry's index equals its point limit.
    std::vector<std::string> entries{"Count all games in Straight Up Record"};
    for (int n = 1; n <= kSurFilterLimit; ++n)
        entries.push_back("Only count SUR if line is " + std::to_string(n) + " points or less");
    return entries;
}

}  // namespace zb
