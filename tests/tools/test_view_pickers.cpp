/*
 * Checks the texts that the pickers for teams, statistics and dates offer, and how a picker finds
 * the entry to start on or jump to. Entries count from 0 while teams and dates count from 1, and
 * -1 stands for an empty list.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "season/select_list.h"
#include "season/text.h"
#include "tools/view_pickers.h"

using namespace zb;
using namespace zb::test;

TEST(ViewPickers, TeamTextsPerEditionAndTheOpeningEntry) {
    struct Case {
        Edition edition;
        std::vector<std::string> main, second;
    };
    // The pro editions add the nickname after a blank, and the blank stays when a team has none,
    // as with " Corran ". The college editions show the name alone even though nicknames are set.
    const Case cases[] = {
        {Edition::PF, {" Arden Gulls", " Bexley Rams", " Corran "}, {" Dunmore Owls"}},
        {Edition::PB, {" Arden Gulls", " Bexley Rams", " Corran "}, {" Dunmore Owls"}},
        {Edition::CF, {" Arden", " Bexley", " Corran"}, {" Dunmore"}},
        {Edition::CB, {" Arden", " Bexley", " Corran"}, {" Dunmore"}},
    };
    for (const Case& c : cases) {
        ShellFixture f(c.edition);
        const char* nicknames[] = {"", "Gulls", "Rams", "", "Owls"};
        for (int t = 1; t <= 4; ++t) f.session.season.TeamTable[t].Nickname = nicknames[t];
        EXPECT_EQ(viewTeamTexts(f.session.season, f.session.profile, kViewTeamMainList), c.main);
        EXPECT_EQ(viewTeamTexts(f.session.season, f.session.profile, 2), c.second);
    }
    struct Opening {
        int16_t kept;
        size_t entries;
        int row;
    };
    // The kept place counts from 1, so 5 of 8 opens row 4. A place outside 1 to 8 opens the first
    // row.
    for (Opening o : {Opening{5, 8, 4}, Opening{0, 8, 0}, Opening{9, 8, 0}, Opening{-1, 8, 0}, Opening{1, 0, -1}})
        EXPECT_EQ(viewTeamOpening(o.kept, o.entries), o.row) << o.kept;
}

TEST(ViewPickers, ATypedLetterJumpsToTheFirstNameBeginningWithIt) {
    const std::vector<std::string> teams = {" Arden Gulls", " Bexley Rams", " Birch Vale", " Corran"};
    struct Case {
        char key;
        int current, expected;
    };
    // The blank before each name and the letter's case are ignored. The search starts at the top,
    // so 'b' gives Bexley even from entry 3; without a match the current entry stays.
    for (Case c : {Case{'b', 3, 1}, Case{'B', 0, 1}, Case{'c', 0, 3}, Case{'z', 2, 2}, Case{'-', 1, 1}})
        EXPECT_EQ(entryForKey(teams, c.key, c.current), c.expected) << c.key;
    EXPECT_EQ(entryForKey({}, 'a', -1), -1);
}

TEST(ViewPickers, StatisticsInNameOrderCarryTheirNumbers) {
    const EditionProfile p = FMS_Constants(Edition::PF);
    const std::vector<StatEntry> entries = viewStatEntries(p);
    ASSERT_EQ(entries.size(), 32u);
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_LE(upper(entries[i - 1].name), upper(entries[i].name));
    // Sorting by name breaks the link between place and number, so each entry must carry the
    // number its name has in the edition's table.
    for (const StatEntry& e : entries) EXPECT_EQ(p.StatNames[static_cast<size_t>(e.stat)], e.name);
    EXPECT_TRUE(viewStatEntries(FMS_Constants(Edition::CF)).empty());
}

TEST(ViewPickers, TheDatesListCountsBackFromTheCurrentDate) {
    ShellFixture f;
    SeasonDb& db = f.session.season;
    db.DateIndex.assign(1, {});
    for (int k = 1; k <= 12; ++k) db.DateIndex.push_back({18900 + 7 * k, 1, 1});
    db.DateCount = 12;
    // The tenth of twelve weekly dates is current. Nine lie before it, so there are nine texts,
    // counting back from the ninth date, Dec 1, to the first, Oct 6; the two later dates do not
    // appear.
    db.Current_Date = static_cast<int16_t>(db.DateIndex[10].Date);
    const std::vector<std::string> texts = analyzeDateTexts(db);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], "Analyze 01 Dates (through Dec  1, 2021)");
    EXPECT_EQ(texts[2], "Analyze 03 Dates (through Nov 17, 2021)");
    EXPECT_EQ(texts[8], "Analyze 09 Dates (through Oct  6, 2021)");
    // No date comes before the first one, so there is nothing to offer.
    db.Current_Date = static_cast<int16_t>(db.DateIndex[1].Date);
    EXPECT_TRUE(analyzeDateTexts(db).empty());
}
