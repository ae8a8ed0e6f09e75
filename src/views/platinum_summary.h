#pragma once
// View 37, the Platinum summary: the Platinum verdicts of every game of the
// current date with their results and the records of the three classes;
// its tally mode shows nothing and only fills PlatinumTally. View 38, the
// Platinum analysis: the tally of every date before the current date, one
// grid row per date (most recent first) under the totals row "ALL DATES".

#include <cstdint>
#include <string>

#include "output/html_text.h"
#include "views/views_state.h"

namespace zb {

struct GameRecord;
struct SeasonDb;
struct Session;

// How the summary names a game: "V +3.5 at H, OU 44.5", "V PK at H, OU 44",
// "V at H (NL)" (the visitor's side of the line; NL for no total).
std::string platinumGameText(const SeasonDb& db, const GameRecord& g, int16_t lineSet);

// The summary's row of one game from the verdicts of its page run, counting
// each decided result into `tally`; and the six record lines under the rows.
Html platinumSummaryRow(const SeasonDb& db, int32_t game, int16_t lineSet, const PlatinumResultBlock& r,
                        PlatinumTallies& tally);
Html platinumRecordLines(const PlatinumTallies& tally);

// Mode 0 shows the page; any other value is the tally mode.
void MD_PlatinumSummary(Session& s, int16_t mode);
// `count` dates before the current date, -1 this season to date.
void MD_AnalyzePlatinum(Session& s, int16_t count);

// The two with the run's form chosen: `plain` reads every formula file and
// builds every formula's database for every game (the reference the shared
// form is measured against). `rebuilds`, when given, adds the team
// database builds of the shared form's page runs.
void platinumSummaryRun(Session& s, int16_t mode, bool plain, int32_t* rebuilds);
void platinumAnalysisRun(Session& s, int16_t count, bool plain, int32_t* rebuilds);

}  // namespace zb
