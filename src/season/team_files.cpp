/*
 * Loads the league's teams, conferences and game codes from three text files into the season
 * database. Each reader parses one file into a local LeagueTables, and FMS_ReadTeamFiles moves the
 * results into the SeasonDb and the edition profile only after all of them succeeded. The readers
 * report bad data by throwing, and the one handler in FMS_ReadTeamFiles turns that into a message
 * and a false return. Conferences have to be read before the memberships are checked, since the
 * check needs their count.
 */
#include "season/team_files.h"

#include <cmath>

#include "season/delimited_input.h"
#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

// Positions are 1-based: in "East, E" the comma is at 5, so the name is the first 4 characters and
// the abbreviation is what follows from position 6, trimmed.
void FMS_SplitNameAbbrev(const std::string& line, std::string& name, std::string& abbrev) {
    long long p = instr(line, ",");
    if (p > 0) {
        name = trim(left(line, p - 1));
        abbrev = trim(mid(line, p + 1));
    } else {
        name = trim(line);
    }
}

namespace {

constexpr int kMaxDivisions = 5;

// Everything one read produces; it replaces the tables only when all three
// files were read.
struct LeagueTables {
    // How many season columns each team has in each of its three per-season blocks.
    int16_t teamFileSeasons = 0;
    std::vector<TeamRecord> teams;
    std::vector<ConferenceRecord> conferences;
    std::vector<GameCodeRecord> gameCodes;
    std::vector<std::string> paramNames;
    // Only remembered while reading; the user is told after the tables are in place, and the read
    // still succeeds.
    bool conferencesBeyondAdjustments = false;
};

// Finds the file whatever the case of its name. A missing file shows its own message here and then
// throws, so the caller's general read-error message follows it.
std::string readLeagueFile(platform::Ui& ui, const EditionProfile& p, const std::string& path,
                           const std::string& missingText) {
    std::string found = resolveNoCase(path);
    if (found.empty()) {
        ui.msgBox(missingText + path, platform::mb::Exclamation, p.FileManagerTitle);
        throw ZbError(err::FileNotFound);
    }
    auto text = readFile(found);
    if (!text) throw ZbError(70, "Permission denied");
    return *text;
}

// Each team is seven descriptive fields, then one block of membership codes, one of statuses and
// one of stadium types, each with teamFileSeasons values. Nothing marks where a field belongs, so
// the order of the reads is the file format.
void readTeams(LeagueTables& t, const EditionProfile& p, std::string_view text) {
    DelimitedInput in(text);
    int16_t count = in.int16();
    t.teamFileSeasons = in.int16();
    if (count < 1) throw ZbError(err::SubscriptOutOfRange);
    t.teams.assign(static_cast<size_t>(count) + 1, TeamRecord{});
    for (size_t i = 1; i <= static_cast<size_t>(count); ++i) {
        TeamRecord& r = t.teams[i];
        r.Place = trim(in.text());
        r.Nickname = in.text();
        r.ShortName = trim(in.text());
        r.City = in.text();
        r.State = in.text();
        r.Stadium = in.text();
        r.Capacity = in.int32();
        for (int j = 0; j < t.teamFileSeasons; ++j) {
            // Read before the year is tested: a column past LastSeason must still be consumed, or
            // the fields after it would shift.
            int16_t v = in.int16();
            int year = p.FirstSeason + j;
            if (year > p.LastSeason) continue;
            // A code is 100 * conference + division, so 1203 is conference 12, division 3.
            // Rounding down keeps the division within 0..99 even for a negative code: -1 gives
            // conference -1 and division 99.
            auto conference = static_cast<int16_t>(std::floor(v / 100.0));
            r.ConfDivCode.set(year, v);
            r.Conference.set(year, conference);
            r.Division.set(year, static_cast<int16_t>(v - 100 * conference));
        }
        for (int j = 0; j < t.teamFileSeasons; ++j) r.Status.set(p.FirstSeason + j, in.int16());
        for (int j = 0; j < t.teamFileSeasons; ++j) r.StadiumType.set(p.FirstSeason + j, in.int16());
    }
}

void readConferences(LeagueTables& t, const EditionProfile& p, std::string_view text) {
    DelimitedInput in(text);
    int16_t count = in.int16();
    if (count < 0) throw ZbError(err::SubscriptOutOfRange);
    t.conferences.assign(static_cast<size_t>(count) + 1, ConferenceRecord{});
    // Slot 0 is a real entry: codes below 100, such as 0, give conference 0 and so show this name.
    t.conferences[0].Name = "Inactive";
    t.conferences[0].Abbrev = "INAC";
    // Works on a copy, so a failed read leaves the profile's names alone. The college editions
    // blank the conference slots first, so that no name of an earlier conference list remains.
    t.paramNames = p.FormulaParamNames;
    if (p.isCollege())
        for (size_t i = static_cast<size_t>(p.NonDivisionParam) + 1; i < t.paramNames.size(); ++i)
            t.paramNames[i].clear();

    size_t k = 0;
    for (const std::string& line : splitLines(in.rest())) {
        // An indented line is a division of the conference last started; one without indentation
        // starts the next conference.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            ConferenceRecord& c = t.conferences[k];
            int16_t d = static_cast<int16_t>(c.DivisionCount + 1);
            if (d > kMaxDivisions) throw ZbError(err::SubscriptOutOfRange);
            FMS_SplitNameAbbrev(line, c.DivisionNames[static_cast<size_t>(d)],
                                c.DivisionAbbrevs[static_cast<size_t>(d)]);
            // Raised only after the name is stored, so DivisionCount never covers an empty slot.
            c.DivisionCount = d;
            continue;
        }
        // Tested before the table is touched, as a file with more conferences than it announced
        // would write past the end. Too few are caught after the loop.
        if (++k > static_cast<size_t>(count)) throw ZbError(err::SubscriptOutOfRange);
        ConferenceRecord& c = t.conferences[k];
        FMS_SplitNameAbbrev(line, c.Name, c.Abbrev);
        if (p.isCollege()) {
            // A conference past the adjustment slots is loaded all the same;
            // the ratings adjust it by nothing.
            size_t param = static_cast<size_t>(p.NonDivisionParam) + k;
            // Conference k takes the k-th slot after NonDivisionParam; were that 30, conference 4
            // would name parameter 34.
            if (param < t.paramNames.size())
                t.paramNames[param] = c.Name + " Adjustment";
            else
                t.conferencesBeyondAdjustments = true;
        }
    }
    if (k != static_cast<size_t>(count)) throw ZbError(err::InputPastEnd);
}

void readGameCodes(LeagueTables& t, std::string_view text) {
    DelimitedInput in(text);
    int16_t count = in.int16();
    if (count < 0) throw ZbError(err::SubscriptOutOfRange);
    t.gameCodes.assign(static_cast<size_t>(count) + 1, GameCodeRecord{});
    for (size_t i = 1; i <= static_cast<size_t>(count); ++i) {
        t.gameCodes[i].Name = in.text();
        t.gameCodes[i].Code = in.int16();
    }
}

// Conference and division numbers index the conference table in every
// view, so a teams file naming one the conference file lacks is refused.
void checkMemberships(const LeagueTables& t) {
    // Slot 0 is not counted, so conference numbers 0 to this value pass. Divisions are held to the
    // general limit of kMaxDivisions, not to the number their own conference lists.
    const int conferenceCount = static_cast<int>(t.conferences.size()) - 1;
    for (size_t i = 1; i < t.teams.size(); ++i) {
        for (int year = kBaseSeason; year <= kLastSeason; ++year) {
            int c = t.teams[i].Conference(year), d = t.teams[i].Division(year);
            if (c < 0 || c > conferenceCount || d < 0 || d > kMaxDivisions) throw ZbError(err::SubscriptOutOfRange);
        }
    }
}

}  // namespace

bool FMS_ReadTeamFiles(SeasonDb& db, EditionProfile& p, platform::Ui& ui) {
    LeagueTables t;
    std::string path;
    try {
        const std::string teamsPath = db.SettingsDir + p.TeamsFileName;
        path = teamsPath;
        // The text is a temporary that lives until the call returns, so the reader's string_view
        // is valid for the whole read but no longer.
        readTeams(t, p, readLeagueFile(ui, p, path, "Missing Teams File: "));
        path = db.SettingsDir + p.ConferenceFileName;
        readConferences(t, p, readLeagueFile(ui, p, path, "Missing Conference File: "));
        // A membership that does not fit is reported against the teams file, although the
        // conference file was read last.
        path = teamsPath;
        checkMemberships(t);
        path = db.SettingsDir + p.GameCodesFileName;
        readGameCodes(t, readLeagueFile(ui, p, path, "Missing Game Codes File: "));
    } catch (...) {
        ErrorInfo e = currentErrorInfo();
        ui.msgBox("An error occurred while reading:  " + path + "\r\r" + e.description + "\r\r" +
                      "Run the Zembra installation program again to restore this file.",
                  platform::mb::Exclamation, p.FileManagerTitle);
        return false;
    }

    // From here on the new tables replace the old. Each count is taken before its vector is moved,
    // because the move leaves the source without its elements.
    db.TeamCount = static_cast<int16_t>(t.teams.size() - 1);
    db.TeamFileSeasons = t.teamFileSeasons;
    db.TeamTable = std::move(t.teams);
    db.ConferenceCount = static_cast<int16_t>(t.conferences.size() - 1);
    db.ConferenceTable = std::move(t.conferences);
    db.GameCodeCount = static_cast<int16_t>(t.gameCodes.size() - 1);
    db.GameCodes = std::move(t.gameCodes);
    p.FormulaParamNames = std::move(t.paramNames);
    if (t.conferencesBeyondAdjustments)
        ui.msgBox("The conference file lists more conferences than the formulas have adjustments for. "
                  "Conferences after the first " +
                      std::to_string(p.FormulaParamCount - p.NonDivisionParam) + " get no adjustment.",
                  platform::mb::Exclamation, p.FileManagerTitle);

    // Empty game lists: the season load gives each the room of its games.
    TeamGamesRecord empty;
    empty.GameList.assign(1, 0);
    empty.RecentPct.assign(1, 0.0f);
    empty.RecentPctSet.assign(1, 0);
    db.TeamGames.assign(static_cast<size_t>(db.TeamCount) + 1, empty);
    return true;
}

}  // namespace zb
