#pragma once
// Whole-file reads and writes. Every write goes to a temporary file in the
// same folder and is renamed over the old file, so a failed write never
// leaves half a file. Names in the data folder are found without regard to
// case, since users copy files from Windows machines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// The whole file. A folder, a device or any other thing that is not a
// plain file is refused before it is opened, and a file that cannot be
// opened or read is refused too: then the result is empty and `why`
// (when given) says why in words ("it is a folder", "Permission denied").
// Nothing is ever thrown.
std::optional<std::string> readFile(const std::string& path, std::string* why = nullptr);
// True when nothing at all is at the path (a link to nothing counts as
// nothing), as against a thing that is there but cannot be read.
bool nothingAt(const std::string& path);
// "Cannot open file <path>: <why>", the refusal of a path readFile would
// not read.
std::string cannotOpenText(const std::string& path, const std::string& why);

// Writes the bytes atomically; on failure the old file is untouched and
// `error` (when given) says why.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// A new temporary file beside `path`, named path + ".tmp<pid>_<n>" and
// opened for writing; a name that exists, as a file or as a link, is
// never opened but passed over. The descriptor, or -1 with errno set.
int createTemporary(const std::string& path, std::string& name);
// Removes from `dir` the temporary files of that pattern whose process no
// longer runs: what writes killed before their rename left. Returns how
// many it removed.
int removeStaleTemporaries(const std::string& dir);

// One whole file to be written.
struct FileImage {
    std::string path;
    std::string bytes;
};

// Writes every file to a temporary beside it and renames them over the old
// files only once all are complete: when one cannot be written, every
// temporary is removed and no file has changed. `failed` (when given) is
// the index of the file that failed. Only a rename refused part way (which
// a complete temporary beside its file makes very unlikely) leaves the
// files before it replaced.
bool writeFilesAtomic(const std::vector<FileImage>& files, std::string* error = nullptr, size_t* failed = nullptr);

// "dir/" + name, inserting the separator only when needed.
std::string joinPath(std::string_view dir, std::string_view name);
// The path with one trailing "/".
std::string asFolder(std::string_view path);
// The folder part of a path, with its trailing "/".
std::string folderOf(std::string_view path);
// The file name part of a path.
std::string fileNameOf(std::string_view path);

// The path of `name` inside `dir` as it exists on disk, matching the name
// without regard to case; empty when no such file exists.
std::string findFileNoCase(const std::string& dir, std::string_view name);
// findFileNoCase for a full path: looks up its file name in its folder.
std::string resolveNoCase(const std::string& path);
bool existsNoCase(const std::string& path);

// File names (not paths) in `dir` matching a pattern of "?" and "*"
// wildcards, without regard to case, in directory order.
std::vector<std::string> listFiles(const std::string& dir, std::string_view pattern);
bool wildcardMatch(std::string_view pattern, std::string_view name);

bool removeFile(const std::string& path);
bool makeFolders(const std::string& path);

}  // namespace zb
