#pragma once
// What the rolling-average window frmRollingAverage offers: 1 to 30 games,
// and whether the average is balanced between home and away games.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct DatabaseMethod;

inline constexpr int16_t kMaxRollingGames = 30;

// "  01 Games" to "  30 Games"; entry k (from 0) stands for k + 1 games.
std::vector<std::string> rollingAverageListTexts();

// The number of games the window opens on: that of the rolling or balanced
// average built last, else 6; a stored number outside 1..30 opens on the
// nearest length the list offers.
int16_t rollingAverageOpeningGames(const DatabaseMethod& def);

}  // namespace zb
