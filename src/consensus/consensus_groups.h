#pragma once
// The group lists the consensus windows show, and the Platinum formula
// sources: which formulas vote in the Platinum picks against the spread
// (PlatFormATS) and on totals (PlatFormOU), 0 the available formulas,
// 1..20 the members of that group.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct ConsensusData;
struct Session;

// The tuner's working copy never votes in the Platinum picks.
inline constexpr const char* kTunerFormula = "_TUNER_";

// "Group 1: name" .. "Group 20: name"; an empty name becomes "No Name" in
// the groups themselves first, so that is what is kept and saved.
std::vector<std::string> groupBoxEntries(ConsensusData& c);
// The group picker's entries, "Group 1:  name", the names as they are.
std::vector<std::string> groupPickerEntries(const ConsensusData& c);

// A stored source outside 0..20 (an edited settings file) reads as 0.
int16_t platinumSource(int16_t stored);

// The formulas that vote for a source, in FormulaNames order: for 0 every
// formula but the tuner's that can be read and is not excluded from the
// Platinum picks; for a group its members that are formulas.
std::vector<std::string> platinumFormulaList(Session& s, int16_t source);

// What the sources dialog lists: for 0 the same as above, for a group its
// entries as stored, blank ones included.
std::vector<std::string> PlatinumFormulas_FillList(Session& s, int16_t source);

}  // namespace zb
