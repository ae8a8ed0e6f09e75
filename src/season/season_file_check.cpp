/*
 * Tests bytes already in memory and returns the first fault found, reading and writing no file.
 * The word sum comes first, then the header, then the size, because the array lookups rely on the
 * size being right. Dates and team numbers are looked at last, game by game.
 */
#include "season/season_file_check.h"

#include "season/edition_profile.h"
#include "season/season_files.h"

namespace zb {

namespace {

int16_t wordAt(std::string_view bytes, size_t w) {
    auto lo = static_cast<unsigned char>(bytes[2 * w]);
    auto hi = static_cast<unsigned char>(bytes[2 * w + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

SeasonFileFault damaged(std::string detail) { return {SeasonFileFault::Damaged, std::move(detail)}; }

}  // namespace

SeasonFileFault seasonFileFault(std::string_view bytes, SeasonFileKind kind, const EditionProfile& p, int year,
                                int16_t teamCount) {
    const size_t words = bytes.size() / 2;
    uint16_t sum = 0;
    for (size_t w = 0; w < words; ++w) sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(wordAt(bytes, w)));
    // Fewer than four words would put the header reads below out of bounds.
    if (words < 4 || sum != 0x1111) return {SeasonFileFault::CheckWord, {}};

    if (wordAt(bytes, 2) != year) return damaged("wrong season year");
    const int16_t count = wordAt(bytes, 1);
    if (count < 0 || count > kMaxSeasonFileGames) return damaged("wrong number of games");
    const size_t n = static_cast<size_t>(count);
    const size_t k = static_cast<size_t>(p.FileStatCount);
    const size_t arrays = kind == SeasonFileKind::Stats ? 2 * k + 4 : 6;
    // An odd last byte, which the sum skips, fails here because the size wanted is even. With 2
    // games a lines file must have 2 * (4 + 6 * 2) = 32 bytes.
    if (bytes.size() != 2 * (4 + arrays * n)) return damaged("wrong size for its number of games");

    auto at = [&](size_t array, size_t game) { return wordAt(bytes, 4 + array * n + game); };
    const size_t visitors = 1, homes = kind == SeasonFileKind::Stats ? k + 2 : 2;
    for (size_t g = 0; g < n; ++g) {
        if (g > 0 && at(0, g) < at(0, g - 1)) return damaged("dates out of order");
        for (size_t team : {visitors, homes}) {
            int16_t t = at(team, g);
            if (t < 1 || t > teamCount) return damaged("team number out of range");
        }
    }
    return {};
}

}  // namespace zb
