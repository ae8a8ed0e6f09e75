#pragma once
// The headers of the ten saved Seeker lists (the newest and its nine older
// versions), for choosing one: the date each was made and its title.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

struct SeasonDb;

inline constexpr int kSeekerListCount = 10;

struct SeekerListHeader {
    bool present = false;  // false: no file, or a header that cannot be read
    double Date = 0;       // a date value with the time as its fraction
    std::string Title;     // blanks at both ends removed
};

// Row 0 the newest list, row n its version n. Reads each file's header
// only; a missing or damaged file leaves its row empty.
std::array<SeekerListHeader, kSeekerListCount> readSeekerListHeaders(const SeasonDb& db,
                                                                     const std::string& editionCode);

}  // namespace zb
