/*
 * Reads only the date and title at the start of each saved list, giving one row per version and an
 * empty row where the header cannot be used.
 */
#include "trends/seeker_lists.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "season/file_io.h"
#include "season/text.h"
#include "trends/trend_files.h"

namespace zb {

namespace {

// The range of dates a date value can hold (years 100 to 9999).
constexpr double kFirstDateValue = -657434;
// The first value past the range, so 2958465.75 is still accepted and 2958466 is not.
constexpr double kLastDateValue = 2958466;

SeekerListHeader readHeader(const std::string& path) {
    SeekerListHeader h;
    if (path.empty()) return h;
    std::ifstream in(path, std::ios::binary);
    char bytes[sizeof(double) + kTrendListTitleBytes];
    // A missing file and one shorter than the header both fail here and leave the row marked
    // absent.
    if (!in.read(bytes, sizeof bytes)) return h;
    double date = 0;
    std::memcpy(&date, bytes, sizeof date);
    // Checked before any field is set, so a bad date also drops the title.
    if (!std::isfinite(date) || date < kFirstDateValue || date >= kLastDateValue) return h;
    h.present = true;
    h.Date = date;
    h.Title = trimBlanks(std::string(bytes + sizeof date, kTrendListTitleBytes));
    return h;
}

}  // namespace

std::array<SeekerListHeader, kSeekerListCount> readSeekerListHeaders(const SeasonDb& db,
                                                                     const std::string& editionCode) {
    std::array<SeekerListHeader, kSeekerListCount> rows;
    for (int n = 0; n < kSeekerListCount; ++n)
        rows[static_cast<size_t>(n)] = readHeader(resolveNoCase(trendListPath(db, editionCode, "_seeker", n)));
    return rows;
}

}  // namespace zb
