#pragma once
// Sorting the main grid by a column heading. The view builder says how each
// column's texts are read (GridColumnKind); the sort works on the texts
// themselves, moving whole rows of GridData.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "output/view_subjects.h"

namespace zb {

struct OutputState;
struct Session;

namespace sortkind {
inline constexpr int16_t Text = 0;
inline constexpr int16_t Date = 1;     // month/day/year
inline constexpr int16_t Number = 2;   // numbers, ranks
inline constexpr int16_t Name = 3;     // compares as text
inline constexpr int16_t Signed = 4;   // "+ 12.125": the blank after the sign is dropped
inline constexpr int16_t Record = 5;   // won-lost(-tied): the wins
inline constexpr int16_t Percent = 6;  // "55.6%", ties broken by the wins of the record on its left
}  // namespace sortkind

// The leading number of a text: blanks, tabs and line feeds skipped
// wherever they stand, then a sign, digits with one "." and an exponent;
// 0 when there is none.
double leadingNumber(std::string_view text);

bool isSortableView(ViewId v);

// The kinds the pro football builders give their columns, from column 1;
// empty for a view whose columns all compare as text.
const std::vector<int16_t>& standardSortKinds(ViewId v);
// Gives columns 1, 2, ... the kinds (columns beyond the grid are ignored).
void setSortKinds(OutputState& out, const std::vector<int16_t>& kinds);

// Whether row r1 may stand above row r2 when column c of kind k is sorted in
// direction d (-1 descending, else ascending). Equal keys are in order.
bool gridRowsInOrder(const OutputState& out, int32_t r1, int32_t r2, int16_t column, int16_t kind, int16_t direction);

// Sorts every row of GridData by column c (from 1) in the direction stored
// for it. A column outside the grid changes nothing.
void UT_SortGridColumn(OutputState& out, int16_t column);

// The heading click on grid column c (from 0) in a sortable view: reverses
// that column's direction, sorts and has the grid read GridData again.
void sortGridByHeading(Session& s, int16_t column);

}  // namespace zb
