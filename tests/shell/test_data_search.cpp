/*
 * Checks the search for a data folder, from the walk over the disk to the load that asks for it.
 * FindFiles_ScanDirectory reports each folder that holds a stats file, FindFiles_Use tests a
 * picked folder, asks for confirmation and stores it, and IN_Main opens the search when it finds
 * no season. The walk runs on real temporary folders with links and permissions, while message
 * boxes and dialogs come from the fake services.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "shell/data_search.h"

using namespace zb;
using namespace zb::test;
namespace fs = std::filesystem;

namespace {

void touch(const std::string& path) {
    makeFolders(folderOf(path));
    // The content is a dummy, so whatever these tests accept is judged by file name.
    writeFileAtomic(path, "x");
}

std::vector<std::string> scan(const std::string& root, const std::function<bool()>& keepGoing = {}) {
    std::vector<std::string> found;
    FindFiles_ScanDirectory(root, "PFSTATS", [&](const std::string& f) { found.push_back(f); }, keepGoing);
    return found;
}

}  // namespace

TEST(DataSearch, WalkListsEachFolderOnceSkippingLinksAndUnreadableFolders) {
    TempFolder t;
    const std::string r = t.path();
    touch(r + "a/PFSTATS.21");
    touch(r + "a/deep/er/pfstats.txt");  // any extension, any case
    touch(r + "b/PFLINES.21");           // not a stats file
    touch(r + "b/.PFSTATS.21");          // hidden
    touch(r + "c/PFSTATS.20");
    makeFolders(r + "c/PFSTATS.dir/");   // a folder of that name is no file
    touch(r + "locked/PFSTATS.21");
    fs::create_directory_symlink(r, r + "a/loop");    // back to the root
    fs::create_directory_symlink(r + "c", r + "link"); // a second way into c
    fs::permissions(r + "locked", fs::perms::none);

    // a/deep is absent because it holds no matching file itself, though the walk passes through it
    // to a/deep/er; the order of the list counts too.
    std::vector<std::string> expected{r + "a", r + "a/deep/er", r + "c"};
    if (geteuid() != 0) {
        EXPECT_EQ(scan(r), expected);  // the locked folder is skipped
    } else {
        // Root reads every folder; a folder that goes away before the walk
        // enters it stands for one that cannot be read.
        std::vector<std::string> withLocked = expected;
        withLocked.push_back(r + "locked");
        EXPECT_EQ(scan(r), withLocked);
    }
    // Access is given back first, otherwise remove_all below could not empty the folder.
    fs::permissions(r + "locked", fs::perms::owner_all);
    std::vector<std::string> found = scan(r, [&] {
        std::error_code ec;
        // The first call removes the folder ahead of the walk; with error_code a failure does not
        // throw out of the callback.
        fs::remove_all(r + "locked", ec);
        return true;
    });
    EXPECT_EQ(found, expected);
    // A second search lists the same folders again, once each.
    EXPECT_EQ(scan(r), expected);
}

TEST(DataSearch, WalkStopsWhenCancelled) {
    TempFolder t;
    for (const char* f : {"a/PFSTATS.21", "b/PFSTATS.21", "c/PFSTATS.21"}) touch(t.path() + f);
    int entered = 0;
    // True at the first call and false at the second: a is listed, b and c are not, and a count of
    // 2 shows that it is not asked again after false.
    std::vector<std::string> found = scan(t.path(), [&] { return ++entered < 2; });
    EXPECT_EQ(found, std::vector<std::string>{t.path() + "a"});
    EXPECT_EQ(entered, 2);
}

TEST(DataSearch, UseTestsConfirmsAndAccepts) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2);
    LoadedSession ls(fx);
    Session& s = ls.session;
    const std::string original = s.season.DataDir;
    TempFolder t;
    // The walk would list odd, whose PFSTATS.TXT passes there, but FindFiles_Use refuses it even
    // with a formula present; Mixed Case has the stats file and no formula; good has both in lower
    // case.
    const std::string onlyOdd = t.path() + "odd/", noFormulas = t.path() + "Mixed Case/", good = t.path() + "good/";
    touch(onlyOdd + "PFSTATS.TXT");
    touch(onlyOdd + "A.PFF");
    touch(noFormulas + "PFSTATS.21");
    touch(good + "pfstats.21");
    touch(good + "a.pff");

    EXPECT_EQ(chosenFolder(t.path() + "Mixed Case"), t.path() + "Mixed Case/");
    for (const std::string& bad : {onlyOdd, noFormulas}) {
        ls.fake.ui.boxes.clear();
        EXPECT_EQ(FindFiles_Use(s, bad), UseResult::Refused);
        EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"This directory does not contain valid files!"});
        EXPECT_EQ(ls.fake.ui.boxes[0].title, "Zembra File Manager");
        EXPECT_EQ(s.season.DataDir, original);
    }
    // Taken in order: 0 declines the first question and 1 accepts the second.
    ls.fake.ui.dialogAnswers = {0, 1};
    EXPECT_EQ(FindFiles_Use(s, good), UseResult::Declined);
    EXPECT_EQ(s.season.DataDir, original);
    EXPECT_EQ(ls.fake.ui.dialogs.back(),
              "yesno[Zembra]: Are you sure you want to select this data directory?\r\n(" + good + ")");
    EXPECT_EQ(FindFiles_Use(s, good), UseResult::Accepted);
    EXPECT_EQ(s.season.DataDir, good);
    EXPECT_EQ(s.shell.AcceptedDataDir, good);
    EXPECT_EQ(ls.fake.ui.dialog.DialogResult, 1);
    // "Use" on the data folder itself, as it stands.
    EXPECT_TRUE(FindFiles_HasDataFiles(s.profile, original));
}

TEST(DataSearch, LoadAsksForTheDataAndEndsOnCancel) {
    FixtureBuilder empty(Edition::PF);
    empty.teams(2);
    // No season at all: the load asks for the data folder.
    {
        LoadedSession ls(empty);
        EXPECT_EQ(ls.result, LoadResult::Failed);
        EXPECT_EQ(ls.fake.ui.boxTexts(),
                  (std::vector<std::string>{
                      "Unable to locate data files!\r\nClick OK to search for data.\r\n",
                      "You have cancelled the directory search.  Restart the application to try again."}));
        EXPECT_EQ(ls.fake.ui.boxes[0].title, "Zembra File Manager");
    }
    // The search window finds one: the load goes on with it.
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2);
    LoadedSession probe(fx);
    ASSERT_EQ(probe.result, LoadResult::Loaded);
    writeFormula(probe.session, {"ELSEWHERE"});
    std::string found = probe.session.season.DataDir;

    TempFolder root;
    empty.write(root.path());
    FakeServices fake;
    Session s(Edition::PF, fake.services());
    s.season.DriveRoot = root.path();
    int shown = 0;
    // The window's part is to set DataDir itself and return 1; the load then goes on in that
    // folder.
    s.shell.hooks.showFindFiles = [&] {
        ++shown;
        s.season.DataDir = found;
        return 1;
    };
    LoadResult r = LoadResult::Repeat;
    // Repeat asks for another pass; the limit of 4 makes a load that never settles fail the check
    // below instead of hanging.
    for (int pass = 0; pass < 4 && r == LoadResult::Repeat; ++pass) r = IN_Main(s);
    EXPECT_EQ(r, LoadResult::Loaded);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s.season.DataDir, found);
    EXPECT_EQ(s.season.SeasonCount, 1);
}
