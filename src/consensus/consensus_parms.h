#pragma once
// View 40: the members of one stored consensus group side by side, each
// with its weights, its database method and its situation filter, as its
// file holds them. Nothing is predicted.

#include <cstdint>

namespace zb {

struct Session;

// A group of fewer than two formulas draws nothing.
void MD_ConsensusParms(Session& s, int16_t group);

}  // namespace zb
