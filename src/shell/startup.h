#pragma once
// Start-up, restart and shutdown of the program.

namespace zb {

struct Session;

// Restart (RestartRequested set) or shutdown. Returns at once while a
// clean-up is already running.
void main_cleanup(Session& session);

}  // namespace zb
