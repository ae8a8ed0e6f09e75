#pragma once
// The check of season file bytes from outside the program (a download)
// before they may replace a season file.

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

struct EditionProfile;

enum class SeasonFileKind { Stats, Lines };

struct SeasonFileFault {
    enum Kind { None, CheckWord, Damaged } kind = None;
    std::string detail;  // what is wrong, for a Damaged file
    explicit operator bool() const { return kind != None; }
};

// Whether `bytes` form a sound stats or lines file of the season `year`
// (four digits): the word sum 0x1111, the size its game count calls for,
// the year, dates in ascending order and team numbers 1..teamCount.
SeasonFileFault seasonFileFault(std::string_view bytes, SeasonFileKind kind, const EditionProfile& p, int year,
                                int16_t teamCount);

}  // namespace zb
