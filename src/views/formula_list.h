#pragma once
// The Formulas page (view 35): a block for every formula file with its
// database method, the stored result of its last test, its comments and
// situation filter, and the links of the formula actions; sorted by name or
// by a stored test measure, or listed by consensus group. Each file is read
// through the formula cache, so a file is read again only when it changed.

#include <cstdint>

namespace zb {

struct Session;

// Key 0 straight-up fraction, 1 net units against the spread, 2 net units
// on totals, 3 name, 4 fraction against the spread, 5 fraction on totals,
// 6 the consensus groups; order 0 largest first, 1 smallest first. Both
// become FormulaListKey and FormulaListOrder for the redraws.
void MD_FormulaList(Session& s, int16_t& key, int16_t& order);

}  // namespace zb
