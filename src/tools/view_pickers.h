#pragma once
// What the team, statistic and number-of-dates pickers list: frmViewTeam
// (a team of the season's first or second list), frmViewStat (one of the
// 32 statistics of pro football) and frmAnalyze (how many past dates an
// analysis covers). The windows show these lists and answer positions.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct EditionProfile;
struct SeasonDb;

// frmViewTeam is asked for a team of one of the two lists.
inline constexpr int32_t kViewTeamMainList = 1;

// " Place Nickname" per team of Class1Teams (list 1) or Class2Teams,
// in the list's order; " Place" alone in the college editions.
std::vector<std::string> viewTeamTexts(const SeasonDb& db, const EditionProfile& p, int32_t list);

// The entry the team list opens on: the kept team position when the list
// has it, else the first; -1 for an empty list.
int viewTeamOpening(int16_t keptPosition, size_t entries);

struct StatEntry {
    std::string name;
    int16_t stat = 0;
};
// StatNames 1..32 in alphabetical order, each with its statistic number.
std::vector<StatEntry> viewStatEntries(const EditionProfile& p);

// "Analyze NN Dates (through Mmm dd, yyyy)" for k = 1, 2, ... dates before
// the current date; entry k - 1 stands for k dates.
std::vector<std::string> analyzeDateTexts(const SeasonDb& db);

}  // namespace zb
