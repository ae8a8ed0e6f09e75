/*
 * Translates between the numbers of a line set, held in tenths of a point, and the texts of an
 * editor row. buildLineRows goes through the games in rotation order and lineRowOf writes each one
 * as texts; checkLineCell judges a typed text and stores it in the form the grid shows;
 * lineValuesOf turns the row back into numbers for saving. The sign of a line has no cell of its
 * own: it lies in which team stands under Favorite, marked by the "at " prefix of the home team.
 * Both directions and the swap in checkBy depend on that prefix.
 */
#include "entry/line_sets.h"

#include <cmath>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/sorting.h"
#include "season/text.h"

namespace zb {

namespace {

constexpr float kNoLinePoints = 99;
const char* const kHomePrefix = "at ";

// Doubling makes a multiple of 0.5 whole: 3.5 gives 7 and passes, 3.25 gives 6.5 and does not.
bool isHalfPoints(float v) { return std::floor(2 * v) == 2 * v; }

// "PK" and "NL" as typed, in any case and with blanks around them.
bool typedWord(const std::string& text, const char* word) { return upper(trim(text)) == word; }

CellCheck checkRotation(LineRow& row, const std::string& typed) {
    const auto v = static_cast<float>(cellNumber(typed));
    // Written as a negated range so that a NaN, for which every comparison is false, would be
    // refused too. The limit of 9999 also keeps the cast to int16_t below in range.
    if (!(v >= 0 && v <= 9999) || std::floor(v) != v)
        return CellCheck::refused("Rotation: a whole number from 0 to 9999");
    row.Rotation = FN_RotationText(static_cast<int16_t>(v));
    return {};
}

CellCheck checkBy(LineRow& row, const std::string& typed) {
    const auto v = static_cast<float>(cellNumber(typed));
    // PK and NL pass through this number check before they are looked at as words, so they are
    // accepted only while cellNumber gives them a value within the limits.
    if (!(std::fabs(v) <= kNoLinePoints) || !isHalfPoints(v))
        return CellCheck::refused("By: PK, NL or a multiple of 0.5 up to 99");
    if (typedWord(typed, "PK")) {
        row.By = "PK";
    } else if (typedWord(typed, "NL")) {
        row.By = "NL";
    } else {
        // A negative size gives the game to the other side.
        if (v < 0) std::swap(row.Favorite, row.Underdog);
        // A typed 0 is shown as PK, the same cell the word itself gives.
        row.By = v == 0 ? "PK" : FN_SpreadText(std::fabs(v));
    }
    return {};
}

CellCheck checkTotal(LineRow& row, const std::string& typed) {
    const auto v = static_cast<float>(cellNumber(typed));
    if (!(v >= 0 && v <= 999) || !isHalfPoints(v)) return CellCheck::refused("O/U: NL or a multiple of 0.5 from 0 to 999");
    row.OverUnder = typedWord(typed, "NL") ? "NL" : FN_TotalText(v);
    return {};
}

// "45.5" becomes 455. The checks stop at 999 points, so the 9990 tenths of the largest accepted
// total still fit int16_t.
int16_t tenths(const std::string& text) { return roundEven<int16_t>(cellNumber(text) * 10); }

}  // namespace

const std::string& LineRow::cell(int column) const {
    switch (column) {
        case line_column::Rotation: return Rotation;
        case line_column::Favorite: return Favorite;
        case line_column::By: return By;
        case line_column::Underdog: return Underdog;
        case line_column::OverUnder: return OverUnder;
        default: throw ZbError(err::SubscriptOutOfRange);
    }
}

// Borrows the const overload's switch. Casting the const away is allowed because this overload is
// only called on a row that is not const.
std::string& LineRow::cell(int column) { return const_cast<std::string&>(std::as_const(*this).cell(column)); }

std::string proLineSetTeamText(const SeasonDb& db, int16_t team) {
    if (!db.validTeam(team)) return {};
    const TeamRecord& t = db.TeamTable[static_cast<size_t>(team)];
    return t.Place + " " + t.Nickname;
}

std::string collegeLineSetTeamText(const SeasonDb& db, int16_t team) {
    return db.validTeam(team) ? db.TeamTable[static_cast<size_t>(team)].Place : std::string();
}

std::string lineSetTeamText(const SeasonDb& db, const EditionProfile& p, int16_t team) {
    return p.isCollege() ? collegeLineSetTeamText(db, team) : proLineSetTeamText(db, team);
}

LineRow lineRowOf(const SeasonDb& db, const EditionProfile& p, int32_t g, const LineSetValues& v) {
    const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
    const std::string visitor = lineSetTeamText(db, p, game.Visitor);
    const std::string home = lineSetTeamText(db, p, game.Home);
    // A negative line favours the home team: -35 gives x = -3.5, "at " and the home team under
    // Favorite, and a size of 3.5 for By. lineValuesOf reads that row back as -35.
    const float x = static_cast<float>(v.Line) / 10;
    LineRow r;
    // A game without a line lists the home team as favourite.
    if (x < 0 || std::fabs(x) == kNoLinePoints) {
        r.Favorite = kHomePrefix + home;
        r.Underdog = visitor;
    } else {
        r.Favorite = visitor;
        r.Underdog = kHomePrefix + home;
    }
    r.Rotation = FN_RotationText(v.Rotation);
    r.By = FN_SpreadText(std::fabs(x));
    r.OverUnder = FN_TotalText(static_cast<float>(v.Total) / 10);
    r.Game = g;
    return r;
}

LineRows buildLineRows(const SeasonDb& db, const EditionProfile& p, SortBuffers& sort, int16_t set) {
    if (set < 1 || set > kLineSetCount) throw ZbError(err::SubscriptOutOfRange);
    int16_t n = 0;
    int32_t first = 0;
    // Set 5 borrows the rotation order of set 1.
    UT_GamesInRotationOrder(db, sort, set == kLineSetCount ? int16_t{1} : set, n, first);
    LineRows rows;
    rows.reserve(static_cast<size_t>(n));
    for (int16_t k = 1; k <= n; ++k) {
        // SortIndex holds places within the day, counted from 1: with first = 120 and SortIndex[1]
        // = 3 the top row is game 122.
        const int32_t g = first + sort.SortIndex[static_cast<size_t>(k)] - 1;
        const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
        const LineSetValues v = set == kLineSetCount
                                    ? combinedLineSet(game)
                                    : LineSetValues{game.Line[static_cast<size_t>(set)], game.Total[static_cast<size_t>(set)],
                                                    game.Rotation[static_cast<size_t>(set)]};
        rows.push_back(lineRowOf(db, p, g, v));
    }
    return rows;
}

CellCheck checkLineCell(LineRow& row, int column, const std::string& typed) {
    switch (column) {
        case line_column::Rotation: return checkRotation(row, typed);
        case line_column::By: return checkBy(row, typed);
        case line_column::OverUnder: return checkTotal(row, typed);
        // The team columns are locked: the text is dropped without a refusal and the row stays as
        // it was.
        default: return {};
    }
}

uint8_t lineValueOfColumn(int column) {
    switch (column) {
        case line_column::Rotation: return line_value::Rotation;
        case line_column::By: return line_value::Line;
        case line_column::OverUnder: return line_value::Total;
        default: return 0;
    }
}

LineSetValues lineValuesOf(const LineRow& row) {
    LineSetValues v;
    v.Rotation = roundEven<int16_t>(cellNumber(row.Rotation));
    if (typedWord(row.By, "PK")) {
        v.Line = 0;
    } else if (typedWord(row.By, "NL")) {
        v.Line = kNoLine;
    } else {
        // By holds only the size, so the sign comes from Favorite: "3.5" gives 35 with the visitor
        // as favourite and -35 with the home team.
        v.Line = tenths(row.By);
        // Only the home team carries the prefix; "Atlanta" is no home team.
        if (row.Favorite.starts_with(kHomePrefix)) v.Line = to16(-v.Line);
    }
    // A total of 0 stands for "no total", so NL and a typed 0 are saved alike.
    v.Total = typedWord(row.OverUnder, "NL") ? int16_t{0} : tenths(row.OverUnder);
    return v;
}

}  // namespace zb
