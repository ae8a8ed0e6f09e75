#pragma once
// What the application shell keeps for the whole run. The view state and
// the busy flags of the shell join it as they arrive.

#include <cstdint>

namespace zb {

struct ShellState {
    // Lost bets against the spread weigh this much in net units
    // (wins - JuiceFactor * losses). The juice dialog may change it.
    float JuiceFactor = 1.1f;
    // -1 when the main window offers its juice tool, else 0.
    int16_t JuiceOption = 0;
};

}  // namespace zb
