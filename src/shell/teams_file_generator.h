#pragma once
// GenerateTeamsFile: a copy of a teams file with room for one more season,
// written beside it with ".new" appended to its name.

#include <string>
#include <string_view>

namespace zb {

struct Session;

// The teams file with its season count one higher and every per-season row
// of every team (conference and division, status, stadium type) ending
// with its last value once more. A file that does not hold one text line
// and three rows of that many values per team raises an error naming the
// line.
std::string teamsFileWithNextSeason(std::string_view input);

// Asks for the teams file, names the new file, converts and writes it
// (nothing is written when the conversion fails, which is reported).
void GenerateTeamsFile(Session& s);

}  // namespace zb
