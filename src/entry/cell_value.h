#pragma once
// What the entry windows make of a typed cell: the number at the start of
// the text (leading blanks skipped, read as far as it goes, 0 when the
// text starts with none), and the verdict of a window's check on it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

// The number at the start of the text.
double cellNumber(std::string_view text);
// That number rounded to the nearest whole number, halves to the even
// neighbour; none when it does not fit 32 bits.
std::optional<int32_t> cellWhole(std::string_view text);

// A window's answer on an edited cell. A refused value leaves the cell's
// previous text in place; `hint` names the rule it broke.
struct CellCheck {
    bool accepted = true;
    std::string hint;

    static CellCheck refused(std::string rule) { return {false, std::move(rule)}; }
};

}  // namespace zb
