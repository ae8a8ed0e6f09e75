#pragma once
// The list of the formula selection dialog (frmSetFormula): one row per
// entry of FormulaNames, read from its file, with the formula's default
// database, its modified date and its comment.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct FormulaRecord;
struct Session;

// "None", "Season To Date", "Roll Avg. 05 Games", "Fixed At " + the long
// date, "Balanced Avg. 12 Games"; empty for a method outside 0..4.
std::string formulaDatabaseText(int16_t method, int16_t value);

// The comment on one line: every stored line break "\" becomes a blank.
std::string formulaListComment(const std::string& comment);

struct FormulaListRow {
    std::string name, database, modified, comment;
};

// Rows 1..FormulaCount (slot 0 unused), each read with FMS_ReadFormula; a
// file that cannot be read is reported and shows what the reader left.
// CurrentFormula holds the last formula of the list afterwards: the caller
// puts its own back.
std::vector<FormulaListRow> SetFormula_FillList(Session& s);

// The row (from 1) whose name equals `name` without regard to case; 0 when
// there is none.
int32_t formulaListRowOf(const std::vector<std::string>& names, int32_t count, const std::string& name);

}  // namespace zb
