#pragma once
// The ranked league tables: the teams of the current season's main list
// ranked on one measure of the team database in force, in the main grid
// under a title band. Each rebuilds its whole table from the current data.

namespace zb {

struct Session;

void MD_PointsAllowed(Session& s);       // view 13
void MD_PointsScored(Session& s);        // view 12
void MD_PowerRatings(Session& s);        // view 9
void MD_Records(Session& s);             // view 10
void MD_ScheduleDifficulty(Session& s);  // view 11
void MD_Turnovers(Session& s);           // view 23
void MD_AvgMarginOfVictory(Session& s);  // view 24
void MD_AvgPointSpread(Session& s);      // view 42
void MD_AvgTotals(Session& s);           // view 43

}  // namespace zb
