#pragma once
// The download of the current season's stats and lines files from the
// stat server: what the "Download Stat Files" window does. Each file
// replaces its season file once it has passed its check, the stats file
// first.

#include <string>

namespace zb {

struct EditionProfile;
struct Session;

// The files come for this season whatever the current date.
inline constexpr int kDownloadSeason = 2021;

// "pfstats.21" and "pflines.21": the names on the server and in messages.
struct DownloadNames {
    std::string stats, lines;
};
DownloadNames downloadFileNames(const EditionProfile& p);

// The window's second label: the last successful download, or
// "(Unavailable)".
std::string lastDownloadText(const Session& s);

// What one open download window keeps.
struct DownloadRun {
    bool busy = false;
    bool loadFailed = false;
    // Set by the window's Cancel while a file is on its way.
    bool cancelRequested = false;
};

// The window's opening: the proxy and the probe of the server. False when
// the server cannot be reached; the message is shown and the window closes.
bool openDownload(Session& s, DownloadRun& run);

enum class DownloadOutcome {
    Ignored,    // a download is already running
    Cancelled,  // the proxy log-in was cancelled: the window closes
    Stopped,    // the user cancelled the transfer
    Refused,    // a file failed its check and its old file stays (a stats
                // file already accepted stays in place)
    Failed,     // the server or the data folder failed; reported, and a
                // file already in place stays
    Done,       // both files replaced: close the window, then finishDownload
};

// "Download Now".
DownloadOutcome downloadNow(Session& s, DownloadRun& run);

// After a download: the success message and the restart.
void finishDownload(Session& s);

}  // namespace zb
