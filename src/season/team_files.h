#pragma once
// The three fixed text files that describe the league, in SettingsDir: the
// teams file (names, stadium and per-season membership of every team), the
// conference file (conferences with their divisions) and the game-code
// file (the names of the kinds of game).

#include <string>

#include "platform/ui.h"

namespace zb {

struct EditionProfile;
struct SeasonDb;

// Replaces TeamTable, ConferenceTable, GameCodes and an empty TeamGames.
// In the college editions it also names the conference adjustment
// parameters. On any error it shows the read-error message naming the
// file, changes nothing and returns false; the caller ends the program.
bool FMS_ReadTeamFiles(SeasonDb& db, EditionProfile& p, platform::Ui& ui);

// Splits "Name, Abbrev" at its first comma, trimming both parts; a line
// without a comma is all name and leaves abbrev as it was.
void FMS_SplitNameAbbrev(const std::string& line, std::string& name, std::string& abbrev);

}  // namespace zb
