#pragma once
// Whole-file reads and writes. Every write goes to a temporary file in the
// same folder and is renamed over the old file, so a failed write never
// leaves half a file. Names in the data folder are found without regard to
// case, since users copy files from Windows machines.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// A reader that knows no largest size for its files.
inline constexpr uint64_t kAnySize = UINT64_MAX;

// The whole file. A folder, a device or any other thing that is not a
// plain file is refused before it is opened, and a file that cannot be
// opened or read is refused too: then the result is empty and `why`
// (when given) says why in words ("it is a folder", "Permission denied").
// A file larger than `limit`, the largest its format can hold, is refused
// unread ("it is 5000000 bytes, more than the 4194304 bytes such a file
// can hold"). Whatever the file's size says, no more than a fixed amount
// is reserved before its bytes arrive, and memory that cannot be had is a
// refusal too: nothing is ever thrown.
std::optional<std::string> readFile(const std::string& path, std::string* why = nullptr, uint64_t limit = kAnySize);
// The first `count` bytes of the file (fewer when it is shorter), refused
// as readFile refuses.
std::optional<std::string> readFileHead(const std::string& path, size_t count, std::string* why = nullptr);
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
// longer runs: what writes killed before their rename left. While a
// commit record stands in `dir`, the temporaries it names stay for
// finishInterruptedCommits, whether it was refused or not; of a record not
// read whole as the program writes them (larger than a record can be, cut
// short, a line naming a path) every temporary of its writer's id stays.
// It holds the folder's save lock (folder_lock.h) from its reading of the
// records to the end of its walk, so no commit begins in between; when
// another program holds the lock all the wait through, nothing is removed.
// Returns how many it removed.
int removeStaleTemporaries(const std::string& dir);

// One whole file to be written.
struct FileImage {
    std::string path;
    std::string bytes;
};

// Replaces every file of the list or none, also across a crash. The
// files lie in one folder, and the commit holds that folder's save lock
// (folder_lock.h) from its first temporary to its last rename, so commits
// of two programs follow one another whole. Each file goes to a temporary
// beside it first; when one cannot be written, every temporary is removed
// and no file has changed. Then a commit record, "<first file>.commit<pid>_<n>"
// beside the first file, names each temporary, its file and the size and
// hash of its bytes; the temporaries, the record and their folder are
// flushed together, and only then are the temporaries renamed over the
// files, the folder flushed again and the record removed. After a kill or
// a crash at any point, finishInterruptedCommits at the next start
// completes a commit whose renames may have begun and removes the
// temporaries of one that had not got so far. `failed` (when given) is
// the index of the file that failed. Only a rename refused part way while
// the program runs (which a complete temporary beside its file makes very
// unlikely) leaves the files before it replaced; that is reported. A list
// of one file needs no record: its rename is all or none already.
bool writeFilesAtomic(const std::vector<FileImage>& files, std::string* error = nullptr, size_t* failed = nullptr);

// What finishInterruptedCommits found in a folder.
struct CommitRecovery {
    int finished = 0;  // whole records whose renames were completed
    int dropped = 0;   // records of commits undone: their temporaries removed
    // One text per file that could not be put in place: its path and why.
    // The record stays, so the next start tries again.
    std::vector<std::string> problems;
    // One text per record that is not as the program writes them: its path
    // and why. Nothing it names was touched, and it stays where it is.
    std::vector<std::string> refused;
};
// Completes in `dir` the commits of processes that no longer run, under
// the folder's save lock, which it takes before it looks: when it returns,
// no commit of another program was under way (or the lock could not be
// had, which `problems` says). A record is acted on only when it has exactly
// the shape the program writes: every name in it a bare file name of the
// record's own folder, each temporary named "<its file>.tmp<the record's
// pid>_<n>", and nothing it names a link or anything but a plain file. A
// record read whole, each of whose files is on its way (its temporary
// holds what the commit wrote, or the temporary is gone and the file holds
// it), has every temporary still there renamed over its file, then goes.
// Any other record (cut short, or a file neither way: the crash came
// before the renames began) has the temporaries it names removed, then
// goes, and the old files stay. Records of running processes are left
// alone: a process runs when its id answers with the start time the record
// gives, under the boot it gives.
CommitRecovery finishInterruptedCommits(const std::string& dir);

// When the process `pid` started, in clock ticks since the boot (field 22
// of /proc/<pid>/stat); empty when no such process runs. With the boot it
// tells the process that wrote a commit record from a later one that was
// given the same id.
std::optional<std::string> processStartTime(pid_t pid);

// The steps of writeFilesAtomic, for tests that stop a commit part way:
// a hook that throws leaves the files as a kill at that point would.
enum class CommitStep {
    TemporariesWritten,  // index: the number of files
    RecordWritten,       // and flushed with the temporaries; index: the number of files
    Renamed,             // index: the file just renamed
    RenamesDone,         // index: the number of files; the record is still there
};
using CommitStepHook = std::function<void(CommitStep, size_t)>;
void setCommitStepHook(CommitStepHook hook);
// Called by removeStaleTemporaries between its reading of the commit
// records and its walk of the folder, for tests that let another program
// commit there.
void setCleanupHook(std::function<void()> hook);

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
