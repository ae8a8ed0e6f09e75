/*
 * Builds the text and rows of the formula selection list. SetFormula_FillList loads each named
 * formula into the session's shared CurrentFormula and copies what the row shows, passing the
 * database and comment through the two text helpers. Rows start at 1, like FormulaNames, so an
 * index found by formulaListRowOf fits both.
 */
#include "formulas/formula_list.h"

#include "formulas/formula_files.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

std::string formulaDatabaseText(int16_t method, int16_t value) {
    switch (method) {
        case 0: return "None";
        case 1: return "Season To Date";
        case 2: return "Roll Avg. " + formatNumber(value, "00") + " Games";
        case 3: return "Fixed At " + FN_DateCaption(value);
        case 4: return "Balanced Avg. " + formatNumber(value, "00") + " Games";
        default: return {};
    }
}

std::string formulaListComment(const std::string& comment) { return replaceAll(comment, "\\", " "); }

std::vector<FormulaListRow> SetFormula_FillList(Session& s) {
    FormulaState& fs = s.formulas;
    std::vector<FormulaListRow> rows(1);
    for (int16_t i = 1; i <= fs.FormulaCount; ++i) {
        // The result is not checked: an unreadable formula still takes a row, which keeps row
        // numbers level with FormulaNames.
        FMS_ReadFormula(s, fs.FormulaNames[static_cast<size_t>(i)]);
        const FormulaRecord& f = fs.CurrentFormula;
        rows.push_back({f.Name, formulaDatabaseText(f.DataMethod, f.DataValue), f.LastModified,
                        formulaListComment(f.Comment)});
    }
    return rows;
}

int32_t formulaListRowOf(const std::vector<std::string>& names, int32_t count, const std::string& name) {
    // Both limits apply: a count of 3 with a vector of 3 strings searches only slots 1 and 2.
    for (int32_t i = 1; i <= count && static_cast<size_t>(i) < names.size(); ++i)
        if (iequals(names[static_cast<size_t>(i)], name)) return i;
    return 0;
}

}  // namespace zb
