#include "season/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "season/folder_lock.h"
#include "season/text.h"

namespace fs = std::filesystem;

namespace zb {

namespace {

std::optional<std::string> refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

// Why a thing that is not a plain file cannot be read as one.
std::string notAFile(mode_t mode) { return S_ISDIR(mode) ? "it is a folder" : "it is not a regular file"; }

}  // namespace

namespace {

// However large a file says it is, no more than this is reserved before
// its bytes have come.
constexpr uint64_t kReserveAtMost = uint64_t{16} << 20;

std::string tooLarge(uint64_t size, uint64_t limit) {
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes such a file can hold";
}

// Up to `limit` bytes of the plain file at `path`; `whole` refuses a file
// with more than that, where otherwise only its first bytes are read.
std::optional<std::string> readPlain(const std::string& path, std::string* why, uint64_t limit, bool whole) {
    // Looked at before it is opened: opening a device or a pipe can block
    // or have effects of its own.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return refuse(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(why, notAFile(st.st_mode));
    if (whole && static_cast<uint64_t>(st.st_size) > limit) return refuse(why, tooLarge(st.st_size, limit));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return refuse(why, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return refuse(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(why, notAFile(st.st_mode));
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (whole && size > limit) return refuse(why, tooLarge(size, limit));
    try {
        std::string data;
        data.reserve(static_cast<size_t>(std::min({size, limit, kReserveAtMost})));
        char buffer[65536];
        while (data.size() < limit || whole) {
            const size_t room = whole ? sizeof buffer : std::min<uint64_t>(sizeof buffer, limit - data.size());
            const ssize_t n = ::read(fd, buffer, room);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return refuse(why, std::strerror(errno));
            }
            data.append(buffer, static_cast<size_t>(n));
            // A file that grows while it is read is held to the limit too.
            if (whole && data.size() > limit) return refuse(why, tooLarge(data.size(), limit));
        }
        return data;
    } catch (const std::exception&) {  // bad_alloc, or a length the string cannot hold
        return refuse(why, "there is not enough memory to read its " + std::to_string(size) + " bytes");
    }
}

}  // namespace

std::optional<std::string> readFile(const std::string& path, std::string* why, uint64_t limit) {
    return readPlain(path, why, limit, true);
}

std::optional<std::string> readFileHead(const std::string& path, size_t count, std::string* why) {
    return readPlain(path, why, count, false);
}

std::string cannotOpenText(const std::string& path, const std::string& why) {
    return "Cannot open file " + path + ": " + why;
}

bool nothingAt(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::string_view kCommitMark = ".commit";

// The process id in a name "<name><mark><pid>_<n>", or 0 when the name is
// not of that pattern.
pid_t markedOwner(std::string_view name, std::string_view markText) {
    const size_t mark = name.rfind(markText);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + markText.size());
    const size_t bar = rest.find('_');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (bar == std::string_view::npos || bar > 9 || !digits(rest.substr(0, bar)) || !digits(rest.substr(bar + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, bar))));
}

// The process id in a temporary file's name "<name>.tmp<pid>_<n>".
pid_t temporaryOwner(std::string_view name) { return markedOwner(name, kTemporaryMark); }

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

namespace {

// A new file "<stem><pid>_<n>" opened for writing; a name that exists, as
// a file or as a link, is never opened but passed over.
int createNumbered(const std::string& stem, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = stem + std::to_string(getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

int createTemporary(const std::string& path, std::string& name) {
    return createNumbered(path + std::string(kTemporaryMark), name);
}

namespace {

bool failWith(std::string* error, const char* what, int code) {
    if (error) *error = std::string(what) + ": " + std::strerror(code);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A file written and still open, for a flush that may come later.
struct OpenFile {
    std::string name;
    int fd = -1;
};

// Writes the bytes to a new temporary file beside `path`, left open; on
// failure the temporary is gone and `error` says why.
bool writeTemporary(const std::string& path, std::string_view bytes, OpenFile& out, std::string* error) {
    // A folder or device in the file's place could never be replaced.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return failWith(error, "cannot create", EISDIR);
    out.fd = createTemporary(path, out.name);
    if (out.fd < 0) return failWith(error, "cannot create", errno);
    if (writeAll(out.fd, bytes)) return true;
    const int code = errno;
    ::close(out.fd);
    ::unlink(out.name.c_str());
    out.fd = -1;
    return failWith(error, "cannot write", code);
}

// fsync, where the file system can flush at all, then close.
int flushAndClose(int fd) {
    int code = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    if (::close(fd) != 0 && code == 0) code = errno;
    return code;
}

// Makes the names created, renamed or removed in a folder durable. Some
// file systems cannot flush a folder; they order their changes anyway.
void flushFolder(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Flushes and closes every file and flushes every folder, all at once:
// flushes that run together share the file system's commits, so a commit
// of five files costs about what one flush costs. The index of the first
// file that failed, or files.size().
size_t flushTogether(std::vector<OpenFile>& files, const std::set<std::string>& folders, int& code) {
    std::vector<int> codes(files.size(), 0);
    {
        std::vector<std::jthread> flushes;
        for (size_t i = 0; i < files.size(); ++i)
            flushes.emplace_back([&codes, &files, i] { codes[i] = flushAndClose(files[i].fd); });
        for (const std::string& dir : folders) flushes.emplace_back([&dir] { flushFolder(dir); });
    }
    for (OpenFile& f : files) f.fd = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        if (codes[i] == 0) continue;
        code = codes[i];
        return i;
    }
    return files.size();
}

bool replaceWith(const std::string& tmp, const std::string& path, std::string* error) {
    if (::rename(tmp.c_str(), path.c_str()) == 0) return true;
    failWith(error, "cannot replace", errno);
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    OpenFile tmp;
    if (!writeTemporary(path, bytes, tmp, error)) return false;
    if (const int code = flushAndClose(tmp.fd); code != 0) {
        ::unlink(tmp.name.c_str());
        return failWith(error, "cannot flush", code);
    }
    return replaceWith(tmp.name, path, error);
}

namespace {

CommitStepHook& commitStepHook() {
    static CommitStepHook hook;
    return hook;
}

void reachStep(CommitStep step, size_t index) {
    if (commitStepHook()) commitStepHook()(step, index);
}

std::function<void()>& cleanupHook() {
    static std::function<void()> hook;
    return hook;
}

// The commit records this process is writing or working through: the
// start-up's recovery must not take them for a dead process's.
std::mutex activeRecordsMutex;
std::set<std::string>& activeRecords() {
    static std::set<std::string> names;
    return names;
}

// The record of a commit under way, "<first file>.commit<pid>_<n>":
// created and counted as this process's own in one step, so that a
// recovery never takes it for a dead process's.
class ActiveRecord {
public:
    explicit ActiveRecord(const std::string& firstFile) {
        std::lock_guard lock(activeRecordsMutex);
        fd = createNumbered(firstFile + std::string(kCommitMark), name);
        if (fd >= 0) activeRecords().insert(name);
    }
    ~ActiveRecord() {
        std::lock_guard lock(activeRecordsMutex);
        activeRecords().erase(name);
    }
    ActiveRecord(const ActiveRecord&) = delete;
    ActiveRecord& operator=(const ActiveRecord&) = delete;

    std::string name;
    int fd = -1;
};

bool isActiveRecord(const std::string& path) {
    std::lock_guard lock(activeRecordsMutex);
    return activeRecords().count(path) != 0;
}

// This boot of the machine: a record written under another boot belongs
// to a process that has ended, whatever process now has its id.
const std::string& bootId() {
    static const std::string id = trim(readFile("/proc/sys/kernel/random/boot_id", nullptr, 4096).value_or(""));
    return id;
}

}  // namespace

std::optional<std::string> processStartTime(pid_t pid) {
    const std::optional<std::string> stat = readFile("/proc/" + std::to_string(pid) + "/stat", nullptr, 4096);
    if (!stat) return std::nullopt;
    // The command name in parentheses may hold blanks and parentheses of
    // its own; the fields after it start with field 3.
    const size_t close = stat->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::vector<std::string> fields = split(trim(std::string_view(*stat).substr(close + 1)), ' ');
    constexpr size_t kStartTime = 22 - 3;
    if (fields.size() <= kStartTime || fields[kStartTime].empty()) return std::nullopt;
    return fields[kStartTime];
}

namespace {

// Asked again in a child process, which starts later than its parent.
std::string ownStartTime() {
    static std::mutex mutex;
    static pid_t asked = 0;
    static std::string started;
    std::lock_guard lock(mutex);
    if (asked != ::getpid()) {
        asked = ::getpid();
        started = processStartTime(asked).value_or("0");
    }
    return started;
}

// FNV-1a: enough to tell a temporary or a file that holds what the commit
// wrote from one that does not.
uint64_t contentHash(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

constexpr std::string_view kRecordHeading = "Zembra commit";
// A record names a few files of one folder: far less than this.
constexpr uint64_t kMaxRecordBytes = 16384;

struct RecordEntry {
    std::string temporary, target;  // paths in the record's folder
    uint64_t size = 0, hash = 0;    // of the bytes the commit writes
};

// The record of a commit: a heading, the boot with the writer's start
// time, the number of files, one line per file (the file names of its
// temporary and of the file, the size and the hash of what is written,
// separated by tabs), and "end". Every file lies in the record's folder;
// false when a name cannot be written into such a line.
bool recordText(const std::vector<RecordEntry>& entries, std::string& text) {
    text = std::string(kRecordHeading) + "\nboot " + bootId() + " " + ownStartTime() + "\n" +
           std::to_string(entries.size()) + "\n";
    for (const RecordEntry& e : entries) {
        const std::string tmp = fileNameOf(e.temporary), target = fileNameOf(e.target);
        if ((tmp + target).find_first_of("\t\r\n") != std::string::npos) return false;
        char numbers[48];
        std::snprintf(numbers, sizeof numbers, "\t%llu\t%016llx\n", static_cast<unsigned long long>(e.size),
                      static_cast<unsigned long long>(e.hash));
        text += tmp + "\t" + target + numbers;
    }
    text += "end\n";
    return true;
}

struct ParsedRecord {
    // A file of a record's name is taken for one only when it begins like
    // one, or holds no more of one than a crash during its write leaves
    // (nothing, a part of the heading, zeros); anything else is not ours.
    bool recognised = false;
    bool whole = false;
    std::string boot;
    std::string startTime;             // empty in the records of older programs
    std::vector<RecordEntry> entries;  // as many as could be read
    // Why the record is not as the program writes them; empty when it is.
    // Such a record is never acted on.
    std::string refusal;
};

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A name the program writes into a record: a file of the record's own
// folder, never a path.
bool bareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The temporaries of a commit are named for their file and the process
// that wrote them: "<file>.tmp<pid>_<n>".
bool temporaryOf(std::string_view temporary, std::string_view target, pid_t owner) {
    const std::string stem = std::string(target) + std::string(kTemporaryMark) + std::to_string(owner) + "_";
    return temporary.starts_with(stem) && allDigits(temporary.substr(stem.size()));
}

// Why the thing at `path` may not be renamed or removed by a recovery:
// anything there but a plain file. Empty when it is one, or nothing.
std::string notPlain(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : fileNameOf(path) + ": " + std::strerror(errno);
    if (S_ISLNK(st.st_mode)) return fileNameOf(path) + " is a link";
    if (!S_ISREG(st.st_mode)) return fileNameOf(path) + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a plain file");
    return {};
}

ParsedRecord parseRecord(const std::string& text, const std::string& record, pid_t owner) {
    ParsedRecord r;
    const std::string heading = std::string(kRecordHeading) + "\n";
    r.recognised = text.starts_with(heading) || heading.starts_with(text) ||
                   text.find_first_not_of('\0') == std::string::npos;
    if (!r.recognised) return r;
    std::vector<std::string> lines = split(text, '\n');
    lines.pop_back();  // after the last line end: empty, or a line without its end, which is not whole
    if (lines.size() < 3 || lines[0] != kRecordHeading || !lines[1].starts_with("boot ")) return r;
    r.boot = lines[1].substr(5);
    if (const std::vector<std::string> boot = split(r.boot, ' '); boot.size() == 2 && allDigits(boot[1])) {
        r.boot = boot[0];
        r.startTime = boot[1];
    }
    long long count = 0;
    const bool counted = parseLong(lines[2], count) && count >= 0;
    const std::string folder = folderOf(record);
    size_t i = 3;
    for (; i < lines.size() && lines[i] != "end"; ++i) {
        const std::vector<std::string> fields = split(lines[i], '\t');
        RecordEntry e;
        char* end = nullptr;
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) return r;
        e.size = std::strtoull(fields[2].c_str(), &end, 10);
        if (fields[2].empty() || *end != '\0') return r;
        e.hash = std::strtoull(fields[3].c_str(), &end, 16);
        if (fields[3].size() != 16 || *end != '\0') return r;
        // The first fault is the refusal. The entries of the folder's own
        // files are still listed, so that the clean-up keeps the temporaries
        // a refused record names, as it keeps any record's.
        auto refuse = [&r](std::string why) {
            if (r.refusal.empty()) r.refusal = std::move(why);
        };
        if (!bareFileName(fields[0]) || !bareFileName(fields[1])) {
            refuse("it names " + fields[bareFileName(fields[0]) ? 1 : 0] + ", which is not a file of its own folder");
            continue;
        }
        if (!temporaryOf(fields[0], fields[1], owner))
            refuse("its temporary " + fields[0] + " is not one of its own for " + fields[1]);
        e.temporary = folder + fields[0];
        e.target = folder + fields[1];
        for (const std::string& in : {e.temporary, e.target})
            if (std::string why = notPlain(in); !why.empty()) refuse(why);
        r.entries.push_back(std::move(e));
    }
    r.whole = counted && i + 1 == lines.size() && r.entries.size() == static_cast<size_t>(count);
    return r;
}

bool isPlainFile(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool holdsWhatWasWritten(const std::string& path, const RecordEntry& e) {
    const std::optional<std::string> bytes = readFile(path, nullptr, e.size);
    return bytes && bytes->size() == e.size && contentHash(*bytes) == e.hash;
}

// The commit records in `dir`, in name order.
std::vector<std::string> commitRecordsIn(const std::string& dir) {
    std::vector<std::string> records;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (markedOwner(name, kCommitMark) > 0) records.push_back(joinPath(dir, name));
    }
    std::sort(records.begin(), records.end());
    return records;
}

std::optional<std::string> readRecord(const std::string& record, std::string* why = nullptr) {
    return readFile(record, why, kMaxRecordBytes);
}

// Whether the process that wrote a record still runs: its id answers, in
// the record's boot, with the start time the record gives. A record
// of an older program, which gives no start time, belongs to a running
// process when it was written under this boot, or was cut short before
// it could say so, and its id answers.
bool writerRuns(pid_t owner, const ParsedRecord& r) {
    if (!r.startTime.empty()) return r.boot == bootId() && processStartTime(owner) == r.startTime;
    if (r.whole && r.boot != bootId()) return false;
    return processRuns(owner);
}

}  // namespace

int removeStaleTemporaries(const std::string& dir) {
    // Held from the listing of the records to the end of the walk: a commit
    // that began after the listing and was killed between its renames would
    // otherwise lose the temporaries its record names, and the next start
    // would find the season's files of two commits. While another program
    // holds the lock past the wait, everything stays for the next start.
    const FolderLock lock(dir);
    if (!lock.acquired()) return 0;
    // A commit the start-up could not finish, or a record it refused, stays
    // for the next start, and so does every temporary the record names. A
    // record not read whole as the program writes them (too large to read,
    // cut short, a line naming a path) may name any temporary of its
    // writer: all of them stay.
    std::set<std::string> named;
    std::set<pid_t> writers;
    for (const std::string& record : commitRecordsIn(dir)) {
        const pid_t owner = markedOwner(fileNameOf(record), kCommitMark);
        const std::optional<std::string> text = readRecord(record);
        const ParsedRecord parsed = text ? parseRecord(*text, record, owner) : ParsedRecord{};
        if (!parsed.whole) writers.insert(owner);
        for (const RecordEntry& e : parsed.entries) named.insert(fileNameOf(e.temporary));
    }
    if (cleanupHook()) cleanupHook()();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = temporaryOwner(name);
        std::error_code kind;
        if (owner <= 0 || owner == getpid() || named.count(name) || writers.count(owner) || it->is_symlink(kind) ||
            !it->is_regular_file(kind))
            continue;
        if (!processRuns(owner) && fs::remove(it->path(), kind)) ++removed;
    }
    return removed;
}

void setCommitStepHook(CommitStepHook hook) { commitStepHook() = std::move(hook); }

void setCleanupHook(std::function<void()> hook) { cleanupHook() = std::move(hook); }

bool writeFilesAtomic(const std::vector<FileImage>& files, std::string* error, size_t* failed) {
    if (files.empty()) return true;
    const std::string folder = folderOf(files[0].path);
    for (const FileImage& f : files)
        if (folderOf(f.path) != folder) {
            if (error) *error = "cannot create: the files of one commit lie in more than one folder";
            if (failed) *failed = 0;
            return false;
        }
    const FolderLock lock(folder);
    if (!lock.acquired()) {
        if (error) *error = lock.busyText();
        if (failed) *failed = 0;
        return false;
    }
    if (files.size() == 1) {
        if (writeFileAtomic(files[0].path, files[0].bytes, error)) return true;
        if (failed) *failed = 0;
        return false;
    }
    std::vector<OpenFile> open;  // the temporaries, then the record
    auto giveUp = [&](size_t index) {
        for (OpenFile& f : open) {
            if (f.fd >= 0) ::close(f.fd);
            ::unlink(f.name.c_str());
        }
        if (failed) *failed = index;
        return false;
    };
    std::vector<RecordEntry> entries;
    for (size_t i = 0; i < files.size(); ++i) {
        OpenFile tmp;
        if (!writeTemporary(files[i].path, files[i].bytes, tmp, error)) return giveUp(i);
        open.push_back(tmp);
        entries.push_back({tmp.name, files[i].path, files[i].bytes.size(), contentHash(files[i].bytes)});
    }
    reachStep(CommitStep::TemporariesWritten, files.size());

    // The record names every temporary with the size and hash of what it
    // holds: a record that is whole after a crash is acted on only when
    // every temporary (or, once renamed, its file) holds just that, which
    // a crash during the flush below cannot give.
    std::string text;
    if (!recordText(entries, text)) {
        if (error) *error = "cannot create: a file name holds a tab or a line break";
        return giveUp(0);
    }
    const ActiveRecord record(files[0].path);
    if (record.fd < 0) {
        failWith(error, "cannot create", errno);
        return giveUp(0);
    }
    open.push_back({record.name, record.fd});
    if (!writeAll(record.fd, text)) {
        failWith(error, "cannot write", errno);
        return giveUp(0);
    }
    int code = 0;
    const size_t unflushed = flushTogether(open, {folder}, code);
    if (unflushed < open.size()) {
        failWith(error, "cannot flush", code);
        return giveUp(std::min(unflushed, files.size() - 1));
    }
    reachStep(CommitStep::RecordWritten, files.size());

    for (size_t i = 0; i < files.size(); ++i) {
        if (replaceWith(entries[i].temporary, files[i].path, error)) {
            reachStep(CommitStep::Renamed, i);
            continue;
        }
        for (size_t j = i + 1; j < files.size(); ++j) ::unlink(entries[j].temporary.c_str());
        ::unlink(record.name.c_str());
        if (failed) *failed = i;
        return false;
    }
    // The renames are durable before the record that would redo them goes.
    flushFolder(folder);
    reachStep(CommitStep::RenamesDone, files.size());
    ::unlink(record.name.c_str());
    return true;
}

CommitRecovery finishInterruptedCommits(const std::string& dir) {
    CommitRecovery result;
    // Taken before the folder is looked at: a commit under way holds the
    // lock from its first temporary, before its record is there to see, and
    // whoever reads the files after this call must not find it half done.
    const FolderLock lock(dir);
    if (!lock.acquired()) {
        result.problems.push_back(dir + ": " + lock.busyText());
        return result;
    }
    const std::vector<std::string> records = commitRecordsIn(dir);
    for (const std::string& record : records) {
        if (isActiveRecord(record)) continue;
        std::string why = notPlain(record);
        if (why.empty() && !isPlainFile(record)) continue;  // gone since the folder was listed
        const std::optional<std::string> text = why.empty() ? readRecord(record, &why) : std::nullopt;
        if (!text) {
            result.refused.push_back(record + ": " + why);
            continue;
        }
        const pid_t owner = markedOwner(fileNameOf(record), kCommitMark);
        const ParsedRecord parsed = parseRecord(*text, record, owner);
        if (!parsed.recognised) continue;
        if (!parsed.refusal.empty()) {
            result.refused.push_back(record + ": " + parsed.refusal);
            continue;
        }
        // A record of a process that still runs is another program's
        // commit under way; this process's own are active.
        if (owner != getpid() && writerRuns(owner, parsed)) continue;

        // Every file must be on its way: its temporary holds what the
        // commit wrote, or the temporary is gone and the file holds it. A
        // file neither way means the crash came before the renames began.
        bool onItsWay = parsed.whole;
        for (const RecordEntry& e : parsed.entries) {
            if (!onItsWay) break;
            onItsWay = isPlainFile(e.temporary) ? holdsWhatWasWritten(e.temporary, e)
                                                : holdsWhatWasWritten(e.target, e);
        }
        if (!onItsWay) {
            for (const RecordEntry& e : parsed.entries)
                if (isPlainFile(e.temporary)) ::unlink(e.temporary.c_str());
            ::unlink(record.c_str());
            ++result.dropped;
            continue;
        }
        bool complete = true;
        for (const RecordEntry& e : parsed.entries) {
            if (!isPlainFile(e.temporary)) continue;  // renamed before the crash
            if (::rename(e.temporary.c_str(), e.target.c_str()) == 0) continue;
            result.problems.push_back(e.target + ": " + std::strerror(errno));
            complete = false;
        }
        flushFolder(folderOf(record));
        if (!complete) continue;
        ::unlink(record.c_str());
        ++result.finished;
    }
    return result;
}

std::string joinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string r(dir);
    if (r.back() != '/') r += '/';
    r += name;
    return r;
}

std::string asFolder(std::string_view path) {
    std::string r(path);
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

std::string folderOf(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string fileNameOf(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string(path) : std::string(path.substr(p + 1));
}

std::string findFileNoCase(const std::string& dir, std::string_view name) {
    std::string exact = joinPath(dir, name);
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (iequals(n, name) && it->is_regular_file(ec)) return joinPath(dir, n);
    }
    return {};
}

std::string resolveNoCase(const std::string& path) { return findFileNoCase(folderOf(path), fileNameOf(path)); }

bool existsNoCase(const std::string& path) { return !resolveNoCase(path).empty(); }

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto eq = [](char a, char b) { return iequals(std::string_view(&a, 1), std::string_view(&b, 1)); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> listFiles(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string n = it->path().filename().string();
        if (wildcardMatch(pattern, n)) names.push_back(n);
    }
    return names;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool makeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace zb
