/*
 * Orders the working list by database setting, tests group membership and removes a formula from
 * the groups. Ordering reads each named formula through the cache, turns its method and value into
 * one sort key in the session's shared sort buffers, and copies the sorted indexes to
 * ConsensusOrder. Removal changes memory first, then the settings file.
 */
#include "formulas/consensus_upkeep.h"

#include <algorithm>

#include "formulas/consensus_data.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "formulas/settings.h"
#include "season/errors.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

void UT_OrderConsensusGroup(Session& s) {
    ConsensusData& c = s.consensus;
    ConsensusGroup& members = c.ConsensusMembers;
    const int32_t n = std::max<int32_t>(0, memberCount(members));
    s.sort.resize(static_cast<size_t>(n));
    c.ConsensusOrder.assign(static_cast<size_t>(n) + 1, 0);
    const FormulaRecord kept = s.formulas.CurrentFormula;
    for (int32_t i = 1; i <= n; ++i) {
        ConsensusMember& m = members[static_cast<size_t>(i)];
        if (trim(m.Name).empty()) continue;
        // The outcome is not checked: after a failed read the member takes the method and value of
        // the reset record.
        FMS_ReadFormulaCached(s, m.Name);
        m.DataMethod = s.formulas.CurrentFormula.DataMethod;
        m.DataValue = s.formulas.CurrentFormula.DataValue;
        // Method 2 with value 350 gives 200350. A 16-bit value ends at 32767, so it cannot reach
        // the next method's keys.
        s.sort.SortValues[static_cast<size_t>(i)] = static_cast<float>(m.DataMethod * 100000 + m.DataValue);
        s.sort.SortIndex[static_cast<size_t>(i)] = i;
    }
    // The reads above replaced CurrentFormula each time.
    s.formulas.CurrentFormula = kept;
    UT_SortValuesWithIndex(s.sort, n);
    for (int32_t k = 1; k <= n; ++k)
        c.ConsensusOrder[static_cast<size_t>(k)] = static_cast<int16_t>(s.sort.SortIndex[static_cast<size_t>(k)]);
}

int16_t UT_InConsensusGroup(const ConsensusData& c, const std::string& name, int16_t group) {
    if (group < 1 || group > kConsensusGroups) return 0;
    const ConsensusGroup& g = c.ConsensusGroups[static_cast<size_t>(group)];
    for (size_t i = 1; i < g.size(); ++i)
        if (g[i].Name == name) return -1;
    return 0;
}

void UT_RemoveFromConsensus(Session& s, const std::string& name) {
    FMS_RemoveConsensusMember(s, name);
    std::string error;
    if (!FMS_WriteSettings(s, &error))
        throw ZbError(err::PathNotFound, "Cannot write " + settingsFilePath(s) + ": " + error);
}

}  // namespace zb
