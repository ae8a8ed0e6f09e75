#pragma once
// What the team and game-type picker frmSelectTeams shows in each of its
// modes and what its OK answers: two team lists, the game types by name
// and the "Neutral Site" box, with the preselection of a game to modify.
//
// The caller sets DialogMode (its low byte is the mode) and, for mode 5,
// CommandValues::PickerVisitor, PickerHome, PickerGameType and
// PickerNeutral; OK answers DialogResult = the game type's GameCodes
// index, plus 1000 for a neutral site, with the two teams in PickerVisitor
// and PickerHome and PickerGameType cleared. Cancel answers 0.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;
struct SeasonDb;
struct EditionProfile;

namespace picker_mode {
inline constexpr int32_t AddGame = 1;
inline constexpr int32_t SelectTeams = 3;
inline constexpr int32_t ModifyGame = 5;
}  // namespace picker_mode

struct PickerTeam {
    std::string text;  // " Place Nickname"
    int16_t team = 0;
};

struct TeamPickerView {
    std::string caption, label1, label2, label3;
    std::vector<PickerTeam> teams;       // both lists, in alphabetical order
    std::vector<std::string> gameTypes;  // names in sorted order
    int firstTeam = 0;                   // positions selected, from 0
    int secondTeam = 0;
    int gameType = 0;
    bool neutralShown = false;  // shown and enabled
    bool neutralChecked = false;
};

// The picker as one activation sets it up.
TeamPickerView teamPickerView(const Session& s);

// The entries of either team list: every team of TeamTable when the
// season has second-list teams, else the main list; alphabetical.
std::vector<PickerTeam> pickerTeams(const SeasonDb& db);

// Where the neutral-site box stands in an edition: hidden in pro football,
// pro basketball and pro hockey; the college editions show it in every
// mode, set from the game handed in.
void pickerNeutralBox(const EditionProfile& p, int16_t neutralIn, TeamPickerView& v);

// OK with the given selections (positions from 0). False, with nothing
// changed, when both lists name the same team.
bool teamPickerOk(Session& s, const TeamPickerView& v, int first, int second, int gameType, bool neutral);

// The entry a typed key selects: the first whose text, trimmed, begins
// with the key in upper case; `current` when none does.
int pickerTeamForKey(const std::vector<PickerTeam>& teams, char key, int current);

}  // namespace zb
