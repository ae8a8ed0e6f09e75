#pragma once
// View 27: the confirmed consensus group back-tested over past dates. For
// each date the members predict its games on the team database as it
// stood then, the consensus vote decides the group's straight-up, spread
// and over/under picks, and one grid row shows their records, percentages
// and units; "ALL DATES" above them sums the run.

#include <cstdint>

namespace zb {

struct Session;

// `count` dates before the current date, or -1 for this season to date.
// The date, the current formula and the database are as before afterwards,
// also after a failure (reported) or a Cancel of the meter.
void MD_ConsensusAnalysis(Session& s, int16_t count);

// The same; with `shareRebuilds` false every member rebuilds the team
// database on every date whatever its setting (the plain form the shared
// rebuilds are measured against). The builds of the member loop, when
// `memberRebuilds` is given, land in it.
void runConsensusAnalysis(Session& s, int16_t count, bool shareRebuilds, int32_t* memberRebuilds);

}  // namespace zb
