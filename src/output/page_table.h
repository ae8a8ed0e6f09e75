#pragma once
// A report page as a table for the view export: the tags become cell,
// row and line marks (PI_HTMLToText), then each line a row and each table
// cell a cell (PI_HTMLToTable).

#include <string>
#include <string_view>

#include "output/variant_table.h"

namespace zb {

struct Session;

// The page's HTML with "|" before every table cell, "~" for line breaks and
// closing headings, a line feed for paragraphs, rows and tables, every other
// tag removed and &gt;, &lt;, &amp; decoded.
std::string PI_HTMLToText(std::string_view html);

// The table of a page's text (its lines joined): one row per line, plus an
// empty last row and, when there are table cells, an empty last column.
// A number stays as written; every other text gets an apostrophe in front.
VariantTable pageTableOf(std::string_view html);

// Reads the page on screen (BrowseTarget, a page file of this program)
// into ExportPageTable; raises an error when it cannot be read.
bool PI_HTMLToTable(Session& s);

}  // namespace zb
