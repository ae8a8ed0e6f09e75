/*
 * Builds what the team picker shows and turns a confirmed choice into the answer its caller reads.
 * teamPickerView draws captions, teams, game types and starting positions from the session;
 * teamPickerOk takes that view back with the chosen positions and maps them to team numbers and a
 * GameCodes index. Positions count from 0 within the view's own lists, so the view given to
 * teamPickerOk must be the one the lists on screen were filled from.
 */
#include "entry/team_picker.h"

#include <algorithm>

#include "season/select_list.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// Added to the game type in DialogResult: type 3 at a neutral site answers 1003, a neutral game
// without a type 1000. The two parts can be told apart only while type indexes stay below 1000.
constexpr int32_t kNeutralSite = 1000;

int positionOfTeam(const std::vector<PickerTeam>& teams, int16_t team) {
    for (size_t i = 0; i < teams.size(); ++i)
        if (teams[i].team == team) return static_cast<int>(i);
    return -1;
}

// GameCodes counts from 1, so an empty entry holds slot 0 during the sort and is removed
// afterwards; the result counts from 0.
std::vector<std::string> sortedGameTypes(const SeasonDb& db) {
    std::vector<std::string> names{std::string()};
    for (int16_t i = 1; i <= db.GameCodeCount; ++i) names.push_back(db.GameCodes[static_cast<size_t>(i)].Name);
    UT_SortStrings(names, db.GameCodeCount);
    names.erase(names.begin());
    return names;
}

// The row order matters: teamPickerView picks row 0 for AddGame, 2 for ModifyGame and 1 for any
// other mode.
const char* const kCaptions[][4] = {
    {"Add Game", "Select Teams and Click OK to Add Game", "Visiting Team", "Home Team"},
    {"Select Teams", "Select Teams and Click OK", "Visiting Team", "Home Team"},
    {"Modify Game", "Enter Changes and Click OK to Modify", "Team 1", "Team 2"},
};

}  // namespace

std::vector<PickerTeam> pickerTeams(const SeasonDb& db) {
    std::vector<PickerTeam> teams;
    auto add = [&](int16_t t) {
        if (db.validTeam(t))
            teams.push_back({" " + db.TeamTable[static_cast<size_t>(t)].Place + " " +
                                 db.TeamTable[static_cast<size_t>(t)].Nickname,
                             t});
    };
    if (db.FMD_Class2_Count > 0) {
        for (int16_t t = 1; t <= db.TeamCount; ++t) add(t);
    } else {
        // Stops at the shorter of the stored count and the list itself, so a count larger than
        // Class1Teams does not read past its end.
        for (int16_t i = 1; i <= db.FMD_Class1_Count && static_cast<size_t>(i) < db.Class1Teams.size(); ++i)
            add(db.Class1Teams[static_cast<size_t>(i)]);
    }
    // The lists keep their entries in alphabetical order, as a sorted list
    // box does: without regard to case.
    std::stable_sort(teams.begin(), teams.end(),
                     [](const PickerTeam& a, const PickerTeam& b) { return upper(a.text) < upper(b.text); });
    return teams;
}

void pickerNeutralBox(const EditionProfile& p, int16_t neutralIn, TeamPickerView& v) {
    v.neutralShown = p.isCollege();
    v.neutralChecked = v.neutralShown && neutralIn == 1;
}

TeamPickerView teamPickerView(const Session& s) {
    const SeasonDb& db = s.season;
    const CommandValues& in = s.shell.values;
    const int32_t mode = s.services.ui.dialog.DialogMode & 0xFF;
    const bool modify = mode == picker_mode::ModifyGame;
    TeamPickerView v;
    const auto& c = kCaptions[modify ? 2 : mode == picker_mode::AddGame ? 0 : 1];
    v.caption = c[0];
    v.label1 = c[1];
    v.label2 = c[2];
    v.label3 = c[3];
    v.teams = pickerTeams(db);
    v.gameTypes = sortedGameTypes(db);

    // The team and type values left in the session count only when modifying; the other modes
    // start from the defaults.
    const int16_t first = modify ? in.PickerVisitor : 0, second = modify ? in.PickerHome : 0;
    const int32_t type = modify ? in.PickerGameType : 0;
    v.firstTeam = std::max(0, first ? positionOfTeam(v.teams, first) : 0);
    // With no second team given, the second list starts on position 1 so that the two lists name
    // different teams at first.
    if (second == 0)
        v.secondTeam = 1;
    else
        v.secondTeam = positionOfTeam(v.teams, second);
    // A second team that is not in the list falls back to the first selection. The next step holds
    // the position inside the list: with a single team, 1 becomes 0.
    if (v.secondTeam < 0) v.secondTeam = v.firstTeam;
    v.secondTeam = std::min(v.secondTeam, std::max(0, static_cast<int>(v.teams.size()) - 1));
    // The type is an index into GameCodes, but the list is sorted, so its position has to be found
    // by name.
    if (type >= 1 && type <= db.GameCodeCount) {
        const std::string& name = db.GameCodes[static_cast<size_t>(type)].Name;
        auto it = std::find(v.gameTypes.begin(), v.gameTypes.end(), name);
        if (it != v.gameTypes.end()) v.gameType = static_cast<int>(it - v.gameTypes.begin());
    }
    pickerNeutralBox(s.profile, in.PickerNeutral, v);
    return v;
}

bool teamPickerOk(Session& s, const TeamPickerView& v, int first, int second, int gameType, bool neutral) {
    // A position outside the list gives team 0; with an empty list both sides are 0 and OK is
    // refused as for equal teams.
    auto teamAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(v.teams.size()) ? v.teams[static_cast<size_t>(i)].team : int16_t{0};
    };
    const int16_t a = teamAt(first), b = teamAt(second);
    if (a == b) return false;
    const SeasonDb& db = s.season;
    int32_t type = 0;
    if (gameType >= 0 && gameType < static_cast<int>(v.gameTypes.size())) {
        // Goes back from the sorted name to the GameCodes index; of two types with the same name
        // the lower index wins.
        for (int16_t i = 1; i <= db.GameCodeCount && type == 0; ++i)
            if (db.GameCodes[static_cast<size_t>(i)].Name == v.gameTypes[static_cast<size_t>(gameType)]) type = i;
    }
    CommandValues& out = s.shell.values;
    out.PickerGameType = 0;
    out.PickerVisitor = a;
    out.PickerHome = b;
    s.services.ui.dialog.DialogResult = neutral && v.neutralShown ? type + kNeutralSite : type;
    return true;
}

int pickerTeamForKey(const std::vector<PickerTeam>& teams, char key, int current) {
    std::vector<std::string> texts;
    for (const PickerTeam& t : teams) texts.push_back(t.text);
    return entryForKey(texts, key, current);
}

}  // namespace zb
