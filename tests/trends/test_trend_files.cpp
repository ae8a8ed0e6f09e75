// The trend list files: their bytes, the first start, the nine older
// versions, damaged files, and saves that fail without harming old files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "season/file_io.h"
#include "season/fn_text.h"
#include "trend_fixtures.h"
#include "trends/trend_files.h"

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
};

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
    for (int k : {0, 1, 2, 3, 4, 5, 7})
        put(myTrends(k), encodeTrendList(listOf(std::vector<TrendRecord>(static_cast<size_t>(k) + 1), "v")));
    fs::create_directories(myTrends(6) + "/inside");
    std::map<int, std::string> before;
    for (int k : {0, 1, 2, 3, 4, 5, 7}) before[k] = read(myTrends(k));

    try {
        TMS_SaveMyTrends(s, listOf({TrendRecord{}, sampleTrend()}));
        ADD_FAILURE() << "the save did not fail";
    } catch (const ZbError& e) {
        EXPECT_NE(e.description().find(myTrends()), std::string::npos) << e.description();
    }
    for (int k : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(read(myTrends(k)), before[k]) << "version " << k;
    EXPECT_FALSE(fs::exists(myTrends(8)));
    EXPECT_FALSE(fs::exists(myTrends() + ".new"));

    // No folder can be made where a file stands.
    fs::remove_all(folder());
    put(s.season.DataDir + "x", "");
    fs::rename(s.season.DataDir + "x", s.season.DataDir + "trends");
    EXPECT_THROW(TMS_SaveWatchList(s, listOf({TrendRecord{}}), "seeker"), ZbError);
    EXPECT_TRUE(fs::is_regular_file(s.season.DataDir + "trends"));
}
