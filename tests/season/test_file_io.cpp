#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include "fixtures/back_to_back_saver.h"
#include "fixtures/commit_kill.h"
#include "fixtures/fixture_builder.h"
#include "fixtures/lock_holder.h"
#include "season/file_io.h"
#include "season/folder_lock.h"
#include "season/text.h"

using namespace zb;
using namespace zb::test;
namespace fs = std::filesystem;

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The number a name "<path>.tmp<pid>_<n>" ends with.
unsigned temporaryNumber(const std::string& name) {
    return static_cast<unsigned>(std::stoul(name.substr(name.rfind('_') + 1)));
}

}  // namespace

// In a folder others can write to, the temporary's name may be taken: by
// a link to another file, or a file. Neither is opened or removed; the
// write goes to a new name and still replaces the file.
TEST(FileWrites, ATemporaryNeverOpensANameThatExists) {
    TempFolder dir;
    const std::string path = dir.path() + "PFSTATS.21", victim = dir.path() + "victim";
    writeText(victim, "keep");
    std::string probe;
    const int fd = createTemporary(path, probe);
    ASSERT_GE(fd, 0);
    ::close(fd);
    fs::remove(probe);
    const std::string stem = probe.substr(0, probe.rfind('_') + 1);
    const unsigned next = temporaryNumber(probe) + 1;
    for (unsigned n = next; n < next + 3; ++n) fs::create_symlink(victim, stem + std::to_string(n));
    writeText(stem + std::to_string(next + 3), "someone else's");

    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(*readFile(path), "new");
    EXPECT_EQ(*readFile(victim), "keep");
    for (unsigned n = next; n < next + 3; ++n) EXPECT_TRUE(fs::is_symlink(stem + std::to_string(n))) << n;
    EXPECT_EQ(*readFile(stem + std::to_string(next + 3)), "someone else's");
}

// What writes of ended processes left goes; files of running processes,
// links and other names stay.
TEST(FileWrites, TemporariesOfEndedProcessesAreRemoved) {
    TempFolder dir;
    const std::string ended = std::to_string(endedProcessId());
    const std::string own = std::to_string(::getpid()), parent = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"PFSTATS.21.tmp" + ended + "_0", true},  {"zembra.ini.tmp" + ended + "_35", true},
        {"PFSTATS.21.tmp" + own + "_1", false},   {"PFLINES.21.tmp" + parent + "_2", false},
        {"notes.tmp", false},                      {"notes.tmp" + ended, false},
        {"notes.tmp" + ended + "_", false},        {"notes.tmp" + ended + "_x", false},
        {"notes.tmpx" + ended + "_3", false},      {".tmp" + ended + "_4", false},
    };
    for (const Case& c : cases) writeText(dir.path() + c.name, "x");
    fs::create_symlink(dir.path() + "notes.tmp", dir.path() + "link.tmp" + ended + "_5");

    EXPECT_EQ(removeStaleTemporaries(dir.path()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.path() + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.path() + "link.tmp" + ended + "_5"));
}

// ---------------------------------------------------------------- reads

// A folder, a device or a pipe in a file's place is refused before it is
// opened (a pipe would block), with words that say so; nothing is thrown.
TEST(FileReads, WhatIsNotAPlainFileIsRefusedWithItsReason) {
    TempFolder dir;
    writeText(dir.path() + "plain", "text");
    fs::create_directory(dir.path() + "folder");
    ASSERT_EQ(::mkfifo((dir.path() + "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir.path() + "loop", dir.path() + "loop");
    struct Case {
        std::string path;
        std::string why;  // "" when the file is read
        bool nothing;
    };
    const Case cases[] = {
        {dir.path() + "plain", "", false},
        {dir.path() + "folder", "it is a folder", false},
        {"/dev/null", "it is not a regular file", false},
        {dir.path() + "pipe", "it is not a regular file", false},
        {dir.path() + "loop", "Too many levels of symbolic links", false},
        {dir.path() + "missing", "No such file or directory", true},
        {dir.path() + "plain/below", "Not a directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why = "untouched";
        const std::optional<std::string> got = readFile(c.path, &why);
        EXPECT_EQ(got.has_value(), c.why.empty());
        EXPECT_EQ(why, c.why.empty() ? "untouched" : c.why);
        EXPECT_EQ(nothingAt(c.path), c.nothing);
    }
    EXPECT_EQ(cannotOpenText(dir.path() + "folder", "it is a folder"),
              "Cannot open file " + dir.path() + "folder: it is a folder");
}

// A reader of a bounded format refuses a larger file unread, whatever its
// size; the head of a file is read alone; and a file that memory cannot
// hold is a refusal, never a throw.
TEST(FileReads, AFileLargerThanItsFormatHoldsIsRefusedUnread) {
    TempFolder dir;
    const std::string huge = dir.path() + "huge", small = dir.path() + "small";
    writeText(small, "0123456789");
    writeText(huge, "");
    fs::resize_file(huge, uint64_t{64} << 30);
    std::string why;
    EXPECT_EQ(readFile(huge, &why, 16384), std::nullopt);
    EXPECT_EQ(why, "it is 68719476736 bytes, more than the 16384 bytes such a file can hold");
    EXPECT_EQ(readFile(small, &why, 9), std::nullopt);
    EXPECT_EQ(why, "it is 10 bytes, more than the 9 bytes such a file can hold");
    EXPECT_EQ(readFile(small, nullptr, 10), "0123456789");
    EXPECT_EQ(readFileHead(small, 4), "0123");
    EXPECT_EQ(readFileHead(small, 40), "0123456789");
    EXPECT_EQ(readFileHead(huge, 3), std::string(3, '\0'));
    EXPECT_EQ(readFileHead(dir.path() + "none", 3, &why), std::nullopt);
    EXPECT_EQ(why, "No such file or directory");

    // A commit record the size of a disk is named, unread, and the
    // clean-up passes over it.
    const std::string record = dir.path() + "PFSTATS.21.commit" + std::to_string(endedProcessId()) + "_0";
    fs::rename(huge, record);
    const CommitRecovery r = finishInterruptedCommits(dir.path());
    EXPECT_EQ(r.refused, std::vector<std::string>{
                             record + ": it is 68719476736 bytes, more than the 16384 bytes such a file can hold"});
    EXPECT_EQ(removeStaleTemporaries(dir.path()), 0);
    EXPECT_TRUE(fs::exists(record));

    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{uint64_t{512} << 20, uint64_t{512} << 20};
        ::setrlimit(RLIMIT_AS, &cap);
        fs::resize_file(record, uint64_t{1} << 30);
        std::string reason;
        const bool refused = !readFile(record, &reason).has_value();
        ::_exit(refused && reason.starts_with("there is not enough memory to read its 1073741824 bytes") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// ---------------------------------------------------------------- commits

namespace {

const std::vector<std::string> kSeasonNames = {"PFSTATS.21", "PFLINES.21", "PFLINES1.21", "PFLINES2.21",
                                               "PFLINES3.21"};

// A season's five files in `dir` holding `version` (the stats file larger,
// as it is), and the images of the same files holding `next`.
std::vector<FileImage> seasonFiles(const std::string& dir, const std::string& version) {
    std::vector<FileImage> files;
    for (const std::string& name : kSeasonNames)
        files.push_back({dir + name, version + " " + name + std::string(name == "PFSTATS.21" ? 20000 : 3000, '.')});
    return files;
}
void writeAll(const std::vector<FileImage>& files) {
    for (const FileImage& f : files) writeText(f.path, f.bytes);
}

// The version each season file holds ("?" when it is missing).
std::vector<std::string> versions(const std::string& dir) {
    std::vector<std::string> v;
    for (const std::string& name : kSeasonNames) {
        const std::string text = readFile(dir + name).value_or("?");
        v.push_back(text.substr(0, text.find(' ')));
    }
    return v;
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> sortedNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A commit stopped at any step, then the start-up's recovery: before the
// record is written every old file stays; from the record on every new one
// is in place, whichever renames were done. A list that leaves one of the
// season's files out commits the others and leaves that one alone.
TEST(FileCommits, AKillAtAnyStepLeavesEveryOldFileOrEveryNewOne) {
    struct Case {
        CommitStep step;
        size_t index;
        bool replaced;
    };
    const Case cases[] = {
        {CommitStep::TemporariesWritten, 5, false}, {CommitStep::RecordWritten, 5, true},
        {CommitStep::Renamed, 0, true},             {CommitStep::Renamed, 1, true},
        {CommitStep::Renamed, 3, true},             {CommitStep::RenamesDone, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.index));
        TempFolder dir;
        writeAll(seasonFiles(dir.path(), "old"));
        {
            KillAt kill(c.step, c.index);
            EXPECT_THROW(writeFilesAtomic(seasonFiles(dir.path(), "new")), Killed);
        }
        const CommitRecovery r = finishInterruptedCommits(dir.path());
        EXPECT_EQ(r.finished, c.replaced ? 1 : 0);
        EXPECT_EQ(r.dropped, 0);
        EXPECT_TRUE(r.problems.empty());
        EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, c.replaced ? "new" : "old"));
        // Nothing is left beside the files but, before the record, the
        // temporaries of this process, which the clean-up removes once it
        // has ended.
        if (c.replaced) {
            EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
        } else {
            EXPECT_EQ(entries(dir.path()).size(), 10u);
        }
    }

    // A list without the second user line file: the four others are
    // committed together, that one is never touched.
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "old"));
    std::vector<FileImage> four = seasonFiles(dir.path(), "new");
    four.erase(four.begin() + 3);
    {
        KillAt kill(CommitStep::Renamed, 1);
        EXPECT_THROW(writeFilesAtomic(four), Killed);
    }
    EXPECT_EQ(versions(dir.path()), (std::vector<std::string>{"new", "new", "old", "old", "old"}));
    EXPECT_EQ(finishInterruptedCommits(dir.path()).finished, 1);
    EXPECT_EQ(versions(dir.path()), (std::vector<std::string>{"new", "new", "new", "old", "new"}));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));

    // A commit that runs through leaves no record; one file needs none.
    ASSERT_TRUE(writeFilesAtomic(seasonFiles(dir.path(), "third")));
    ASSERT_TRUE(writeFilesAtomic({{dir.path() + "PFSTATS.21", "fourth"}}));
    EXPECT_EQ(versions(dir.path()), (std::vector<std::string>{"fourth", "third", "third", "third", "third"}));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
}

namespace {

// A process that runs until the object goes: a live owner for a record.
class LiveProcess {
public:
    LiveProcess() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[1]);
            char byte;
            while (::read(fds[0], &byte, 1) < 0) {
            }
            ::_exit(0);
        }
        ::close(fds[0]);
        hold_ = fds[1];
    }
    ~LiveProcess() {
        ::close(hold_);
        ::waitpid(pid_, nullptr, 0);
    }
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
};

std::string& replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The record's "boot" line made "boot <words>".
void setBootLine(std::string& text, const std::string& words) {
    const size_t at = text.find("boot ") + 5;
    text.replace(at, text.find('\n', at) - at, words);
}
std::string bootWord(const std::string& text) {
    const size_t at = text.find("boot ") + 5;
    return text.substr(at, text.find_first_of(" \n", at) - at);
}

// A commit in `dir` stopped after its record, then made `owner`'s: the
// record and its temporaries renamed to that process's id, the record's
// text changed by `edit`. The path of the record.
std::string interruptedCommitOf(const std::string& dir, pid_t owner, const std::function<void(std::string&)>& edit) {
    writeAll(seasonFiles(dir, "old"));
    {
        KillAt kill(CommitStep::RecordWritten, 5);
        EXPECT_THROW(writeFilesAtomic(seasonFiles(dir, "new")), Killed);
    }
    const std::string ours = ".tmp" + std::to_string(::getpid()) + "_", theirs = ".tmp" + std::to_string(owner) + "_";
    std::string record;
    for (const std::string& name : entries(dir)) {
        if (name.find(".commit") != std::string::npos) record = dir + name;
        std::string renamed = name;
        if (replaceAll(renamed, ours, theirs) != name) fs::rename(dir + name, dir + renamed);
    }
    std::string text = readFile(record).value();
    replaceAll(text, ours, theirs);
    edit(text);
    fs::remove(record);
    const std::string path = dir + "PFSTATS.21.commit" + std::to_string(owner) + "_0";
    writeText(path, text);
    return path;
}

}  // namespace

// Whose record is it: one whose writer still runs (its id answers with the
// start time the record gives, under the same boot) is another program's
// commit under way and stays. A later process that was given the writer's
// id does not keep it, nor one under another boot: the record is finished.
// A record of an older program, without a start time, stays while its id
// answers. This process's own record is left alone while its commit runs.
// A record that cannot be read whole is dropped with the temporaries it
// names.
TEST(FileCommits, RecordsOfRunningCommitsStayAndDamagedOnesAreDropped) {
    const LiveProcess live;
    const pid_t ended = endedProcessId();
    const std::string liveStart = processStartTime(live.pid()).value();
    ASSERT_EQ(processStartTime(ended), std::nullopt);
    struct Case {
        const char* what;
        pid_t owner;
        std::function<void(std::string&)> edit;
        int finished, dropped;
        const char* files;  // the version every file then holds
        size_t left;        // names in the folder then
        bool temporaryShort = false;
    };
    const auto keep = [](std::string&) {};
    const Case cases[] = {
        {"running", live.pid(), [&](std::string& t) { setBootLine(t, bootWord(t) + " " + liveStart); }, 0, 0, "old",
         11},
        {"running, written by an older program", live.pid(), [](std::string& t) { setBootLine(t, bootWord(t)); }, 0, 0,
         "old", 11},
        // Written by a process that started before the live one was given
        // its id.
        {"its id taken by a later process", live.pid(),
         [&](std::string& t) { setBootLine(t, bootWord(t) + " " + std::to_string(std::stoull(liveStart) - 1)); }, 1,
         0, "new", 5},
        {"running under another boot", live.pid(),
         [&](std::string& t) { setBootLine(t, "another-boot " + liveStart); }, 1, 0, "new", 5},
        {"of an older program under another boot", live.pid(), [](std::string& t) { setBootLine(t, "another-boot"); },
         1, 0, "new", 5},
        {"ended", ended, keep, 1, 0, "new", 5},
        {"cut short", ended, [](std::string& t) { t.erase(t.size() - 4); }, 0, 1, "old", 5},
        // The temporary of the file it no longer names is left to the clean-up.
        {"a file too few", ended,
         [](std::string& t) { t.erase(t.find("PFLINES3"), t.find("end") - t.find("PFLINES3")); }, 0, 1, "old", 6},
        {"cut short in its heading", ended, [](std::string& t) { t.erase(4); }, 0, 1, "old", 10},
        {"zeros", ended, [](std::string& t) { t.assign(t.size(), '\0'); }, 0, 1, "old", 10},
        // A file of that name that is no record is not ours to remove.
        {"not a record", ended, [](std::string& t) { t = "notes\n"; }, 0, 0, "old", 11},
        // A temporary that does not hold what was written (a crash while
        // it was flushed): the renames had not begun, and none is done.
        {"a temporary short", ended, keep, 0, 1, "old", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        interruptedCommitOf(dir.path(), c.owner, c.edit);
        if (c.temporaryShort) {
            for (const std::string& name : entries(dir.path()))
                if (name.starts_with("PFLINES1.21.tmp")) fs::resize_file(dir.path() + name, 10);
        }
        const CommitRecovery r = finishInterruptedCommits(dir.path());
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.dropped, c.dropped);
        EXPECT_TRUE(r.refused.empty());
        EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, c.files));
        EXPECT_EQ(entries(dir.path()).size(), c.left);
    }

    // This process's record is recovered only once its commit is over.
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "old"));
    CommitRecovery during;
    setCommitStepHook([&](CommitStep s, size_t) {
        if (s == CommitStep::RecordWritten) during = finishInterruptedCommits(dir.path());
    });
    EXPECT_TRUE(writeFilesAtomic(seasonFiles(dir.path(), "new")));
    setCommitStepHook(nullptr);
    EXPECT_EQ(during.finished + during.dropped, 0);
    EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, "new"));
}

namespace {

// Changes the fields (temporary, file, size, hash) of the record's line
// for `file`.
void editEntry(std::string& text, const std::string& file,
               const std::function<void(std::vector<std::string>&)>& change) {
    std::string edited;
    for (const std::string& line : split(text, '\n')) {
        std::vector<std::string> f = split(line, '\t');
        if (f.size() == 4 && f[1] == file) {
            change(f);
            edited += f[0] + "\t" + f[1] + "\t" + f[2] + "\t" + f[3] + "\n";
        } else {
            edited += line + "\n";
        }
    }
    text = edited.substr(0, edited.size() - 1);
}

std::string fieldsOf(const std::string& text, const std::string& file, size_t field) {
    std::string value;
    std::string copy = text;
    editEntry(copy, file, [&](std::vector<std::string>& f) { value = f[field]; });
    return value;
}

// What the folder holds but temporaries, which the clean-up may remove.
std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : entries(dir)) {
        if (name.find(".tmp") != std::string::npos) continue;
        const std::optional<std::string> bytes = readFile(dir + name);
        files[name] = bytes ? bytes->substr(0, 16) + " " + std::to_string(std::hash<std::string>{}(*bytes)) : "?";
    }
    return files;
}

}  // namespace

// A record that is not as the program writes them, whole or cut short,
// however well its hashes fit: nothing it names is renamed or removed (the
// clean-up takes only the temporaries of ended writers that no record
// names), and it stays, to be named again at the next start. Every record the program
// writes names files of its own folder, each temporary named for its file
// and its writer, and nothing but plain files.
TEST(FileCommits, ARecordNotAsTheProgramWritesThemTouchesNothing) {
    const pid_t ended = endedProcessId();
    const std::string pid = std::to_string(ended);
    TempFolder outside;
    const std::string victim = outside.path() + "victim";
    // The temporary the record names for `file`, in `dir`.
    const auto temporaryFor = [](const std::string& dir, const std::string& file) {
        for (const std::string& name : entries(dir))
            if (name.starts_with(file + ".tmp")) return name;
        return std::string();
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& dir, std::string& text)> edit;
        std::string why;  // what the report says after the record's path
        bool cutShort = false;
    };
    const Case cases[] = {
        {"a temporary outside the drive",
         [&](const std::string&, std::string& t) {
             editEntry(t, "PFLINES.21", [&](std::vector<std::string>& f) { f[0] = victim; });
         },
         "it names " + victim + ", which is not a file of its own folder", true},
        {"a season file as a temporary",
         [](const std::string&, std::string& t) {
             editEntry(t, "PFSTATS.21", [](std::vector<std::string>& f) { f[0] = "PFLINES.21"; });
         },
         "its temporary PFLINES.21 is not one of its own for PFSTATS.21", true},
        {"the stats file's bytes as the lines file's",
         [](const std::string&, std::string& t) {
             const std::string tmp = fieldsOf(t, "PFSTATS.21", 0), size = fieldsOf(t, "PFSTATS.21", 2),
                               hash = fieldsOf(t, "PFSTATS.21", 3);
             editEntry(t, "PFLINES.21", [&](std::vector<std::string>& f) { f = {tmp, "PFLINES.21", size, hash}; });
         },
         "is not one of its own for PFLINES.21"},
        {"a temporary of another writer",
         [&](const std::string& dir, std::string& t) {
             const std::string other = "PFLINES.21.tmp" + std::to_string(::getpid()) + "_7";
             fs::rename(dir + temporaryFor(dir, "PFLINES.21"), dir + other);
             editEntry(t, "PFLINES.21", [&](std::vector<std::string>& f) { f[0] = other; });
         },
         "its temporary PFLINES.21.tmp" + std::to_string(::getpid()) + "_7 is not one of its own for PFLINES.21"},
        {"a file of another folder",
         [](const std::string&, std::string& t) {
             editEntry(t, "PFLINES.21", [](std::vector<std::string>& f) { f[1] = "../PFLINES.21"; });
         },
         "it names ../PFLINES.21, which is not a file of its own folder"},
        {"the parent folder as a file",
         [&](const std::string&, std::string& t) {
             editEntry(t, "PFLINES.21",
                       [&](std::vector<std::string>& f) { f = {"..tmp" + pid + "_0", "..", f[2], f[3]}; });
         },
         "it names .., which is not a file of its own folder"},
        {"a temporary that is a link",
         [&](const std::string& dir, std::string&) {
             const std::string tmp = temporaryFor(dir, "PFLINES.21");
             fs::remove(dir + tmp);
             fs::create_symlink(victim, dir + tmp);
         },
         " is a link"},
        {"a file that is a link",
         [&](const std::string& dir, std::string&) {
             fs::remove(dir + "PFLINES.21");
             fs::create_symlink(victim, dir + "PFLINES.21");
         },
         "PFLINES.21 is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeText(victim, "keep");
        const std::string record = interruptedCommitOf(dir.path(), ended, [&](std::string& t) {
            c.edit(dir.path(), t);
            if (c.cutShort) t.erase(t.size() - 4);
        });
        const std::map<std::string, std::string> before = contents(dir.path());
        for (int start = 0; start < 2; ++start) {
            const CommitRecovery r = finishInterruptedCommits(dir.path());
            EXPECT_EQ(r.finished + r.dropped, 0);
            ASSERT_EQ(r.refused.size(), 1u);
            EXPECT_EQ(r.refused[0].rfind(record + ": ", 0), 0u) << r.refused[0];
            EXPECT_NE(r.refused[0].find(c.why), std::string::npos) << r.refused[0];
            removeStaleTemporaries(dir.path());
            EXPECT_EQ(contents(dir.path()), before);
            EXPECT_EQ(readFile(victim), "keep");
        }
    }

    // Each such record is named, with why.
    TempFolder dir;
    interruptedCommitOf(dir.path(), ended, [&](std::string& t) {
        editEntry(t, "PFLINES.21", [&](std::vector<std::string>& f) { f[0] = victim; });
    });
    writeText(dir.path() + "PFLINES.21.commit" + pid + "_3",
              "Zembra commit\nboot x\n1\n/etc/passwd\tPFLINES.21\t1\t0000000000000000\nend\n");
    EXPECT_EQ(finishInterruptedCommits(dir.path()).refused.size(), 2u);

    // A data folder reached through a link is the program's own.
    TempFolder real;
    const std::string linked = outside.path() + "linked/";
    fs::create_symlink(real.path(), outside.path() + "linked");
    interruptedCommitOf(linked, ended, [](std::string&) {});
    const CommitRecovery r = finishInterruptedCommits(linked);
    EXPECT_EQ(r.finished, 1);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(versions(real.path()), std::vector<std::string>(5, "new"));
}

// A folder in a file's place: the record is named and stays, untouched,
// for the next start, which finishes it once the folder is gone.
TEST(FileCommits, AFileThatCannotBeFinishedIsNamedAndTriedAgain) {
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "old"));
    {
        KillAt kill(CommitStep::RecordWritten, 5);
        EXPECT_THROW(writeFilesAtomic(seasonFiles(dir.path(), "new")), Killed);
    }
    fs::remove(dir.path() + "PFLINES2.21");
    fs::create_directory(dir.path() + "PFLINES2.21");
    writeText(dir.path() + "PFLINES2.21/inside", "x");
    CommitRecovery r = finishInterruptedCommits(dir.path());
    EXPECT_EQ(r.finished, 0);
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_NE(r.refused[0].find(": PFLINES2.21 is a folder"), std::string::npos) << r.refused[0];
    EXPECT_EQ(versions(dir.path()), (std::vector<std::string>{"old", "old", "old", "?", "old"}));
    fs::remove_all(dir.path() + "PFLINES2.21");
    r = finishInterruptedCommits(dir.path());
    EXPECT_EQ(r.finished, 1);
    EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, "new"));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
}

namespace {

// Runs `work` in a child process and waits for it; true when the child was
// ended by SIGKILL.
template <class Work, class WhileRunning>
bool killedChild(Work work, WhileRunning whileRunning) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    whileRunning(child);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

// Real kills of a child that commits: right at each step, and at random
// instants of a child committing again and again. After the recovery and
// the clean-up of the ended child's temporaries every file holds one
// version and nothing else is left.
// The start-up that could not finish a commit of an ended process removes
// stray temporaries next; those the standing record names must stay, or
// the next start would find the commit torn and leave it half done.
TEST(FileCommits, ACommitLeftForTheNextStartKeepsItsTemporaries) {
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "old"));
    ASSERT_TRUE(killedChild(
        [&] {
            setCommitStepHook([](CommitStep s, size_t i) {
                if (s == CommitStep::RecordWritten && i == 5) ::raise(SIGKILL);
            });
            writeFilesAtomic(seasonFiles(dir.path(), "new"));
        },
        [](pid_t) {}));
    fs::remove(dir.path() + "PFLINES2.21");
    fs::create_directory(dir.path() + "PFLINES2.21");
    writeText(dir.path() + "PFLINES2.21/inside", "x");
    EXPECT_EQ(finishInterruptedCommits(dir.path()).finished, 0);
    EXPECT_EQ(removeStaleTemporaries(dir.path()), 0);
    fs::remove_all(dir.path() + "PFLINES2.21");
    EXPECT_EQ(finishInterruptedCommits(dir.path()).finished, 1);
    EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, "new"));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
}

// Another program's commit that begins while the start-up's clean-up of
// temporaries runs, and is killed between its renames: the clean-up holds
// the folder's lock from its reading of the records to the end of its
// walk, so the commit comes before it (its record is read) or after it
// (nothing of it is there yet), and the next start finishes it whole.
// While another program holds the lock past the wait, nothing goes.
TEST(FileCommits, ACommitKilledBetweenItsRenamesBesideTheCleanUpIsFinishedWhole) {
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "old"));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[1]);
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(2);
        setCommitStepHook([](CommitStep s, size_t i) {
            if (s == CommitStep::Renamed && i == 0) ::raise(SIGKILL);
        });
        writeFilesAtomic(seasonFiles(dir.path(), "new"));
        ::_exit(0);
    }
    ::close(go[0]);
    int status = 0;
    bool reaped = false;
    // Between the listing and the walk the other program commits and is
    // killed: given a second for it, the clean-up walks on.
    setCleanupHook([&] {
        if (::write(go[1], "g", 1) != 1) return;
        for (int n = 0; n < 1000 && !reaped; ++n) {
            reaped = ::waitpid(child, &status, WNOHANG) == child;
            if (!reaped) ::usleep(1000);
        }
    });
    removeStaleTemporaries(dir.path());
    setCleanupHook(nullptr);
    ::close(go[1]);
    if (!reaped) {
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(finishInterruptedCommits(dir.path()).finished, 1);
    EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, "new"));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));

    const ShortLockWait wait;
    const std::string stray = dir.path() + "PFSTATS.21.tmp" + std::to_string(endedProcessId()) + "_0";
    writeText(stray, "x");
    {
        LockHolder other(dir.path());
        EXPECT_EQ(removeStaleTemporaries(dir.path()), 0);
        EXPECT_TRUE(fs::exists(stray));
    }
    EXPECT_EQ(removeStaleTemporaries(dir.path()), 1);
}

// A record that stays, refused or left for the next start, keeps every
// temporary it names; the clean-up removes only what no record names. Of a
// record not read whole (larger than a record can be, so that its names
// are never read, or with a line that names a path beside a temporary of
// the folder) every temporary of its writer's id stays.
TEST(FileCommits, TheTemporariesOfARecordThatStaysAreKept) {
    const std::string pid = std::to_string(endedProcessId()), other = std::to_string(endedProcessId());
    const auto line = [](const std::string& temporary, const std::string& file) {
        return temporary + "\t" + file + "\t1\t0000000000000000\n";
    };
    const auto record = [](const std::string& lines, size_t count) {
        return "Zembra commit\nboot x\n" + std::to_string(count) + "\n" + lines + "end\n";
    };
    struct Case {
        std::string what, text;
        std::vector<std::string> kept, removed;  // temporaries
    };
    std::vector<Case> cases;
    const std::string named = "PFLINES.21.tmp" + pid + "_3", unnamed = "PFLINES1.21.tmp" + pid + "_4";
    for (const char* file : {"../PFLINES.21", "/tmp/PFLINES.21", "trends/PFLINES.21", "..", "."})
        cases.push_back({std::string("beside ") + file, record(line(named, file), 1), {named, unnamed}, {}});
    cases.push_back({"a temporary of another folder", record(line("../" + named, "PFLINES.21"), 1), {named, unnamed},
                     {}});
    // Whole, but refused: its temporary is not its writer's.
    const std::string others = "PFLINES.21.tmp" + other + "_7";
    cases.push_back({"a temporary of another writer", record(line(others, "PFLINES.21"), 1), {others}, {unnamed}});
    // 39 files of long names: more than a record can hold.
    Case huge{"over the limit", "", {"zembra.ini.tmp" + pid + "_99"}, {}};
    std::string lines;
    for (int i = 0; i < 39; ++i) {
        const std::string file = "SEASON" + std::string(190, 'x') + std::to_string(i);
        huge.kept.push_back(file + ".tmp" + pid + "_" + std::to_string(i));
        lines += line(huge.kept.back(), file);
    }
    huge.text = record(lines, 39);
    ASSERT_GT(huge.text.size(), 16384u);
    cases.push_back(huge);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string recordPath = dir.path() + "PFLINES.21.commit" + pid + "_0";
        writeText(recordPath, c.text);
        const std::string stray = "PFSTATS.21.tmp" + other + "_0";  // named by no record
        for (const std::string& name : c.kept) writeText(dir.path() + name, "x");
        for (const std::string& name : c.removed) writeText(dir.path() + name, "x");
        writeText(dir.path() + stray, "x");
        EXPECT_EQ(finishInterruptedCommits(dir.path()).refused.size(), 1u);
        EXPECT_EQ(removeStaleTemporaries(dir.path()), static_cast<int>(c.removed.size()) + 1);
        for (const std::string& name : c.kept) EXPECT_TRUE(fs::exists(dir.path() + name)) << name;
        for (const std::string& name : c.removed) EXPECT_FALSE(fs::exists(dir.path() + name)) << name;
        EXPECT_FALSE(fs::exists(dir.path() + stray));
        EXPECT_TRUE(fs::exists(recordPath));
    }
}

TEST(FileCommits, SigkillOfACommittingProcessLeavesOneVersion) {
    struct Case {
        CommitStep step;
        size_t index;
        const char* version;
    };
    const Case cases[] = {
        {CommitStep::TemporariesWritten, 5, "old"}, {CommitStep::RecordWritten, 5, "new"},
        {CommitStep::Renamed, 0, "new"},            {CommitStep::Renamed, 2, "new"},
        {CommitStep::Renamed, 3, "new"},            {CommitStep::RenamesDone, 5, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.index));
        TempFolder dir;
        writeAll(seasonFiles(dir.path(), "old"));
        const bool killed = killedChild(
            [&] {
                setCommitStepHook([&](CommitStep s, size_t i) {
                    if (s == c.step && i == c.index) ::raise(SIGKILL);
                });
                writeFilesAtomic(seasonFiles(dir.path(), "new"));
            },
            [](pid_t) {});
        ASSERT_TRUE(killed);
        finishInterruptedCommits(dir.path());
        removeStaleTemporaries(dir.path());
        EXPECT_EQ(versions(dir.path()), std::vector<std::string>(5, c.version));
        EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
    }

    std::mt19937 random(44);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        TempFolder dir;
        writeAll(seasonFiles(dir.path(), "v0"));
        const bool killed = killedChild(
            [&] {
                for (int v = 1;; ++v) writeFilesAtomic(seasonFiles(dir.path(), "v" + std::to_string(v)));
            },
            [&](pid_t child) {
                ::usleep(static_cast<useconds_t>(random() % 20000));
                ::kill(child, SIGKILL);
            });
        ASSERT_TRUE(killed);
        finishInterruptedCommits(dir.path());
        removeStaleTemporaries(dir.path());
        const std::vector<std::string> v = versions(dir.path());
        EXPECT_EQ(v, std::vector<std::string>(5, v[0]));
        EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
    }
}

// ---------------------------------------------------------------- save locks

// A folder's save lock: shared by the saves of one thread, waited for by
// another program's, given up after the wait, freed when its holder ends
// however it ends; no folder, no lock and no wait.
TEST(SaveLocks, AHeldLockIsWaitedForThenRefusedAndFreedWithItsHolder) {
    const ShortLockWait wait;
    TempFolder dir;
    {
        const FolderLock outer(dir.path());
        const FolderLock inner(dir.path());
        EXPECT_TRUE(outer.acquired());
        EXPECT_TRUE(inner.acquired());
    }
    EXPECT_TRUE(FolderLock(dir.path() + "missing/").acquired());

    LockHolder other(dir.path());
    const auto start = std::chrono::steady_clock::now();
    const FolderLock refused(dir.path());
    EXPECT_FALSE(refused.acquired());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(refused.busyText(), "another Zembra program is saving in " + dir.path() +
                                      " just now; nothing was written, so try again in a moment");
    EXPECT_TRUE(isAnotherProgramSaving(refused.busyText()));
    std::string error;
    size_t failed = 9;
    EXPECT_FALSE(writeFilesAtomic(seasonFiles(dir.path(), "new"), &error, &failed));
    EXPECT_EQ(error, refused.busyText());
    EXPECT_EQ(failed, 0u);
    EXPECT_TRUE(entries(dir.path()).empty());
    other.kill();
    EXPECT_TRUE(FolderLock(dir.path()).acquired());
    EXPECT_TRUE(writeFilesAtomic(seasonFiles(dir.path(), "new")));
}

// Two programs committing the season's five files at once, while a third
// starts again and again: the commits follow one another whole, so the
// files end as the last commit left them, and the start-up never finds a
// commit to finish or undo.
TEST(SaveLocks, TwoProgramsCommittingAtOnceNeverMixTheirFiles) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempFolder dir;
        writeAll(seasonFiles(dir.path(), "v0"));
        std::vector<pid_t> children;
        for (const char* program : {"a", "b"}) {
            const pid_t child = ::fork();
            if (child == 0) {
                for (int v = 1; v <= 40; ++v)
                    if (!writeFilesAtomic(seasonFiles(dir.path(), program + std::to_string(v)))) ::_exit(1);
                ::_exit(0);
            }
            children.push_back(child);
        }
        int running = 2, found = 0;
        while (running > 0) {
            const CommitRecovery r = finishInterruptedCommits(dir.path());
            found += r.finished + r.dropped + static_cast<int>(r.refused.size() + r.problems.size());
            for (pid_t& child : children) {
                int status = 0;
                if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                    child = 0;
                    --running;
                }
            }
        }
        EXPECT_EQ(found, 0);
        const std::vector<std::string> v = versions(dir.path());
        EXPECT_EQ(v, std::vector<std::string>(5, v[0]));
        EXPECT_TRUE(v[0] == "a40" || v[0] == "b40") << v[0];
        EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
    }
}

// A program that saves back to back does not keep another off: the one
// that waits takes its place in the queue, and the saver, asking again,
// waits behind it. Each commit of the waiter waits about one of the
// saver's, far below the few seconds after which a save gives up.
TEST(SaveLocks, AWaiterGetsItsTurnWhileAnotherProgramSavesBackToBack) {
    TempFolder dir;
    writeAll(seasonFiles(dir.path(), "v0"));
    const std::string folder = dir.path();
    BackToBackSaver saver(
        [folder](int round) { return writeFilesAtomic(seasonFiles(folder, "s" + std::to_string(round))); });
    // Under way once the first commit is in.
    for (int n = 0; n < 5000 && versions(folder)[0] == "v0"; ++n) ::usleep(1000);
    std::chrono::steady_clock::duration longest{};
    for (int n = 0; n < 20; ++n) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        ASSERT_TRUE(writeFilesAtomic(seasonFiles(dir.path(), "w" + std::to_string(n)), &error)) << n << ": " << error;
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
    }
    EXPECT_TRUE(saver.stop());
    EXPECT_LT(longest, std::chrono::milliseconds(1500));
    const std::vector<std::string> v = versions(dir.path());
    EXPECT_EQ(v, std::vector<std::string>(5, v[0]));
    EXPECT_EQ(entries(dir.path()), sortedNames(kSeasonNames));
}

namespace {

std::chrono::steady_clock::time_point clockFarAhead() {
    return std::chrono::steady_clock::now() + std::chrono::hours(24 * 365 * 50);
}

std::chrono::steady_clock::time_point clockNearZero() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::now() - start);
}

struct Turns {
    int taken = 0;
    int refused = 0;
    long long longestWaitMs = 0;
};

}  // namespace

// Five programs whose saves hold the lock half a second each, saving back
// to back, two of them on clocks far from the others': each save waits
// only for those that came before it, so none is refused and each program
// gets about as many turns as the others.
TEST(SaveLocks, FiveProgramsTakeTurnsInOrderOfArrivalWhateverTheirClocks) {
    using namespace std::chrono;
    TempFolder dir;
    const LockClock clocks[] = {clockFarAhead, clockNearZero, nullptr, nullptr, nullptr};
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<std::pair<pid_t, int>> programs;  // and the end of its report
    for (const LockClock clock : clocks) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            ::close(report[0]);
            setFolderLockClock(clock);
            char byte;
            if (::read(start[0], &byte, 1) != 0) ::_exit(2);  // released together
            Turns turns;
            const auto end = steady_clock::now() + seconds(8);
            while (steady_clock::now() < end) {
                const auto asked = steady_clock::now();
                const FolderLock lock(dir.path());
                turns.longestWaitMs =
                    std::max<long long>(turns.longestWaitMs, duration_cast<milliseconds>(steady_clock::now() - asked).count());
                if (!lock.acquired()) {
                    ++turns.refused;
                    continue;
                }
                ++turns.taken;
                std::this_thread::sleep_for(milliseconds(500));
            }
            ::_exit(::write(report[1], &turns, sizeof turns) == sizeof turns ? 0 : 3);
        }
        ::close(report[1]);
        programs.emplace_back(child, report[0]);
    }
    ::close(start[0]);
    ::close(start[1]);
    std::vector<Turns> all;
    for (const auto& [child, report] : programs) {
        Turns turns;
        EXPECT_EQ(::read(report, &turns, sizeof turns), static_cast<ssize_t>(sizeof turns));
        ::close(report);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        all.push_back(turns);
    }
    int fewest = all[0].taken, most = all[0].taken;
    std::string shares;
    for (const Turns& t : all) shares += " " + std::to_string(t.taken);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("program " + std::to_string(i));
        EXPECT_EQ(all[i].refused, 0);
        EXPECT_LT(all[i].longestWaitMs, 3500);  // four saves ahead at most
        fewest = std::min(fewest, all[i].taken);
        most = std::max(most, all[i].taken);
    }
    EXPECT_GT(fewest, 0) << "turns:" << shares;
    EXPECT_LE(most, 4 * fewest) << "turns:" << shares;
}

// What a program leaves when it ends as a waiter or starts another program
// while it holds the lock: no place in the queue (the next one takes the
// lock at once, with no wait for a stopped waiter's turn) and no lock.
TEST(SaveLocks, AKilledWaiterOrAProgramStartedByTheHolderLeavesNothingBehind) {
    using namespace std::chrono;
    for (const bool killedWaiter : {true, false}) {
        SCOPED_TRACE(killedWaiter ? "a waiter killed in the queue" : "a holder that starts another program");
        TempFolder dir;
        pid_t child = -1;
        if (killedWaiter) {
            LockHolder holder(dir.path());
            child = ::fork();
            if (child == 0) {
                const FolderLock queued(dir.path());
                ::_exit(0);
            }
            ::usleep(200000);  // queued by now
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            child = -1;
        } else {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            child = ::fork();
            if (child == 0) {
                const FolderLock held(dir.path());
                if (!held.acquired() || ::write(ready[1], "y", 1) != 1) ::_exit(2);
                ::execl("/bin/sleep", "sleep", "10", static_cast<char*>(nullptr));
                ::_exit(3);
            }
            ::close(ready[1]);
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            ::usleep(100000);  // the other program runs by now
        }
        const ShortLockWait wait(milliseconds(300));
        const auto asked = steady_clock::now();
        EXPECT_TRUE(FolderLock(dir.path()).acquired());
        EXPECT_LT(steady_clock::now() - asked, milliseconds(250));
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
}

// A waiter stopped in the queue holds the others off for a moment only:
// the one behind it takes the lock itself once it has found it free for a
// second.
// A save that cannot be tried again waits far longer than another, and
// the window's notice is told when a wait begins and ends.
TEST(SaveLocks, AStoppedWaiterHoldsNoOneOffAndAFinalSaveWaitsLonger) {
    TempFolder dir;
    auto holder = std::make_unique<LockHolder>(dir.path());
    const pid_t stopped = ::fork();
    if (stopped == 0) {
        const FolderLock queued(dir.path());
        ::_exit(0);
    }
    ::usleep(200000);  // queued by now
    ::kill(stopped, SIGSTOP);
    holder->kill();  // the stopped child keeps the holder's pipe open
    auto start = std::chrono::steady_clock::now();
    {
        const FolderLock lock(dir.path());
        EXPECT_TRUE(lock.acquired());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    ::kill(stopped, SIGKILL);
    ::waitpid(stopped, nullptr, 0);

    const ShortLockWait shortWait;
    const std::chrono::milliseconds finalWait = finalSaveLockWait();
    setFinalSaveLockWait(std::chrono::seconds(5));
    std::vector<std::string> shown;
    setLockWaitNotice({[&](const std::string& d) { shown.push_back("begins " + d); },
                       [&] { shown.push_back("ends"); }});
    holder = std::make_unique<LockHolder>(dir.path());
    EXPECT_FALSE(FolderLock(dir.path()).acquired());
    std::thread release([&] {
        ::usleep(600000);
        holder.reset();
    });
    start = std::chrono::steady_clock::now();
    {
        const FinalSaveWait longer;
        EXPECT_TRUE(FolderLock(dir.path()).acquired());
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    release.join();
    setLockWaitNotice({});
    setFinalSaveLockWait(finalWait);
    EXPECT_EQ(shown, (std::vector<std::string>{"begins " + dir.path(), "ends", "begins " + dir.path(), "ends"}));
}
