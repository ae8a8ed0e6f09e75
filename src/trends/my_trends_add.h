#pragma once
// Adding one trend to the My Trends file: under one hold of the trends
// folder's save lock the list is read fresh into the work list, a trend it
// holds already is refused, and the list with the new trend is written;
// the user is told once the lock is dropped. When the file cannot be
// written the user is told which file, and the work list stays as the
// file is.

#include <functional>
#include <string>

#include "trends/trend_records.h"

namespace zb {

struct Session;

enum class MyTrendsAdd { Added, Duplicate, Failed };

// `duplicate` is the refusal's text; `added` gives the confirmation for
// the number of trends the list now holds.
MyTrendsAdd addToMyTrendsFile(Session& s, const TrendRecord& trend, const std::string& duplicate,
                              const std::function<std::string(int32_t count)>& added);

// Net units of a cell and the side to play: with more wins the trend,
// else against it.
void setTrendUnits(TrendRecord& r, int32_t wins, int32_t losses, float juiceFactor);

}  // namespace zb
