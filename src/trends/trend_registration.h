#pragma once
// The trend subsystem plugs into the shell: its list loaders, and the
// views and windows it builds.

namespace zb {

struct Session;

void registerTrends(Session& s);

}  // namespace zb
