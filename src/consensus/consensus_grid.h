#pragma once
// The shape every consensus view shares: a one-cell title page, centred
// and bold, above the main grid, and the grid's columns.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;

struct ConsensusColumn {
    int16_t column;
    std::string caption;
    int16_t flags;  // 1 cells centred, 33 heading and cells centred
    int16_t width;
};

// The group's pick: navy text.
inline constexpr int32_t kConsensusPickColor = 0x800000;

// Writes the title (escaped) into the page, shows the waiting page and sets
// the columns in the order given.
void consensusTitleAndColumns(Session& s, const std::string& title, const std::vector<ConsensusColumn>& columns);

// "Formula Group 3:  Top Formulas" and the like: the group's number and its
// name.
std::string groupCaption(const Session& s, int16_t group);

}  // namespace zb
