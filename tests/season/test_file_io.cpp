#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "fixtures/commit_kill.h"
#include "fixtures/fixture_builder.h"
#include "season/file_io.h"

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

// Whose record is it: one of a process that still runs under this boot is
// another program's commit under way and stays; under another boot its
// process has ended whatever now runs with its id, and it is finished.
// This process's own record is left alone while its commit runs. A record
// that cannot be read whole is dropped with the temporaries it names.
TEST(FileCommits, RecordsOfRunningCommitsStayAndDamagedOnesAreDropped) {
    // A commit stopped after its record; the record renamed to `owner`'s
    // and changed by `edit`.
    auto interrupted = [](const std::string& dir, const std::string& owner,
                          const std::function<void(std::string&)>& edit) {
        writeAll(seasonFiles(dir, "old"));
        {
            KillAt kill(CommitStep::RecordWritten, 5);
            EXPECT_THROW(writeFilesAtomic(seasonFiles(dir, "new")), Killed);
        }
        std::string record;
        for (const std::string& name : entries(dir))
            if (name.find(".commit") != std::string::npos) record = dir + name;
        std::string text = readFile(record).value();
        edit(text);
        fs::remove(record);
        writeText(dir + "PFSTATS.21.commit" + owner + "_0", text);
    };
    const std::string parent = std::to_string(::getppid()), ended = std::to_string(endedProcessId());
    auto otherBoot = [](std::string& t) {
        const size_t at = t.find("boot ") + 5;
        t.replace(at, t.find('\n', at) - at, "another-boot");
    };
    struct Case {
        const char* what;
        std::string owner;
        std::function<void(std::string&)> edit;
        int finished, dropped;
        const char* files;  // the version every file then holds
        size_t left;        // names in the folder then
        bool temporaryShort = false;
    };
    const Case cases[] = {
        {"running", parent, [](std::string&) {}, 0, 0, "old", 11},
        {"running under another boot", parent, otherBoot, 1, 0, "new", 5},
        {"ended", ended, [](std::string&) {}, 1, 0, "new", 5},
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
        {"a temporary short", ended, [](std::string&) {}, 0, 1, "old", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        interrupted(dir.path(), c.owner, c.edit);
        if (c.temporaryShort) {
            for (const std::string& name : entries(dir.path()))
                if (name.starts_with("PFLINES1.21.tmp")) fs::resize_file(dir.path() + name, 10);
        }
        const CommitRecovery r = finishInterruptedCommits(dir.path());
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.dropped, c.dropped);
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

// A renamed temporary that cannot be put back in place: the record stays
// for the next start, and the file is named.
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
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].rfind(dir.path() + "PFLINES2.21: ", 0), 0u) << r.problems[0];
    EXPECT_EQ(versions(dir.path()), (std::vector<std::string>{"new", "new", "new", "?", "new"}));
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
