// The trend list files: their bytes, the first start, the nine older
// versions, damaged files, saves that fail without harming old files, and
// saves killed at any instant.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

#include "fixtures/lock_holder.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/folder_lock.h"
#include "season/fn_text.h"
#include "trend_fixtures.h"
#include "trends/trend_files.h"
#include "trends/versioned_file.h"

using namespace zb;
using namespace zb::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoMyTrends = "There are no trends in the MyTrends list yet.";
constexpr const char* kNoSeekerTrends =
    "There are no trends in the Seeker database yet.  Run Trend Seeker to create trends.";

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// One trend of team 7: at home, after Winning + As Fav + At Home twice,
// Winning by more than 7, fewer than 6 days of rest, in October of a
// range of dates; its ATS cell at range 8, situation 2.
TrendRecord sampleTrend() {
    TrendRecord r;
    TrendDef& d = r.Def;
    d.TeamKind = 1;
    d.Team = 7;
    d.OppKind = opp::Home;
    d.AfterBits = 0x109;
    d.AfterStreak = 2;
    d.MarginSU = 7;
    d.RestMode = rest::LessThan;
    d.RestLimit = 6;
    d.DateFlags = 0x24;
    d.DateValue = 10;
    d.FromIndex = 3;
    d.ToIndex = 12;
    r.Column = 4;
    r.PointRange = 8;
    r.Situation = 2;
    r.RecordText = "12-3-0 *            ";
    r.Direction = 1;
    r.Units = 9.5f;
    return r;
}

// The same record written out by hand, with the description's bytes
// (type, length, text) at offset 30.
std::string sampleBytes(const std::string& description) {
    return bytes({1, 0, 0, 0, 7, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0x09, 0x01, 0, 0, 2, 0, 7, 0, 0, 0, 0, 0, 2, 0, 6, 0}) +
           description + bytes({0x24, 0, 10, 0, 3, 0, 12, 0, 4, 0, 8, 0, 2, 0}) + "12-3-0 *            " +
           bytes({1, 0, 0, 0, 0x18, 0x41});
}

std::string emptyRecordBytes() {
    return std::string(46, '\0') + std::string(20, ' ') + std::string(6, '\0');
}

TrendRecord teamTrend(int16_t kind, int16_t team) {
    TrendRecord r;
    r.Def.TeamKind = kind;
    r.Def.Team = team;
    r.Def.OppKind = opp::Any;
    return r;
}

TrendListData listOf(std::vector<TrendRecord> trends, const std::string& title = "A list") {
    TrendListData l;
    l.Title = title;
    l.Trends = std::move(trends);
    return l;
}

struct TrendFiles : ::testing::Test {
    TrendSession ts{goldenLeague()};
    Session& s = ts.s;
    FakeUi& ui = ts.ls->fake.ui;
    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        ui.boxes.clear();
    }
    std::string folder() const { return s.season.DataDir + "trends/"; }
    std::string myTrends(int version = 0) const { return trendListPath(s.season, "PFV", "_mytrends", version); }
    std::string seeker(int version = 0) const { return trendListPath(s.season, "PFV", "_seeker", version); }
    void put(const std::string& path, const std::string& content) {
        fs::create_directories(folderOf(path));
        ASSERT_TRUE(writeFileAtomic(path, content));
    }
    std::string read(const std::string& path) const { return readFile(path).value_or("(missing)"); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(folder())) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

    // The lists of these tests are told apart by their number of trends.
    static TrendListData listOfSize(int trends) {
        TrendListData list = listOf(std::vector<TrendRecord>(static_cast<size_t>(trends) + 1, teamTrend(1, 2)), "Run");
        list.Date = 44501.5;  // a run on 2 November 2021
        return list;
    }
    std::string version(const std::string& stem, int k) const { return trendListPath(s.season, "PFV", stem, k); }
    // Version k of the list holds sizes[k] trends; -1: no such file. The
    // files are a minute old, as the files of earlier saves are.
    void putVersions(const std::string& stem, const std::vector<int>& sizes) {
        for (int k = static_cast<int>(sizes.size()) - 1; k >= 0; --k) {
            if (sizes[static_cast<size_t>(k)] < 0) continue;
            put(version(stem, k), encodeTrendList(listOfSize(sizes[static_cast<size_t>(k)])));
            fs::last_write_time(version(stem, k), fs::file_time_type::clock::now() - std::chrono::minutes(1));
        }
    }
    // The trends in versions 0..9: -1 for a missing file, -2 for one that
    // cannot be read.
    std::vector<int> versionSizes(const std::string& stem) const {
        std::vector<int> sizes;
        for (int k = 0; k <= 9; ++k) {
            const std::optional<std::string> file = readFile(version(stem, k));
            TrendListData list;
            sizes.push_back(!file ? -1 : decodeTrendList(*file, list) ? list.upperBound() : -2);
        }
        return sizes;
    }
    void save(const std::string& stem, int trends) {
        if (stem == "_mytrends")
            TMS_SaveMyTrends(s, listOfSize(trends));
        else
            TMS_SaveWatchList(s, listOfSize(trends), "seeker");
    }
    // The trends the list's load finds.
    int load(const std::string& stem) {
        TrendListData list;
        if (stem == "_mytrends") return TMS_LoadMyTrends(s, list);
        s.shell.values.WatchListNumber = 0;
        TMS_LoadWatchList(s, list, "seeker");
        return list.upperBound();
    }
    std::string cutShort(const std::string& stem) const {
        return std::string("The last save of ") +
               (stem == "_mytrends" ? "the My Trends list" : "the Trend Seeker list") +
               " was cut short.  The list it was saving has been recovered.";
    }
    // Only the list's files are left once the killed writer's temporaries
    // are gone (the start-up removes them).
    void expectOnlyVersions(const std::string& stem) {
        removeStaleTemporaries(folder());
        for (const std::string& name : names())
            EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".dat") << name;
    }
};

// Runs the work in a child process that is killed at its save's step
// `step` (0 the first); true when it was, false when the work ended first.
bool killedAtStep(int step, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int seen = 0;
        setVersionStepHook([&] {
            if (seen++ == step) ::raise(SIGKILL);
        });
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
    return false;
}

// Stands, while it lives, for a drive without hard links (FAT, exFAT):
// every link the versions ask for is refused as such a drive refuses it,
// and the save copies instead.
class NoHardLinks {
public:
    explicit NoHardLinks(bool on = true) {
        if (on)
            setVersionLinkHook([](const char*, const char*) {
                errno = EPERM;
                return -1;
            });
    }
    ~NoHardLinks() { setVersionLinkHook({}); }
    NoHardLinks(const NoHardLinks&) = delete;
    NoHardLinks& operator=(const NoHardLinks&) = delete;
};

// The note of copies a save leaves beside its list, read from a save on a
// drive without links that is killed once the note is written (its second
// step, after the draft); the folder is emptied again.
std::string noteOfCopies(TrendFiles& t) {
    const NoHardLinks drive;
    fs::remove_all(t.folder());
    t.putVersions("_mytrends", {2, 1});
    EXPECT_TRUE(killedAtStep(1, [&] { t.save("_mytrends", 3); }));
    const std::string note = t.read(t.myTrends() + ".rotating");
    EXPECT_NE(note, "(missing)");
    fs::remove_all(t.folder());
    return note;
}

// What stands at a path: a link and where it leads, the bytes of a file,
// or "(missing)".
std::string thingAt(const std::string& path) {
    if (fs::is_symlink(path)) return "a link to " + fs::read_symlink(path).string();
    if (fs::is_directory(path)) return "a folder";
    if (fs::is_fifo(path)) return "a FIFO";
    return readFile(path).value_or("(missing)");
}

// Whether two version numbers of the list hold one file.
bool heldTwice(const TrendFiles& t, const std::string& stem) {
    for (int k = 0; k <= 9; ++k)
        for (int j = k + 1; j <= 9; ++j)
            if (fs::exists(t.version(stem, k)) && fs::exists(t.version(stem, j)) &&
                fs::equivalent(t.version(stem, k), t.version(stem, j)))
                return true;
    return false;
}

// No version number is skipped: past the first missing one all are.
bool versionsInARow(const std::vector<int>& sizes) {
    const auto gap = std::find(sizes.begin() + 1, sizes.end(), -1);
    return std::all_of(gap, sizes.end(), [](int n) { return n == -1; });
}

}  // namespace

TEST_F(TrendFiles, AListIsItsHeaderAndRecordsEndToEnd) {
    EXPECT_EQ(myTrends(), s.season.DataDir + "trends/PFV_mytrends.dat");
    EXPECT_EQ(seeker(3), s.season.DataDir + "trends/PFV_seeker3.dat");

    TrendRecord described = sampleTrend();
    described.Def.Description = std::string(40, 'd');
    TrendRecord blank = sampleTrend();
    blank.Def.Description = "";
    TrendListData list = listOf({TrendRecord{}, sampleTrend(), described, blank}, "  Watch  ");
    list.Date = 2.5;
    const std::string file = encodeTrendList(list);

    const std::string header =
        bytes({0, 0, 0, 0, 0, 0, 4, 0x40}) + "Watch" + std::string(1019, ' ') + bytes({3, 0, 0, 0});
    const std::string text = bytes({8, 0, 40, 0}) + std::string(40, 'd');
    EXPECT_EQ(file, header + emptyRecordBytes() + sampleBytes(bytes({0, 0})) + sampleBytes(text) +
                        sampleBytes(bytes({8, 0, 0, 0})));
    EXPECT_EQ(sampleBytes(text).size(), 114u);
    EXPECT_EQ(file.size(), 1036u + 72 + 72 + 114 + 74);

    // Read back, each description as stored: empty, a text, an empty text.
    TrendListData back;
    ASSERT_TRUE(decodeTrendList(file, back));
    EXPECT_EQ(back.Date, 2.5);
    EXPECT_EQ(back.Title, "Watch");
    ASSERT_EQ(back.upperBound(), 3);
    EXPECT_FALSE(back.Trends[1].Def.Description.has_value());
    EXPECT_EQ(back.Trends[2].Def.Description, std::string(40, 'd'));
    EXPECT_EQ(back.Trends[3].Def.Description, std::string());
    EXPECT_EQ(encodeTrendList(back), file);
    EXPECT_EQ(back.Trends[1].Units, 9.5f);
    EXPECT_EQ(back.Trends[1].RecordText, "12-3-0 *            ");

    // A title keeps a line break at its end; a record text is cut to 20.
    TrendRecord longText = sampleTrend();
    longText.RecordText = std::string(25, 'x');
    ASSERT_TRUE(decodeTrendList(encodeTrendList(listOf({TrendRecord{}, longText}, "Seeker run\r")), back));
    EXPECT_EQ(back.Title, "Seeker run\r");
    EXPECT_EQ(back.Trends[1].RecordText, std::string(20, 'x'));
}

TEST_F(TrendFiles, TheFirstStartCreatesAnEmptyMyTrendsList) {
    TrendListData list = listOf({TrendRecord{}, sampleTrend(), sampleTrend()});
    EXPECT_EQ(TMS_LoadMyTrends(s, list), 0);
    EXPECT_TRUE(ui.boxes.empty());
    const std::string file = read(myTrends());
    ASSERT_EQ(file.size(), 1036u);
    double date = 0;
    std::memcpy(&date, file.data(), 8);
    EXPECT_EQ(date, FN_DateOfDay(day(2021, 10, 15)));  // today, no time of day
    EXPECT_EQ(file.substr(8, 1024), "My Trends List - Currently Empty" + std::string(1024 - 32, ' '));
    EXPECT_EQ(file.substr(1032), bytes({0, 0, 0, 0}));
    EXPECT_EQ(list.Title, "My Trends List - Currently Empty");
    EXPECT_EQ(list.upperBound(), 0);  // record 0 alone, not the list passed in
}

TEST_F(TrendFiles, SavingKeepsNineOlderVersions) {
    for (int save = 1; save <= 11; ++save) {
        std::vector<TrendRecord> trends(static_cast<size_t>(save) + 1, teamTrend(1, 2));
        TMS_SaveMyTrends(s, listOf(trends, "ignored"));
    }
    std::vector<std::string> expected{"PFV_mytrends.dat"};
    for (int k = 1; k <= 9; ++k) expected.push_back("PFV_mytrends" + std::to_string(k) + ".dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
    for (int k = 0; k <= 9; ++k) {
        TrendListData back;
        ASSERT_TRUE(decodeTrendList(read(myTrends(k)), back));
        EXPECT_EQ(back.upperBound(), 11 - k) << "version " << k;
        EXPECT_EQ(back.Title, "My Trends List");
        // Saved with the time of day.
        EXPECT_EQ(back.Date, FN_DateOfDay(day(2021, 10, 15)) + 0.5);
    }
    TrendListData loaded;
    EXPECT_EQ(TMS_LoadMyTrends(s, loaded), 11);

    TrendListData seeker = listOf({TrendRecord{}, teamTrend(1, 3)}, "Seeker run\r");
    seeker.Date = 44484.25;
    TMS_SaveWatchList(s, seeker, "seeker");
    EXPECT_EQ(read(this->seeker()), encodeTrendList(seeker));
}

TEST_F(TrendFiles, MyTrendsDropsRecordsWithoutATeamAndSeekerListsCountThem) {
    const std::vector<TrendRecord> trends = {teamTrend(1, 4), teamTrend(1, 1), teamTrend(1, 0),
                                             teamTrend(5, 0), teamTrend(0, 0), teamTrend(2, 0)};
    put(myTrends(), encodeTrendList(listOf(trends)));
    TrendListData list;
    EXPECT_EQ(TMS_LoadMyTrends(s, list), 3);
    ASSERT_EQ(list.upperBound(), 3);
    EXPECT_EQ(list.Trends[1].Def.Team, 1);
    EXPECT_EQ(list.Trends[2].Def.TeamKind, 5);
    EXPECT_EQ(list.Trends[3].Def.TeamKind, 2);
    EXPECT_EQ(list.Trends[0].Def.Team, 0);  // an empty record in place of record 0

    put(seeker(2), encodeTrendList(listOf(trends, "Run 2")));
    installTrendListHooks(s);
    s.shell.values.WatchListNumber = 2;
    EXPECT_EQ(s.shell.commandHooks.TMS_LoadWatchList(s), 3);
    EXPECT_EQ(s.trends.TrendList.upperBound(), 5);  // a Seeker list keeps them
    EXPECT_EQ(s.trends.TrendList.Title, "Run 2");
    EXPECT_EQ(s.shell.commandHooks.TMS_LoadMyTrends(s), 3);
    EXPECT_TRUE(ui.boxes.empty());

    // A file of n = 0 is its record 0 alone, whatever the list held.
    put(myTrends(), encodeTrendList(listOf({teamTrend(1, 4)})));
    list = listOf(trends);
    EXPECT_EQ(TMS_LoadMyTrends(s, list), 0);
    ASSERT_EQ(list.upperBound(), 0);
    EXPECT_EQ(list.Trends[0].Def.Team, 4);
}

TEST_F(TrendFiles, ADamagedOrMissingFileGivesTwoEmptyRecords) {
    TrendRecord described = sampleTrend();
    described.Def.Description = "A trend";
    const std::string good = encodeTrendList(listOf({TrendRecord{}, described, sampleTrend()}));
    const size_t description = 1036 + 72 + 30;  // record 1's type word
    auto with = [&](size_t at, std::string b) { return std::string(good).replace(at, b.size(), b); };
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"n too large", with(1032, bytes({9, 0, 0, 0}))},
        {"n negative", with(1032, bytes({0xFF, 0xFF, 0xFF, 0xFF}))},
        {"type word 5", with(description, bytes({5, 0}))},
        {"length negative", with(description + 2, bytes({0xFF, 0xFF}))},
        {"length past the end", with(description + 2, bytes({0x40, 0x1F}))},
        {"cut short", good.substr(0, good.size() - 3)},
        {"cut in the header", good.substr(0, 600)},
    };
    for (const Case& c : cases) {
        put(myTrends(), c.file);
        put(seeker(), c.file);
        ui.boxes.clear();
        TrendListData list = listOf({TrendRecord{}, sampleTrend(), sampleTrend(), sampleTrend()});
        EXPECT_EQ(TMS_LoadMyTrends(s, list), 0) << c.what;
        EXPECT_EQ(list.upperBound(), 1) << c.what;
        EXPECT_EQ(list.Trends[1].Def.Team, 0) << c.what;
        s.shell.values.WatchListNumber = 0;
        TMS_LoadWatchList(s, list, "seeker");
        EXPECT_EQ(list.upperBound(), 1) << c.what;
        ASSERT_EQ(ui.boxes.size(), 2u) << c.what;
        EXPECT_EQ(ui.boxes[0].text, kNoMyTrends);
        EXPECT_EQ(ui.boxes[1].text, kNoSeekerTrends);
    }
    // Versions 1 to 3 only: version 4 is missing.
    for (int k = 1; k <= 3; ++k) put(seeker(k), good);
    ui.boxes.clear();
    s.shell.values.WatchListNumber = 4;
    TrendListData list;
    TMS_LoadWatchList(s, list, "seeker");
    EXPECT_EQ(list.upperBound(), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kNoSeekerTrends);
    s.shell.values.WatchListNumber = 3;
    TMS_LoadWatchList(s, list, "seeker");
    EXPECT_EQ(list.upperBound(), 2);
}

// A rename onto a directory fails for every user, root included.
TEST_F(TrendFiles, AFailedSaveLeavesTheOldFilesWhole) {
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        const std::string where = links ? "links" : "no links";
        fs::remove_all(folder());
        for (int k : {0, 1, 2, 3, 4, 5, 7})
            put(myTrends(k), encodeTrendList(listOf(std::vector<TrendRecord>(static_cast<size_t>(k) + 1), "v")));
        fs::create_directories(myTrends(6) + "/inside");
        std::map<int, std::string> before;
        for (int k : {0, 1, 2, 3, 4, 5, 7}) before[k] = read(myTrends(k));

        try {
            TMS_SaveMyTrends(s, listOf({TrendRecord{}, sampleTrend()}));
            ADD_FAILURE() << "the save did not fail, " << where;
        } catch (const ZbError& e) {
            EXPECT_NE(e.description().find(myTrends()), std::string::npos) << e.description();
        }
        for (int k : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(read(myTrends(k)), before[k]) << "version " << k << ", " << where;
        EXPECT_FALSE(fs::exists(myTrends(8))) << where;
        EXPECT_FALSE(fs::exists(myTrends() + ".new")) << where;
        EXPECT_FALSE(fs::exists(myTrends() + ".rotating")) << where;
    }

    // No folder can be made where a file stands.
    fs::remove_all(folder());
    put(s.season.DataDir + "x", "");
    fs::rename(s.season.DataDir + "x", s.season.DataDir + "trends");
    EXPECT_THROW(TMS_SaveWatchList(s, listOf({TrendRecord{}}), "seeker"), ZbError);
    EXPECT_TRUE(fs::is_regular_file(s.season.DataDir + "trends"));
}

// A save killed after each of its steps in turn, from a full folder, from
// a current file with two versions, and at the first save, on a drive with
// hard links and on one without: the current name is never without a
// whole list, no version number is skipped, and the next load finds the
// new list with every version once and in order, finishing the save (and
// saying so) when it was cut short.
TEST_F(TrendFiles, ASaveKilledAfterAnyOfItsStepsLosesNoList) {
    struct Case {
        const char* what;
        std::vector<int> before, after;  // trends in versions 0..9
    };
    const std::vector<int> none(10, -1);
    const Case cases[] = {
        {"nine older versions", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"two older versions", {3, 2, 1, -1, -1, -1, -1, -1, -1, -1}, {11, 3, 2, 1, -1, -1, -1, -1, -1, -1}},
        {"the first save", none, {11, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        for (const std::string stem : {"_mytrends", "_seeker"}) {
            for (const Case& c : cases) {
                int step = 0;
                for (;; ++step) {
                    fs::remove_all(folder());
                    putVersions(stem, c.before);
                    if (!killedAtStep(step, [&] { save(stem, 11); })) break;
                    const std::string where =
                        stem + (links ? "" : ", no links") + ", " + c.what + ", killed at step " + std::to_string(step);
                    const std::vector<int> left = versionSizes(stem);
                    if (c.before[0] >= 0) {
                        EXPECT_GE(left[0], 0) << where;
                    }
                    EXPECT_TRUE(versionsInARow(left)) << where;
                    const bool drafted = fs::exists(version(stem, 0) + ".new");

                    ui.boxes.clear();
                    EXPECT_EQ(load(stem), 11) << where;
                    EXPECT_EQ(ui.boxTexts(),
                              drafted ? std::vector<std::string>{cutShort(stem)} : std::vector<std::string>{})
                        << where;
                    EXPECT_EQ(versionSizes(stem), c.after) << where;
                    EXPECT_FALSE(fs::exists(version(stem, 0) + ".new")) << where;
                    expectOnlyVersions(stem);
                }
                // The save ran through once no step was left to stop it at.
                EXPECT_GE(step, 2) << stem << ", " << c.what;
                EXPECT_EQ(versionSizes(stem), c.after) << stem << ", " << c.what;
            }
        }
    }
}

// A writer that saves again and again, killed at a random instant after
// its first save: each time the next load finds the newest list and the
// nine before it in a row, whatever the instant was, on a drive with hard
// links and on one without.
TEST_F(TrendFiles, SavesKilledAtRandomInstantsKeepTheVersionsInOrder) {
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        fs::remove_all(folder());
        putVersions("_mytrends", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        std::mt19937 random(44);
        // Up to about one save's time; saves that copy take far longer.
        std::uniform_int_distribution<int> delay(0, links ? 8000 : 150000);
        int newest = 10;
        for (int run = 0; run < 30; ++run) {
            int saved[2];
            ASSERT_EQ(::pipe(saved), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(saved[0]);
                try {
                    for (int n = newest + 1;; ++n) {
                        save("_mytrends", n);
                        if (n == newest + 1 && ::write(saved[1], "1", 1) != 1) ::_exit(3);
                    }
                } catch (...) {
                    ::_exit(2);
                }
            }
            ::close(saved[1]);
            char byte = 0;
            const bool first = ::read(saved[0], &byte, 1) == 1;
            ::close(saved[0]);
            ::usleep(static_cast<useconds_t>(delay(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(first && WIFSIGNALED(status)) << "run " << run;

            const int loaded = load("_mytrends");
            ASSERT_GT(loaded, newest) << "run " << run;
            std::vector<int> expected;
            for (int k = 0; k <= 9; ++k) expected.push_back(loaded - k);
            EXPECT_EQ(versionSizes("_mytrends"), expected) << "run " << run << (links ? "" : ", no links");
            expectOnlyVersions("_mytrends");
            newest = loaded;
        }
    }
}

// What the earlier rotation left when it was killed: no current file, or
// a version missing, and the new list as "<file>.new". The load puts that
// list in place with every version where it belongs. A draft that is not
// the newest whole list is passed over.
TEST_F(TrendFiles, TheLoadFinishesASaveCutShortAndPassesOverAnOlderDraft) {
    struct Case {
        const char* what;
        std::vector<int> before;
        int draft;        // trends in the draft; -2 a damaged one
        bool draftOlder;  // the current file is newer than the draft
        int loaded;
        std::vector<int> after;
        bool told;
    };
    const Case cases[] = {
        {"killed before the new list took the current name",
         {-1, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         11,
         false,
         11,
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         true},
        {"killed while the versions moved on",
         {10, 9, 8, -1, 7, 6, 5, 4, 3, 2},
         11,
         false,
         11,
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         true},
        {"a current file newer than the draft",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         4,
         true,
         10,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         false},
        {"a damaged draft",
         {10, 9, -1, -1, -1, -1, -1, -1, -1, -1},
         -2,
         false,
         10,
         {10, 9, -1, -1, -1, -1, -1, -1, -1, -1},
         false},
    };
    for (const std::string stem : {"_mytrends", "_seeker"}) {
        for (const Case& c : cases) {
            const std::string where = stem + ", " + c.what;
            fs::remove_all(folder());
            putVersions(stem, c.before);
            const std::string draft = version(stem, 0) + ".new";
            put(draft, c.draft >= 0 ? encodeTrendList(listOfSize(c.draft)) : std::string(700, 'x'));
            if (c.draftOlder)
                fs::last_write_time(version(stem, 0), fs::last_write_time(draft) + std::chrono::seconds(2));
            ui.boxes.clear();
            EXPECT_EQ(load(stem), c.loaded) << where;
            EXPECT_EQ(ui.boxTexts(), c.told ? std::vector<std::string>{cutShort(stem)} : std::vector<std::string>{})
                << where;
            EXPECT_EQ(versionSizes(stem), c.after) << where;
            EXPECT_EQ(fs::exists(draft), !c.told) << where;
        }
    }
    // The Seeker list picker finishes such a save before it reads the
    // lists' headers.
    fs::remove_all(folder());
    putVersions("_seeker", {-1, 10, 9});
    put(version("_seeker", 0) + ".new", encodeTrendList(listOfSize(11)));
    ui.boxes.clear();
    finishSeekerListSave(s, "seeker");
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{cutShort("_seeker")});
    EXPECT_EQ(versionSizes("_seeker"), (std::vector<int>{11, 10, 9, -1, -1, -1, -1, -1, -1, -1}));
}

// A version missing for whatever reason is closed up by the next save,
// and a save that fails at its last step puts every file back and leaves
// nothing beside them, on a drive with hard links and on one without.
TEST_F(TrendFiles, ASaveClosesGapsAndAFailedOnePutsEveryVersionBack) {
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        const std::string where = links ? "links" : "no links";
        fs::remove_all(folder());
        putVersions("_mytrends", {10, 9, -1, 8, -1, 7, -1, -1, -1, -1});
        save("_mytrends", 11);
        EXPECT_EQ(versionSizes("_mytrends"), (std::vector<int>{11, 10, 9, 8, 7, -1, -1, -1, -1, -1})) << where;

        fs::remove_all(folder());
        putVersions("_mytrends", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        const std::vector<std::string> before = names();
        // Something takes the new list away just before it takes the
        // current name: the last step before that is the one that fills
        // version 1.
        const std::string current = myTrends(), draft = myTrends() + ".new";
        setVersionStepHook([&] {
            if (read(current) == read(myTrends(1))) fs::remove(draft);
        });
        EXPECT_THROW(save("_mytrends", 11), ZbError) << where;
        setVersionStepHook({});
        EXPECT_EQ(versionSizes("_mytrends"), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1})) << where;
        EXPECT_EQ(names(), before) << where;
    }
}

// A save killed at each step, its draft then dated ten seconds before the
// current list (a clock set back between two saves, a drive carried
// between machines), on a drive with hard links and on one without. While
// its rotation is under way (a file under two version numbers, or the
// note of its copies) the load finishes it from the draft, every version
// once and in order. Killed before any version moved, the list stays as
// it was and the start-up's clean-up takes the older draft away.
TEST_F(TrendFiles, ARotationUnderWayIsFinishedWhateverTheDraftsTime) {
    struct Case {
        const char* what;
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {"nine older versions", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"two older versions", {3, 2, 1, -1, -1, -1, -1, -1, -1, -1}, {11, 3, 2, 1, -1, -1, -1, -1, -1, -1}},
    };
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        for (const Case& c : cases) {
            bool begun = false;
            int finished = 0;
            for (int step = 0;; ++step) {
                fs::remove_all(folder());
                putVersions("_mytrends", c.before);
                if (!killedAtStep(step, [&] { save("_mytrends", 11); })) break;
                const std::string where = std::string(c.what) + (links ? "" : ", no links") + ", killed at step " +
                                          std::to_string(step);
                const std::string draft = myTrends() + ".new";
                // Past its last rename the new list is the current one.
                if (!fs::exists(draft)) continue;
                fs::last_write_time(draft, fs::last_write_time(myTrends()) - std::chrono::seconds(10));
                const bool underWay = heldTwice(*this, "_mytrends") || fs::exists(myTrends() + ".rotating");
                // Once a version has moved, the rotation stays under way to its end.
                EXPECT_TRUE(underWay || !begun) << where;
                begun = begun || underWay;

                ui.boxes.clear();
                EXPECT_EQ(load("_mytrends"), underWay ? 11 : c.before[0]) << where;
                EXPECT_EQ(ui.boxTexts(),
                          underWay ? std::vector<std::string>{cutShort("_mytrends")} : std::vector<std::string>{})
                    << where;
                EXPECT_EQ(versionSizes("_mytrends"), underWay ? c.after : c.before) << where;
                removeStaleTrendDrafts(s.season);
                EXPECT_FALSE(fs::exists(draft)) << where;
                expectOnlyVersions("_mytrends");
                finished += underWay;
            }
            EXPECT_GE(finished, 2) << c.what << (links ? "" : ", no links");
        }
    }
}

// Whatever stands under the note's name that no save wrote (a file of
// other words, a symbolic link, a folder, a FIFO) is left as it is. On a
// drive without links, where the save must keep its note there, the save
// says by its kind what stands in the way and writes nothing, and the
// draft of a save cut short stays, shown by the load, for when the way is
// clear; on a drive with links no note is needed and saves go on.
TEST_F(TrendFiles, WhatStandsUnderTheNotesNameIsLeftAsItIs) {
    const std::string noteText = noteOfCopies(*this);
    const std::string note = myTrends() + ".rotating";
    struct Case {
        const char* kind;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a file", [&] { put(note, "the user's own words\r\n"); }},
        {"a symbolic link",
         [&] {
             put(s.season.DataDir + "note", noteText);
             fs::create_symlink(s.season.DataDir + "note", note);
         }},
        {"a folder",
         [&] {
             fs::create_directories(note);
             put(note + "/inside", "kept");
         }},
        {"a FIFO",
         [&] {
             fs::create_directories(folder());
             ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0);
         }},
    };
    const std::vector<int> before{3, 2, 1, -1, -1, -1, -1, -1, -1, -1};
    for (const bool links : {true, false}) {
        const NoHardLinks drive(!links);
        for (const Case& c : cases) {
            const std::string where = std::string(c.kind) + (links ? "" : ", no links");
            fs::remove_all(folder());
            fs::remove(s.season.DataDir + "note");
            putVersions("_mytrends", before);
            c.plant();
            const std::string there = thingAt(note);
            if (links) {
                save("_mytrends", 11);
                EXPECT_EQ(versionSizes("_mytrends"), (std::vector<int>{11, 3, 2, 1, -1, -1, -1, -1, -1, -1})) << where;
                EXPECT_EQ(thingAt(note), there) << where;
                continue;
            }
            const std::string inTheWay = std::string(c.kind) + " named " + fileNameOf(note) +
                                         " stands where the save keeps its note";
            const std::vector<std::string> names = this->names();
            try {
                save("_mytrends", 11);
                ADD_FAILURE() << where << ": the save did not fail";
            } catch (const ZbError& e) {
                EXPECT_EQ(e.description(), "The trend list " + myTrends() + " could not be saved: " + inTheWay) << where;
            }
            EXPECT_EQ(versionSizes("_mytrends"), before) << where;
            EXPECT_EQ(this->names(), names) << where;
            EXPECT_EQ(thingAt(note), there) << where;

            // A save cut short: its list is shown, and its draft stays.
            const std::string draft = myTrends() + ".new";
            put(draft, encodeTrendList(listOfSize(4)));
            ui.boxes.clear();
            EXPECT_EQ(load("_mytrends"), 4) << where;
            EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"The last save of the My Trends list was cut short.  The "
                                                              "list it was saving is shown, but it could not be put "
                                                              "in place: " +
                                                              inTheWay})
                << where;
            removeStaleTrendDrafts(s.season);
            EXPECT_TRUE(fs::exists(draft)) << where;
            EXPECT_EQ(versionSizes("_mytrends"), before) << where;
            EXPECT_EQ(thingAt(note), there) << where;
            EXPECT_EQ(thingAt(note + "/inside"), c.kind == std::string("a folder") ? "kept" : "(missing)") << where;
        }
    }
}

// What stands under a draft's name but was never a save leaves the list as
// it is: zeros that decode as an empty list, bytes past a whole list, a
// list without a date or with a NUL in its title, a file the size of a
// disk, and a whole older list exactly as old as the current file while
// no rotation is under way (two versions of the same bytes are two saves
// of one list, also beside something under the note's name that is not
// the note a save writes). As old as the current file but with a file
// under two version numbers, with the note of a save's copies, or with no
// current file, the draft is the save cut short, and the load finishes it,
// a copy counted once.
TEST_F(TrendFiles, ADraftThatIsNoSaveLeavesTheListAsItIs) {
    const std::string noteText = noteOfCopies(*this);
    const std::string good = encodeTrendList(listOfSize(4));
    TrendListData undated = listOfSize(4), nulTitle = listOfSize(4);
    undated.Date = 0;
    nulTitle.Title = std::string("Run\0x", 5);
    // What stands under the note's name.
    enum class Note { None, Written, OtherWords, WordsAndMore, ALink };
    struct Case {
        const char* what;
        std::string draft;  // empty: a 4 GiB file
        bool sameTime;
        std::vector<int> before;
        int loaded;
        bool recovered;
        std::vector<int> after = {};  // empty: as before
        bool linked = false;          // version 2 a second name of version 1
        Note note = Note::None;
    };
    const std::vector<int> full{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<int> twoOfOne{10, 9, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> moved{4, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> noCurrent{-1, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    // Versions 1 and 2 of the same bytes, beside what stands under the
    // note's name: only the note of a save's copies makes them one file.
    const auto sameBytes = [&](const char* what, Note note) {
        const bool copies = note == Note::Written;
        Case c{what, good, true, twoOfOne, copies ? 4 : 10, copies};
        if (copies) c.after = moved;
        c.note = note;
        return c;
    };
    const Case cases[] = {
        {"4096 zeros", std::string(4096, '\0'), false, full, 10, false},
        {"65536 zeros", std::string(65536, '\0'), false, full, 10, false},
        {"a whole list and more", good + "trailing", false, full, 10, false},
        {"no date", encodeTrendList(undated), false, full, 10, false},
        {"a NUL in the title", encodeTrendList(nulTitle), false, full, 10, false},
        {"4 GiB", "", false, full, 10, false},
        {"an older list as old as the current file", good, true, full, 10, false},
        {"as old, with version 1 held under version 2 too", good, true, twoOfOne, 4, true, moved, true},
        sameBytes("as old, with version 1 copied under version 2 and the note of the copies", Note::Written),
        sameBytes("as old, with two versions of the same bytes", Note::None),
        sameBytes("as old, two of the same bytes, other words as the note", Note::OtherWords),
        sameBytes("as old, two of the same bytes, the note's words and more", Note::WordsAndMore),
        sameBytes("as old, two of the same bytes, a link to a note", Note::ALink),
        {"as old, with no current file", good, true, noCurrent, 4, true, {4, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const std::string stem : {"_mytrends", "_seeker"}) {
        for (const Case& c : cases) {
            const std::string where = stem + ", " + c.what;
            fs::remove_all(folder());
            putVersions(stem, c.before);
            if (c.linked) {
                fs::remove(version(stem, 2));
                fs::create_hard_link(version(stem, 1), version(stem, 2));
            }
            const std::string note = version(stem, 0) + ".rotating";
            if (c.note == Note::Written) put(note, noteText);
            if (c.note == Note::OtherWords) put(note, std::string(noteText.size(), 'x'));
            if (c.note == Note::WordsAndMore) put(note, noteText + "\r\n");
            if (c.note == Note::ALink) {
                put(s.season.DataDir + "note", noteText);
                fs::create_symlink(s.season.DataDir + "note", note);
            }
            const std::string noteBefore = thingAt(note);
            const std::string draft = version(stem, 0) + ".new";
            put(draft, c.draft);
            if (c.draft.empty()) fs::resize_file(draft, uint64_t{4} << 30);
            const std::string timeOf = c.before[0] >= 0 ? version(stem, 0) : version(stem, 1);
            if (c.sameTime) fs::last_write_time(draft, fs::last_write_time(timeOf));
            ui.boxes.clear();
            EXPECT_EQ(load(stem), c.loaded) << where;
            EXPECT_EQ(ui.boxTexts(),
                      c.recovered ? std::vector<std::string>{cutShort(stem)} : std::vector<std::string>{})
                << where;
            EXPECT_EQ(fs::exists(draft), !c.recovered) << where;
            EXPECT_EQ(versionSizes(stem), c.after.empty() ? c.before : c.after) << where;
            // The note goes with the rotation it belongs to; what is no note
            // stays as it is.
            EXPECT_EQ(thingAt(note), c.note == Note::Written ? "(missing)" : noteBefore) << where;
            // The start-up's clean-up takes the older list away, and leaves
            // the rest to be looked at.
            removeStaleTrendDrafts(s.season);
            EXPECT_EQ(fs::exists(draft), !c.recovered && !c.sameTime) << where;
            EXPECT_EQ(thingAt(note), c.note == Note::Written ? "(missing)" : noteBefore) << where;
        }
    }
}

// A note of copies left once its save was done (killed just after the new
// list took the current name) goes at the next load, save or start-up, and
// so never makes two versions of the same bytes (two saves of one list)
// one: the save moves both on.
TEST_F(TrendFiles, ANoteOfCopiesLeftByADoneSaveGoesAtTheNextLoadSaveOrStart) {
    const std::string noteText = noteOfCopies(*this);
    const NoHardLinks drive;
    const std::string note = myTrends() + ".rotating";
    for (const std::string next : {"load", "save", "start-up"}) {
        fs::remove_all(folder());
        putVersions("_mytrends", {10, 9, 9, 8, 7, 6, 5, 4, 3, 2});
        put(note, noteText);
        ui.boxes.clear();
        if (next == "load") {
            EXPECT_EQ(load("_mytrends"), 10);
        } else if (next == "save") {
            save("_mytrends", 11);
        } else {
            EXPECT_EQ(removeStaleTrendDrafts(s.season), 1);
        }
        EXPECT_FALSE(fs::exists(note)) << next;
        if (next != "save") save("_mytrends", 11);
        EXPECT_EQ(versionSizes("_mytrends"), (std::vector<int>{11, 10, 9, 9, 8, 7, 6, 5, 4, 3})) << next;
        EXPECT_TRUE(ui.boxTexts().empty()) << next;
        expectOnlyVersions("_mytrends");
    }
}

// A list that is there but cannot be read says so, and why, after the
// words for a missing list.
TEST_F(TrendFiles, AListThatCannotBeReadIsNamedWithWhy) {
    fs::create_directories(myTrends());
    fs::create_directories(seeker(2));
    put(seeker(), "");
    fs::resize_file(seeker(), uint64_t{4} << 30);
    TrendListData list;
    EXPECT_EQ(TMS_LoadMyTrends(s, list), 0);
    for (int16_t k : {0, 2, 3}) {
        s.shell.values.WatchListNumber = k;
        TMS_LoadWatchList(s, list, "seeker");
        EXPECT_EQ(list.upperBound(), 1);
    }
    EXPECT_EQ(ui.boxTexts(),
              (std::vector<std::string>{
                  std::string(kNoMyTrends) + "\r\n" + myTrends() + " could not be read: it is a folder.",
                  std::string(kNoSeekerTrends) + "\r\n" + seeker() +
                      " could not be read: it is 4294967296 bytes, more than the 33877 bytes such a file can hold.",
                  std::string(kNoSeekerTrends) + "\r\n" + seeker(2) + " could not be read: it is a folder.",
                  kNoSeekerTrends}));
}

// Two programs saving one list at once: every save that each reports as
// saved becomes the current file and moves down the versions in turn,
// none written over by the other's draft, and nothing is left beside the
// versions.
TEST_F(TrendFiles, TwoProgramsSavingOneListLoseNoSave) {
    for (const std::string stem : {"_seeker", "_mytrends"}) {
        fs::remove_all(folder());
        putVersions(stem, {1});
        // Program p saves the lists of 100 p + 1, 100 p + 2, ... trends. Each
        // save says which list it is at its first step, once its draft is
        // written, so the order told is the order in which the drafts were
        // made; a save that fails takes its word back.
        std::vector<pid_t> children;
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        for (int p = 1; p <= 2; ++p) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(told[0]);
                for (int i = 1; i <= 30; ++i) {
                    int32_t size = 100 * p + i;
                    bool first = true;
                    setVersionStepHook([&] {
                        if (first && ::write(told[1], &size, sizeof size) != sizeof size) ::_exit(3);
                        first = false;
                    });
                    try {
                        save(stem, size);
                    } catch (...) {
                        size = -size;
                        if (::write(told[1], &size, sizeof size) != sizeof size) ::_exit(3);
                    }
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(told[1]);
        std::vector<int32_t> saved;
        for (int32_t size = 0; ::read(told[0], &size, sizeof size) == sizeof size;) {
            if (size > 0)
                saved.push_back(size);
            else
                saved.erase(std::find(saved.begin(), saved.end(), -size));
        }
        ::close(told[0]);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << stem;
        }
        ASSERT_EQ(saved.size(), 60u) << stem;
        std::vector<int> expected;
        for (size_t k = 0; k < 10; ++k) expected.push_back(saved[saved.size() - 1 - k]);
        EXPECT_EQ(versionSizes(stem), expected) << stem;
        expectOnlyVersions(stem);
    }
}

// While another program saves in the trends folder past the wait, a save
// writes nothing and says why, and a load reads the current list and
// leaves that program's draft to it.
TEST_F(TrendFiles, WhileAnotherProgramSavesASaveWritesNothingAndALoadLeavesItsDraft) {
    const ShortLockWait wait;
    putVersions("_mytrends", {3, 2, 1});
    put(myTrends() + ".new", encodeTrendList(listOfSize(4)));
    const std::vector<int> before = versionSizes("_mytrends");
    {
        LockHolder other(folder());
        try {
            save("_mytrends", 11);
            ADD_FAILURE() << "the save did not fail";
        } catch (const ZbError& e) {
            EXPECT_EQ(e.description(),
                      "The trend list " + myTrends() + " could not be saved: " + anotherProgramSavingText(folder()));
        }
        EXPECT_EQ(load("_mytrends"), 3);
        EXPECT_TRUE(ui.boxTexts().empty());
        EXPECT_EQ(removeStaleTrendDrafts(s.season), 0);
        EXPECT_EQ(versionSizes("_mytrends"), before);
        EXPECT_TRUE(fs::exists(myTrends() + ".new"));
    }
    // Once it has ended, its draft is a save cut short.
    EXPECT_EQ(load("_mytrends"), 4);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{cutShort("_mytrends")});
}
