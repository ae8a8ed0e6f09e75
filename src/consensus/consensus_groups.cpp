/*
 * Builds the group captions for the consensus windows and works out which formulas vote for a
 * Platinum source. Both formula lists pass their source through platinumSource first, so it is a
 * valid group index, or 0, by the time it is used.
 */
#include "consensus/consensus_groups.h"

#include "formulas/consensus_data.h"
#include "formulas/consensus_upkeep.h"
#include "formulas/formula_cache.h"
#include "season/edition_profile.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

std::vector<std::string> groupBoxEntries(ConsensusData& c) {
    std::vector<std::string> entries;
    for (int n = 1; n <= kConsensusGroups; ++n) {
        std::string& name = c.ConsensusNames[static_cast<size_t>(n)];
        if (name.empty()) name = kNoConsensusName;
        entries.push_back("Group " + std::to_string(n) + ": " + name);
    }
    return entries;
}

std::vector<std::string> groupPickerEntries(const ConsensusData& c) {
    std::vector<std::string> entries;
    for (int n = 1; n <= kConsensusGroups; ++n)
        entries.push_back("Group " + std::to_string(n) + ":  " + c.ConsensusNames[static_cast<size_t>(n)]);
    return entries;
}

int16_t platinumSource(int16_t stored) {
    return stored >= 0 && stored <= kConsensusGroups ? stored : int16_t{0};
}

std::vector<std::string> platinumFormulaList(Session& s, int16_t source) {
    source = platinumSource(source);
    std::vector<std::string> names;
    const FormulaState& f = s.formulas;
    for (int16_t i = 1; i <= f.FormulaCount; ++i) {
        const std::string name = f.FormulaNames[static_cast<size_t>(i)];
        // Dropped before the source is looked at, so the tuner's copy cannot vote even as a member
        // of a group.
        if (upper(name) == kTunerFormula) continue;
        if (source != 0) {
            if (UT_InConsensusGroup(s.consensus, name, source)) names.push_back(name);
            continue;
        }
        const FormulaRecord* r = FMS_CachedFormula(s, name);
        // A formula that cannot be read has no weights to test and is left out. The exclude weight
        // counts for source 0 only.
        if (r && r->Weights[static_cast<size_t>(s.profile.PlatinumExcludeParam)] == 0) names.push_back(name);
    }
    return names;
}

std::vector<std::string> PlatinumFormulas_FillList(Session& s, int16_t source) {
    source = platinumSource(source);
    if (source == 0) return platinumFormulaList(s, 0);
    std::vector<std::string> names;
    const ConsensusGroup& g = s.consensus.ConsensusGroups[static_cast<size_t>(source)];
    // Slot 0 holds no member. Names are not checked against FormulaNames here, unlike in
    // platinumFormulaList.
    for (size_t i = 1; i < g.size(); ++i) names.push_back(g[i].Name);
    return names;
}

}  // namespace zb
