#pragma once
// Texts of a won-lost-tied record and of a time in seconds, shared by the
// trend texts and the statistics views. (The index sort of the team
// database's ranks is main_index_sort in season/sorting.h.)

#include <cstdint>
#include <string>

namespace zb {

// "12-03-01" padded to 12 characters, then " (80.0%)"; "(0%)" without
// decided games. Ties do not count in the percentage.
std::string main_record_text(int32_t wins, int32_t losses, int32_t ties);

// Minutes (at least two digits), ":" and seconds: 125.4 gives "02:05".
std::string main_time_text(float seconds);

}  // namespace zb
