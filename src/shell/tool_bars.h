#pragma once
// A bar of the main window by name with its tools in order, and the
// arrangement of all its bars (the menu bar counting as one).

#include <string>
#include <vector>

namespace zb {

struct BarDef {
    std::string name;
    std::vector<std::string> ids;  // tools or the separator, in order
    bool operator==(const BarDef&) const = default;
};

// The design's bars, in its order, each with the tools the user put there.
struct ToolArrangement {
    std::vector<BarDef> bars;
    bool operator==(const ToolArrangement&) const = default;
};

// The design's arrangement: the one the program starts with and Reset
// goes back to.
ToolArrangement designedArrangement();

}  // namespace zb
