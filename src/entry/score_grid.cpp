/*
 * Lists the current date's games as rows of text, checks what is typed into their score cells and
 * saves the typed rows. An accepted text changes only the row and marks it; nothing reaches the
 * files or the game table before the save. The save reads the season afresh under the folder's
 * lock, finds each marked game in it, sets both scores and writes the stats file. Only after that
 * write does the game table take the new figures.
 */
#include "entry/score_grid.h"

#include <algorithm>
#include <cmath>

#include "entry/entry_print.h"
#include "entry/season_game.h"
#include "output/print_command.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

// The refusal text in checkScoreCell spells out the same limit, so the two must change together.
constexpr int32_t kMostPoints = 500;

}  // namespace

std::string EnterScores_Label(const Session& s) { return "Games scheduled on " + FN_DayTitle(s.season.Current_Date); }

std::vector<ScoreRow> scoreRows(Session& s) {
    const SeasonDb& db = s.season;
    int16_t n = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, s.sort, s.settings.Default_Lines, n, first);
    std::vector<ScoreRow> rows;
    for (int16_t k = 1; k <= n; ++k) {
        // SortIndex counts from 1 within the date's block of games: with first = 101 and an index
        // of 3 the row stands for game 103.
        const int32_t g = first + s.sort.SortIndex[static_cast<size_t>(k)] - 1;
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        rows.push_back({placeOf(db, game.Visitor), FN_ScoreText(game.VisitorStats[1]), placeOf(db, game.Home),
                        FN_ScoreText(game.HomeStats[1]), g});
    }
    return rows;
}

// A refused text leaves the cell as it was. "600" is refused, "12" is stored as "12", and "255"
// empties the cell because that number marks a game not played.
CellCheck checkScoreCell(std::string& cell, const std::string& typed) {
    const double value = cellNumber(typed);
    const std::optional<int32_t> v = cellWhole(typed);
    if (!v || *v < 0 || *v > kMostPoints) return CellCheck::refused("Score: a whole number from 0 to 500, or empty");
    cell = trim(typed).empty() || value == kNotPlayed ? std::string() : formatNumber(*v, "##0");
    return {};
}

int16_t storedScore(const std::string& cell) {
    if (trim(cell).empty()) return kNotPlayed;
    const std::optional<int32_t> v = cellWhole(cell);
    return v ? static_cast<int16_t>(*v) : kNotPlayed;
}

CellCheck EnterScores_CheckCell(ScoreRow& row, int column, const std::string& typed) {
    // The place name columns cannot be edited; the refusal carries an empty text.
    if (column != score_column::VisitorScore && column != score_column::HomeScore) return CellCheck::refused("");
    const CellCheck verdict = checkScoreCell(column == score_column::VisitorScore ? row.VisitorScore : row.HomeScore,
                                             typed);
    if (verdict.accepted) row.Typed = true;
    return verdict;
}

namespace {

// The read, the change and the write of the stats file; the games written
// then take in the game table what the file holds. False, after the
// reader, the writer or this has said why, when the scores were not saved.
bool saveScores(Session& s, platform::Ui& ui, const std::vector<const ScoreRow*>& rows) {
    SeasonDb& db = s.season;
    int32_t count = 0;
    if (!FMS_ReadSeasonFiles(db, s.profile, ui, db.Current_Year, count)) return false;  // the reader said why
    SeasonColumns& c = db.Columns;
    // Runs parallel to rows: positions[i] is where rows[i] lies in the freshly read columns. All
    // games are looked up before a score is set, so one missing game stops the save with the
    // columns still as read.
    std::vector<size_t> positions;
    for (const ScoreRow* row : rows) {
        if (row->Game < 1 || row->Game > db.GameTableCount) return false;
        const int32_t k = findSeasonGame(db, count, row->Game);
        if (k == 0) {
            const GameRecord& g = db.GameTable[static_cast<size_t>(row->Game)];
            ui.msgBox("The scores were not saved: " + gameGoneText(db, statsFileName(s.profile, db.Current_Year), g) + ".",
                      platform::mb::Exclamation, "Zembra");
            return false;
        }
        positions.push_back(static_cast<size_t>(k));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        c.SeasonVisitorStats[1][positions[i]] = storedScore(rows[i]->VisitorScore);
        c.SeasonHomeStats[1][positions[i]] = storedScore(rows[i]->HomeScore);
    }
    int16_t year = db.Current_Year;
    if (!FMS_WriteStatsFile(db, s.profile, ui, year, count)) return false;  // the writer said why
    // Taken only after the write succeeded, so the game table does not show scores the file lacks.
    // All file stats of the game are copied, not just the score, which brings in what another
    // program had saved for it.
    for (size_t i = 0; i < rows.size(); ++i)
        takeGameStats(c, static_cast<int32_t>(positions[i]), s.profile.FileStatCount,
                      db.GameTable[static_cast<size_t>(rows[i]->Game)]);
    return true;
}

}  // namespace

bool EnterScores_Save(Session& s, const std::vector<ScoreRow>& rows) {
    // The pointers lead into the caller's rows, which stay unchanged while the save runs.
    std::vector<const ScoreRow*> typed;
    for (const ScoreRow& row : rows)
        if (row.Typed) typed.push_back(&row);
    if (typed.empty()) return true;  // nothing to write
    SeasonDb& db = s.season;
    platform::Ui& ui = s.ui();
    ui.setHourglass(true);
    // Under the data folder's save lock from the read to the write, so that
    // another program's save in between is not written over.
    if (!rewriteSeasonLocked(s, statsFileName(s.profile, db.Current_Year),
                             [&](platform::Ui& held) { return saveScores(s, held, typed); })) {
        ui.setHourglass(false);
        return false;
    }
    // Reached only after a successful save. A failed save, or one with no typed row, skips both
    // the stale mark and the rebuild.
    FMS_MarkRecentFormStale(db);
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    ui.setHourglass(false);
    return true;
}

// The cells come from the rows and not from the game table, so scores typed but not yet saved are
// printed too.
void EnterScores_Print(Session& s, const std::vector<ScoreRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const ScoreRow& r : rows) cells.push_back({r.Visitor, r.VisitorScore, r.Home, r.HomeScore});
    EntryPrintout printout = entryPrintout(s, {"Visitor", "Score", "Home", "Score"}, cells, "00");
    PrintSource source = printout.source();
    source.Caption = "Enter Scores";
    s.output.print.PrintKind = print_kind::EnterScores;
    s.ui().setHourglass(true);
    PI_Print(s, 1, source);
    s.ui().setHourglass(false);
}

}  // namespace zb
