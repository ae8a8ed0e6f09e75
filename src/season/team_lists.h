#pragma once
// The two team lists of a season: the main list (status 1) and the second
// list (status 2), each sorted by place name.

#include <cstdint>

namespace zb {

struct EditionProfile;
struct SeasonDb;

void FMS_BuildTeamLists(SeasonDb& db, const EditionProfile& profile, int16_t year);

}  // namespace zb
