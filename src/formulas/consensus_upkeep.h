#pragma once
// Keeping the consensus groups in step with the formulas: the order in
// which a group's members are visited (by database setting, so members
// that share one also share a team database build), membership, and the
// removal of a deleted formula from every group.

#include <cstdint>
#include <string>

namespace zb {

struct ConsensusData;
struct Session;

// Reads each named member of the working list ConsensusMembers for its
// database method and value, copies them into the member, and writes
// ConsensusOrder: the members by method, then value, ascending. The
// current formula is unchanged.
void UT_OrderConsensusGroup(Session& s);

// -1 when a member of group 1..20 has exactly this name, else 0.
int16_t UT_InConsensusGroup(const ConsensusData& c, const std::string& name, int16_t group);

// Takes the formula out of every group (names compared without regard to
// case) and writes the settings file. A failed write throws ZbError, the
// groups in memory already changed.
void UT_RemoveFromConsensus(Session& s, const std::string& name);

}  // namespace zb
