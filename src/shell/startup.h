#pragma once
// Start-up, restart and shutdown of the program.

#include <cstdint>
#include <optional>
#include <string>

namespace zb {

struct Session;

// Once per process, with the splash on screen: the window title, the page
// font tags, then main_init. An error ends the program.
void main_entry(Session& s);

// The start-up sequence, at the first start and at every restart: the load
// (repeated while it asks), the main window with no view, then the
// first-start import, the download reminder and the test of stale formulas.
void main_init(Session& s);

// Restart (RestartRequested set: queued to run once the caller's handler
// has returned) or shutdown. Returns at once while one is already running.
void main_cleanup(Session& s);

std::string lastDownloadFile(const Session& s);
// The last-download file holds one line with a date: a larger file is
// garbled and is not read.
inline constexpr uint64_t kLargestLastDownloadFile = 4096;
// The first line of the last-download file ("" for an empty file); none
// when there is no such file, it cannot be read, or it is larger than
// kLargestLastDownloadFile.
std::optional<std::string> lastDownloadLine(const Session& s);

// Whether the last download lies more than 3 calendar days back (or there
// is none, or its file cannot be read).
bool downloadIsDue(const Session& s);

}  // namespace zb
