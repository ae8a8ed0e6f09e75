/*
 * Checks the conversions between the texts of the line grid and the numbers of the game table, in
 * both directions. checkLineCell normalises a typed text inside a LineRow or refuses it,
 * buildLineRows and lineRowOf turn stored values into rows, and lineValuesOf turns a row back into
 * values for saving. Stored lines and totals are in tenths, and a negative line means that the
 * home team is favoured. In a row the favourite is instead given by which team stands first, with
 * "at " marking the home team.
 */
#include <gtest/gtest.h>

#include "entry/line_set_editor.h"
#include "entry/line_sets.h"
#include "lines_league.h"

using namespace zb;
using namespace zb::test;

namespace {

// Loads the season without opening the editor, so a test that needs the editor's rows calls
// TabLines_Open itself. ls comes before s because s refers into it.
struct Loaded {
    Loaded() : ls(linesLeague(), linesToday()), s(ls.session) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        EXPECT_EQ(s.season.Current_Date, linesDay());
    }
    LoadedSession ls;
    Session& s;
};

// Follows the field order of LineRow, so whole rows compare in one go. Game is left out and is
// compared separately where the order of games matters.
std::vector<std::string> texts(const LineRow& r) { return {r.Rotation, r.Favorite, r.By, r.Underdog, r.OverUnder}; }

}  // namespace

TEST(LineSetCells, TypedTextsAreCheckedAndShownAsTheGridKeepsThem) {
    using namespace line_column;
    struct Case {
        int column;
        const char* typed;
        bool accepted;
        const char* shown;  // the cell afterwards
        // True where a negative By turns the row round: the teams change places and the number
        // loses its sign.
        bool swapped = false;
    };
    // Reading stops at the first character that does not continue a plain number: "1e3" counts as
    // 1 and "7 .5" as 7, while "xyz" counts as 0, which By shows as PK and Rotation as an empty
    // cell. By and OverUnder take half points only, so 3.25 and 44.3 are refused. "-99" becomes NL
    // and still swaps the teams. Rotation refuses fractions, negatives and 10000.
    const Case cases[] = {
        {By, "-7", true, "7.0", true},   {By, "99", true, "NL"},         {By, "99.5", false, "3.5"},
        {By, "3.25", false, "3.5"},      {By, "pk", true, "PK"},         {By, "nl", true, "NL"},
        {By, "xyz", true, "PK"},         {By, "-0.5", true, "0.5", true}, {By, "1e3", true, "1.0"},
        {By, " 7", true, "7.0"},         {By, "7 .5", true, "7.0"},      {By, "-99", true, "NL", true},
        {Rotation, "7", true, "0007"},   {Rotation, "0", true, ""},      {Rotation, "abc", true, ""},
        {Rotation, "10000", false, "0102"}, {Rotation, "12.5", false, "0102"}, {Rotation, "-1", false, "0102"},
        {Rotation, "1e3", true, "0001"}, {Rotation, " 7", true, "0007"}, {Rotation, "7 .5", true, "0007"},
        {OverUnder, "0", true, "NL"},    {OverUnder, "44", true, "44.0"}, {OverUnder, "nl", true, "NL"},
        {OverUnder, "1000", false, "44.5"}, {OverUnder, "-3", false, "44.5"}, {OverUnder, "44.3", false, "44.5"},
        {OverUnder, "1e3", true, "1.0"}, {OverUnder, "7 .5", true, "7.0"}, {OverUnder, "999.5", false, "44.5"},
    };
    // A refused text must leave its cell alone, which is why the refused cases expect this row's
    // own "0102", "3.5" or "44.5".
    const LineRow start{"0102", "Harbor City Gulls", "3.5", "at Ridgeport Rams", "44.5", 3};
    for (const Case& c : cases) {
        // checkLineCell changes the row in place, so each case starts from a fresh copy.
        LineRow row = start;
        const CellCheck verdict = checkLineCell(row, c.column, c.typed);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.typed;
        EXPECT_EQ(row.cell(c.column), c.shown) << c.typed;
        EXPECT_EQ(row.Favorite, c.swapped ? start.Underdog : start.Favorite) << c.typed;
        EXPECT_EQ(row.Underdog, c.swapped ? start.Favorite : start.Underdog) << c.typed;
        // A refusal names the column's rule.
        EXPECT_EQ(verdict.hint.empty(), c.accepted) << c.typed;
        EXPECT_TRUE(c.accepted || verdict.hint.starts_with(kLineColumnCaptions[static_cast<size_t>(c.column)]))
            << verdict.hint;
    }
    // The team columns take what they are given.
    LineRow row = start;
    EXPECT_TRUE(checkLineCell(row, Favorite, "anything").accepted);
}

TEST(LineSetCells, OnlyEditsOfTheUserSetsMarkTheEditorChanged) {
    Loaded f;
    LineSetEditor& e = f.s.entry.lineSets;
    TabLines_Open(f.s, e);
    // Set 1 holds the downloaded lines: the cell takes the text, but the editor does not count as
    // changed. This and the refused text come before the accepted edit of set 2, because after
    // that edit the flag is set and could no longer show that they left it alone.
    EXPECT_TRUE(TabLines_CheckCell(e, 1, 0, line_column::By, "3").accepted);
    EXPECT_FALSE(e.changed);
    EXPECT_FALSE(TabLines_CheckCell(e, 2, 0, line_column::By, "3.3").accepted);
    EXPECT_FALSE(e.changed);
    EXPECT_TRUE(TabLines_CheckCell(e, 2, 0, line_column::By, "3").accepted);
    EXPECT_TRUE(e.changed);
}

TEST(LineSetRows, EachSetInItsOwnRotationOrderWithItsTexts) {
    Loaded f;
    const SeasonDb& db = f.s.season;
    // Set to a value other than the sets built below, so the check at the end shows that building
    // rows, the combined set included, leaves the user's active set as it was.
    f.s.settings.Default_Lines = 3;
    const LineRows downloaded = buildLineRows(db, f.s.profile, f.s.sort, 1);
    ASSERT_EQ(downloaded.size(), 4u);
    // Games without a rotation number first, in table order, then 101, 102.
    EXPECT_EQ(texts(downloaded[0]), (std::vector<std::string>{"", "Team 5 Nick5", "PK", "at Team 6 Nick6", "NL"}));
    EXPECT_EQ(texts(downloaded[1]), (std::vector<std::string>{"", "at Team 8 Nick8", "NL", "Team 7 Nick7", "38.0"}));
    EXPECT_EQ(texts(downloaded[2]), (std::vector<std::string>{"0101", "Atlanta Falcons", "3.5", "at Lakeview Lynx", "41.0"}));
    EXPECT_EQ(texts(downloaded[3]), (std::vector<std::string>{"0102", "at Ridgeport Rams", "3.5", "Harbor City Gulls", "44.5"}));
    std::vector<int32_t> games;
    for (const LineRow& r : downloaded) games.push_back(r.Game);
    EXPECT_EQ(games, (std::vector<int32_t>{5, 6, 4, 3}));

    // My Lines 1 numbers the first game 7, which moves it ahead of 101.
    const LineRows mine = buildLineRows(db, f.s.profile, f.s.sort, 2);
    EXPECT_EQ(texts(mine[2]), (std::vector<std::string>{"0007", "at Ridgeport Rams", "7.0", "Harbor City Gulls", "NL"}));
    EXPECT_EQ(mine[2].Game, 3);

    // The fifth set: My Lines 1's value where it has one (line, rotation),
    // the downloaded one where not (the total), in the downloaded order.
    const LineRows combined = buildLineRows(db, f.s.profile, f.s.sort, 5);
    EXPECT_EQ(combined[3].Game, 3);
    EXPECT_EQ(texts(combined[3]), (std::vector<std::string>{"0007", "at Ridgeport Rams", "7.0", "Harbor City Gulls", "44.5"}));
    EXPECT_EQ(f.s.settings.Default_Lines, 3);

    // No line either way round lists the home team as favourite.
    EXPECT_EQ(texts(lineRowOf(db, f.s.profile, 6, {-990, 445, 0})),
              (std::vector<std::string>{"", "at Team 8 Nick8", "NL", "Team 7 Nick7", "44.5"}));
}

TEST(LineSetRows, SaveConversionOfTheRowTexts) {
    struct Case {
        LineRow row;
        LineSetValues stored;
    };
    // The sign comes from the first team: 3.5 with "at Ridgeport Rams" in front gives -35, with
    // the visitor in front 35. NL is stored as 990 for a line but as 0 for a total, while a line
    // of 0 is PK. An empty rotation is stored as 0.
    const Case cases[] = {
        {{"0102", "at Ridgeport Rams", "3.5", "Harbor City Gulls", "44.5"}, {-35, 445, 102}},
        {{"", "Harbor City Gulls", "3.5", "at Ridgeport Rams", "NL"}, {35, 0, 0}},
        {{"0007", "at Ridgeport Rams", "PK", "Harbor City Gulls", "0.5"}, {0, 5, 7}},
        {{"", "at Ridgeport Rams", "NL", "Harbor City Gulls", "44.0"}, {990, 440, 0}},
        // Only "at " in lower case with its blank marks the home team.
        {{"", "Atlanta Falcons", "3.5", "at Lakeview Lynx", "41.0"}, {35, 410, 0}},
        {{"", "At Lakeview Lynx", "3.5", "Atlanta Falcons", "41.0"}, {35, 410, 0}},
    };
    for (const Case& c : cases) {
        const LineSetValues v = lineValuesOf(c.row);
        EXPECT_EQ(v.Line, c.stored.Line) << c.row.Favorite << " " << c.row.By;
        EXPECT_EQ(v.Total, c.stored.Total) << c.row.OverUnder;
        EXPECT_EQ(v.Rotation, c.stored.Rotation) << c.row.Rotation;
    }
}

// College rows name a school by its place alone; the pro editions keep
// place and nickname.
TEST(LineSetRows, CollegeEditionsNameTheTeamsByPlace) {
    SeasonDb db;
    db.TeamCount = 2;
    // Teams and games are numbered from 1 and slot 0 is not used, so two teams need three entries
    // and one game needs two.
    db.TeamTable.resize(3);
    db.TeamTable[1].Place = "Arden State";
    db.TeamTable[1].Nickname = "Gulls";
    db.TeamTable[2].Place = "Bexley";
    db.TeamTable[2].Nickname = "Rams";
    db.GameTable.resize(2);
    db.GameTableCount = 1;
    db.GameTable[1].Visitor = 1;
    db.GameTable[1].Home = 2;
    struct Case {
        Edition edition;
        int16_t line;
        std::vector<std::string> texts;
    };
    // A line of 0 puts the visitor first, whereas 990, no line, puts the home team first, as a
    // negative line does. Both hold with and without nicknames.
    const Case cases[] = {
        {Edition::CF, -35, {"0007", "at Bexley", "3.5", "Arden State", "44.5"}},
        {Edition::CB, -35, {"0007", "at Bexley", "3.5", "Arden State", "44.5"}},
        {Edition::CF, 0, {"0007", "Arden State", "PK", "at Bexley", "44.5"}},
        {Edition::CB, 990, {"0007", "at Bexley", "NL", "Arden State", "44.5"}},
        {Edition::PF, -35, {"0007", "at Bexley Rams", "3.5", "Arden State Gulls", "44.5"}},
        {Edition::PB, 0, {"0007", "Arden State Gulls", "PK", "at Bexley Rams", "44.5"}},
    };
    for (const Case& c : cases) {
        const EditionProfile p = FMS_Constants(c.edition);
        // The values are passed in rather than read from the table, so the game record needs only
        // its two teams.
        EXPECT_EQ(texts(lineRowOf(db, p, 1, {c.line, 445, 7})), c.texts) << p.EditionCode << " " << c.line;
    }
}
