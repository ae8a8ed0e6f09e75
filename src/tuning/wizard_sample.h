#pragma once
// The formula wizard's regression sample: for every game of a number of
// past weeks the 32 rank differences of its two teams, from the team
// database as it stood before the week, and its result (the home margin
// for a sides formula, the total above the league average for a totals
// formula). Written to the sample file "Marvane.tmp" in the wizard's own
// folder and read back from it:
//
//   offset 0   int16 N (samples), offset 2 int16 SIZE (terms, always 32),
//   offset 4   N x 32 floats term by term (all N values of term 1, then
//              term 2, ...), then N floats of results; little-endian,
//              4 + 132 N bytes in all.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tuning/wizard_state.h"

namespace zb {

struct GameRecord;
struct SeasonDb;
struct Session;

inline constexpr const char* kSampleFileName = "Marvane.tmp";
inline constexpr int16_t kSampleTerms = 32;

// The wizard's own folder for its scratch files (the sample and the
// scratch formula): made for this program at first use in the system's
// temporary folder, so that two programs running the wizard never share
// them and no formula list of the data folder sees them; it goes with its
// files when the program's session ends. Empty when it cannot be made.
std::string wizardScratchFolder(Session& s);
// A file of that folder; empty when the folder cannot be made.
std::string wizardScratchFile(Session& s, const std::string& name);

// The terms of one game (1..32) and its result value from the team
// database built for its week; the ranks of both teams must be current.
void sampleTerms(const SeasonDb& db, const GameRecord& g, int16_t optimizeFor, std::array<float, 33>& terms,
                 float& result);

// The walk: `weeks` weeks with games before the week of the current date,
// latest first, each week's games from the team database rebuilt at its
// first date; games of a team with too few games (and games without both
// scores) are left out. `earliest` becomes the first date of the earliest
// week sampled (the current date when none). The current date and the
// team database are put back on every way out. `progress` hears the share
// done after each requested week.
WizardSample collectWizardSample(Session& s, int16_t weeks, int16_t optimizeFor, int16_t& earliest,
                                 const std::function<void(double percent)>& progress = {});

std::string sampleFileBytes(const WizardSample& sample);
// Reads the file's bytes into `out`; on a fault the message naming it
// ("Unable to read N", "... SIZE", "... RRX", "... RRY") and `out` as it was.
std::string parseSampleFile(std::string_view bytes, WizardSample& out);

// Collects the sample for WizardTarget and writes the sample file. result
// 0 when it was written (WizardSampleStart is then the earliest week's
// first date), -1 when there was no eligible game or the file could not
// be written (with a message for the latter). Progress goes to Text1 and
// the first bar; the current date and team database are as before.
void MV_GetSampleData(Session& s, int16_t weeks, int16_t& result);

// Reads the sample file into the wizard's sample; false after its message.
bool Marvane_ReadSampleFile(Session& s);

}  // namespace zb
