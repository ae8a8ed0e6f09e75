// The frame of the schedule import: the season's year, the team name table
// of college football, the schedule file, the messages, and the season's
// stats and lines files written in one change.
#include "entry/schedule_import.h"

#include <optional>

#include "entry/season_game.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/season_files.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr const char* kTitle = "Zembra";
constexpr const char* kTablePathKey = "TeamNameTablePath";

void tell(Session& s, const std::string& text) { s.ui().msgBox(text, platform::mb::OkOnly, kTitle); }

// The year in which the season starts, asked with the current season's;
// 0 when cancelled or refused.
int16_t askImportYear(Session& s) {
    platform::Ui& ui = s.ui();
    if (ui.getInput("Enter the year in which the imported season starts:", std::to_string(s.season.Current_Year)) !=
        1)
        return 0;
    long long year = 0;
    if (!parseLong(trim(ui.dialog.InputText), year) || year < kBaseSeason || year > kLastSeason) {
        ui.msgBox("The year must lie between " + std::to_string(kBaseSeason) + " and " + std::to_string(kLastSeason) +
                      ".",
                  platform::mb::Exclamation, kTitle);
        return 0;
    }
    return static_cast<int16_t>(year);
}

std::optional<std::string> readTableFile(const std::string& path, std::string* why = nullptr) {
    if (path.empty()) return std::nullopt;
    const std::string found = resolveNoCase(path);
    return readFile(found.empty() ? path : found, why, kMaxTeamNameTableBytes);
}

// The college football table of team names, from the path the settings
// keep; when that is missing or cannot be read the user picks the table,
// and its path is kept for the next import.
bool loadTeamNameTable(Session& s, TeamNameTable& table) {
    clsIniFile ini;
    ini.Create(settingsFilePath(s));
    const std::string section = s.profile.EditionCode;
    std::string path = ini.Text(section, kTablePathKey);
    std::optional<std::string> text = readTableFile(path);
    if (!text) {
        if (!s.shell.hooks.chooseFileToOpen) return false;
        path = s.shell.hooks.chooseFileToOpen("Select the team name table", s.season.DataDir, "*.*");
        if (path.empty()) return false;
        std::string why;
        text = readTableFile(path, &why);
        if (!text) {
            s.ui().msgBox(cannotOpenText(path, why), platform::mb::Exclamation, kTitle);
            return false;
        }
        updateIniFile(settingsFilePath(s), [&](clsIniFile& file) { file.Text(section, kTablePathKey, path); });
    }
    std::string error;
    if (readTeamNameTable(*text, s.season.TeamCount, table, error)) return true;
    s.ui().msgBox(error + "\r\n" + path, platform::mb::Exclamation, kTitle);
    return false;
}

ImportParse parseSchedule(Session& s, const std::string& text, int16_t year, const TeamNameTable& table) {
    const SeasonDb& db = s.season;
    switch (s.profile.edition) {
        case Edition::PF: return SCH_ParsePF(text, year, proFootballImportNames(db.TeamTable, db.TeamCount));
        case Edition::CF: return SCH_ParseCF(text, year, table, db.TeamTable);
        case Edition::CB: return SCH_ParsePB(text, year, placeImportNames(db.TeamTable, db.TeamCount), db.TeamTable);
        default: return SCH_ParsePB(text, year, proBasketballImportNames(db.TeamCount), db.TeamTable);
    }
}

// The revision of the season's stats file as it stands, its first word,
// when there is such a file (0 when that word cannot be read).
std::optional<int16_t> existingRevision(const SeasonDb& db, const EditionProfile& p, int16_t year) {
    const std::string path = findFileNoCase(db.DataDir, statsFileName(p, year));
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> head = readFileHead(path, 2);
    if (!head || head->size() < 2) return int16_t{0};
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<unsigned char>((*head)[0]) | (static_cast<unsigned char>((*head)[1]) << 8)));
}

// Fills the season columns with unplayed games without lines and writes
// the stats and lines files together. The revision is read from the stats
// file under the data folder's save lock, in the same step as the commit,
// so that two imports of one season never give it the same revision: a
// replaced season gets a new one, so that its user line files are matched
// to the games by date and teams at the next load. A season whose files
// another program wrote since the user was asked (`replacing` false) is
// not replaced unasked.
bool writeImportedSeason(Session& s, int16_t year, const std::vector<ImportGame>& games, bool replacing) {
    SeasonDb& db = s.season;
    const EditionProfile& p = s.profile;
    return rewriteSeasonLocked(s, statsFileName(p, year), [&](platform::Ui& ui) {
        const std::optional<int16_t> old = existingRevision(db, p, year);
        if (old && !replacing) {
            ui.msgBox("Another Zembra program has written the season files of " + std::to_string(year) +
                          " meanwhile, so nothing was imported. Import again to replace them.",
                      platform::mb::Exclamation, kTitle);
            return false;
        }
        const auto n = static_cast<int32_t>(games.size());
        SeasonColumns& c = db.Columns;
        c.resize(n, p.FileStatCount);
        c.StatRevision = old ? static_cast<int16_t>(static_cast<uint16_t>(*old) + 1) : int16_t{0};
        for (int32_t k = 1; k <= n; ++k) {
            const ImportGame& g = games[static_cast<size_t>(k) - 1];
            auto i = static_cast<size_t>(k);
            c.SeasonDates[i] = g.Date;
            c.SeasonVisitors[i] = g.Visitor;
            c.SeasonHomes[i] = g.Home;
            c.SeasonVisitorStats[1][i] = kNotPlayed;
            c.SeasonHomeStats[1][i] = kNotPlayed;
            c.SeasonLines[i] = kNoLine;
            c.SeasonGameCodes[i] =
                importGameCode(db.TeamTable[static_cast<size_t>(g.Visitor)], db.TeamTable[static_cast<size_t>(g.Home)],
                               year, p.edition == Edition::PF);
        }
        std::vector<FileImage> files(2);
        int16_t y = year;
        return FMS_EncodeStatsFile(db, p, ui, y, n, files[0]) && FMS_EncodeLinesFile(db, p, ui, y, n, files[1]) &&
               FMS_CommitSeasonFiles(p, ui, files);
    });
}

}  // namespace

void SCH_ImportSchedule(Session& s) {
    platform::Ui& ui = s.ui();
    const int16_t year = askImportYear(s);
    if (year == 0) return;
    TeamNameTable table;
    if (s.profile.edition == Edition::CF && !loadTeamNameTable(s, table)) return;
    if (!s.shell.hooks.chooseFileToOpen) return;
    const std::string path = s.shell.hooks.chooseFileToOpen("Select ASCII input file", s.season.DataDir, "*.txt");
    if (path.empty()) return;
    std::string why;
    const std::optional<std::string> text = readFile(path, &why);
    if (!text) {
        ui.msgBox(cannotOpenText(path, why), platform::mb::Exclamation, kTitle);
        return;
    }

    const ImportParse parsed = parseSchedule(s, *text, year, table);
    if (!parsed.messages.empty()) ui.showLines("Import ASCII Schedules", parsed.messages);
    const auto n = static_cast<int32_t>(parsed.games.size());
    if (n > s.profile.MaxGamesPerSeason) {
        ui.msgBox("The schedule holds " + std::to_string(n) + " games; a season holds at most " +
                      std::to_string(s.profile.MaxGamesPerSeason) + ". Nothing was written.",
                  platform::mb::Exclamation, kTitle);
        return;
    }
    const bool replacing = !findFileNoCase(s.season.DataDir, statsFileName(s.profile, year)).empty();
    if (replacing && ui.yesNo("The season files of " + std::to_string(year) + " exist. Replace them with the " +
                                  std::to_string(n) + " games imported?",
                              kTitle) != 1)
        return;
    if (!writeImportedSeason(s, year, parsed.games, replacing)) return;
    if (s.profile.edition != Edition::PF) tell(s, "Done!");
}

void installScheduleImport(Session& s) {
    if (s.profile.edition != Edition::PH) s.shell.commandHooks.SCH_ImportSchedule = SCH_ImportSchedule;
}

}  // namespace zb
