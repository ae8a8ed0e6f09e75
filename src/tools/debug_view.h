#pragma once
// The database debug view frmDataDebug: for one team of the main list the
// raw values the last team-database build left, with the database
// definition, and the team's games of the selection, newest first.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct SeasonDb;

// " Place Nickname" per team of Class1Teams.
std::vector<std::string> debugTeamTexts(const SeasonDb& db);

// The 27 value labels: name and design caption, in the order they are
// set.
struct DebugLabel {
    const char* name;
    const char* caption;
};
const std::vector<DebugLabel>& debugLabels();

// The label texts for a team, in the order of debugLabels().
std::vector<std::string> debugValueTexts(const SeasonDb& db, int16_t team);

// "mm/dd/yyyy<TAB>at Place<TAB>24-17" per game of the team's selection,
// the most recent first.
std::vector<std::string> debugGameTexts(const SeasonDb& db, int16_t team);

}  // namespace zb
