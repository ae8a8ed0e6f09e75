#pragma once
// The consensus views, registered with the view dispatch once per session;
// their toolbar commands become available with them (those that also need
// the consensus windows once those are registered too).

#include <cstdint>

namespace zb {

struct Session;

inline constexpr int16_t kConsensusSidesView = 25;
inline constexpr int16_t kConsensusTotalsView = 26;
inline constexpr int16_t kConsensusAnalysisView = 27;
inline constexpr int16_t kConsensusStraightUpView = 28;
inline constexpr int16_t kConsensusParmsView = 40;

void registerConsensusViews(Session& s);

}  // namespace zb
