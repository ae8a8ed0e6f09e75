#include "shell/startup.h"

#include <filesystem>

#include "formulas/formula_files.h"
#include "formulas/formula_test.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/outcome.h"
#include "season/season_load.h"
#include "season/text.h"
#include "session/session.h"
#include "output/page_files.h"
#include "shell/commands.h"
#include "shell/load_sequence.h"
#include "shell/save_wait_notice.h"
#include "shell/toolbar_layout.h"
#include "shell/toolbar_setup.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

// A start-up that asks again and again cannot be caught by the user;
// settings written once always end it after one more pass.
constexpr int kMaxLoadPasses = 5;

ErrorMessage numberedError(const std::string& where, bool trailingBreak) {
    return [where, trailingBreak](const ErrorInfo& e) {
        return "Error occurred in " + where + ": " + std::to_string(e.number) + "\r\n" + e.description +
               (trailingBreak ? "\r\n" : "");
    };
}

// What writes killed before their rename left in the settings folder, the
// data folder and the data folder's own folders, each cleaned under its
// own save lock, since other programs save there meanwhile.
void removeLeftTemporaries(const SeasonDb& db) {
    if (!db.SettingsDir.empty()) removeStaleTemporaries(db.SettingsDir);
    if (db.DataDir.empty()) return;
    for (const char* sub : {"", "html/", "toolbar/", "trends/"}) removeStaleTemporaries(db.DataDir + sub);
}

// The previous version's folder under the drive root, its data folder found
// without regard to case.
std::string previousVersionDataDir(const Session& s) {
    std::string root = s.season.DriveRoot + kPreviousVersionFolder;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && iequals(it->path().filename().string(), "Stats"))
            return root + it->path().filename().string() + "/";
    return root + "Stats/";
}

enum class OnExisting { Keep, Replace };

// Copies the files of `from` that match `pattern` into `to`. A file that
// `to` already holds, in any spelling, is kept or replaced in that
// spelling.
void copyFiles(const std::string& from, const std::string& pattern, const std::string& to, OnExisting existing) {
    for (const std::string& name : listFiles(from, pattern)) {
        std::string target = findFileNoCase(to, name);
        if (!target.empty() && existing == OnExisting::Keep) continue;
        if (target.empty()) target = to + upper(name);
        auto bytes = readFile(from + name);
        std::string error;
        if (!bytes || !writeFileAtomic(target, *bytes, &error))
            throw ZbError(err::FileNotFound, "Cannot copy " + from + name + (error.empty() ? "" : ": " + error));
    }
}

// The first start under this edition's settings: offers last season's
// formulas, user line files and consensus groups. True when they were
// copied and the program restarts.
bool firstStartImport(Session& s) {
    std::string from = previousVersionDataDir(s);
    std::string formulas = "*." + s.profile.FormulaExt;
    if (listFiles(from, formulas).empty()) return false;
    platform::Ui& ui = s.ui();
    ui.setHourglass(false);
    int yes = ui.yesNo(
        "Zembra has located formula files, user line files and consensus settings from last season.   Do you want "
        "to have those files copied into the new version of Zembra now?\r\n",
        "Copy Last Year's Files");
    main_do_events(ui);
    if (!yes) return false;
    ui.setHourglass(true);
    // A formula of this season's folder is never overwritten. Its user line
    // files hold none of the user's lines yet at the first start (the load
    // has just made them from the downloaded lines, or they came with the
    // data), so last season's replace them.
    copyFiles(from, formulas, s.season.DataDir, OnExisting::Keep);
    for (int n = 1; n <= 3; ++n)
        copyFiles(from, s.profile.LinesStem + std::to_string(n) + ".*", s.season.DataDir, OnExisting::Replace);
    FMS_ImportConsensus(s, s.season.DriveRoot + kPreviousVersionFolder + kSettingsFileName);
    ui.setHourglass(false);
    ui.msgBox("Files were copied successfull.  Click OK to restart Zembra", platform::mb::OkOnly,
              "Download Successful");
    s.settings.InstallFlag = "NO";
    s.shell.RestartRequested = -1;
    main_cleanup(s);
    return true;
}

void downloadReminder(Session& s) {
    if (!downloadIsDue(s)) return;
    platform::Ui& ui = s.ui();
    ui.setHourglass(false);
    int yes = ui.yesNo(
        "It has been over 3 days since you downloaded stats from the Internet.  Do you want to download now?",
        "Zembra");
    main_do_events(ui);
    if (yes && s.shell.hooks.showDownloadDialog) s.shell.hooks.showDownloadDialog();
}

void restart(Session& s) {
    struct ClearOnExit {
        int16_t& flag;
        ~ClearOnExit() { flag = 0; }
    } clear{s.shell.CleanupActive};
    runGuarded(
        s.ui(),
        [&] {
            s.shell.ReloadRequested = -1;
            s.shell.RestartRequested = 0;
            {
                const FinalSaves finalSaves(s, FinalMoment::Restart);
                writeSettingsReported(s, &finalSaves);
                saveToolbarLayoutReported(s, &finalSaves);
            }
            s.mainWindow().setWindowVisible(false);
            s.ui().showNotice(platform::Ui::Notice::Restart, true);
            main_init(s);
        },
        numberedError("main_cleanup", false), platform::mb::OkOnly);
}

}  // namespace

std::string lastDownloadFile(const Session& s) { return s.season.DataDir + s.profile.EditionCode + "_last_download.txt"; }

std::optional<std::string> lastDownloadLine(const Session& s) {
    const std::string path = resolveNoCase(lastDownloadFile(s));
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> text = readFile(path, nullptr, kLargestLastDownloadFile);
    if (!text) return std::nullopt;
    const std::vector<std::string> lines = splitLines(*text);
    return lines.empty() ? std::string() : lines[0];
}

bool downloadIsDue(const Session& s) {
    const std::optional<std::string> line = lastDownloadLine(s);
    if (!line) return true;
    std::string first = trim(*line);
    std::string datePart = first.substr(0, first.find(' '));
    int16_t last = 0;
    try {
        last = FN_ParseDate(datePart);
    } catch (const ZbError&) {
        return true;  // a garbled file counts as no download yet
    }
    platform::CivilTime t = s.services.clock.today();
    return FN_DayOfYMD(t.year, t.month, t.day) - last > 3;
}

void main_entry(Session& s) {
    bool ok = runGuarded(
        s.ui(),
        [&] {
            s.shell.MainTitle = s.profile.windowTitle();
            registerCommands(s);
        },
        numberedError("main_entry", true), platform::mb::OkOnly);
    if (!ok) {
        s.ui().endProgram();
        return;
    }
    main_init(s);
}

void main_init(Session& s) {
    platform::Ui& ui = s.ui();
    bool ended = false;
    bool ok = runGuarded(
        ui,
        [&] {
            s.shell.ReloadRequested = -1;
            main_do_events(ui);
            ui.setHourglass(true);
            LoadResult result = LoadResult::Repeat;
            for (int pass = 0; s.shell.ReloadRequested && pass < kMaxLoadPasses; ++pass) {
                result = IN_Main(s);
                main_do_events(ui);
            }
            if (result != LoadResult::Loaded) {
                ui.setHourglass(false);
                ended = true;
                return;
            }
            FMS_DeleteTempPages(s.season);
            removeLeftTemporaries(s.season);
            // A trend list's draft may hold the newest list: only stale ones go.
            if (s.shell.commandHooks.removeStaleTrendDrafts) s.shell.commandHooks.removeStaleTrendDrafts(s);
            for (const auto& load : s.shell.hooks.loadHiddenDialogs) load();
            if (s.shell.hooks.closeSplash) s.shell.hooks.closeSplash();
            main_do_events(ui);
            FMS_LoadToolbarLayout(s);
            main_toolbar_setup(s);
            s.mainWindow().setCaption(s.shell.MainTitle);
            MD_Switch(s, view::None);
            main_do_events(ui);
            ui.showNotice(platform::Ui::Notice::Restart, false);
            s.mainWindow().setWindowVisible(true);
            main_do_events(ui);
            ui.setHourglass(false);
            if (s.settings.InstallFlag == "YES" && firstStartImport(s)) return;
            s.settings.InstallFlag = "NO";
            downloadReminder(s);
            UT_CheckStaleFormulas(s);
            UT_ShowStatus(ui, "", s.shell.CurrentView, s.season.FMD_Database);
        },
        numberedError("main_init", false), platform::mb::OkOnly);
    if (!ok || ended) ui.endProgram();
}

void main_cleanup(Session& s) {
    if (s.shell.CleanupActive) return;
    s.shell.CleanupActive = -1;
    if (s.shell.RestartRequested) {
        s.ui().postTask([&s] { restart(s); });
        return;
    }
    runGuarded(
        s.ui(),
        [&] {
            if (s.shell.hooks.unloadWindows) s.shell.hooks.unloadWindows();
            s.mainWindow().setWindowVisible(false);
            main_do_events(s.ui());
        },
        numberedError("main_cleanup", false), platform::mb::OkOnly);
    s.shell.CleanupActive = 0;
    s.ui().endProgram();
}

}  // namespace zb
