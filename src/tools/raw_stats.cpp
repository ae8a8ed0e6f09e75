/*
 * Holds one season's games as two parallel tables, the records and the texts shown for them, and
 * lets the user retype cells and sort rows. rawOpen fills both tables in step with slot 0 unused,
 * and rawEditCell and rawSortByDate rely on row i of one belonging to row i of the other. The
 * column number ties everything together: the captions, the lookup of a record word and the cell
 * text must agree on what each number means.
 */
#include "tools/raw_stats.h"

#include <cctype>
#include <cmath>

#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "season/sorting.h"
#include "season/text.h"

namespace zb {

namespace {

constexpr int kProFootballColumns = 59;
constexpr int kOtherColumns = 11;
// Columns 1..9 in every edition; then the stats of both sides.
enum Column { Date = 1, Visitor, Home, Line, Total, Rotation, Rest, Wear, Code, FirstStat };

bool proFootball(const EditionProfile& p) { return p.edition == Edition::PF; }

// The record word a column shows.
int16_t* word(const EditionProfile& p, GameRecord& r, int column) {
    switch (column) {
        case Date: return &r.Date;
        case Visitor: return &r.Visitor;
        case Home: return &r.Home;
        case Line: return &r.Line[1];
        case Total: return &r.Total[1];
        case Rotation: return &r.Rotation[1];
        case Rest: return &r.HomeStand;
        case Wear: return &r.RoadTrip;
        case Code: return &r.GameCode;
        default: break;
    }
    // Column 10 is the visitor's first stat and anything else falls through to the home team's, so
    // the caller must keep the column within rawColumnCount.
    if (!proFootball(p)) return column == 10 ? &r.VisitorStats[1] : &r.HomeStats[1];
    // Column 10 gives k = 1, the visitor's first word; column 35 gives k = 26, which is
    // HomeStats[1]; column 59 gives k = 50, which is HomeStats[25].
    const int k = column - FirstStat + 1;  // 1..50
    return k <= 25 ? &r.VisitorStats[static_cast<size_t>(k)] : &r.HomeStats[static_cast<size_t>(k - 25)];
}

// The cast only lets reading share the lookup in word; the value is copied out and the const
// record is not changed.
int16_t wordOf(const EditionProfile& p, const GameRecord& r, int column) {
    return *word(p, const_cast<GameRecord&>(r), column);
}

std::string numberText(int16_t v) { return standardText(static_cast<int>(v)); }

// The typed number: blanks, tabs and line feeds left out, then a leading
// decimal number. False when there is none or it does not fit 16 bits.
bool typedNumber(const std::string& text, int16_t& out) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    if (t.empty()) return false;
    // Skips one sign, so that a lone "-" or "+" is refused for want of a digit.
    const size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i >= t.size()) return false;
    const bool digit = std::isdigit(static_cast<unsigned char>(t[i])) ||
                       (t[i] == '.' && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1])));
    if (!digit) return false;
    // Rounding comes before the range test, and the test before the cast, because converting a
    // double outside the 16-bit range is undefined. In the default rounding mode ties go to the
    // even number, so "2.5" gives 2 and "3.5" gives 4.
    const double v = std::nearbyint(valPrefix(t));
    if (v < INT16_MIN || v > INT16_MAX) return false;
    out = static_cast<int16_t>(v);
    return true;
}

}  // namespace

int rawColumnCount(const EditionProfile& p) { return proFootball(p) ? kProFootballColumns : kOtherColumns; }

std::vector<std::string> rawColumnCaptions(const EditionProfile& p) {
    std::vector<std::string> c = {"",     "Date", "Visitor", "Home", "Line", "Total",
                                  "Rotation", "Rest", "Wear", "Code"};
    if (!proFootball(p)) {
        c.push_back("Visitor Pts");
        c.push_back("Home Pts");
        return c;
    }
    for (const char* side : {" Visi", " Home"}) {
        // Twenty names and five extras make the 25 words per side that word expects; with the nine
        // leading columns that is 59.
        for (int k = 1; k <= 20; ++k) c.push_back(p.StatNames[static_cast<size_t>(k)] + side);
        for (const char* extra : {"Minutes", "Seconds", "Flags?", "Spare", "Spare"}) c.push_back(extra);
    }
    return c;
}

std::string rawCellText(const SeasonDb& db, const EditionProfile& p, const GameRecord& r, int column) {
    const int16_t v = wordOf(p, r, column);
    if (column == Date) return numberText(v) + "  (" + FN_DateText(v) + ")";
    if (column == Visitor || column == Home) {
        // Team 0 shows as an empty cell, and a number outside the team table shows bare, so the
        // table is indexed with valid teams only.
        if (v == 0) return {};
        if (!db.validTeam(v)) return numberText(v);
        return numberText(v) + "  (" + db.TeamTable[static_cast<size_t>(v)].ShortName + ")";
    }
    return numberText(v);
}

bool rawOpen(const SeasonDb& db, const EditionProfile& p, platform::Ui& ui, const std::string& chosenPath,
             RawStatsFile& out) {
    const std::string name = fileNameOf(chosenPath);
    const std::string lastTwo = right(name, 2);
    const bool digits = lastTwo.size() == 2 && std::isdigit(static_cast<unsigned char>(lastTwo[0])) &&
                        std::isdigit(static_cast<unsigned char>(lastTwo[1]));
    // A name that does not end in two digits yields year 0, and the read still goes ahead with it.
    const auto year = static_cast<int16_t>(digits ? valPrefix(lastTwo) : 0);
    SeasonColumns c;
    int32_t n = 0;
    if (!FMS_ReadSeasonFilesFrom(folderOf(chosenPath), p, ui, db.TeamCount, year, c, n)) return false;
    // Everything is built in a local and moved to the caller's object at the end, so a refused
    // read leaves that object as it was.
    RawStatsFile f;
    f.Year = year;
    f.Revision = c.StatRevision;
    f.Records.assign(static_cast<size_t>(n) + 1, GameRecord{});
    const int columns = rawColumnCount(p);
    f.Cells.assign(static_cast<size_t>(n) + 1, std::vector<std::string>(static_cast<size_t>(columns) + 1));
    for (int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<size_t>(i);
        GameRecord& r = f.Records[k];
        FMS_GameFromColumns(c, i, p.FileStatCount, r);
        for (int col = 1; col <= columns; ++col) f.Cells[k][static_cast<size_t>(col)] = rawCellText(db, p, r, col);
    }
    out = std::move(f);
    return true;
}

std::string rawCaption(const RawStatsFile& f) {
    return "Number of Games =" + standardText(static_cast<long long>(f.count())) +
           ", Stat Rev Code =" + numberText(f.Revision);
}

bool rawEditCell(const SeasonDb& db, const EditionProfile& p, RawStatsFile& f, int32_t row, int column,
                 const std::string& text) {
    if (row < 1 || row > f.count() || column < 1 || column > rawColumnCount(p)) return false;
    std::string& cell = f.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // These columns exist in pro football only. The typed text goes into Cells alone and the
    // record word keeps its value.
    if (column > kOtherColumns) {
        cell = text;
        return true;
    }
    int16_t v = 0;
    if (!typedNumber(text, v)) return false;
    GameRecord& r = f.Records[static_cast<size_t>(row)];
    *word(p, r, column) = v;
    const bool team = column == Visitor || column == Home;
    // For a team column, 0 or an unknown number keeps the text as typed although the record takes
    // the number; a valid team is shown again with its short name.
    cell = team && !(v != 0 && db.validTeam(v)) ? text : rawCellText(db, p, r, column);
    return true;
}

void rawSortByDate(RawStatsFile& f) {
    const int32_t n = f.count();
    std::vector<std::string> keys{std::string()};
    // The zero padding lets a text sort follow the numbers, and the row number settles equal
    // dates: date 812 in row 7 becomes "000812-0007".
    for (int32_t i = 1; i <= n; ++i)
        keys.push_back(formatNumber(f.Records[static_cast<size_t>(i)].Date, "000000") + "-" + formatNumber(i, "0000"));
    UT_SortStrings(keys, n);
    std::vector<GameRecord> records(1);
    std::vector<std::vector<std::string>> cells(1);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        // Recovers the old row from behind the last hyphen, so a minus sign in front of the date
        // would not disturb it.
        const auto from = static_cast<size_t>(valPrefix(key.substr(key.rfind('-') + 1)));
        records.push_back(f.Records[from]);
        // Each old row occurs in exactly one key, so its texts can be moved out rather than
        // copied.
        cells.push_back(std::move(f.Cells[from]));
    }
    f.Records = std::move(records);
    f.Cells = std::move(cells);
}

}  // namespace zb
