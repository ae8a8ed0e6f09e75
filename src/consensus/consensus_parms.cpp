/*
 * Draws the stored settings of a group's members, one column per formula. resolveMembers runs
 * first, as the number of members sets the width of the grid. The cells are then filled member by
 * member while the column list grows alongside, and the title and columns go out last, just before
 * the view is shown.
 */
#include "consensus/consensus_parms.h"

#include "consensus/consensus_grid.h"
#include "consensus/consensus_run.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "session/session.h"

namespace zb {

namespace {

// Only methods 2 and 4 use the value: method 2 with 5 reads "Rolling Avg 5". An unknown method
// leaves the cell blank.
std::string databaseText(const FormulaRecord& f) {
    switch (f.DataMethod) {
        case 0:
        case 1:
            return "Season To Date";
        case 2:
            return "Rolling Avg " + std::to_string(f.DataValue);
        case 3:
            return "Fixed";
        case 4:
            return "Balanced Avg " + std::to_string(f.DataValue);
        default:
            return {};
    }
}

std::string anyOr(int16_t v) {
    return v == 0 ? "Any" : std::to_string(v);
}

std::string underdogText(int16_t v) {
    // Any value other than 0 and 1 reads as "Away Dogs".
    return v == 0 ? "Any" : v == 1 ? "Home Dogs" : "Away Dogs";
}

std::string gameTypeText(int16_t v) {
    static const char* const kTypes[] = {"Any", "Division", "Conference", "Non-Conf.", "PostSeason"};
    return v >= 0 && v <= 4 ? kTypes[v] : "";
}

}  // namespace

void MD_ConsensusParms(Session& s, int16_t group) {
    if (group < 1 || group > kConsensusGroups) return;
    const std::vector<std::string> names = memberNames(s.consensus.ConsensusGroups[static_cast<size_t>(group)]);
    // Both checks stand before PI_HideView, so a group that is too small leaves the current view
    // as it is.
    if (names.size() < 2) return;
    WaitCursor wait(s.ui());
    PI_HideView(s);
    const int16_t params = s.profile.FormulaParamCount;
    const RunMembers run = resolveMembers(s, names);
    const int16_t n = static_cast<int16_t>(run.members.size());
    // Rows 1..params hold the weights and the next six the rest: with 20 parameters the database
    // is in row 21 and the game type in row 26. Column 1 has the captions, so the first member is
    // in column 2.
    PI_InitGrid(s, static_cast<int16_t>(params + 6), static_cast<int16_t>(n + 1), 0, true);
    const char* const kRows[] = {"Database", "Situation Filter", "Month", "Day of Week", "Underdog", "Game Type"};
    for (int16_t r = 1; r <= params; ++r) PI_SetCell(s, r, 1, s.profile.FormulaParamNames.at(static_cast<size_t>(r)));
    for (int16_t k = 0; k < 6; ++k) PI_SetCell(s, static_cast<int16_t>(params + 1 + k), 1, kRows[k]);

    std::vector<ConsensusColumn> cols{{1, "Formula Parameter", 0, 10}};
    for (int16_t i = 0; i < n; ++i) {
        const RunMember& m = run.members[static_cast<size_t>(i)];
        const int16_t c = static_cast<int16_t>(i + 2);
        cols.push_back({c, m.name, 0, 10});
        auto at = [&](int16_t extraRow, const std::string& text) {
            PI_SetCell(s, static_cast<int16_t>(params + extraRow), c, text);
        };
        // Without a usable formula the column keeps its heading, and the member's state stands in
        // the Database row.
        if (m.state != MemberState::Ready) {
            at(1, memberStateText(m.state));
            continue;
        }
        const FormulaRecord& f = m.formula;
        for (int16_t r = 1; r <= params; ++r)
            PI_SetCell(s, r, c, formatNumber(f.Weights[static_cast<size_t>(r)], "##0.0###"));
        at(1, databaseText(f));
        const SituationRecord& sit = f.Situation;
        at(2, sit[0] != 0 ? "Enabled" : "Disabled");
        // A disabled filter leaves the last four rows blank, whatever values it still holds.
        if (sit[0] == 0) continue;
        at(3, anyOr(sit[1]));
        at(4, anyOr(sit[2]));
        at(5, underdogText(sit[3]));
        at(6, gameTypeText(sit[4]));
    }
    consensusTitleAndColumns(s,
                             "Formula Parameters for Consensus Group " + std::to_string(group) + ":  " +
                                 s.consensus.ConsensusNames[static_cast<size_t>(group)],
                             cols);
    PI_ShowView(s);
}

}  // namespace zb
