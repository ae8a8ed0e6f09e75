#include "shell/stat_download.h"

#include <cstdio>

#include "season/file_io.h"
#include "season/season_file_check.h"
#include "season/season_files.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/internet_settings.h"
#include "shell/startup.h"

namespace zb {

namespace {

constexpr const char* kTempFile = "download.tmp";
constexpr long kProbeTimeout = 15;
constexpr long kFileTimeout = 120;

// The user's locale's general date: "M/d/yyyy h:mm:ss AM".
std::string generalDateTime(const platform::CivilTime& t) {
    int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return buf;
}

void connectionError(Session& s, int number, const std::string& description) {
    s.ui().setHourglass(false);
    s.ui().msgBox(connectionErrorText(number, description) + "\r\n", platform::mb::OkOnly,
                  "Internet Connection Error");
}

// While ServerHost is still the built-in example there is nothing to
// reach: the user is told which key to set rather than that the
// connection failed.
bool noServerSet(Session& s) {
    if (!isPlaceholderAddress(s.settings.ServerHost)) return false;
    s.ui().setHourglass(false);
    s.ui().msgBox(noServerMessage(s, "download"), platform::mb::OkOnly, "Zembra");
    return true;
}

struct Fetched {
    DownloadOutcome outcome = DownloadOutcome::Done;
    std::string bytes;
};

Fetched fetch(Session& s, DownloadRun& run, const std::string& base, const std::string& name, SeasonFileKind kind) {
    platform::Ui& ui = s.ui();
    s.services.http.setTimeoutSeconds(kFileTimeout);
    s.services.http.setLargestAnswer(kind == SeasonFileKind::Stats ? maxStatsFileBytes(s.profile) : kMaxLinesFileBytes);
    const std::string url = base + "/stats/" + name;
    platform::HttpResponse r = s.services.http.get(url, [&](int64_t, int64_t) {
        ui.doEvents();
        return !run.cancelRequested;
    });
    if (run.cancelRequested) return {DownloadOutcome::Stopped, {}};
    if (!r.error.empty()) {
        connectionError(s, r.errorNumber, r.error);
        return {DownloadOutcome::Failed, {}};
    }
    SeasonFileFault fault{SeasonFileFault::CheckWord, {}};
    if (r.ok()) fault = seasonFileFault(r.body, kind, s.profile, kDownloadSeason, s.season.TeamCount);
    if (!fault) return {DownloadOutcome::Done, std::move(r.body)};
    // The rejected bytes are kept for a look at what came.
    writeFileAtomic(s.season.DataDir + kTempFile, r.body);
    ui.setHourglass(false);
    std::string message =
        fault.kind == SeasonFileFault::CheckWord
            ? "A checksum error occurred while downloading " + name + "."
            : "The file " + name + " from the server is damaged (" + fault.detail + ") and was not installed.";
    // What the server answered instead of the file, say a 404 for a file it
    // does not have.
    if (!r.ok())
        message += "\r\nThe server answered " + httpStatusText(r.status) + " for " + addressWithoutLogin(url) + ".";
    ui.msgBox(message, platform::mb::OkOnly, "Zembra");
    return {DownloadOutcome::Refused, {}};
}

// Replaces the data folder's file of that name, whatever its case, under
// the folder's save lock as every season file write.
bool install(Session& s, const std::string& name, const std::string& bytes) {
    std::string path = findFileNoCase(s.season.DataDir, name);
    if (path.empty()) path = s.season.DataDir + upper(name);
    std::string error;
    if (writeFilesAtomic({{path, bytes}}, &error)) return true;
    connectionError(s, 75, "Cannot write " + path + (error.empty() ? "" : ": " + error));
    return false;
}

}  // namespace

DownloadNames downloadFileNames(const EditionProfile& p) {
    return {lower(statsFileName(p, kDownloadSeason)), lower(linesFileName(p, kDownloadSeason))};
}

std::string lastDownloadText(const Session& s) {
    return "Your last successful download was on: \r\n" + lastDownloadLine(s).value_or("(Unavailable)");
}

bool openDownload(Session& s, DownloadRun& run) {
    run = DownloadRun{};
    if (noServerSet(s)) {
        run.loadFailed = true;
        return false;
    }
    std::optional<std::string> base = serverBaseUrl(s.settings.ServerHost);
    bool reached = false;
    if (base && prepareProxy(s, false)) {
        s.services.http.setTimeoutSeconds(kProbeTimeout);
        platform::Ui& ui = s.ui();
        reached = s.services.http.head(*base + "/nofile.txt", [&](int64_t, int64_t) {
            ui.doEvents();
            return true;
        }).error.empty();
    }
    if (reached) return true;
    run.loadFailed = true;
    s.ui().setHourglass(false);
    s.ui().msgBox("Zembra could not establish a connection to the Internet." +
                      (base ? std::string() : "\r\n" + badServerHostMessage()),
                  platform::mb::OkOnly, "Zembra");
    return false;
}

DownloadOutcome downloadNow(Session& s, DownloadRun& run) {
    if (run.busy) return DownloadOutcome::Ignored;
    struct Busy {
        DownloadRun& run;
        platform::Ui& ui;
        ~Busy() {
            run.busy = false;
            ui.setHourglass(false);
        }
    } busy{run, s.ui()};
    run.busy = true;
    run.cancelRequested = false;
    removeFile(s.season.DataDir + kTempFile);

    if (noServerSet(s)) return DownloadOutcome::Failed;
    if (!prepareProxy(s, true)) {
        s.ui().msgBox("Cancelled!", platform::mb::OkOnly, "Zembra");
        return DownloadOutcome::Cancelled;
    }
    std::optional<std::string> base = serverBaseUrl(s.settings.ServerHost);
    if (!base) {
        connectionError(s, 5, badServerHostMessage());
        return DownloadOutcome::Failed;
    }
    s.ui().setHourglass(true);
    const DownloadNames names = downloadFileNames(s.profile);
    // Each file that passes its check goes in place at once: a stats file
    // stays even when the lines file then fails, and the next load matches
    // the old lines to its games.
    Fetched stats = fetch(s, run, *base, names.stats, SeasonFileKind::Stats);
    if (stats.outcome != DownloadOutcome::Done) return stats.outcome;
    if (!install(s, names.stats, stats.bytes)) return DownloadOutcome::Failed;
    Fetched lines = fetch(s, run, *base, names.lines, SeasonFileKind::Lines);
    if (lines.outcome != DownloadOutcome::Done) return lines.outcome;
    if (!install(s, names.lines, lines.bytes)) return DownloadOutcome::Failed;

    // The new files are in place whatever happens to the record: at worst
    // the next start reminds the user once more.
    std::string record = resolveNoCase(lastDownloadFile(s));
    writeFileAtomic(record.empty() ? lastDownloadFile(s) : record, generalDateTime(s.services.clock.now()) + "\r\n");
    return DownloadOutcome::Done;
}

void finishDownload(Session& s) {
    s.ui().msgBox("The download was successful.  Click OK to restart Zembra", platform::mb::OkOnly,
                  "Download Successful");
    s.shell.RestartRequested = -1;
    main_cleanup(s);
}

}  // namespace zb
