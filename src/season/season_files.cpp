/*
 * Moves a season between its files and the 1-based columns of db.Columns. A file is a run of
 * little-endian 16-bit words: revision, game count, year, check word, then one array after another
 * with one word per game. A read takes the stats file first, because the lines file is then fitted
 * to its games, by position or by date and pairing. Writing is split in two: an encoder builds a
 * FileImage in memory, and a separate step puts one or several images on disk. The seasons in the
 * data folder are listed and sorted at the end.
 */
#include "season/season_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/folder_lock.h"
#include "season/held_messages.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/text.h"

namespace fs = std::filesystem;

namespace zb {

// Each column gets one entry more than there are games, so that game i stands at index i and entry
// 0 is filler; stats are indexed from 1 in the same way. Old contents are dropped and a negative
// count works as 0. StatRevision is left as it was.
void SeasonColumns::resize(int32_t games, int statCount) {
    size_t n = static_cast<size_t>(games < 0 ? 0 : games) + 1;
    for (auto* a : {&SeasonDates, &SeasonVisitors, &SeasonHomes, &SeasonGameCodes, &SeasonLines, &SeasonTotals,
                    &SeasonRotations, &SeasonHomeStands, &SeasonRoadTrips})
        a->assign(n, 0);
    size_t k = static_cast<size_t>(statCount < 0 ? 0 : statCount) + 1;
    SeasonVisitorStats.assign(k, std::vector<int16_t>(n, 0));
    SeasonHomeStats.assign(k, std::vector<int16_t>(n, 0));
}

// Nothing is range-checked: i must lie in 1..games and statCount must not exceed the stat columns
// present. Of Line, Total and Rotation just slot 1 is set, so other slots keep what the caller had
// in them.
void FMS_GameFromColumns(const SeasonColumns& c, int32_t i, int statCount, GameRecord& g) {
    const auto k = static_cast<size_t>(i);
    g.Date = c.SeasonDates[k];
    g.Visitor = c.SeasonVisitors[k];
    g.Home = c.SeasonHomes[k];
    for (int s = 1; s <= statCount; ++s) {
        g.VisitorStats[static_cast<size_t>(s)] = c.SeasonVisitorStats[static_cast<size_t>(s)][k];
        g.HomeStats[static_cast<size_t>(s)] = c.SeasonHomeStats[static_cast<size_t>(s)][k];
    }
    g.GameCode = c.SeasonGameCodes[k];
    g.Line[1] = c.SeasonLines[k];
    g.Total[1] = c.SeasonTotals[k];
    g.Rotation[1] = c.SeasonRotations[k];
    g.HomeStand = c.SeasonHomeStands[k];
    g.RoadTrip = c.SeasonRoadTrips[k];
}

// The four header words and 2k + 4 arrays at the largest game count, two bytes a word. The stat
// count is widened first so that the product is formed in 64 bits.
uint64_t maxStatsFileBytes(const EditionProfile& p) {
    return 2 * (4 + (2 * static_cast<uint64_t>(p.FileStatCount) + 4) * kMaxSeasonFileGames);
}

// Years 0..79 become 2000..2079 and 80..99 become 1980..1999; a year above 1900 stays. Converting
// twice is therefore harmless, and both the readers and the encoders can do it for themselves.
int16_t seasonFourDigitYear(int year) {
    if (year <= 1900) year += year < 80 ? 2000 : 1900;
    return to16(year);
}

// Expects the four-digit year: 1999 gives "99" and 2005 gives "05". The padding matters because
// FMS_ListSeasons looks for exactly two digits after the dot.
std::string seasonExtension(int year) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", year < 2000 ? year - 1900 : year - 2000);
    return buf;
}

std::string statsFileName(const EditionProfile& p, int year) {
    return p.StatsStem + "." + seasonExtension(year);
}
std::string linesFileName(const EditionProfile& p, int year) {
    return p.LinesStem + "." + seasonExtension(year);
}
// The set number goes between stem and dot, so set 2 of 2005 ends in "2.05" and cannot be mistaken
// for the season's own lines file.
std::string userLinesFileName(const EditionProfile& p, int set, int year) {
    return p.LinesStem + std::to_string(set) + "." + seasonExtension(year);
}

// Gives the word that brings the sum of the whole file to 0x1111. If the other words add up to
// 0x2000, the result is 0xF111, and 0x2000 + 0xF111 = 0x11111, which is 0x1111 in 16 bits.
int16_t seasonCheckWord(const std::vector<int16_t>& words) {
    // The sum is only needed modulo 65536, so it is formed unsigned and
    // cannot overflow however large the season.
    uint16_t f = 0;
    for (int16_t w : words) f = static_cast<uint16_t>(f + static_cast<uint16_t>(w));
    return static_cast<int16_t>(static_cast<uint16_t>(0x1111 - f));
}

namespace {

// A season file's bytes seen as little-endian 16-bit words.
class WordFile {
public:
    explicit WordFile(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t words() const { return bytes_.size() / 2; }
    bool has(size_t first, size_t count) const { return first + count <= words(); }
    // Does no bounds check; callers ask has() first. Going through unsigned char keeps a byte of
    // 0x80 or more from being sign-extended over the other half: FF FE becomes 0xFEFF, which is
    // -257.
    int16_t at(size_t w) const {
        auto lo = static_cast<unsigned char>(bytes_[2 * w]);
        auto hi = static_cast<unsigned char>(bytes_[2 * w + 1]);
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    // Words first..first+n-1 into out(1..n).
    void copy(size_t first, int32_t n, std::vector<int16_t>& out) const {
        // File words count from 0 and columns from 1, hence the shift by one; `out` must already
        // hold n + 1 entries.
        for (int32_t i = 0; i < n; ++i) out[static_cast<size_t>(i) + 1] = at(first + static_cast<size_t>(i));
    }

private:
    std::string bytes_;
};

// The two header words needed after the header check: the revision tells whether a lines file
// belongs to the stats in memory, the count fixes where each array starts.
struct Header {
    int16_t revision = 0;
    int16_t count = 0;
};

// What one call of a reader or writer works with.
struct Io {
    SeasonDb& db;
    const EditionProfile& p;
    // Inside readLocked this is the Ui that holds messages back. Code running under the lock must
    // warn through its own Io, or a message box would stand open while the lock is held.
    platform::Ui& ui;

    void warn(const std::string& text) const { ui.msgBox(text, platform::mb::Exclamation, p.FileManagerTitle); }
    // The name is appended as it is, so DataDir has to end in a separator or be empty.
    std::string expectedPath(const std::string& fileName) const { return db.DataDir + fileName; }
    // The file as it is spelled on disk, "" when there is none.
    std::string existing(const std::string& fileName) const { return findFileNoCase(db.DataDir, fileName); }
};

// `out` is replaced on success alone; a failed read has shown its message by the time this
// returns.
bool readFileWords(const Io& io, const std::string& path, uint64_t largest, WordFile& out) {
    std::string why;
    auto bytes = readFile(path, &why, largest);
    if (!bytes) {
        io.warn(cannotOpenText(path, why));
        return false;
    }
    out = WordFile(std::move(*bytes));
    return true;
}

// Looks for the four words one at a time, so that the message for a short file names the first one
// missing. `year` must be the four-digit form, since that is what the file stores.
bool readHeader(const Io& io, const WordFile& f, const std::string& path, int16_t year, Header& h) {
    static const char* const kMissing[4] = {"Cannot read revision code from ", "Cannot read number of games from ",
                                            "Cannot read year number from ", "Cannot read Xsum from "};
    for (size_t w = 0; w < 4; ++w) {
        if (!f.has(w, 1)) {
            io.warn(kMissing[w] + path);
            return false;
        }
    }
    if (f.at(2) != year) {
        io.warn("Invalid year number in file " + path);
        return false;
    }
    h.revision = f.at(0);
    h.count = f.at(1);
    // The count is a signed word, so 0x8000 and up read as negative. It must be refused before it
    // is cast to size_t, where -1 would turn into a huge array length.
    if (h.count < 0 || h.count > kMaxSeasonFileGames) {
        io.warn(kMissing[1] + path);
        return false;
    }
    return true;
}

// The stats half of a season read: the stats file into the columns, lines
// preset to "no line". Nothing reaches the columns unless the whole file
// is sound.
bool readStats(const Io& io, int16_t year, int32_t& n) {
    const std::string fileName = statsFileName(io.p, year);
    const std::string path = io.existing(fileName);
    if (path.empty()) {
        io.warn("Missing stats file " + io.expectedPath(fileName));
        return false;
    }
    WordFile f{std::string()};
    Header h;
    if (!readFileWords(io, path, maxStatsFileBytes(io.p), f) || !readHeader(io, f, path, year, h)) return false;
    n = h.count;
    const int k = io.p.FileStatCount;
    const size_t un = static_cast<size_t>(n);
    const int arrays = 2 * k + 4;
    // Array j starts at word 4 + j * n. The order is dates, visitors, k visitor stats, homes, k
    // home stats, game codes; with k = 10 the homes are array 12 and the codes array 23. All of
    // them are tested before the first copy, so that a short file leaves the columns alone.
    for (int j = 0; j < arrays; ++j) {
        if (f.has(4 + static_cast<size_t>(j) * un, un)) continue;
        const char* what = j == 0           ? "Cannot read dates from "
                           : j == 1         ? "Cannot read visitor teams from "
                           : j <= k + 1     ? "Cannot read visitor Stats from "
                           : j == k + 2     ? "Cannot home teams from "
                           : j <= 2 * k + 2 ? "Cannot read home Stats from "
                                            : "Cannot read game codes from ";
        io.warn(what + path);
        return false;
    }
    auto arrayStart = [&](int j) { return 4 + static_cast<size_t>(j) * un; };
    // Team numbers later index the per-team counters in countHomeStandsAndRoadTrips, so a bad one
    // has to stop the read here.
    for (int32_t i = 0; i < n; ++i) {
        size_t g = static_cast<size_t>(i);
        if (!io.db.validTeam(f.at(arrayStart(1) + g)) || !io.db.validTeam(f.at(arrayStart(k + 2) + g))) {
            io.warn("Invalid team number in file " + path);
            return false;
        }
    }

    SeasonColumns& c = io.db.Columns;
    // This also zeroes totals and rotations, which is what a game keeps when the lines file has no
    // record for it.
    c.resize(n, k);
    // readLines compares its file against this revision, and the encoder writes it into the header
    // of each file it builds.
    c.StatRevision = h.revision;
    f.copy(arrayStart(0), n, c.SeasonDates);
    f.copy(arrayStart(1), n, c.SeasonVisitors);
    for (int s = 1; s <= k; ++s) f.copy(arrayStart(1 + s), n, c.SeasonVisitorStats[static_cast<size_t>(s)]);
    f.copy(arrayStart(k + 2), n, c.SeasonHomes);
    for (int s = 1; s <= k; ++s) f.copy(arrayStart(k + 2 + s), n, c.SeasonHomeStats[static_cast<size_t>(s)]);
    f.copy(arrayStart(2 * k + 3), n, c.SeasonGameCodes);
    c.SeasonLines.assign(un + 1, kNoLine);
    // The fill above also reached the filler entry, which is 0 in the other columns.
    c.SeasonLines[0] = 0;
    return true;
}

enum class LinesKind { Season, User };

// The lines half: a lines or user line file into the lines, totals and
// rotations; merged and, when `rewrite`, written again when it no longer
// fits the stats.
bool readLines(const Io& io, int16_t year, int32_t n, LinesKind kind, int16_t set, bool rewrite = true) {
    const std::string fileName =
        kind == LinesKind::Season ? linesFileName(io.p, year) : userLinesFileName(io.p, set, year);
    const std::string path = io.existing(fileName);
    if (path.empty()) {
        const std::string name = io.expectedPath(fileName);
        if (kind == LinesKind::Season) io.warn("Missing lines file " + name);
        io.warn("Cannot open file " + name);
        return false;
    }
    WordFile f{std::string()};
    Header h;
    if (!readFileWords(io, path, kMaxLinesFileBytes, f) || !readHeader(io, f, path, year, h)) return false;
    SeasonColumns& c = io.db.Columns;
    const int32_t m = h.count;
    const size_t um = static_cast<size_t>(m);

    // Same count and same revision mean that the records stand in the order of the stats, so they
    // are copied by position. The file's own dates and teams, arrays 0 to 2, are not looked at.
    // With 100 games the lines start at word 304, the totals at 404 and the rotations at 504.
    if (m == n && h.revision == c.StatRevision) {
        const char* const direct[3] = {
            kind == LinesKind::Season ? "Cannot read line file arrayt: " : "Cannot read line file array: ",
            "Cannot read line file over/unders: ", "Cannot read line file rotation: "};
        // All three arrays are tested before any is copied, so a failure leaves the preset lines
        // in place.
        for (int j = 3; j < 6; ++j) {
            if (!f.has(4 + static_cast<size_t>(j) * um, um)) {
                io.warn(direct[j - 3] + path);
                return false;
            }
        }
        f.copy(4 + 3 * um, m, c.SeasonLines);
        f.copy(4 + 4 * um, m, c.SeasonTotals);
        f.copy(4 + 5 * um, m, c.SeasonRotations);
        return true;
    }

    static const char* const kMerge[6] = {
        "Cannot read line file date: ", "Cannot read line file visitor: ",    "Cannot read line file home: ",
        "Cannot read line file line: ", "Cannot read line file over/under: ", "Cannot read line file rotation: "};
    // The merge works on copies and moves them in at the end; a file that breaks off halfway then
    // leaves the columns as readStats set them.
    std::vector<int16_t> lines = c.SeasonLines, totals = c.SeasonTotals, rotations = c.SeasonRotations;
    // The same pairing can play twice on one date: the k-th record of a
    // date and pairing goes to the k-th game of that date and pairing.
    const auto key = [](int16_t date, int16_t visitor, int16_t home) {
        // Three 16-bit fields side by side: date 5, visitor 2, home 3 give 0x500020003. Without
        // the unsigned casts a negative date would be sign-extended and fill the top bits.
        return uint64_t{static_cast<uint16_t>(date)} << 32 | uint64_t{static_cast<uint16_t>(visitor)} << 16 |
               static_cast<uint16_t>(home);
    };
    struct Games {
        std::vector<size_t> positions;
        size_t taken = 0;
    };
    std::unordered_map<uint64_t, Games> games;
    // Positions are added in season order, which is what makes "the k-th game" of a pairing well
    // defined.
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i)
        games[key(c.SeasonDates[i], c.SeasonVisitors[i], c.SeasonHomes[i])].positions.push_back(i);
    for (size_t r = 0; r < um; ++r) {
        int16_t rec[6];
        for (size_t j = 0; j < 6; ++j) {
            // The fields of one record lie a whole array apart: field j of record r is r words
            // into array j.
            size_t w = 4 + j * um + r;
            if (!f.has(w, 1)) {
                io.warn(kMerge[j] + path);
                return false;
            }
            rec[j] = f.at(w);
        }
        const auto found = games.find(key(rec[0], rec[1], rec[2]));
        if (found == games.end() || found->second.taken == found->second.positions.size()) continue;  // dropped
        // If a pairing stands at games 10 and 14 of one date, its first record goes to game 10 and
        // its second to 14, and a third is dropped. A game without a record keeps kNoLine.
        const size_t i = found->second.positions[found->second.taken++];
        lines[i] = rec[3];
        totals[i] = rec[4];
        rotations[i] = rec[5];
    }
    c.SeasonLines = std::move(lines);
    c.SeasonTotals = std::move(totals);
    c.SeasonRotations = std::move(rotations);
    if (!rewrite) return true;
    // A failed rewrite has shown its message; the lines in memory are right,
    // and the next read merges again.
    int16_t y = year;
    // The new file carries the revision and count now in memory, so after a successful write the
    // next read can copy by position. The writers take the year by reference and may change it,
    // hence the copy y.
    if (kind == LinesKind::Season)
        FMS_WriteLinesFile(io.db, io.p, io.ui, y, n);
    else
        FMS_WriteUserLines(io.db, io.p, io.ui, set, y, n);
    return true;
}

// Walks the games in season order with two running counters per team. Playing at home raises a
// team's home counter and clears its road counter, and a road game does the reverse. A team
// playing home, home, away, home gets home stand 1, home stand 2, road trip 1, home stand 1. The
// counters are indexed by team number, so the teams must have been validated first.
void countHomeStandsAndRoadTrips(SeasonDb& db, int32_t n) {
    SeasonColumns& c = db.Columns;
    std::vector<int16_t> home(static_cast<size_t>(db.TeamCount) + 1, 0), road(home.size(), 0);
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        auto h = static_cast<size_t>(c.SeasonHomes[i]);
        auto v = static_cast<size_t>(c.SeasonVisitors[i]);
        ++home[h];
        road[h] = 0;
        ++road[v];
        home[v] = 0;
        c.SeasonRoadTrips[i] = road[v];
        c.SeasonHomeStands[i] = home[h];
    }
}

// A game dated 0 or earlier cannot stand in date order. One message per
// read however many there are (a damaged file may hold thousands, and
// every start and every save reads the season again): for several, how
// many and the first of them.
void warnGamesOutOfOrder(const Io& io, int32_t n) {
    const SeasonColumns& c = io.db.Columns;
    int32_t count = 0;
    size_t first = 0;
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        if (c.SeasonDates[i] > 0) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0) return;
    if (count == 1) {
        io.warn("GAME OUT OF ORDER");
        return;
    }
    // Falls back to the number when the table has no place name, as can happen with the scratch
    // database of FMS_ReadSeasonFilesFrom, which is given just a folder and a team count.
    const auto team = [&](int16_t t) {
        const auto k = static_cast<size_t>(t);
        return k < io.db.TeamTable.size() && !io.db.TeamTable[k].Place.empty() ? io.db.TeamTable[k].Place
                                                                               : "team " + std::to_string(t);
    };
    io.warn("GAME OUT OF ORDER: " + std::to_string(count) +
            " games are dated 0 or earlier; the first of them is game " + std::to_string(first) + " of the season, " +
            team(c.SeasonVisitors[first]) + " at " + team(c.SeasonHomes[first]) + ".");
}

// A game of a team against itself is read like any other, so that the
// schedule editor can open the season and delete it; one message per read
// names the file and the dates of such games.
void warnTeamsPlayingThemselves(const Io& io, int16_t year, int32_t n) {
    const SeasonColumns& c = io.db.Columns;
    std::string dates;
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i)
        if (c.SeasonVisitors[i] == c.SeasonHomes[i]) dates += (dates.empty() ? "" : ", ") + FN_DateText(c.SeasonDates[i]);
    if (dates.empty()) return;
    io.warn("A team plays itself on " + dates + " in file " + io.existing(statsFileName(io.p, year)) +
            ". File, Schedule on a date of that season can delete it.");
}

// A failed stats read leaves no season behind for a caller that goes on.
bool failStats(const Io& io, int32_t& gameCount) {
    // Zero games still leaves the filler entry in every column, so index 0 stays valid. The
    // constant false lets callers return this call directly.
    io.db.Columns.resize(0, io.p.FileStatCount);
    gameCount = 0;
    return false;
}

// The path a season file is written to: its spelling on disk when it
// exists, else the program's own.
std::string writePath(const Io& io, const std::string& fileName) {
    const std::string existing = io.existing(fileName);
    return existing.empty() ? io.expectedPath(fileName) : existing;
}

// Builds the complete file in memory and touches no file on disk. Each array is a 1-based column,
// and their order in `arrays` is their order in the file.
bool encodeSeasonFile(const Io& io, const std::string& fileName, int16_t year, int32_t n,
                      const std::vector<const std::vector<int16_t>*>& arrays, FileImage& out) {
    out.path = writePath(io, fileName);
    // A count above the limit would be refused by readHeader on the next read. An array needs more
    // than n entries because its entry 0 is skipped.
    bool fits = n >= 0 && n <= kMaxSeasonFileGames;
    for (const auto* a : arrays) fits = fits && a->size() > static_cast<size_t>(n);
    if (!fits) {
        io.warn("Error occurred writing file: " + out.path);
        return false;
    }
    std::vector<int16_t> words;
    words.reserve(3 + arrays.size() * static_cast<size_t>(n));
    words.push_back(io.db.Columns.StatRevision);
    words.push_back(static_cast<int16_t>(n));
    words.push_back(year);
    for (const auto* a : arrays) words.insert(words.end(), a->begin() + 1, a->begin() + 1 + n);
    // Addition does not depend on order, so the sum can be taken before the check word is put in
    // its place.
    const int16_t check = seasonCheckWord(words);

    std::string& bytes = out.bytes;
    bytes.clear();
    bytes.reserve(2 * (words.size() + 1));
    auto put = [&](int16_t w) {
        auto u = static_cast<uint16_t>(w);
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    };
    for (size_t i = 0; i < words.size(); ++i) {
        // The check word is word 3 of the file, between the year and the first array. Two games in
        // six arrays make 3 + 12 = 15 collected words and 16 written ones.
        if (i == 3) put(check);
        put(words[i]);
    }
    // With no games there are just the three header words and the loop never reaches index 3, so
    // the check word is added here.
    if (words.size() == 3) put(check);
    return true;
}

// The message depends on the wording of the error: a text starting with "cannot create" counts as
// a failure to open. The case of another program saving is tested first because it alone passes
// the error text on to the user.
std::string writeFailure(const std::string& error, const std::string& path) {
    if (isAnotherProgramSaving(error)) return "Error occurred writing file: " + path + "\r\n" + error;
    return (istartsWith(error, "cannot create") ? "Cannot open file for write: " : "Error occurred writing file: ") +
           path;
}

// One season file, under the data folder's save lock like a commit.
bool writeSeasonFile(const Io& io, const FileImage& image) {
    std::string error;
    if (writeFilesAtomic({image}, &error)) return true;
    io.warn(writeFailure(error, image.path));
    return false;
}

// Splits the centuries where seasonFourDigitYear does: extension 79 is 2079 and 80 is 1980. The
// two must agree, or a season would be listed under another year than the one it is read as.
int16_t yearOfSeasonFile(const std::string& name) {
    long long dot = instr(name, ".");
    int y = static_cast<int>(valPrefix(mid(name, dot + 1)));
    return static_cast<int16_t>(y < 80 ? 2000 + y : 1900 + y);
}

// A wrong set number is a caller's mistake and throws, unlike file faults, which give a message
// and false. The public functions call this before they take the lock or build a file name.
void checkUserSet(int16_t set) {
    if (set < 1 || set > 3) throw ZbError(err::InvalidCall);
}

}  // namespace

namespace {

// The count is published once both files are in. When the stats fail the columns are emptied; when
// the lines fail the stats stay in the columns but gameCount is 0, so callers must go by the
// result and the count. The two warnings do not make the read fail.
bool readSeason(const Io& io, int16_t year, int32_t& gameCount, bool rewriteLines) {
    const int16_t y = seasonFourDigitYear(year);
    int32_t n = 0;
    if (!readStats(io, y, n)) return failStats(io, gameCount);
    gameCount = 0;
    if (!readLines(io, y, n, LinesKind::Season, 0, rewriteLines)) return false;
    countHomeStandsAndRoadTrips(io.db, n);
    gameCount = n;
    warnGamesOutOfOrder(io, n);
    warnTeamsPlayingThemselves(io, y, n);
    return true;
}

// A read that may write a lines file again (the merge) holds the data
// folder's save lock from its first byte read to that write, so that what
// it writes back is never a file another program's commit has replaced
// meanwhile, nor a season half of one commit and half of another. Within
// a save that holds the lock already it shares it. Its messages wait
// until the lock is dropped. When another program's save holds the lock
// all the wait through, nothing is read or written: false, after saying so.
bool readLocked(const Io& io, int16_t year, int32_t& gameCount, const std::function<bool(const Io&)>& read) {
    const std::string& dir = io.db.DataDir;
    // An empty result means that the lock was not obtained and `read` did not run; a result of
    // false means that it ran and failed with its own message.
    if (const std::optional<bool> done =
            underSaveLock(dir, io.ui, [&](platform::Ui& held) { return read(Io{io.db, io.p, held}); }))
        return *done;
    // No lock is held at this point, so the message goes straight to the caller's Ui.
    io.warn("Cannot open file " + writePath(io, statsFileName(io.p, seasonFourDigitYear(year))) + "\r\n" +
            anotherProgramSavingText(dir));
    return failStats(io, gameCount);
}

}  // namespace

bool FMS_ReadSeasonFiles(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, int32_t& gameCount) {
    return readLocked(Io{db, p, ui}, year, gameCount,
                      [&](const Io& io) { return readSeason(io, year, gameCount, true); });
}

bool FMS_ReadSeasonFilesFrom(const std::string& folder, const EditionProfile& p, platform::Ui& ui, int16_t teamCount,
                             int16_t year, SeasonColumns& out, int32_t& gameCount) {
    // A database of its own: the reader sees only the folder and the
    // number of teams, and what it fills goes to the caller alone.
    SeasonDb scratch;
    scratch.DataDir = asFolder(folder);
    scratch.TeamCount = teamCount;
    // With rewriting off a merge stays in memory and the folder is not written to, so no save lock
    // is taken. On failure `out` keeps its old contents.
    if (!readSeason(Io{scratch, p, ui}, year, gameCount, false)) return false;
    out = std::move(scratch.Columns);
    return true;
}

namespace {

// Reads the stats, then puts the user's lines where the season's own lines would be. Home stands
// and road trips are not counted here and stay at the 0 set by readStats.
bool readUserLines(const Io& io, int16_t set, int16_t year, int32_t& gameCount) {
    SeasonDb& db = io.db;
    const EditionProfile& p = io.p;
    platform::Ui& ui = io.ui;
    const int16_t y = seasonFourDigitYear(year);
    int32_t n = 0;
    if (!readStats(io, y, n)) return failStats(io, gameCount);
    gameCount = 0;
    // A set without a file gets one first, made from the preset columns: kNoLine for each game,
    // totals and rotations 0. Its count and revision match, so readLines then copies it by
    // position. If the write failed, readLines finds no file and returns false.
    if (io.existing(userLinesFileName(p, set, y)).empty()) {
        int16_t yy = y;
        FMS_WriteUserLines(db, p, ui, set, yy, n);
    }
    if (!readLines(io, y, n, LinesKind::User, set)) return false;
    gameCount = n;
    warnGamesOutOfOrder(io, n);
    return true;
}

}  // namespace

bool FMS_ReadUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t year,
                       int32_t& gameCount) {
    checkUserSet(set);
    return readLocked(Io{db, p, ui}, year, gameCount,
                      [&](const Io& io) { return readUserLines(io, set, year, gameCount); });
}

// `year` comes back in four digits even when the encoding fails.
bool FMS_EncodeStatsFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount,
                         FileImage& out) {
    year = seasonFourDigitYear(year);
    const SeasonColumns& c = db.Columns;
    const Io io{db, p, ui};
    // With fewer stat columns in memory than the file needs, the loops below would index past the
    // end.
    if (c.statCount() < p.FileStatCount) {
        io.warn("Error occurred writing file: " + io.expectedPath(statsFileName(p, year)));
        return false;
    }
    // The order of these pushes has to match the array numbers that readStats uses.
    std::vector<const std::vector<int16_t>*> arrays{&c.SeasonDates, &c.SeasonVisitors};
    for (int s = 1; s <= p.FileStatCount; ++s) arrays.push_back(&c.SeasonVisitorStats[static_cast<size_t>(s)]);
    arrays.push_back(&c.SeasonHomes);
    for (int s = 1; s <= p.FileStatCount; ++s) arrays.push_back(&c.SeasonHomeStats[static_cast<size_t>(s)]);
    arrays.push_back(&c.SeasonGameCodes);
    return encodeSeasonFile(io, statsFileName(p, year), year, gameCount, arrays, out);
}

namespace {
// Season and user lines files share this layout. The first three arrays identify a game for the
// merge and the last three are what readLines takes over. The pointers refer into `c`, so it must
// outlive the list and not be resized meanwhile.
std::vector<const std::vector<int16_t>*> linesArrays(const SeasonColumns& c) {
    return {&c.SeasonDates, &c.SeasonVisitors, &c.SeasonHomes, &c.SeasonLines, &c.SeasonTotals, &c.SeasonRotations};
}
}  // namespace

// Since this stops at the image, a caller can collect several and hand them to
// FMS_CommitSeasonFiles together.
bool FMS_EncodeLinesFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount,
                         FileImage& out) {
    year = seasonFourDigitYear(year);
    return encodeSeasonFile(Io{db, p, ui}, linesFileName(p, year), year, gameCount, linesArrays(db.Columns), out);
}

bool FMS_EncodeUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t& year,
                         int32_t gameCount, FileImage& out) {
    checkUserSet(set);
    year = seasonFourDigitYear(year);
    return encodeSeasonFile(Io{db, p, ui}, userLinesFileName(p, set, year), year, gameCount,
                            linesArrays(db.Columns), out);
}

bool FMS_WriteStatsFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount) {
    // A failed encoding has already shown its message, and the && then skips the write.
    FileImage image;
    return FMS_EncodeStatsFile(db, p, ui, year, gameCount, image) && writeSeasonFile(Io{db, p, ui}, image);
}

bool FMS_WriteLinesFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount) {
    FileImage image;
    return FMS_EncodeLinesFile(db, p, ui, year, gameCount, image) && writeSeasonFile(Io{db, p, ui}, image);
}

bool FMS_WriteUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t& year,
                        int32_t gameCount) {
    FileImage image;
    return FMS_EncodeUserLines(db, p, ui, set, year, gameCount, image) && writeSeasonFile(Io{db, p, ui}, image);
}

// Hands all images to a single writeFilesAtomic call; `failed` picks the path that the message
// names.
bool FMS_CommitSeasonFiles(const EditionProfile& p, platform::Ui& ui, const std::vector<FileImage>& files) {
    std::string error;
    size_t failed = 0;
    if (writeFilesAtomic(files, &error, &failed)) return true;
    ui.msgBox(writeFailure(error, files[failed].path), platform::mb::Exclamation, p.FileManagerTitle);
    return false;
}

// A file with a correct check word gives 0x1111, which is 4369. The sum is unsigned and so lies in
// 0..65535. 0 also stands for a file that could not be read, after a message.
int32_t FMS_FileWordSum(platform::Ui& ui, const EditionProfile& p, const std::string& path) {
    std::string found = existsNoCase(path) ? resolveNoCase(path) : path;
    std::string why;
    auto bytes = readFile(found, &why, maxStatsFileBytes(p));
    if (!bytes) {
        ui.msgBox(cannotOpenText(found, why), platform::mb::Exclamation, p.FileManagerTitle);
        return 0;
    }
    WordFile f(std::move(*bytes));
    uint16_t sum = 0;
    for (size_t w = 0; w < f.words(); ++w) sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(f.at(w)));
    return sum;
}

void FMS_ListSeasons(SeasonDb& db, const EditionProfile& p, std::vector<std::string>* notFiles) {
    // The empty first name is the filler that makes the season numbers start at 1.
    std::vector<std::string> names{std::string()};
    // What stands under a season file's name but is no file: a season
    // that would otherwise be missing without a word.
    std::vector<std::pair<std::string, std::string>> others;  // upper-case name, the words for it
    std::error_code ec;
    // The error_code forms end the listing on a failure instead of throwing.
    for (fs::directory_iterator it(db.DataDir.empty() ? "." : db.DataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!wildcardMatch(p.StatsStem + ".??", n)) continue;
        // Only a two-digit extension names a season; a copy that differs
        // only in case is the same season.
        std::string u = upper(n);
        // The pattern guarantees two characters after the dot, so ext[0] and ext[1] exist.
        std::string ext = right(u, 2);
        if (!(isdigit(static_cast<unsigned char>(ext[0])) && isdigit(static_cast<unsigned char>(ext[1])))) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind)) {
            const bool folder = it->is_directory(kind);
            others.emplace_back(u, db.DataDir + n + (folder ? " is a folder" : " is not a file"));
            continue;
        }
        bool seen = false;
        for (const auto& have : names) seen = seen || have == u;
        if (!seen) names.push_back(u);
    }
    int32_t count = static_cast<int32_t>(names.size()) - 1;
    // Sorting by year puts seasons after p.LastSeason at the end, where lowering the count is
    // enough to leave them out. Their names stay in the list, so users of SeasonFiles must stop at
    // SeasonCount.
    FMS_SortSeasonFiles(names, count);
    while (count > 0 && yearOfSeasonFile(names[static_cast<size_t>(count)]) > p.LastSeason) --count;
    if (notFiles) {
        for (const auto& [name, words] : others) {
            const int16_t year = yearOfSeasonFile(name);
            // Says nothing when a real file of the same name, ignoring case, was found, since that
            // season does load.
            if (year > p.LastSeason || std::find(names.begin(), names.end(), name) != names.end()) continue;
            notFiles->push_back(words + ", so the " + std::to_string(year) + " season is not loaded.");
        }
    }
    db.SeasonFiles = std::move(names);
    db.SeasonCount = to16(count);
}

// Sorts names[1..count] and leaves entry 0 alone. The two-digit year is widened to four in the
// key, because as plain text ".05" would come before ".99"; as ".2005" and ".1999" they fall in
// the right order.
void FMS_SortSeasonFiles(std::vector<std::string>& names, int32_t count) {
    std::vector<std::string> keys(static_cast<size_t>(count) + 1);
    for (int32_t i = 1; i <= count; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        long long dot = instr(name, ".");
        if (dot == 0) {
            keys[static_cast<size_t>(i)] = name;
            continue;
        }
        char year[16];
        std::snprintf(year, sizeof year, "%04d", yearOfSeasonFile(name));
        keys[static_cast<size_t>(i)] = left(name, dot) + year;
    }
    // A Shell sort over 1-based keys: five names are passed with gap 2, then gap 1. The test j >
    // gap keeps j - gap at 1 or more.
    for (int32_t gap = count / 2; gap > 0; gap /= 2)
        for (int32_t i = gap + 1; i <= count; ++i)
            for (int32_t j = i; j > gap && keys[static_cast<size_t>(j - gap)] > keys[static_cast<size_t>(j)]; j -= gap)
                std::swap(keys[static_cast<size_t>(j - gap)], keys[static_cast<size_t>(j)]);
    // The names are rebuilt from the sorted keys by keeping the last two digits of the year, so
    // ".1999" is ".99" again. This gives back the same name for the two-digit extensions that
    // FMS_ListSeasons lets through.
    for (int32_t i = 1; i <= count; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        long long dot = instr(key, ".");
        names[static_cast<size_t>(i)] = dot == 0 ? key : left(key, dot) + right(key, 2);
    }
}

}  // namespace zb
