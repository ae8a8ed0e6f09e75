#include <gtest/gtest.h>

#include "entry/team_picker.h"
#include "fixtures/shell_fixtures.h"

using namespace zb;
using namespace zb::test;

namespace {

// The shell fixture's four teams (Arden, Bexley, Corran in the main list,
// Dunmore in the second) with nicknames, and game types whose sorted
// order differs from their numbers.
struct PickerFixture {
    explicit PickerFixture(Edition e = Edition::PF) : f(e) {
        SeasonDb& db = f.session.season;
        const char* nicknames[] = {"", "Gulls", "Rams", "", "Owls"};
        for (int t = 1; t <= 4; ++t) db.TeamTable[t].Nickname = nicknames[t];
        db.GameCodeCount = 3;
        db.GameCodes = {{}, {"Division Game", 1}, {"Conference Game", 2}, {"Bowl Game", 3}};
    }
    Session& s() { return f.session; }
    TeamPickerView open(int32_t mode) {
        f.ui.dialog.DialogMode = mode;
        return teamPickerView(f.session);
    }
    ShellFixture f;
};

std::vector<std::string> texts(const std::vector<PickerTeam>& teams) {
    std::vector<std::string> t;
    for (const auto& e : teams) t.push_back(e.text);
    return t;
}

}  // namespace

TEST(TeamPicker, CaptionsListsAndPreselectionByMode) {
    PickerFixture p;
    CommandValues& v = p.s().shell.values;
    v.PickerVisitor = 3;
    v.PickerHome = 1;
    v.PickerGameType = 2;
    struct Case {
        int32_t mode;
        const char *caption, *label1, *label2;
        int first, second, type;
    };
    // Sorted types: Bowl Game, Conference Game, Division Game.
    const Case cases[] = {
        {1, "Add Game", "Select Teams and Click OK to Add Game", "Visiting Team", 0, 1, 0},
        {3, "Select Teams", "Select Teams and Click OK", "Visiting Team", 0, 1, 0},
        {5, "Modify Game", "Enter Changes and Click OK to Modify", "Team 1", 2, 0, 1},
        {0x105, "Modify Game", "Enter Changes and Click OK to Modify", "Team 1", 2, 0, 1},  // the low byte counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TeamPickerView view = p.open(c.mode);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_EQ(view.label1, c.label1);
        EXPECT_EQ(view.label2, c.label2);
        EXPECT_EQ(view.label3, std::string(c.label2) == "Team 1" ? "Team 2" : "Home Team");
        EXPECT_EQ(view.firstTeam, c.first);
        EXPECT_EQ(view.secondTeam, c.second);
        EXPECT_EQ(view.gameType, c.type);
        EXPECT_FALSE(view.neutralShown);
    }
    // The season has a second list, so every team is offered.
    TeamPickerView view = p.open(1);
    EXPECT_EQ(texts(view.teams), (std::vector<std::string>{" Arden Gulls", " Bexley Rams", " Corran ", " Dunmore Owls"}));
    EXPECT_EQ(view.gameTypes, (std::vector<std::string>{"Bowl Game", "Conference Game", "Division Game"}));
    // Without one, only the main list.
    p.s().season.FMD_Class2_Count = 0;
    EXPECT_EQ(texts(p.open(3).teams), (std::vector<std::string>{" Arden Gulls", " Bexley Rams", " Corran "}));
}

TEST(TeamPicker, AHomeTeamMissingFromTheListPutsBothListsOnOnePositionAndOkWaits) {
    PickerFixture p;
    p.s().season.FMD_Class2_Count = 0;  // Dunmore is not offered
    CommandValues& v = p.s().shell.values;
    v.PickerVisitor = 2;
    v.PickerHome = 4;
    v.PickerGameType = 1;
    TeamPickerView view = p.open(5);
    EXPECT_EQ(view.firstTeam, 1);
    EXPECT_EQ(view.secondTeam, 1);
    p.f.ui.dialog.DialogResult = 77;
    EXPECT_FALSE(teamPickerOk(p.s(), view, view.firstTeam, view.secondTeam, view.gameType, false));
    EXPECT_EQ(p.f.ui.dialog.DialogResult, 77);
    EXPECT_EQ(v.PickerGameType, 1);
    // A missing visitor falls back to the first entry.
    v.PickerVisitor = 4;
    v.PickerHome = 3;
    view = p.open(5);
    EXPECT_EQ(view.firstTeam, 0);
    EXPECT_EQ(view.secondTeam, 2);
}

TEST(TeamPicker, OkAnswersTheTypesIndexNotItsSortedPosition) {
    PickerFixture p;
    TeamPickerView view = p.open(1);
    CommandValues& v = p.s().shell.values;
    v.PickerGameType = 5;
    struct Case {
        int sortedPosition;
        int32_t answer;
    };
    for (Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}}) {
        ASSERT_TRUE(teamPickerOk(p.s(), view, 3, 0, c.sortedPosition, true));  // the box is hidden: never 1000
        EXPECT_EQ(p.f.ui.dialog.DialogResult, c.answer);
        EXPECT_EQ(v.PickerVisitor, 4);
        EXPECT_EQ(v.PickerHome, 1);
        EXPECT_EQ(v.PickerGameType, 0);
    }
}

TEST(TeamPicker, ATypedLetterJumpsToTheFirstPlaceBeginningWithIt) {
    const std::vector<PickerTeam> teams = {{" Arden Gulls", 1}, {" Bexley Rams", 2}, {" Birch Vale", 5}, {" Corran ", 3}};
    struct Case {
        char key;
        int current, expected;
    };
    const Case cases[] = {
        {'b', 0, 1}, {'B', 3, 1}, {'b', 1, 1},  // the same letter again stays on the first
        {'c', 0, 3}, {'z', 2, 2},               // no place begins with Z
        {'1', 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(pickerTeamForKey(teams, c.key, c.current), c.expected) << c.key;
}

TEST(TeamPicker, CollegeEditionsShowTheNeutralSiteBoxInEveryMode) {
    for (Edition e : {Edition::CF, Edition::CB}) {
        PickerFixture p(e);
        CommandValues& v = p.s().shell.values;
        platform::DialogProtocol& d = p.f.ui.dialog;
        // Add: shown, unticked; ticked, game type 2 answers 1002.
        TeamPickerView view = p.open(1);
        EXPECT_TRUE(view.neutralShown);
        EXPECT_FALSE(view.neutralChecked);
        ASSERT_TRUE(teamPickerOk(p.s(), view, 0, 1, 1, true));  // "Conference Game" is type 2
        EXPECT_EQ(d.DialogResult, 1002);
        ASSERT_TRUE(teamPickerOk(p.s(), view, 0, 1, 1, false));
        EXPECT_EQ(d.DialogResult, 2);

        // Modify of a neutral game starts ticked; confirmed unchanged it
        // stays neutral.
        v.PickerVisitor = 2;
        v.PickerHome = 3;
        v.PickerGameType = 1;
        v.PickerNeutral = 1;
        view = p.open(5);
        EXPECT_TRUE(view.neutralShown);
        EXPECT_TRUE(view.neutralChecked);
        ASSERT_TRUE(teamPickerOk(p.s(), view, view.firstTeam, view.secondTeam, view.gameType, view.neutralChecked));
        EXPECT_EQ(d.DialogResult, 1001);
        EXPECT_EQ(v.PickerVisitor, 2);
        EXPECT_EQ(v.PickerHome, 3);

        // The single-game prediction after a Modify: its own labels, and
        // the box from the neutral input as it stands.
        view = p.open(3);
        EXPECT_EQ(view.label2, "Visiting Team");
        EXPECT_EQ(view.label3, "Home Team");
        EXPECT_TRUE(view.neutralShown);
        EXPECT_TRUE(view.neutralChecked);

        // Equal teams leave the dialog open and change nothing.
        d.DialogResult = 55;
        EXPECT_FALSE(teamPickerOk(p.s(), view, 2, 2, 0, true));
        EXPECT_EQ(d.DialogResult, 55);
    }
}
