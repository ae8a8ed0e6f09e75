#pragma once
// The views of the prediction pages and of the statistics, registered with
// the view dispatch once per session; their toolbar commands become
// available with them.

#include "shell/view_dispatch.h"

namespace zb {

struct Session;

void registerPredictionViews(Session& s);
void registerStatisticsViews(Session& s);

// Registers a view without subjects of its own.
template <void (*Draw)(Session&)>
void registerPlain(Session& s, ViewId v) {
    registerView(s, v, [](Session& s, const ViewSubjects&) { Draw(s); });
}

}  // namespace zb
