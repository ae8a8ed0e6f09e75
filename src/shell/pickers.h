#pragma once
// What the past-season picker and the ATS vigor picker offer and answer.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct SeasonDb;
struct ShellState;

// Every loaded season but the last, the one in progress: the analysis of
// past seasons runs up to the first game of the season after the last one
// chosen, so that season must be loaded.
std::vector<int16_t> pastSeasonYears(const SeasonDb& db);

// From never lies after To: a From picked after To moves back to To, a To
// picked before From moves up to From. Positions in the year list.
int fromAfterPick(int from, int to);
int toAfterPick(int from, int to);

// The picker's answer in DialogMode: first year x 65536 + last year.
int32_t packSeasonRange(int16_t first, int16_t last);

// "1.1", "1.2", ... "3.2".
std::vector<std::string> juiceChoices();
// OK in the vigor picker: the chosen entry (from 0) becomes JuiceFactor;
// with none chosen (-1) the factor stays.
void applyJuiceChoice(ShellState& shell, int entry);

}  // namespace zb
