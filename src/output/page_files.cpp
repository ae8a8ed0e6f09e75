/*
 * Names, recognises, writes and deletes the HTML page files. A name test and a folder test
 * together decide what counts as a report page, and paths are compared only after canonicalOf has
 * brought both to one spelling. A failed write becomes an exception, while the cleanup ignores
 * what its deletions return.
 */
#include "output/page_files.h"

#include <cctype>
#include <filesystem>

#include "season/errors.h"
#include "season/file_io.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

namespace fs = std::filesystem;

std::string reportPagePath(const SeasonDb& db, int32_t number) {
    return db.HtmlDir + "html" + std::to_string(number) + ".htm";
}

std::string pleaseWaitPagePath(const SeasonDb& db) { return joinPath(db.DataDir, "html.htm"); }

bool isReportPageName(std::string_view name) {
    // Nine characters is the shortest name that holds a digit, as in "html0.htm"; "html.htm" has
    // eight and is turned away here.
    if (name.size() < 9 || !istartsWith(name, "html") || !iendsWith(name, ".htm")) return false;
    for (char c : name.substr(4, name.size() - 8))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

namespace {
// The path with links and "..", "." resolved, without a trailing "/".
std::string canonicalOf(const std::string& path) {
    std::error_code ec;
    // The file need not exist yet. When the file system reports an error, the path is tidied by
    // its text alone.
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    std::string s = (ec ? fs::path(path).lexically_normal() : p).generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

bool isInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::string dir = canonicalOf(folder);
    // The added "/" keeps "/a/bc" from counting as inside "/a/b"; the root already ends in one.
    return canonicalOf(path).starts_with(dir == "/" ? dir : dir + "/");
}

bool isReportPage(const SeasonDb& db, const std::string& path) {
    if (db.HtmlDir.empty() || !isReportPageName(fileNameOf(path))) return false;
    return canonicalOf(folderOf(path)) == canonicalOf(db.HtmlDir);
}

void writePageFile(const std::string& path, std::string_view content) {
    makeFolders(folderOf(path));
    std::string error;
    if (!writeFileAtomic(path, content, &error)) throw ZbError(err::PathNotFound, "Path not found: " + path);
}

void FMS_DeleteTempPages(const SeasonDb& db) {
    if (db.DataDir.empty()) return;
    for (const auto& name : listFiles(db.DataDir, "html*.htm")) removeFile(joinPath(db.DataDir, name));
    if (db.HtmlDir.empty()) return;
    for (const auto& name : listFiles(db.HtmlDir, "html*.htm"))
        if (isReportPageName(name)) removeFile(joinPath(db.HtmlDir, name));
}

}  // namespace zb
