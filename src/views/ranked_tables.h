#pragma once
// The ranked league tables: the teams of the current season's main list
// ranked on one measure of the team database in force, in the main grid
// under a title band. Each rebuilds its whole table from the current data.

#include <span>

#include "season/team_data.h"

namespace zb {

struct Session;

// A column of power values in a power table.
struct PowerColumn {
    const char* caption;
    float PowerRecord::*value;
};

// The main-list teams ranked high to low by the first column's value, each
// value as a signed number with three decimals, then the overall record.
// Pro football first rates the teams for the current formula; the other
// editions list what the last team database build stored. With blankBand
// the title band stays empty (the title stays in the page's cell table).
void powerTable(Session& s, const char* title, std::span<const PowerColumn> columns, bool blankBand);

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
