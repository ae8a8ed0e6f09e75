#pragma once
// The export of the view on screen (PI_ExportView): the page as a table,
// then, below it, the grid with its headings, unless the view is a full
// page.

#include "output/variant_table.h"

namespace zb {

struct Session;

// The grid table: the headings of the main grid's columns, then one row per
// row of GridData; a number becomes a number, any other text gets an
// apostrophe in front.
VariantTable gridTable(const Session& s);

void PI_ExportView(Session& s);

}  // namespace zb
