#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
