/*
 * Turns a span of games into a table, one row a game under a heading row, and writes it as
 * workbooks or as CSV text. The user is asked first; then the chosen dates become a span of table
 * positions, the table is built into the session and goes to the chosen target, with the closing
 * message last. Building the table refills the session's shared sort index at each change of date.
 */
#include "output/export_games.h"

#include <algorithm>
#include <cstdlib>

#include "output/export_dialog.h"
#include "output/export_target.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int32_t kProFootballColumns = 47;
constexpr int32_t kGameColumns = 9;
constexpr int kLastBoxStat = 20;

// Lines are stored in tenths from the home side, so a stored -35 shows as 3.5 for the visitor and
// -3.5 for the home team.
VariantCell lineCell(int16_t stored, bool visitor) {
    if (std::abs(stored) == kNoLine) return std::string("NL");
    // Negating the stored integer keeps a pick at 0, never -0.
    return static_cast<double>(visitor ? -stored : stored) / 10.0;
}

void fillGame(const Session& s, VariantTable& t, int32_t row, const GameRecord& g) {
    const SeasonDb& db = s.season;
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    auto place = [&](int16_t team) { return db.validTeam(team) ? db.TeamTable[static_cast<size_t>(team)].Place : std::string(); };
    t.at(row, 1) = FN_DateText2(g.Date);
    t.at(row, 2) = "'" + FN_RotationText(g.Rotation[set]);
    t.at(row, 3) = place(g.Visitor);
    t.at(row, 4) = lineCell(g.Line[set], true);
    t.at(row, 5) = place(g.Home);
    t.at(row, 6) = lineCell(g.Line[set], false);
    // A total of 0 shows as NL, unlike a line, where 0 is a pick; 455 shows as 45.5.
    t.at(row, 7) = g.Total[set] == 0 ? VariantCell(std::string("NL")) : VariantCell(g.Total[set] / 10.0);
    t.at(row, 8) = int64_t{g.VisitorStats[1]};
    t.at(row, 9) = int64_t{g.HomeStats[1]};
    if (t.columns() < kProFootballColumns) return;
    for (int st = 2; st <= kLastBoxStat; ++st) {
        // Statistic 2 fills columns 10 and 11, and statistic 20 fills 46 and 47, the last of the
        // wide table.
        t.at(row, 10 + 2 * (st - 2)) = int64_t{g.VisitorStats[static_cast<size_t>(st)]};
        t.at(row, 11 + 2 * (st - 2)) = int64_t{g.HomeStats[static_cast<size_t>(st)]};
    }
}

// The workbook's sheet name from the Date cells of the block's first game
// and its last row: "Games 09-05-2019 to 12-29-2019".
std::string sheetName(const VariantTable& t, int32_t lastRow) {
    if (t.rows() < 2 || lastRow < 2) return "Games";
    return replaceAll("Games " + variantText(t.at(2, 1)) + " to " + variantText(t.at(lastRow, 1)), "/", "-");
}

void writeGames(ExportFiles& files, const VariantTable& t, int32_t capacity) {
    const int32_t rows = t.rows();
    const int32_t firstBlock = std::min(rows, capacity);
    files.writeWorkbook({{&t, 1, firstBlock, false}}, sheetName(t, firstBlock));
    if (capacity >= rows) return;
    // The games beyond the sheet's capacity go to a second workbook under
    // the same headings.
    VariantTable rest(rows - capacity + 1, t.columns());
    for (int32_t c = 1; c <= t.columns(); ++c) {
        rest.at(1, c) = t.at(1, c);
        // With 10 rows and a capacity of 4, row 5 lands in row 2 under the copied headings and row
        // 10 in row 7, the last.
        for (int32_t r = capacity + 1; r <= rows; ++r) rest.at(r - capacity + 1, c) = t.at(r, c);
    }
    files.writeWorkbook({{&rest, 1, rest.rows(), false}}, sheetName(rest, rest.rows()));
}

}  // namespace

// Expects first to be the first game of its date and both ends to lie within GameTable, since the
// count within a date starts at 1 on the first row. With last below first the table holds the
// headings alone.
VariantTable gamesTable(Session& s, int32_t first, int32_t last) {
    const SeasonDb& db = s.season;
    const bool box = s.profile.edition == Edition::PF;
    const int32_t games = std::max(0, last - first + 1);
    VariantTable t(games + 1, box ? kProFootballColumns : kGameColumns);
    const char* headings[kGameColumns] = {"Date", "Rotation", "Away", "Away Line", "Home", "Home Line",
                                          "Over Under", "Away Score", "Home Score"};
    for (int32_t c = 1; c <= kGameColumns; ++c) t.at(1, c) = std::string(headings[c - 1]);
    if (box)
        for (int st = 2; st <= kLastBoxStat; ++st) {
            const std::string& label = s.profile.StatLabels[static_cast<size_t>(st)];
            t.at(1, 10 + 2 * (st - 2)) = "Away " + label;
            t.at(1, 11 + 2 * (st - 2)) = "Home " + label;
        }
    int16_t date = 0, count = 0;
    int32_t f0 = 0, p = 0;
    bool started = false;
    for (int32_t i = first; i <= last; ++i) {
        const int16_t d = db.GameTable[static_cast<size_t>(i)].Date;
        if (!started || d != date) {
            // Rotation order is worked out once per date.
            UT_GamesInRotationOrderOf(db, s.sort, s.settings.Default_Lines, count, f0, d);
            date = d;
            started = true;
            p = 1;
        } else {
            ++p;
        }
        int32_t g = i;
        // With f0 at 40 and a SortIndex entry of 3, the row takes game 42. A position past the
        // sorted count keeps the game in table order.
        if (p <= count && static_cast<size_t>(p) < s.sort.SortIndex.size()) g = f0 + s.sort.SortIndex[static_cast<size_t>(p)] - 1;
        fillGame(s, t, i - first + 2, db.GameTable[static_cast<size_t>(g)]);
    }
    return t;
}

void PI_ExportGames(Session& s) {
    if (!askExport(s, true, "All Games")) return;
    runExport(s, [&](ExportFiles& files) {
        const SeasonDb& db = s.season;
        const ExportRequest& q = s.output.exportRequest;
        int32_t first = 1, last = db.GameTableCount;
        if (q.ExportFromDate >= 0) {
            first = FMS_FirstGameOfDateL(db, q.ExportFromDate);
            // If the To date's games start at 120 and number 14, the span ends at 133.
            last = FMS_FirstGameOfDateL(db, q.ExportToDate) + q.ExportToDateGames - 1;
        }
        if (first < 1 || last > db.GameTableCount) throw ZbError(err::SubscriptOutOfRange);
        s.output.ExportTable = gamesTable(s, first, last);
        // The floor of 2 rows leaves room for the headings and one game in the first workbook,
        // however small the capacity setting.
        if (spreadsheetTarget(s))
            writeGames(files, s.output.ExportTable, std::max(2, s.output.windows.sheetRowCapacity));
        else
            files.writeCsv(csvText(s.output.ExportTable));
        files.finish({"Game data has been exported to Excel!", "Game data has been exported to "});
    });
}

}  // namespace zb
