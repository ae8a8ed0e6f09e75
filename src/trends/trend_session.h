#pragma once
// The trend engine as a running program uses it: its inputs taken from the
// session's settings, current date and view.

#include "trends/trend_engine.h"

namespace zb {

struct Session;
struct Settings;

GoodBadSettings goodBadSettings(const Settings& settings);
SignificanceSettings significanceSettings(const Settings& settings);

// The inputs for engines on the session's database. Fills the recent-form
// cache first, so engines made from them only read the database.
TrendEngineInputs trendEngineInputs(Session& s);

}  // namespace zb
