#pragma once
// The import of a season's schedule from a published text, one layout per
// sport: pro football (a date line, then "VISITOR VS HOME  1:00" lines),
// college football (a team's name, then one line per game of that team)
// and pro basketball (a weekday, month and day header, then "Visitor at
// Home, ..." lines; college basketball reads the same layout against its
// own team places). The parsers read the whole text and hand back the
// games in the order they are written and the messages in the order they
// arose; the frame asks for the year and the file, shows the messages,
// and writes the season's stats and lines files in one change.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct Session;
struct TeamRecord;

struct ImportGame {
    int16_t Date = 0;
    int16_t Visitor = 0;
    int16_t Home = 0;
};

struct ImportParse {
    std::vector<ImportGame> games;
    std::vector<std::string> messages;
};

// Names by team number, 1-based (slot 0 unused); "" matches nothing.
using ImportNames = std::vector<std::string>;

// The college football table of team names: name (trimmed) to number.
using TeamNameTable = std::map<std::string, int16_t>;

inline constexpr size_t kMaxTeamNameTableBytes = 1 << 20;

// Reads a table of "name, number" pairs (fields end at commas and line
// ends; a quoted name may hold commas; the last pair of a name wins).
// False with `error` naming the line of a pair whose name is empty or
// whose number is not one of 1..teamCount.
bool readTeamNameTable(std::string_view text, int16_t teamCount, TeamNameTable& out, std::string& error);

// The pro football match list: the upper-cased places of teams 1..32,
// with "NY GIANTS" and "NY JETS" for teams 19 and 20.
ImportNames proFootballImportNames(const std::vector<TeamRecord>& teams, int16_t teamCount);
// The pro basketball list of 29 places, as far as the teams file has
// those team numbers.
ImportNames proBasketballImportNames(int16_t teamCount);
// The college basketball list: every team's place, upper case, trimmed.
ImportNames placeImportNames(const std::vector<TeamRecord>& teams, int16_t teamCount);

// `year` is the year in which the season starts. `teams` (TeamTable)
// gives the places that messages and the date sort name.
ImportParse SCH_ParsePF(std::string_view text, int16_t year, const ImportNames& names);
ImportParse SCH_ParseCF(std::string_view text, int16_t year, const TeamNameTable& table,
                        const std::vector<TeamRecord>& teams);
ImportParse SCH_ParsePB(std::string_view text, int16_t year, const ImportNames& names,
                        const std::vector<TeamRecord>& teams);

// The game code two teams' conference and division give in a season:
// 1 same division, 2 same conference, 3 otherwise. Outside pro football a
// shared code that is a multiple of 100 (a conference without divisions)
// gives 2.
int16_t importGameCode(const TeamRecord& visitor, const TeamRecord& home, int year, bool proFootball);

// The command "Import ASCII Schedules" of the edition; hockey has none.
void SCH_ImportSchedule(Session& s);
void installScheduleImport(Session& s);

}  // namespace zb
