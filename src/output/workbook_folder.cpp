/*
 * Finds or makes the user's folder for workbooks, two levels below the cache folder, and throws
 * when a level cannot be used. The outer level is checked and made private before the inner one,
 * since whoever can write in the outer folder could replace the inner.
 */
#include "output/workbook_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "season/errors.h"
#include "season/file_io.h"

namespace zb {

namespace {

[[noreturn]] void refuse(const std::string& folder, const std::string& why) {
    throw ZbError(err::PathNotFound, "No folder for the workbook: " + folder + " " + why);
}

std::string cacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative or empty XDG_CACHE_HOME is ignored and the home folder is used.
    if (xdg && *xdg == '/') return asFolder(xdg);
    const char* home = std::getenv("HOME");
    if (!home || !*home) refuse("~/.cache", "(no home folder)");
    return asFolder(home) + ".cache/";
}

// One folder of the user's own, made 0700 when missing; `folder` without
// its trailing "/", which would let lstat follow a link.
void ownFolder(const std::string& folder) {
    // Something already there is no error yet; the checks below decide whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) refuse(folder, std::strerror(errno));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) refuse(folder, std::strerror(errno));
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) refuse(folder, "is not a folder");
    if (st.st_uid != ::geteuid()) refuse(folder, "belongs to another user");
    // 077 masks the rights of group and others: 0755 leaves 055, so the mode is reset to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) refuse(folder, std::strerror(errno));
}

}  // namespace

std::string privateWorkbookFolder() {
    const std::string cache = cacheFolder();
    std::error_code ec;
    // A cache folder that already exists keeps its mode.
    if (!std::filesystem::is_directory(cache, ec)) {
        std::filesystem::create_directories(cache, ec);
        if (ec) refuse(cache, ec.message());
        ::chmod(cache.c_str(), 0700);
    }
    const std::string zembra = cache + "zembra", workbooks = zembra + "/workbooks";
    ownFolder(zembra);
    ownFolder(workbooks);
    return workbooks + "/";
}

}  // namespace zb
