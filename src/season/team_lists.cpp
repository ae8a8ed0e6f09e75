/*
 * Builds the two alphabetical team lists of a season, picking teams by their status in that year
 * and sorting them by place. The lists, their counts and the reverse lookup Class1Position are
 * replaced together, and TeamListsYear tells FMS_AdjustDatabase which year they are for.
 */
#include "season/team_lists.h"

#include <string>
#include <utility>
#include <vector>

#include "season/edition_profile.h"
#include "season/season_db.h"

namespace zb {

namespace {

// Gap-halving sort by place; equal names are never swapped with each other,
// so their order is what the passes leave of team-number order.
void sortByPlace(std::vector<std::pair<std::string, int16_t>>& list) {
    int32_t n = static_cast<int32_t>(list.size()) - 1;
    int32_t gap = n;
    do {
        // For 5 teams the gaps are 2, 1 and 0; the last pass compares each entry with itself and
        // changes nothing.
        gap /= 2;
        for (int32_t j = 1; j <= n - gap; ++j) {
            if (list[j].first > list[j + gap].first) {
                std::swap(list[j], list[j + gap]);
                // Carries the smaller entry further down in steps of gap, stopping before the
                // unused slot 0.
                for (int32_t c = j - gap; c >= 1 && list[c].first > list[c + gap].first; c -= gap)
                    std::swap(list[c], list[c + gap]);
            }
        }
    } while (gap > 0);
}

std::vector<int16_t> sortedList(const SeasonDb& db, int16_t year, int16_t status) {
    std::vector<std::pair<std::string, int16_t>> work(1);
    for (int16_t t = 1; t <= db.TeamCount; ++t)
        if (db.TeamTable[t].Status(year) == status) work.emplace_back(db.TeamTable[t].Place, t);
    sortByPlace(work);
    std::vector<int16_t> teams(work.size());
    for (size_t k = 1; k < work.size(); ++k) teams[k] = work[k].second;
    return teams;
}

}  // namespace

void FMS_BuildTeamLists(SeasonDb& db, const EditionProfile&, int16_t year) {
    db.Class1Teams = sortedList(db, year, 1);
    db.Class2Teams = sortedList(db, year, 2);
    db.FMD_Class1_Count = static_cast<int16_t>(db.Class1Teams.size() - 1);
    db.FMD_Class2_Count = static_cast<int16_t>(db.Class2Teams.size() - 1);
    if (db.FMD_Class2_Count == 0) db.Class2Teams.assign(2, 0);  // one element, 0
    // Teams outside the main list keep position 0.
    db.Class1Position.assign(static_cast<size_t>(db.TeamCount) + 1, 0);
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) db.Class1Position[db.Class1Teams[k]] = k;
    db.TeamListsYear = year;
}

}  // namespace zb
