#pragma once
// The views the editions draw their own way. Registered after the common
// forms (registerStatisticsViews), so these replace them.

namespace zb {

struct Session;

void registerEditionViews(Session& s);

}  // namespace zb
