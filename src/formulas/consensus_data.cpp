/*
 * Fills the numbered groups, the working list and the confirmed list so that memberCount gives 1
 * for each.
 */
#include "formulas/consensus_data.h"

namespace zb {

ConsensusData::ConsensusData() : ConsensusMembers(emptyConsensusGroup()), ConfirmedMembers(emptyConsensusGroup()) {
    for (int n = 1; n <= kConsensusGroups; ++n) {
        ConsensusGroups[n] = emptyConsensusGroup();
        ConsensusNames[n] = kNoConsensusName;
    }
}

}  // namespace zb
