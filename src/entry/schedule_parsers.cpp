// The three schedule layouts, read line by line into games and messages.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "entry/schedule_import.h"
#include "season/fn_text.h"
#include "season/season_db.h"
#include "season/sorting.h"
#include "season/text.h"

namespace zb {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day number of a calendar date, 0 when there is no such day or no
// 16-bit day number for it. The day of the month is checked as read, any
// number a line may hold, before it becomes an integer.
int16_t validDay(int year, int month, double dayOfMonth) {
    // February stands at 29, so the 29th passes the range check and is settled by the leap year
    // test below.
    static constexpr int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // The range is written as a negated test so that a NaN is refused too, and the comparison with
    // floor turns away a day such as 12.5. The cast below must come after both: it then meets only
    // whole numbers from 1 to 31.
    if (!(dayOfMonth >= 1 && dayOfMonth <= kDays[month]) || dayOfMonth != std::floor(dayOfMonth)) return 0;
    const int d = static_cast<int>(dayOfMonth);
    if (month == 2 && d == 29 && !leapYear(year)) return 0;
    const long long day = dayOfCivil(year, month, d);
    // The parsers read 0 as "no date", so a real day must be at least 1. A day past 32767 is
    // refused rather than wrapped by the cast.
    return day >= 1 && day <= INT16_MAX ? static_cast<int16_t>(day) : int16_t{0};
}

// The match is exact, so the parsers pass names upper-cased and trimmed. When two teams share a
// name the lower number wins.
int16_t findName(const ImportNames& names, const std::string& name) {
    for (size_t i = 1; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int16_t>(i);
    return 0;
}

std::string placeOf(const std::vector<TeamRecord>& teams, int16_t team) {
    return team >= 1 && static_cast<size_t>(team) < teams.size() ? teams[static_cast<size_t>(team)].Place
                                                                  : std::string();
}

void countUndated(ImportParse& out, int32_t undated) {
    if (undated > 0)
        out.messages.push_back(std::to_string(undated) +
                               " game lines before the first date or under a date that does not exist were not "
                               "recorded.");
}

// By date, then by the first three letters of the home team's place,
// then in reading order: the games follow their sorted keys.
void sortByDateAndHome(std::vector<ImportGame>& games, const std::vector<TeamRecord>& teams) {
    const auto n = static_cast<int32_t>(games.size());
    std::vector<std::string> keys{std::string()};
    for (int32_t i = 1; i <= n; ++i) {
        const ImportGame& g = games[static_cast<size_t>(i) - 1];
        // The date has a fixed width, so text order is date order; the reading number at the end
        // breaks ties and leads back to the game. The third game read, on day 1234 at Boston, gets
        // the key "001234BOS-0003".
        keys.push_back(formatNumber(g.Date, "000000") + upper(left(placeOf(teams, g.Home), 3)) + "-" +
                       formatNumber(i, "0000"));
    }
    UT_SortStrings(keys, n);
    std::vector<ImportGame> sorted;
    sorted.reserve(games.size());
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        // Searching from the right finds the hyphen set before the number even when the first
        // letters of the place hold one. The number counts from 1, so "0003" picks games[2].
        const auto position = static_cast<size_t>(valPrefix(key.substr(key.rfind('-') + 1)));
        sorted.push_back(games[position - 1]);
    }
    games = std::move(sorted);
}

// A season that starts in the import year runs into the next one: its
// months up to `lastMonthOfNextYear` lie in the year after.
int seasonYearOfMonth(int16_t importYear, int month, int lastMonthOfNextYear) {
    // With import year 2001 and a limit of 2, February falls in 2002 and July in 2001.
    return month <= lastMonthOfNextYear ? importYear + 1 : importYear;
}

}  // namespace

ImportNames proFootballImportNames(const std::vector<TeamRecord>& teams, int16_t teamCount) {
    ImportNames names{std::string()};
    for (int16_t i = 1; i <= std::min<int16_t>(32, teamCount); ++i)
        names.push_back(i == 19 ? "NY GIANTS" : i == 20 ? "NY JETS" : upper(teams[static_cast<size_t>(i)].Place));
    return names;
}

ImportNames proBasketballImportNames(int16_t teamCount) {
    static const char* const kNames[29] = {
        "ATLANTA",      "BOSTON",    "NEW ORLEANS",   "CHICAGO",     "CLEVELAND", "DALLAS",   "DENVER",
        "DETROIT",      "GOLDEN STATE", "HOUSTON",    "INDIANA",     "L.A. CLIPPERS", "L.A. LAKERS", "MIAMI",
        "MILWAUKEE",    "MINNESOTA", "NEW JERSEY",    "NEW YORK",    "ORLANDO",   "PHILADELPHIA", "PHOENIX",
        "PORTLAND",     "SACRAMENTO", "SAN ANTONIO",  "SEATTLE",     "TORONTO",   "UTAH",     "MEMPHIS",
        "WASHINGTON"};
    ImportNames names{std::string()};
    // Teams beyond teamCount get "", which findName skips, so a line naming such a team is
    // reported as not found.
    for (int i = 1; i <= 29; ++i) names.push_back(i <= teamCount ? kNames[i - 1] : "");
    return names;
}

ImportNames placeImportNames(const std::vector<TeamRecord>& teams, int16_t teamCount) {
    ImportNames names{std::string()};
    for (int16_t i = 1; i <= teamCount; ++i) names.push_back(upper(trim(teams[static_cast<size_t>(i)].Place)));
    return names;
}

int16_t importGameCode(const TeamRecord& visitor, const TeamRecord& home, int year, bool proFootball) {
    const int16_t code = visitor.ConfDivCode(year);
    // Outside pro football two teams with code 201 give 1, while two with code 200 give 2, because
    // 200 % 100 is 0. In pro football both pairs give 1.
    if (code == home.ConfDivCode(year)) return proFootball || code % 100 != 0 ? 1 : 2;
    return visitor.Conference(year) == home.Conference(year) ? 2 : 3;
}

// A date line sets the date for the game lines below it. A game line is cut at " VS " and before
// the time, and both names are looked up. A game that cannot be used leaves a message or is
// counted as undated, and the reading goes on.
ImportParse SCH_ParsePF(std::string_view text, int16_t year, const ImportNames& names) {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    ImportParse out;
    int16_t date = 0;
    int month = 0;
    int32_t undated = 0;
    for (const std::string& raw : splitLines(text)) {
        // Only the right end is trimmed: the date line is read by column, and dropping blanks on
        // the left would shift its month and day.
        const std::string line = rtrim(upper(raw));
        if (trim(line).empty() || line[0] == '-' || instr(line, "BYTE") || instr(line, "WEEK")) continue;
        if (instr(line, "(ET)")) {
            // In "SUN, SEP 16 (ET)" columns 6 to 8 hold "SEP" and columns 9 to 11 hold " 16".
            const std::string abbr = mid(line, 6, 3);
            for (int m = 1; m <= 12; ++m) {
                if (!instr(abbr, kMonths[m - 1])) continue;
                month = m;
                break;
            }
            // The playoffs run through January and February; the preseason
            // opens in July of the import year.
            const int y = seasonYearOfMonth(year, month, 2);
            // A day that does not exist sets the date to 0 instead of keeping the one before, so
            // the games below it are counted as undated and not filed under the wrong day.
            date = validDay(y, month, valPrefix(mid(line, 9, 3)));
            if (date != 0) out.messages.push_back(FN_DayTitle(date) + " " + std::to_string(date));
            continue;
        }
        const std::string game = trim(line);
        const long long vs = instr(game, " VS ");
        if (vs == 0) {
            out.messages.push_back("ERROR!");
            continue;
        }
        const std::string visitor = trim(left(game, vs - 1));
        const std::string rest = mid(game, vs + 4);
        const long long colon = instr(rest, ":");
        // The cut also takes the two characters before the colon, room for a two-digit hour. In
        // "NY JETS 12:00" the colon is character 11, so the first 8 stay and trimming gives "NY
        // JETS". Without a colon the whole rest is the name.
        const std::string home = trim(colon == 0 ? rest : left(rest, colon - 3));
        const int16_t v = findName(names, visitor), h = findName(names, home);
        if (v == 0 || h == 0 || v == h) {
            out.messages.push_back("ERROR! " + visitor + " vs " + home);
            continue;
        }
        if (date == 0) {
            ++undated;
            continue;
        }
        out.games.push_back({date, v, h});
    }
    std::stable_sort(out.games.begin(), out.games.end(),
                     [](const ImportGame& a, const ImportGame& b) { return a.Date < b.Date; });
    countUndated(out, undated);
    return out;
}

// The last team name read owns the dated lines below it until another name comes. A game may be
// listed under both of its teams, so each new one is compared with those already kept.
ImportParse SCH_ParseCF(std::string_view text, int16_t year, const TeamNameTable& table,
                        const std::vector<TeamRecord>& teams) {
    static const char* const kMonths[12] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                            "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
    auto lookUp = [&table](const std::string& name) {
        // Both callers pass upper case, while the table keeps its names as they were written, so
        // only an upper-case entry can match.
        auto it = table.find(trim(name));
        return it == table.end() ? int16_t{0} : it->second;
    };
    ImportParse out;
    int16_t mainTeam = 0;
    for (const std::string& raw : splitLines(text)) {
        const std::string line = trim(raw);
        if (line.empty()) continue;
        // The blank in the month names tells a date from a team: "Mar 3" is a day in March, while
        // "Marshall" starts with "Mars" and is read as a team name.
        int month = 0;
        for (int m = 1; m <= 12 && month == 0; ++m)
            if (left(line, 4) == kMonths[m - 1]) month = m;
        if (month == 0) {
            const std::string name = upper(line);
            mainTeam = lookUp(name);
            if (mainTeam == 0) out.messages.push_back("Main team not found: " + name);
            continue;
        }
        // "Sep 8 at Texas" leaves "8 at Texas": the day is 8 and the opponent part is "at Texas",
        // a road game at TEXAS.
        std::string rest = mid(line, instr(line, " ") + 1);
        const long long blank = instr(rest, " ");
        const double dayOfMonth = valPrefix(blank == 0 ? rest : left(rest, blank - 1));
        const std::string opponentPart = blank == 0 ? std::string() : mid(rest, blank + 1);
        // Only the bowl games of January lie in the next year.
        const int16_t date = validDay(seasonYearOfMonth(year, month, 1), month, dayOfMonth);
        if (date == 0) {
            out.messages.push_back("Date error!");
            continue;
        }
        if (mainTeam == 0) continue;
        const bool road = left(opponentPart, 3) == "at ";
        const std::string name = upper(road ? mid(opponentPart, 4) : opponentPart);
        const int16_t opponent = lookUp(name);
        if (opponent == 0 || opponent == mainTeam) {
            out.messages.push_back(placeOf(teams, mainTeam) + " at team not found: " + name);
            continue;
        }
        // "Sep 8 Rice" under Texas and "Sep 8 at Texas" under Rice both give visitor Rice and home
        // Texas, so the comparison below sees one game.
        const ImportGame g{date, road ? mainTeam : opponent, road ? opponent : mainTeam};
        bool same = false, swapped = false;
        for (const ImportGame& e : out.games) {
            same = same || (e.Date == g.Date && e.Visitor == g.Visitor && e.Home == g.Home);
            swapped = swapped || (e.Date == g.Date && e.Visitor == g.Home && e.Home == g.Visitor);
        }
        if (same) continue;
        // Here the two lists disagree on which team is at home: the game read first stays, and
        // this one leaves only a message.
        if (swapped) {
            out.messages.push_back("Duplicate Game: " + placeOf(teams, g.Visitor) + " " + placeOf(teams, g.Home));
            continue;
        }
        out.games.push_back(g);
    }
    sortByDateAndHome(out.games, teams);
    return out;
}

ImportParse SCH_ParsePB(std::string_view text, int16_t year, const ImportNames& names,
                        const std::vector<TeamRecord>& teams) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    ImportParse out;
    int16_t date = 0;
    int32_t undated = 0;
    // One mark per team number, set once the team has a game on the running date and cleared when
    // a new date line is read.
    std::vector<int16_t> played(names.size(), 0);
    for (const std::string& raw : splitLines(text)) {
        const std::string line = trim(raw);
        const long long at = instr(line, " at ");
        const long long comma = instr(line, ",");
        // A game line may hold a comma too, so a date line is one with a comma and no " at ". In
        // "Tuesday, October 30" the comma is character 8 and the month starts at 10, hence the +
        // 2.
        if (comma != 0 && at == 0) {
            const std::string from = mid(line, comma + 2);
            const long long blank = instr(from, " ");
            const std::string monthText = blank == 0 ? from : left(from, blank - 1);
            int month = 0;
            for (int m = 1; m <= 12 && month == 0; ++m)
                if (monthText == kMonths[m - 1]) month = m;
            if (month == 0) continue;
            const double dayOfMonth = blank == 0 ? 0 : valPrefix(mid(from, blank + 1));
            // For import year 2001, October to December lie in 2001 and January to September in
            // 2002.
            date = validDay(seasonYearOfMonth(year, month, 9), month, dayOfMonth);
            std::fill(played.begin(), played.end(), 0);
            continue;
        }
        if (at == 0) continue;
        const std::string visitor = trim(upper(left(line, at - 1)));
        const std::string after = mid(line, at + 4);
        const long long homeEnd = instr(after, ",");
        const std::string home = trim(upper(homeEnd == 0 ? after : left(after, homeEnd - 1)));
        const int16_t v = findName(names, visitor), h = findName(names, home);
        if (v == 0) out.messages.push_back("Can't find " + visitor);
        if (h == 0 || h == v) out.messages.push_back("Can't find " + home);
        if (v == 0 || h == 0 || h == v) continue;
        if (date == 0) {
            ++undated;
            continue;
        }
        // This is a warning only: the game is still recorded below when a team already has one on
        // this date.
        if (played[static_cast<size_t>(h)])
            out.messages.push_back("Duplicate game " + FN_DateCaption(date) + " " + placeOf(teams, h));
        if (played[static_cast<size_t>(v)])
            out.messages.push_back("Duplicate game " + FN_DateCaption(date) + " " + placeOf(teams, v));
        out.games.push_back({date, v, h});
        played[static_cast<size_t>(h)] = played[static_cast<size_t>(v)] = 1;
    }
    countUndated(out, undated);
    out.messages.push_back("Found " + std::to_string(out.games.size()) + " Games");
    sortByDateAndHome(out.games, teams);
    return out;
}

// The fields of all lines go into one flat list that is then taken two at a time, so a name and
// its number may stand on different lines. Each field keeps its line number for the error text.
bool readTeamNameTable(std::string_view text, int16_t teamCount, TeamNameTable& out, std::string& error) {
    struct Field {
        std::string text;
        size_t line;
    };
    std::vector<Field> fields;
    const std::vector<std::string> lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (trim(line).empty()) continue;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.push_back({field, n + 1});
                field.clear();
            } else {
                field += c;
            }
        }
        fields.push_back({field, n + 1});
    }
    TeamNameTable table;
    for (size_t i = 0; i < fields.size(); i += 2) {
        const std::string name = trim(fields[i].text);
        long long number = 0;
        // With an odd number of fields the last name has no partner; it counts as unnumbered, and
        // the error then names the line of the name itself.
        const bool numbered = i + 1 < fields.size() && parseLong(trim(fields[i + 1].text), number);
        if (name.empty() || !numbered || number < 1 || number > teamCount) {
            const size_t line = i + 1 < fields.size() ? fields[i + 1].line : fields[i].line;
            error = "Line " + std::to_string(line) + " of the team name table does not hold a team name and a " +
                    "team number from 1 to " + std::to_string(teamCount) + ".";
            return false;
        }
        table[name] = static_cast<int16_t>(number);
    }
    // The caller's table is replaced only here, so a refused text leaves the former one as it was.
    out = std::move(table);
    return true;
}

}  // namespace zb
