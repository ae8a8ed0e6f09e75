#pragma once
// The tables the exports fill: rows and columns from 1, each cell holding
// text, an integer, a double or nothing; and their comma-separated form.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "output/cell_table.h"

namespace zb {

using VariantCell = std::variant<std::monostate, std::string, int64_t, double>;

class VariantTable : public CellTable<VariantCell> {
public:
    using CellTable::CellTable;
};

// A cell as text: text unchanged, integers in decimal, doubles in their
// shortest form with a period ("-3.5", "24", "0.417"), nothing as "".
std::string variantText(const VariantCell& cell);

// Every row as one line of quoted fields separated by commas, CR LF after
// each; a double quote inside a value is doubled.
std::string csvText(const VariantTable& table);

// What the run time's numeric test accepts: one number (sign, digits with
// a decimal point, exponent), blanks around it and between the sign and
// the digits allowed, as a grid's ratings show them ("+  4.383"). The one
// test of every export: it makes a grid's figures numbers for the CSV file
// and the workbook alike, and a page's unmarked texts numbers in the
// workbook.
bool isNumericText(std::string_view text);
// The number such a text holds.
double numericValue(std::string_view text);

}  // namespace zb
