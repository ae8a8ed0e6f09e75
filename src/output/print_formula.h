#pragma once
// The formula editor's printout: its parameter table as a two-column grid,
// then the database method, the comments and the date of the last change.

namespace zb {

struct FormulaPrintout;
struct Session;

void printFormulaEditor(Session& s, const FormulaPrintout& printout);

}  // namespace zb
