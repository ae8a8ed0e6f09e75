#pragma once
// The export of the team database totals per team (PI_ExportTotals): of
// the current database, or of a range of dates that the export builds for
// the purpose and then undoes.

#include "output/variant_table.h"

namespace zb {

struct Session;

// One row per team of the main list with the totals of FMD_Data as it
// stands, under two title rows and the heading row.
VariantTable totalsTable(const Session& s, bool dateRange);

void PI_ExportTotals(Session& s);

}  // namespace zb
