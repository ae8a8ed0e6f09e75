/*
 * Finds, tests and accepts a folder of season data. FindFiles_ScanDirectory walks a tree and
 * reports candidates by file name alone; FindFiles_HasDataFiles then looks closer, and
 * FindFiles_Use asks the user before it changes the session's data folder. Both
 * FMS_LocateDataFiles, during the load, and id_EditDataDirectory, from the menu, reach the search
 * window through the showFindFiles hook and go on only when it returns more than 0.
 */
#include "shell/data_search.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/outcome.h"
#include "season/season_db.h"
#include "season/season_files.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace zb {

namespace {

// The whole path is compared, so a folder that merely is called "proc" deeper in the tree is still
// searched.
bool kernelFolder(const fs::path& p) { return p == "/proc" || p == "/sys"; }

bool holdsStatsFile(const fs::path& folder, const std::string& statsStem) {
    std::error_code ec;
    const std::string pattern = statsStem + ".*";
    // The error_code forms keep an unreadable folder from throwing: the error ends the loop and
    // the folder counts as holding nothing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !wildcardMatch(pattern, name)) continue;
        // Each entry has its own error code, so one file that cannot be examined does not end the
        // listing. A link to a regular file counts as a file here.
        std::error_code tc;
        if (it->is_regular_file(tc)) return true;
    }
    return false;
}

// The subfolders of a folder in name order; links and unreadable folders
// give none.
std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> subs;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code tc;
        // is_directory follows links, so the separate is_symlink test is needed: a link back to a
        // parent folder would otherwise keep the walk going round.
        if (it->is_directory(tc) && !it->is_symlink(tc) && !kernelFolder(it->path())) subs.push_back(it->path());
    }
    std::sort(subs.begin(), subs.end(), [](const fs::path& a, const fs::path& b) {
        std::string x = upper(a.filename().string()), y = upper(b.filename().string());
        // Names that differ only in case, such as "Data" and "data", are ordered by their full
        // path, which keeps the order the same on each run.
        return x != y ? x < y : a < b;
    });
    return subs;
}

std::string spelled(const fs::path& p) {
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

void FindFiles_ScanDirectory(const std::string& root, const std::string& statsStem,
                             const std::function<void(const std::string&)>& found,
                             const std::function<bool()>& keepGoing) {
    // An explicit stack of each level's remaining subfolders: the walk keeps
    // one listing per level and no recursion limits its depth.
    struct Level {
        std::vector<fs::path> subs;
        size_t next = 0;
    };
    // The folder is reported before its subfolders are listed, so a parent comes before its
    // children.
    auto enter = [&](const fs::path& folder, std::vector<Level>& stack) {
        if (holdsStatsFile(folder, statsStem)) found(spelled(folder));
        stack.push_back({subfolders(folder), 0});
    };
    std::vector<Level> stack;
    std::error_code ec;
    if (!fs::is_directory(fs::path(root), ec)) return;
    enter(fs::path(root), stack);
    while (!stack.empty()) {
        Level& level = stack.back();
        // When a level is used up it is dropped, and the walk resumes at the parent's next
        // subfolder.
        if (level.next == level.subs.size()) {
            stack.pop_back();
            continue;
        }
        // The path is copied and next is advanced before enter runs, because enter pushes onto the
        // stack and that can move the levels, leaving the reference level dangling.
        fs::path sub = level.subs[level.next++];
        if (keepGoing && !keepGoing()) return;
        enter(sub, stack);
    }
}

bool FindFiles_HasDataFiles(const EditionProfile& p, const std::string& folder) {
    // The listing fills a scratch SeasonDb, so the seasons loaded in the session are not disturbed
    // by testing a candidate.
    SeasonDb probe;
    probe.DataDir = asFolder(folder);
    FMS_ListSeasons(probe, p);
    return probe.SeasonCount > 0 && FMS_CountFiles(joinPath(probe.DataDir, "*." + p.FormulaExt)) > 0;
}

std::string chosenFolder(const std::string& entry) { return asFolder(entry); }

std::vector<std::string> searchRoots(const Session& s) {
    std::vector<std::string> roots;
    auto add = [&](const std::string& folder) {
        if (folder.empty()) return;
        // Folders are brought to one spelling before the comparison, so "/home/a" and "/home/a/"
        // make a single root. The order of the add calls matters too, since rootIndexOf falls back
        // to index 0.
        std::string f = asFolder(folder);
        if (std::find(roots.begin(), roots.end(), f) == roots.end()) roots.push_back(f);
    };
    add(s.season.DriveRoot);
    if (const char* home = std::getenv("HOME")) add(home);
    add("/");
    return roots;
}

// The longest matching root wins. With roots "/data/", "/home/a/" and "/", the folder "/home/a/x/"
// matches the second with length 8 and the third with length 1, so the result is 1. The trailing
// slash keeps "/home/ab/" from matching "/home/a/".
size_t rootIndexOf(const std::vector<std::string>& roots, const std::string& folder) {
    size_t best = 0, bestLength = 0;
    for (size_t i = 0; i < roots.size(); ++i)
        if (folder.rfind(roots[i], 0) == 0 && roots[i].size() > bestLength) {
            best = i;
            bestLength = roots[i].size();
        }
    return best;
}

bool folderReadable(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    return !ec;
}

UseResult FindFiles_Use(Session& s, const std::string& candidate) {
    platform::Ui& ui = s.ui();
    if (!FindFiles_HasDataFiles(s.profile, candidate)) {
        ui.dialog.DialogResult = 0;
        ui.msgBox("This directory does not contain valid files!", platform::mb::Exclamation,
                  s.profile.FileManagerTitle);
        return UseResult::Refused;
    }
    int yes = ui.yesNo("Are you sure you want to select this data directory?\r\n(" + candidate + ")", "Zembra");
    main_do_events(ui);
    if (!yes) return UseResult::Declined;
    // The session changes only from here on, after the yes, so a refused or declined candidate
    // leaves the current data folder in use.
    s.season.DataDir = candidate;
    s.shell.AcceptedDataDir = candidate;
    ui.dialog.DialogResult = 1;
    return UseResult::Accepted;
}

bool FMS_LocateDataFiles(Session& s) {
    platform::Ui& ui = s.ui();
    ui.setHourglass(false);
    ui.msgBox("Unable to locate data files!\r\nClick OK to search for data.\r\n", platform::mb::Exclamation,
              s.profile.FileManagerTitle);
    ui.dialog.DialogResult = 0;
    // With no hook installed the result is 0 and is handled like a cancelled search.
    int32_t result = s.shell.hooks.showFindFiles ? s.shell.hooks.showFindFiles() : 0;
    if (result <= 0) {
        ui.msgBox("You have cancelled the directory search.  Restart the application to try again.",
                  platform::mb::Exclamation, s.profile.FileManagerTitle);
        return false;
    }
    ui.setHourglass(true);
    return true;
}

void id_EditDataDirectory(Session& s) {
    if (!s.shell.hooks.showFindFiles) return;
    s.ui().dialog.DialogResult = 0;
    if (s.shell.hooks.showFindFiles() <= 0) return;
    // The restart flag is set before the events run and before main_cleanup, so both already find
    // it set.
    s.shell.RestartRequested = -1;
    main_do_events(s.ui());
    main_cleanup(s);
}

}  // namespace zb
