#pragma once
// The twenty consensus groups of formulas and their options, kept in the
// settings file. Groups and their member lists are 1-based (slot 0 unused);
// a group is never shorter than one member, and the empty group is one
// member with an empty name.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

inline constexpr int kConsensusGroups = 20;
inline constexpr const char* kNoConsensusName = "No Name";

struct ConsensusMember {
    std::string Name;        // the formula's name
    int16_t DataMethod = 0;  // copies of the formula's database method and value
    int16_t DataValue = 0;
    float Value = 0;
};

using ConsensusGroup = std::vector<ConsensusMember>;  // 1..members

// The empty group: one member with an empty name.
inline ConsensusGroup emptyConsensusGroup() { return ConsensusGroup(2); }
inline int16_t memberCount(const ConsensusGroup& g) { return static_cast<int16_t>(g.size() - 1); }

struct ConsensusData {
    ConsensusData();

    std::array<ConsensusGroup, kConsensusGroups + 1> ConsensusGroups;  // 1..20
    std::array<std::string, kConsensusGroups + 1> ConsensusNames;     // 1..20
    ConsensusGroup ConsensusMembers;  // the working list of the group being edited
    // The group the editor shows (1..20); 1 whenever the editor is loaded.
    int16_t CurrentGroup = 1;
    // The list the consensus reports run on and its group: the working list
    // as the editor's OK confirmed it. Editing, switching groups and other
    // users of the working list leave it alone, so a redraw reports what
    // the user confirmed.
    ConsensusGroup ConfirmedMembers;
    int16_t ConfirmedGroup = 1;
    // 1..members of the working list: the k-th entry is the index into
    // ConsensusMembers of the k-th member to visit, 0 for a blank member.
    std::vector<int16_t> ConsensusOrder;
    int16_t ConsensusAtLeast = 0;
    int16_t Unanimous = 0;    // flag: 0 false, -1 true
    int16_t PlatFormATS = 0;  // 0 all formulas not excluded, 1..20 that group
    int16_t PlatFormOU = 0;
};

}  // namespace zb
