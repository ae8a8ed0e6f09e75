// The Trend Watch List: its folders and rows, removal, adding a Seeker
// trend to My Trends, storing, and recalculating for the current date.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "season/date_index.h"
#include "season/file_io.h"
#include "season/season_load.h"
#include "trend_fixtures.h"
#include "trends/my_trends_add.h"
#include "trends/trend_files.h"
#include "trends/trend_registration.h"
#include "trends/trend_watch.h"

using namespace zb;
using namespace zb::test;

namespace {

// Inland (2) has Ridgeport, Lakeside and Mill Town; the main list by name:
// Harbor City 1, Lakeside 3, Mill Town 4, Ridgeport 2, Stone Bay 5.
FixtureBuilder watchLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.conference("Coastal", "CO");
    fx.conference("Inland", "IN");
    fx.team("Harbor City", "Gulls").member(100);
    fx.team("Ridgeport", "Rams").member(200);
    fx.team("Lakeside", "Loons").member(200);
    fx.team("Mill Town", "Millers").member(200);
    fx.team("Stone Bay", "Skippers").member(100);
    FixtureSeason& s = fx.season(2021);
    // Harbor City wins its three played games by 7, 16 and 18 points against lines of 2, 1 and
    // 2.5, so it covers whichever side is favoured. Ridgeport's games total 35 against 40 and 44
    // against 41, one under and one over. The recalculation test depends on these results.
    s.game(day(2021, 9, 12), 1, 2).score(21, 14).line(-2).total(40);
    s.game(day(2021, 9, 12), 3, 4).score(10, 20).line(0).total(30);
    s.game(day(2021, 9, 19), 2, 1).score(14, 30).line(1).total(41);
    s.game(day(2021, 9, 26), 1, 3).score(28, 10).line(-2.5).total(44);
    // A date with a line but no score, later than every played game.
    s.game(day(2021, 10, 3), 2, 1).unplayed().line(-3).total(44);
    return fx;
}

// Builds a stored trend from a query without running it: record and units are whatever the test
// claims, so a test can plant stale figures or choose the row order through the units.
TrendRecord trendOf(const TrendQuery& q, float units, const std::string& record = "3-1-0 *",
                    int16_t column = kAgainstSpread) {
    TrendRecord r;
    r.Def = TMS_PackQuery(q);
    r.Column = column;
    // In this edition's vocabulary 8 is "All Lines", and situation 1 below is "All Games", so
    // neither narrows the trend.
    r.PointRange = 8;
    r.Situation = 1;
    r.RecordText = record;
    // Record texts have a fixed width, so short ones are padded with spaces. Tests on stored
    // records therefore compare the first six characters only.
    r.RecordText.resize(kTrendRecordTextLength, ' ');
    r.Units = units;
    return r;
}

struct Watch : ::testing::Test {
    TrendSession ts{watchLeague()};
    Session& s = ts.s;
    FakeUi& ui = ts.ls->fake.ui;

    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        registerTrends(s);
    }
    void list(const std::vector<TrendRecord>& trends, const std::string& title = "Seeker run") {
        TrendListData& l = s.trends.TrendList;
        // A day count whose fraction is the time of day: the half makes it noon, shown in the
        // headers as 10/1/2021 12:00:00 PM.
        l.Date = 44470.5;
        l.Title = title;
        // Position 0 is a filler, so trends count from 1 and the numbers in WatchRow::trend and
        // the removed list can index Trends directly.
        l.Trends.assign(1, TrendRecord{});
        l.Trends.insert(l.Trends.end(), trends.begin(), trends.end());
    }
    // My Trends holds the trends, and TrendList is loaded from it as the
    // My Trends command loads it before it opens the window.
    static void myTrends(Session& s, const std::vector<TrendRecord>& trends) {
        TrendListData l;
        l.Trends.assign(1, TrendRecord{});
        l.Trends.insert(l.Trends.end(), trends.begin(), trends.end());
        TMS_SaveMyTrends(s, l);
        // The load returns the number of trends without the filler at position 0, so an empty list
        // gives 0.
        ASSERT_EQ(TMS_LoadMyTrends(s, s.trends.TrendList), static_cast<int32_t>(trends.size()));
    }
    // The query carries both the conference code and its member teams 2, 3 and 4; the members'
    // folders are where its rows are expected.
    TrendQuery conference() const {
        TrendQuery q = teamQuery(0, 1, 3);
        q.TeamKind = team_kind::Conference;
        q.ConfCode = 200;
        q.setTeams({2, 3, 4});
        return q;
    }
    static std::vector<std::string> captions(const WatchFolder& f) {
        std::vector<std::string> c;
        for (const WatchRow& r : f.rows) c.push_back(r.cells[0]);
        return c;
    }
    // Returns a reference into the window's folders, so the TrendWatch passed in has to outlive
    // it. A missing caption throws and fails the test there, instead of handing back an empty
    // folder that could pass a check for no rows.
    const WatchFolder& folder(const TrendWatch& w, const std::string& caption) const {
        for (const WatchFolder& f : w.folders)
            if (f.caption == caption) return f;
        throw std::runtime_error("no folder " + caption);
    }
};

}  // namespace

TEST_F(Watch, FoldersPerTeamAndGeneralRulesWithAConferenceTrendInEachMembersFolder) {
    TrendQuery all = teamQuery(1, 1, 3);
    all.TeamKind = team_kind::All;
    TrendQuery good = teamQuery(1, 1, 3);
    good.TeamKind = team_kind::Good;
    // The conference trend has the larger units, 4 against 2, and so heads Lakeside's folder where
    // both appear.
    list({trendOf(conference(), 4, "5-1-0 *"), trendOf(teamQuery(3, 1, 3), 2), trendOf(all, 1), trendOf(good, 1)});
    const TrendWatch w = trendWatchLoad(s, true);
    std::vector<std::string> folders;
    for (const WatchFolder& f : w.folders) folders.push_back(f.caption);
    // Team folders come in order of name, not of team number, and the general folders follow. A
    // folder exists even when it has no rows.
    EXPECT_EQ(folders, (std::vector<std::string>{"Harbor City Gulls", "Lakeside Loons", "Mill Town Millers",
                                                 "Ridgeport Rams", "Stone Bay Skippers", "_All Teams (General Trends)_",
                                                 "_Bad Teams (General Trends)_", "_Good Teams (General Trends)_"}));
    // The "(c)" after the record marks a row that belongs to a whole conference; removing such a
    // row affects the other members' folders too.
    EXPECT_EQ(captions(folder(w, "Lakeside Loons")), (std::vector<std::string>{"5-1-0 * (c)", "3-1-0 *"}));
    EXPECT_EQ(captions(folder(w, "Mill Town Millers")), std::vector<std::string>{"5-1-0 * (c)"});
    EXPECT_EQ(captions(folder(w, "Ridgeport Rams")), std::vector<std::string>{"5-1-0 * (c)"});
    EXPECT_TRUE(folder(w, "Harbor City Gulls").rows.empty());
    EXPECT_EQ(folder(w, "_All Teams (General Trends)_").rows.size(), 1u);
    EXPECT_TRUE(folder(w, "_Bad Teams (General Trends)_").rows.empty());
    EXPECT_EQ(folder(w, "_Good Teams (General Trends)_").rows.size(), 1u);
    // rfind from position 0 tests for a prefix, so whatever the header says after the count is
    // left open. The Seeker header below is compared in full.
    EXPECT_EQ(w.header.rfind("My Trends, Last updated on 10/1/2021 12:00:00 PM, 4 total trends", 0), 0u) << w.header;
    EXPECT_EQ(trendWatchLoad(s, false).header, "Seeker run, Last run on 10/1/2021 12:00:00 PM");
}

TEST_F(Watch, AConferenceTrendGoesFromEveryFolderOnlyAfterYes) {
    list({trendOf(conference(), 4), trendOf(teamQuery(3, 1, 3), 2)});
    TrendWatch w = trendWatchLoad(s, true);
    // teamFolders leads from a team number to a folder position. The two differ: team 3 is
    // Lakeside, whose folder is second by name.
    const size_t lakeside = w.teamFolders.at(3);
    // The fake answers 0 for No, and then rows, the removed list and the save button must stay as
    // they were. The answer 1 further down is Yes.
    ui.dialogAnswers = {0};
    EXPECT_FALSE(trendWatchRemove(s, w, lakeside, 0));
    EXPECT_EQ(w.folders[lakeside].rows.size(), 2u);
    EXPECT_FALSE(w.saveEnabled());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0],
              "yesno[]: This is a conference trend.   Do you want to remove all teams which share this conference "
              "trend from My Trends?");
    ui.dialogAnswers = {1};
    EXPECT_TRUE(trendWatchRemove(s, w, lakeside, 0));
    EXPECT_EQ(captions(w.folders[lakeside]), std::vector<std::string>{"3-1-0 *"});
    EXPECT_TRUE(w.folders[w.teamFolders.at(2)].rows.empty());
    EXPECT_TRUE(w.folders[w.teamFolders.at(4)].rows.empty());
    // The trend vanished from three folders but is marked once, by its position in the list, so
    // the store drops it a single time.
    EXPECT_EQ(w.removed, std::vector<int32_t>{1});
    EXPECT_TRUE(w.saveEnabled());
    // A Seeker list removes nothing.
    TrendWatch seeker = trendWatchLoad(s, false);
    // Row 1 is the plain Lakeside trend, which asks no question, so the refusal is down to the
    // list being a Seeker run.
    EXPECT_FALSE(trendWatchRemove(s, seeker, lakeside, 1));
}

TEST_F(Watch, RowsShowTheTrendsColumnsLargestUnitsFirst) {
    TrendQuery streak = teamQuery(3, 1, 3);
    streak.AfterBits = after::Losing;
    streak.AfterStreak = 3;
    TrendQuery dome = teamQuery(3, 1, 3);
    dome.OppKind = opp::Stadium;
    dome.OppValue = 3;
    dome.AfterStreak = 1;
    TrendQuery versus = teamQuery(3, 1, 3);
    versus.OppKind = opp::HeadToHead;
    versus.OppValue = 2;
    // The trends are listed with units 7, -3 and 12, so the expected row order is trend 3, then 1,
    // then 2.
    list({trendOf(dome, 7, "12-4-1 *", kOverUnder), trendOf(streak, -3, "4-12-0 *"), trendOf(versus, 12, "-----")});
    const TrendWatch w = trendWatchLoad(s, true);
    const auto& rows = w.folders[w.teamFolders.at(3)].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].trend, 3);
    EXPECT_EQ(rows[1].trend, 1);
    EXPECT_EQ(rows[2].trend, 2);
    using Cells = std::array<std::string, 10>;
    // The date text is taken from the first row, which makes the check on the second row one of
    // equal dates for equal ranges; its wording is tested elsewhere.
    const std::string when = rows[0].cells[9];
    // A record of dashes has no games to divide, and its percentage is "0" without a percent sign.
    EXPECT_EQ(rows[0].cells, (Cells{"-----", "0", "12", "Any Game", "0 games", "Head To Head vs. Ridgeport",
                                    "All Games", "All Lines", "ATS", when}));
    // Ties do not count: 12-4-1 gives 12 / 16 = 75.0%. A streak without any after condition still
    // reads "Any Game", and a streak of one takes the singular.
    EXPECT_EQ(rows[1].cells, (Cells{"12-4-1 *", "75.0%", "7", "Any Game", "1 game", "Stadium, Dome", "All Games",
                                    "All Lines", "OU", when}));
    // 4-12-0 is 75.0% as well, because the larger side is measured; only the units of -3 tell the
    // two rows apart.
    EXPECT_EQ(rows[2].cells[1], "75.0%");
    EXPECT_EQ(rows[2].cells[3], "Losing");
    EXPECT_EQ(rows[2].cells[4], "3 games");
    EXPECT_EQ(rows[2].cells[2], "-3");

    TrendWatch sorted = w;
    const int16_t flags[] = {0, 1, 0};
    // Asking for the same column again flips the order flag, so three requests give 0, 1 and 0.
    // The state lives in the window, hence the copy.
    for (int16_t flag : flags) {
        const auto sort = trendWatchSortColumn(sorted, "Units");
        ASSERT_TRUE(sort);
        EXPECT_EQ(sort->column, 2);
        EXPECT_TRUE(sort->numeric);
        EXPECT_EQ(sort->order, flag);
    }
    // Column captions must match exactly; one trailing space finds no column and so gives no sort.
    EXPECT_FALSE(trendWatchSortColumn(sorted, "Units "));
    // The percentage sorts as a number although its cells end in a percent sign.
    EXPECT_TRUE(trendWatchSortColumn(sorted, "Pct")->numeric);
    EXPECT_FALSE(trendWatchSortColumn(sorted, "Record")->numeric);
}

TEST_F(Watch, AddingASeekerTrendToMyTrends) {
    TrendRecord seeker = trendOf(teamQuery(3, 1, 3), 2);
    // The confirmation quotes the stored description, so it has to be filled in here; trendOf
    // leaves it alone.
    seeker.Def.Description = "Lakeside Loons, After Any Game";
    list({trendOf(conference(), 4), seeker});
    // The argument is the position in the list on show: 1 is the conference trend, which is
    // refused, and 2 the team trend.
    AddToMyTrends(s, 1);
    EXPECT_EQ(ui.boxTexts().back(), "Sorry, but you cannot add conference trends to MyTrends at this time.");
    AddToMyTrends(s, 2);
    EXPECT_EQ(ui.boxTexts().back(),
              "Added ATS significant trend to My Trends List: \r\n\r\nLakeside Loons, After Any Game\r\n\r\n"
              "There are now 1 trends in the My Trends list.");
    // The same conditions a second time are refused as a duplicate.
    AddToMyTrends(s, 2);
    EXPECT_EQ(ui.boxTexts().back(), "This trend already exists in the MyTrends list and cannot be added.");
    // The list on show keeps its header.
    EXPECT_EQ(s.trends.TrendList.Title, "Seeker run");
    EXPECT_EQ(s.trends.TrendList.Date, 44470.5);
    TrendListData file;
    // One trend in the file means that neither refused add was stored.
    EXPECT_EQ(TMS_LoadMyTrends(s, file), 1);
}

TEST_F(Watch, SaveAndExitDropsTheMarkedTrendsAndKeepsEverythingWhenItCannotWrite) {
    list({trendOf(teamQuery(3, 1, 3), 2), trendOf(teamQuery(2, 1, 3), 1)});
    TrendWatch w = trendWatchLoad(s, true);
    ASSERT_TRUE(trendWatchRemove(s, w, w.teamFolders.at(3), 0));
    ASSERT_TRUE(trendWatchRemove(s, w, w.teamFolders.at(2), 0));

    // The trends folder cannot be written: nothing is lost.
    const std::string folder = s.season.DataDir + "trends";
    // A plain file takes the folder's name, so no list can be written beneath it and the save has
    // to fail.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(writeFileAtomic(folder, "in the way"));
    EXPECT_FALSE(trendWatchSaveAndExit(s, w));
    ASSERT_FALSE(ui.boxes.empty());
    // The message has to name the file that could not be written, version 0 being the current one.
    EXPECT_NE(ui.boxTexts().back().find(trendListPath(s.season, "PFV", "_mytrends", 0)), std::string::npos)
        << ui.boxTexts().back();
    // Removal only marks trends; they leave the list in memory after a successful store, so a
    // failed one can be tried again.
    EXPECT_EQ(s.trends.TrendList.upperBound(), 2);

    // With the obstacle gone there is no trends folder at all, so the second try also has to
    // create it.
    std::filesystem::remove(folder);
    // The marks from before the failure still count: both trends go without being removed again.
    EXPECT_TRUE(trendWatchSaveAndExit(s, w));
    TrendListData file;
    EXPECT_EQ(TMS_LoadMyTrends(s, file), 0);
    EXPECT_EQ(s.trends.TrendList.upperBound(), 0);
}

TEST_F(Watch, RecalcRunsEachTrendToTheCurrentDate) {
    // The current date has no games of its own: ranges end on 9/26.
    FMS_SetCurrentDate(s.season, day(2021, 9, 30));
    // The position is looked up by date rather than written as a number, so it keeps meaning 9/26
    // if dates are added to the league.
    const int16_t lastDate = FMS_DateIndexOf(s.season, day(2021, 9, 26));
    TrendQuery harbor = teamQuery(1, 1, 1);  // Harbor City covered all three by 9/26
    TrendQuery monthly = harbor;
    // A range that carries a month as well keeps its end, which is why the second trend is
    // expected to stay at position 1 below.
    monthly.DateFlags = date_flag::Range | date_flag::Month;
    monthly.DateValue = 9;
    TrendQuery ridgeport = teamQuery(2, 1, 1);  // one game under the total, one over
    // The third trend starts with an invented 9-0-0 and 5 units, so the check on it proves that
    // old figures are replaced and not added to.
    list({trendOf(harbor, 0, "-----"), trendOf(monthly, 0, "-----"), trendOf(ridgeport, 5, "9-0-0 *", kOverUnder)});
    TrendWatch w = trendWatchLoad(s, true);
    trendWatchRecalc(s, w);
    EXPECT_EQ(ui.boxTexts().back(), "All trend records have been re-calculated for the current date.");
    EXPECT_TRUE(w.recalculated);
    // Nothing was removed, so the recalculation alone must make the window worth saving.
    EXPECT_TRUE(w.saveEnabled());
    const auto& t = s.trends.TrendList.Trends;
    EXPECT_EQ(t[1].Def.ToIndex, lastDate);
    EXPECT_EQ(t[2].Def.ToIndex, 1);
    EXPECT_EQ(t[1].RecordText.substr(0, 6), "3-0-0 ");
    EXPECT_EQ(t[1].RecordText.size(), kTrendRecordTextLength);
    EXPECT_EQ(t[1].Direction, 1);
    // Each win counts one unit, so 3-0-0 gives 3.
    EXPECT_FLOAT_EQ(t[1].Units, 3.0f);
    EXPECT_EQ(t[3].RecordText.substr(0, 6), "1-1-0 ");
    EXPECT_EQ(t[3].Direction, 0);
    // A loss costs 1.1 units, so one win and one loss leave -0.1.
    EXPECT_FLOAT_EQ(t[3].Units, 1.0f - 1.1f);
}

// Trends over dates that are not loaded (positions past the loaded dates,
// a season no longer there, or whatever a damaged file holds) are listed
// with that said in their "When" column, are neither run nor opened, and
// are stored again as they were; the other trends work as before.
TEST_F(Watch, TrendsOverDatesNotLoadedAreListedAndStoredAsTheyWere) {
    FMS_SetCurrentDate(s.season, day(2021, 9, 30));
    struct Dates {
        const char* what;
        int16_t flags, value, from, to;
    };
    // Each row is invalid in its own way: a position past the end or at 0, season position 3 where
    // the league has one season, a month or weekday outside its names, and -1, which sets all
    // sixteen bits of every field.
    const Dates unknown[] = {
        {"a range past the last date", date_flag::Range, 0, 2, 40},
        {"a range from position 0", date_flag::Range, 0, 0, 3},
        {"a season no longer loaded", date_flag::Season, 3 << 8, 0, 0},
        {"month 13", date_flag::Range | date_flag::Month, 13, 1, 2},
        {"weekday 0", date_flag::CurrentDatabase | date_flag::Weekday, 0, 0, 0},
        {"every bit set", -1, -1, -1, -1},
    };
    // The one valid trend has units of 50 against 1, so it is certain to be the first row.
    std::vector<TrendRecord> trends{trendOf(teamQuery(1, 1, 1), 50, "-----")};
    for (const Dates& d : unknown) {
        TrendRecord r = trendOf(teamQuery(1, 1, 3), 1, "2-1-0 *");
        // The dates are written into the packed definition directly, so the stored fields hold
        // exactly these values.
        r.Def.DateFlags = d.flags;
        r.Def.DateValue = d.value;
        r.Def.FromIndex = d.from;
        r.Def.ToIndex = d.to;
        trends.push_back(r);
    }
    myTrends(s, trends);
    // Compares trends in their stored form. The list header is cut off, since it belongs to the
    // list and not to the trend.
    const auto bytesOf = [](const TrendRecord& r) {
        TrendListData one;
        one.Trends = {r};
        return encodeTrendList(one).substr(kTrendListHeaderBytes);
    };

    TrendWatch w = trendWatchLoad(s, true);
    const auto& rows = w.folders[w.teamFolders.at(1)].rows;
    ASSERT_EQ(rows.size(), trends.size());
    EXPECT_EQ(rows[0].trend, 1);
    EXPECT_EQ(rows[0].cells[9], "9/12/2021 to 9/12/2021");
    // Trends count from 1 and the first is the valid one, so trend 2 belongs to entry 0 of the
    // table, hence the minus 2.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].cells[9], "dates not in this database") << unknown[rows[i].trend - 2].what;

    // Trend 2 is the first with unknown dates; opening it must end in a message instead of running
    // it.
    trendWatchShowDetails(s, w, 2);
    EXPECT_EQ(ui.boxTexts().back(), "The dates of this trend are not in this database.");
    trendWatchRecalc(s, w);
    const auto& t = s.trends.TrendList.Trends;
    EXPECT_EQ(t[1].Def.ToIndex, FMS_DateIndexOf(s.season, day(2021, 9, 26)));
    EXPECT_EQ(t[1].RecordText.substr(0, 6), "3-0-0 ");
    // The filler at position 0 shifts the loaded list by one against the vector the test built.
    for (size_t i = 2; i < t.size(); ++i) EXPECT_EQ(bytesOf(t[i]), bytesOf(trends[i - 1])) << unknown[i - 2].what;

    ASSERT_TRUE(trendWatchSaveAndExit(s, w));
    TrendListData file;
    // The file is decoded directly, so the comparison is with what was written, before any loading
    // step could alter it.
    ASSERT_TRUE(decodeTrendList(*readFile(trendListPath(s.season, "PFV", "_mytrends", 0)), file));
    ASSERT_EQ(file.Trends.size(), trends.size() + 1);
    for (size_t i = 2; i < file.Trends.size(); ++i)
        EXPECT_EQ(bytesOf(file.Trends[i]), bytesOf(trends[i - 1])) << unknown[i - 2].what;
}

// Another program changes My Trends while this one's Watch List is open:
// it adds a trend and removes one. The store here keeps its trend and
// leaves the one it removed out, also when this window recalculated that
// trend; the trend marked here goes, and each trend is found in the file
// by its conditions as the window was opened on them, so that one whose
// range a recalculation moved takes its new record.
TEST_F(Watch, SaveAndExitKeepsWhatAnotherProgramChangedMeanwhile) {
    FMS_SetCurrentDate(s.season, day(2021, 9, 30));
    const int16_t lastDate = FMS_DateIndexOf(s.season, day(2021, 9, 26));
    const TrendRecord moved = trendOf(teamQuery(1, 1, 1), 0, "-----");  // its range ends on 9/26 once recalculated
    const TrendRecord removedThere = trendOf(teamQuery(2, 1, 1), 5, "9-0-0 *", kOverUnder);
    const TrendRecord removedHere = trendOf(teamQuery(3, 1, 3), 2);
    const TrendRecord addedThere = trendOf(teamQuery(5, 1, 3), 3);
    // A second session on the same root folder stands in for the other program: it has its own
    // memory but shares the My Trends file.
    LoadedSession other(Edition::PF, ts.ls->root, {2021, 10, 15, 12, 0, 0});
    ASSERT_EQ(other.result, LoadResult::Loaded);
    Session& b = other.session;
    for (const bool recalculated : {false, true}) {
        const std::string where = recalculated ? "recalculated" : "only marked";
        // Writing the list anew in each pass clears what the pass before left in the file.
        myTrends(s, {moved, removedThere, removedHere});
        // The window has to open before the other session stores its changes; opened later, it
        // would already know them and there would be nothing to merge.
        TrendWatch w = trendWatchLoad(s, true);

        ASSERT_EQ(addToMyTrendsFile(b, addedThere, "held", [](int32_t) { return std::string("added"); }),
                  MyTrendsAdd::Added);
        // Three trends from the start and the added one make four, so the other window opens on
        // the addition too.
        ASSERT_EQ(TMS_LoadMyTrends(b, b.trends.TrendList), 4);
        TrendWatch there = trendWatchLoad(b, true);
        ASSERT_TRUE(trendWatchRemove(b, there, there.teamFolders.at(2), 0));
        ASSERT_TRUE(trendWatchSaveAndExit(b, there));

        // Recalculating moves the range end of the first trend, and its conditions then differ
        // from those in the file.
        if (recalculated) trendWatchRecalc(s, w);
        ASSERT_TRUE(trendWatchRemove(s, w, w.teamFolders.at(3), 0));
        ASSERT_TRUE(trendWatchSaveAndExit(s, w)) << where;

        TrendListData file;
        // Of four trends, one was removed on each side, which leaves the moved one and the added
        // one.
        ASSERT_EQ(TMS_LoadMyTrends(s, file), 2) << where;
        const TrendRecord& first = file.Trends[1];
        EXPECT_EQ(first.Def.Team, 1) << where;
        // Without a recalculation the stored range still ends at position 1.
        EXPECT_EQ(first.Def.ToIndex, recalculated ? lastDate : 1) << where;
        EXPECT_EQ(first.RecordText.substr(0, 6), recalculated ? "3-0-0 " : "----- ") << where;
        EXPECT_TRUE(TRND_ConditionsEqual(file.Trends[2], addedThere)) << where;
        EXPECT_FLOAT_EQ(file.Trends[2].Units, 3.0f) << where;
    }
}

// Two programs adding 40 trends each to My Trends at the same moment: each
// add reads and writes the list as the other left it, so all 80 are kept.
TEST_F(Watch, TwoProgramsAddingAtOnceKeepEveryTrend) {
    myTrends(s, {});
    // The pipe is a starting gate: both children wait on it, so their adds overlap as far as
    // possible.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> programs;
    for (int16_t p = 0; p < 2; ++p) {
        const pid_t child = ::fork();
        // The child works on its own copy of the fixture and leaves through _exit, so it never
        // returns into the test runner or runs the parent's clean-up. Its exit code is the only
        // thing it reports.
        if (child == 0) {
            ::close(go[1]);
            char byte;
            if (::read(go[0], &byte, 1) != 1) ::_exit(3);
            for (int16_t i = 0; i < 40; ++i) {
                TrendRecord r = trendOf(teamQuery(static_cast<int16_t>(1 + i % 5), 1, 3), 1);
                // Margins run from 0 to 39 in one program and from 100 to 139 in the other. All 80
                // differ, so no add can be refused as a duplicate.
                r.Def.MarginSU = static_cast<int16_t>(100 * p + i);
                if (addToMyTrendsFile(s, r, "held", [](int32_t) { return std::string("added"); }) !=
                    MyTrendsAdd::Added)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        programs.push_back(child);
    }
    ::close(go[0]);
    // One byte for each child, as each reads exactly one before it starts.
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (pid_t child : programs) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ends with 0 only after all forty adds succeeded; a refused add gives 1 and a
        // failed wait at the gate 3.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TrendListData file;
    ASSERT_EQ(TMS_LoadMyTrends(s, file), 80);
    // The count alone could hide one trend lost and another stored twice; 80 different margins
    // rule that out.
    std::set<int16_t> margins;
    for (size_t i = 1; i < file.Trends.size(); ++i) margins.insert(file.Trends[i].Def.MarginSU);
    EXPECT_EQ(margins.size(), 80u);
}

// An add to a My Trends file that cannot be read starts the list afresh
// with that one trend, and the unreadable list stays as the previous
// version.
TEST_F(Watch, AnAddToAnUnreadableListStartsItAfreshAndKeepsTheOldOneAsAVersion) {
    myTrends(s, {trendOf(teamQuery(1, 1, 3), 1), trendOf(teamQuery(2, 1, 3), 1)});
    const std::string current = trendListPath(s.season, "PFV", "_mytrends", 0);
    // Replaces the good list with bytes that do not decode, while the file itself stays present
    // and readable.
    ASSERT_TRUE(writeFileAtomic(current, "not a trend list"));
    int32_t told = 0;
    const TrendRecord r = trendOf(teamQuery(3, 1, 3), 1);
    ASSERT_EQ(addToMyTrendsFile(s, r, "held", [&](int32_t n) { told = n; return std::string("added"); }),
              MyTrendsAdd::Added);
    // The number handed to the message counts the new list, so the two trends stored earlier are
    // not in it.
    EXPECT_EQ(told, 1);
    TrendListData file;
    ASSERT_TRUE(decodeTrendList(*readFile(current), file));
    ASSERT_EQ(file.upperBound(), 1);
    EXPECT_TRUE(TRND_ConditionsEqual(file.Trends[1], r));
    // Version 1 is the one before the current. A missing file becomes an empty string here, so the
    // test fails on the comparison instead of reading an empty optional.
    EXPECT_EQ(readFile(trendListPath(s.season, "PFV", "_mytrends", 1)).value_or(""), "not a trend list");
}
