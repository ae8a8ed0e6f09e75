/*
 * Turns the loaded trend list into folders of display rows, and carries removals and recalculated
 * records back to the stored My Trends. Loading unpacks and sorts the trends, then files rows
 * under teams and general kinds; a row keeps its trend's position in TrendList, which ties later
 * actions to the record. Removal only marks positions in the window, while recalculation rewrites
 * TrendList in place and keeps the earlier conditions aside. Saving matches the file's present
 * trends against those conditions, so recalculation has to capture them before it changes
 * anything.
 */
#include "trends/trend_watch.h"

#include <cmath>
#include <tuple>

#include "trends/history_viewer.h"
#include "season/date_index.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"
#include "trends/my_trends_add.h"
#include "trends/trend_files.h"
#include "trends/trend_session.h"
#include "trends/trend_texts.h"

namespace zb {

namespace {

// What the "When" column shows for a trend whose dates are not loaded.
constexpr const char* kDatesNotHere = "dates not in this database";

constexpr std::array<const char*, 6> kStadiumTexts = {", Open/Natural", "N/A", ", Open Art.", ", Dome",
                                                      ", Retract. Dome/Natural", ", Retract. Dome/Art."};
// The order here is the order of the last three folders; loading finds a general folder by adding
// the position in this array to the index of the first one.
constexpr std::array<std::pair<const char*, int16_t>, 3> kGeneralFolders = {
    {{"_All Teams (General Trends)_", team_kind::All},
     {"_Bad Teams (General Trends)_", team_kind::Bad},
     {"_Good Teams (General Trends)_", team_kind::Good}}};

// A date value as the desktop's general date: "11/1/2021 10:00:00 AM",
// the time left out at midnight.
std::string generalDateText(double value) {
    // The whole part is the day and the fraction the time of day: .4375 of a day is 37800 seconds,
    // shown as 10:30:00 AM.
    const double whole = std::floor(value);
    const std::string d = FN_DateText(FN_DayOfDate(static_cast<int32_t>(whole)));  // mm/dd/yyyy
    // Going through stoi drops the leading zeros of month and day, so "03/07/2021" becomes
    // "3/7/2021".
    std::string text = std::to_string(std::stoi(d.substr(0, 2))) + "/" + std::to_string(std::stoi(d.substr(3, 2))) +
                       "/" + d.substr(6);
    const long seconds = std::lround((value - whole) * 86400.0);
    // A fraction within half a second of the next midnight rounds to 86400; the time is then left
    // out and the day is not advanced.
    if (seconds <= 0 || seconds >= 86400) return text;
    const long h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    const auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // Hours 0 and 12 both leave remainder 0 and are written as 12, with AM or PM telling them
    // apart.
    text += " " + std::to_string(h % 12 == 0 ? 12 : h % 12) + ":" + two(m) + ":" + two(sec) + (h < 12 ? " AM" : " PM");
    return text;
}

// Looks up a name with a bounds check, giving an empty text for an index outside the table, so a
// stored trend with an odd value still gets a row.
template <class Names>
std::string nameAt(const Names& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < names.size() ? std::string(names[static_cast<size_t>(index)])
                                                                      : std::string();
}

std::string opponentText(const SeasonDb& db, const TrendVocabulary& v, const TrendQuery& q) {
    const int32_t kind = q.OppKind;
    // Clearing the lowest set bit leaves 0 only for a one-bit kind: 8 & 7 is 0, but 12 & 11 is 8.
    // Other values return an empty text here, because opponentKindName would raise an error for
    // them.
    if (kind <= 0 || (kind & (kind - 1)) != 0) return {};
    std::string text = opponentKindName(v, kind);
    if (kind == opp::Stadium) text += nameAt(kStadiumTexts, q.OppValue);
    if (kind == opp::HeadToHead && q.OppValue >= 0 && q.OppValue < static_cast<int16_t>(db.TeamTable.size()))
        text += " vs. " + db.TeamTable[static_cast<size_t>(q.OppValue)].Place;
    return text;
}

// Builds the display row of trend k. The sort numbers are kept unrounded beside the texts, and the
// cells must follow the order of kWatchColumns.
WatchRow rowOf(const Session& s, const TrendRecord& r, const TrendQuery& q, int32_t k, bool conference) {
    const SeasonDb& db = s.season;
    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    WatchRow row{k, r.Units, watchPct(r.RecordText), {}};
    // Units are shown to one decimal, so 3.46 reads 3.5. The dates are checked before
    // TMS_WhenShortText is called, since a date or season outside its table would raise the
    // subscript error and stop the whole load.
    row.cells = {trim(r.RecordText) + (conference ? " (c)" : ""),
                 watchPctText(r.RecordText),
                 generalText(std::round(r.Units * 10.0) / 10.0),
                 TMS_AfterText(q),
                 std::to_string(q.AfterStreak) + (q.AfterStreak == 1 ? " game" : " games"),
                 opponentText(db, v, q),
                 nameAt(v.SituationNames, r.Situation),
                 nameAt(v.PointRangeNames, r.PointRange),
                 r.Column == kAgainstSpread ? "ATS" : r.Column == kOverUnder ? "OU" : "",
                 trendDatesKnown(db, v, r.Def) ? TMS_WhenShortText(db, v, r.Def) : kDatesNotHere};
    return row;
}

// What a scan depends on: the teams, their kind and the dates.
using ScanKey = std::tuple<int16_t, std::vector<int16_t>, int16_t, int16_t, int16_t, int16_t>;
// Trends with equal keys are run from one scan, so whatever the scan depends on must be part of
// the key. Teams start at slot 1, and the same teams in another order make a different key. Of
// DateValue only the second-lowest byte counts: 0x0305 gives 3.
ScanKey scanKey(const TrendQuery& q) {
    return {q.TeamKind, std::vector<int16_t>(q.Teams.begin() + 1, q.Teams.begin() + 1 + q.TeamsUsed), q.DateFlags,
            q.FromIndex, q.ToIndex, static_cast<int16_t>((q.DateValue & 0xFFFF) >> 8)};
}

// Guards the result table against stored positions outside it; it must pass before a trend's cell
// is read.
bool cellKnown(const TrendVocabulary& v, const TrendRecord& r) {
    return r.Situation >= 1 && r.Situation <= 9 && r.PointRange >= 0 && r.PointRange <= v.AllLinesIndex &&
           (r.Column == kStraightUp || r.Column == kAgainstSpread || r.Column == kOverUnder);
}

}  // namespace

// Reads the first two numbers of a text such as "9-3-1" and ignores what follows the second dash:
// 9 and 3 give 9 / 12 = 75. The larger side counts, so "3-9" gives 75 too.
double watchPct(const std::string& recordText) {
    const size_t first = recordText.find('-');
    const size_t second = first == std::string::npos ? std::string::npos : recordText.find('-', first + 1);
    const auto number = [](const std::string& t) { return t.empty() ? 0.0 : std::atof(t.c_str()); };
    const double w = number(recordText.substr(0, first));
    // Without a second dash the computed length is far too large, and substr cuts it at the end of
    // the text; without a first dash the losses are 0.
    const double l = first == std::string::npos ? 0.0 : number(recordText.substr(first + 1, second - first - 1));
    // A text without wins or losses, an empty one included, would otherwise divide by zero.
    if (w + l == 0) return 0;
    return std::max(w, l) / (w + l) * 100.0;
}

std::string watchPctText(const std::string& recordText) {
    float pct = static_cast<float>(watchPct(recordText));
    return pct == 0 ? "0" : trim(FN_PercentText2(pct));
}

// Builds a fresh window state from TrendList, which it does not change. The list is 1-based, with
// slot 0 unused.
TrendWatch trendWatchLoad(Session& s, bool myTrends) {
    const SeasonDb& db = s.season;
    const TrendListData& list = s.trends.TrendList;
    TrendWatch w;
    w.myTrends = myTrends;
    w.header = myTrends ? "My Trends, Last updated on " + generalDateText(list.Date) + ", " +
                              std::to_string(list.upperBound()) + " total trends"
                        : list.Title + ", Last run on " + generalDateText(list.Date);
    const int32_t n = list.upperBound();
    SortBuffers order;
    order.resize(static_cast<size_t>(n));
    std::vector<TrendQuery> queries(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        // The units are negated so that an ascending sort puts the largest first.
        order.SortValues[static_cast<size_t>(i)] = -list.Trends[static_cast<size_t>(i)].Units;
        order.SortIndex[static_cast<size_t>(i)] = i;
        // Unpacked queries stay at their trend's original position; only the index list is sorted,
        // so record and query are both found by k.
        queries[static_cast<size_t>(i)] = TMS_UnpackTrend(db, list.Trends[static_cast<size_t>(i)]);
    }
    UT_SortValuesWithIndex(order, n);

    // The map records a folder's index before the push, which is the position the new folder is
    // about to take.
    for (int16_t i = 1; i <= db.FMD_Class1_Count; ++i) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(i)];
        const TeamRecord& team = db.TeamTable.at(static_cast<size_t>(t));
        w.teamFolders[t] = w.folders.size();
        w.folders.push_back({team.Place + " " + team.Nickname, t, {}});
    }
    const size_t general = w.folders.size();
    for (const auto& [caption, kind] : kGeneralFolders) w.folders.push_back({caption, 0, {}});
    // Rows are appended in sorted order, which leaves the rows within a folder sorted without a
    // further pass.
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t k = order.SortIndex[static_cast<size_t>(j)];
        const TrendRecord& r = list.Trends[static_cast<size_t>(k)];
        const TrendQuery& q = queries[static_cast<size_t>(k)];
        // A conference trend gets a row in the folder of each member team, with the same k in
        // every copy so that removal can find them together. Another trend goes to a team folder
        // only if it names exactly one team.
        const bool conference = r.Def.TeamKind == team_kind::Conference;
        std::vector<int16_t> members;
        if (conference)
            members.assign(q.Teams.begin() + 1, q.Teams.begin() + 1 + q.TeamsUsed);
        else if (q.TeamsUsed == 1)
            members = {q.Teams[1]};
        for (int16_t t : members) {
            // A trend may name a team outside the current main list; it has no folder, so no row
            // is made there.
            const auto folder = w.teamFolders.find(t);
            if (folder != w.teamFolders.end()) w.folders[folder->second].rows.push_back(rowOf(s, r, q, k, conference));
        }
        for (size_t g = 0; g < kGeneralFolders.size(); ++g)
            if (r.Def.TeamKind == kGeneralFolders[g].second) w.folders[general + g].rows.push_back(rowOf(s, r, q, k, false));
    }
    return w;
}

// One order flag serves the sortable columns together and flips on each matched click, even when
// the column changes. From its starting value -1 the first click gives 0, the next 1, then 0
// again. An unknown caption leaves it alone.
std::optional<WatchSort> trendWatchSortColumn(TrendWatch& w, const std::string& caption) {
    for (size_t c = 0; c < kWatchColumns.size(); ++c) {
        if (caption != kWatchColumns[c]) continue;
        w.sortOrder = w.sortOrder == 0 ? 1 : 0;
        const bool numeric = c == kWatchUnitsColumn || c == kWatchPctColumn;
        return WatchSort{static_cast<int>(c), numeric, w.sortOrder};
    }
    return std::nullopt;
}

// Changes only the window: the record stays in TrendList and in the file until the save, so the
// positions held by other rows remain valid.
bool trendWatchRemove(Session& s, TrendWatch& w, size_t folder, size_t row) {
    if (!w.myTrends || folder >= w.folders.size() || row >= w.folders[folder].rows.size()) return false;
    const int32_t p = w.folders[folder].rows[row].trend;
    const TrendRecord& r = s.trends.TrendList.Trends.at(static_cast<size_t>(p));
    if (r.Def.TeamKind == team_kind::Conference) {
        if (s.ui().yesNo("This is a conference trend.   Do you want to remove all teams which share this conference "
                         "trend from My Trends?",
                         "") != 1)
            return false;
        // The copies share the trend's position, so comparing it takes them out of the team
        // folders at once; the general folders, whose team is 0, are passed over.
        for (WatchFolder& f : w.folders)
            if (f.team != 0) std::erase_if(f.rows, [p](const WatchRow& x) { return x.trend == p; });
    } else {
        auto& rows = w.folders[folder].rows;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    }
    // A conference trend is entered once, however many rows it had. The number is a position in
    // TrendList, which the save compares with positions in the opened list.
    w.removed.push_back(p);
    return true;
}

void AddToMyTrends(Session& s, int32_t index) {
    const TrendListData& list = s.trends.TrendList;
    if (index < 1 || index > list.upperBound()) return;
    // A copy, so the record stays as it is even if the list changes while the file is being
    // updated.
    const TrendRecord r = list.Trends[static_cast<size_t>(index)];
    if (r.Def.TeamKind == team_kind::Conference) {
        s.ui().msgBox("Sorry, but you cannot add conference trends to MyTrends at this time.", platform::mb::OkOnly,
                      "Zembra");
        return;
    }
    const std::string kind = r.Column == kOverUnder ? "OU" : "ATS";
    const std::string description = r.Def.Description.value_or("");
    addToMyTrendsFile(s, r, "This trend already exists in the MyTrends list and cannot be added.",
                      [&](int32_t count) {
                          return "Added " + kind + " significant trend to My Trends List: \r\n\r\n" + description +
                                 "\r\n\r\nThere are now " + std::to_string(count) + " trends in the My Trends list.";
                      });
}

void trendWatchShowDetails(Session& s, const TrendWatch& w, int32_t index) {
    const TrendListData& list = s.trends.TrendList;
    if (index < 1 || index > list.upperBound()) return;
    openStoredTrendHistory(s, list.Trends[static_cast<size_t>(index)], !w.myTrends);
}

namespace {

// The store applied to My Trends as the file now stands. A trend is found
// there by its conditions as the window was opened on them (the k-th of
// equal conditions in the file is the k-th of the window's): those marked
// here are dropped, those recalculated here take their new records, and
// the rest stay as the file has them, so that a trend another program
// added stays and one it removed stays removed.
std::vector<TrendRecord> storedTrends(const std::vector<TrendRecord>& inFile, const std::vector<TrendRecord>& opened,
                                      const TrendListData& shown, const TrendWatch& w) {
    // Marks opened trends already paired with one from the file. If positions 2 and 5 hold equal
    // conditions, the first such trend in the file takes 2 and the second takes 5, so removing one
    // of them drops just that one.
    std::vector<bool> found(opened.size(), false);
    // Slot 0 is carried over, or filled with an empty record, to keep the result 1-based like its
    // source.
    std::vector<TrendRecord> kept{inFile.empty() ? TrendRecord{} : inFile[0]};
    for (size_t i = 1; i < inFile.size(); ++i) {
        const TrendRecord& r = inFile[i];
        size_t p = 1;
        while (p < opened.size() && (found[p] || !TRND_ConditionsEqual(opened[p], r))) ++p;
        // No unpaired trend of the window has these conditions, so this one came into the file
        // after opening and is kept.
        if (p == opened.size()) {
            kept.push_back(r);
            continue;
        }
        found[p] = true;
        if (std::find(w.removed.begin(), w.removed.end(), static_cast<int32_t>(p)) != w.removed.end()) continue;
        // Recalculation rewrites records in place, so position p means the same trend in opened
        // and in shown.
        kept.push_back(w.recalculated && p < shown.Trends.size() ? shown.Trends[p] : r);
    }
    return kept;
}

}  // namespace

// Memory is replaced only after the update has returned without an error and the file was
// readable; on the other ways out the user gets a message and TrendList stays as it was.
bool trendWatchSaveAndExit(Session& s, const TrendWatch& w) {
    const TrendListData& shown = s.trends.TrendList;
    // Before a recalculation opened is empty, and the shown trends still carry the conditions they
    // were opened with.
    const std::vector<TrendRecord>& opened = w.opened.empty() ? shown.Trends : w.opened;
    TrendListData stored;
    bool unreadable = false;
    // Works on the list as updateMyTrends read it, not on the window's copy. An unreadable file is
    // only noted here and refused with false; the message follows after the update has ended.
    const auto store = [&](TrendListData& list, bool readable) {
        if (!readable) {
            unreadable = true;
            return false;
        }
        list.Trends = storedTrends(list.Trends, opened, shown, w);
        // Keeps the merged list, header included, for taking over into memory once the update has
        // succeeded.
        stored = list;
        return true;
    };
    try {
        updateMyTrends(s, store);
    } catch (const ZbError& e) {
        s.ui().msgBox(e.description(), platform::mb::OkOnly | platform::mb::Critical, "Zembra");
        return false;
    }
    if (unreadable) {
        s.ui().msgBox("The trend list " + myTrendsPath(s) +
                          " could not be saved: it could not be read as it stands now, so nothing was written.",
                      platform::mb::OkOnly | platform::mb::Critical, "Zembra");
        return false;
    }
    s.trends.TrendList = std::move(stored);
    return true;
}

// Works in two passes: the first updates date ranges and groups the trends by scan key, the second
// scans the games once per group and then filters and tallies for each trend in it.
void trendWatchRecalcList(Session& s, TrendListData& list) {
    const SeasonDb& db = s.season;
    const int32_t n = list.upperBound();
    const int16_t current = rangeEndPosition(db, db.Current_Date);
    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    std::map<ScanKey, std::vector<std::pair<int32_t, TrendQuery>>> scans;
    for (int32_t i = 1; i <= n; ++i) {
        TrendRecord& r = list.Trends[static_cast<size_t>(i)];
        // A trend over dates that are not loaded cannot be run: it stays
        // as stored.
        if (!trendDatesKnown(db, v, r.Def)) continue;
        // The range end must move before unpacking, so that the query and its key carry the new
        // date. Ranges that differed only in their end then fall into one group.
        if (r.Def.DateFlags == date_flag::Range) r.Def.ToIndex = current;
        TrendQuery q = TMS_UnpackTrend(db, r);
        // The key is taken while q is still whole, because the next statement moves q into the
        // group.
        ScanKey key = scanKey(q);
        scans[std::move(key)].emplace_back(i, std::move(q));
    }
    const TrendEngineInputs inputs = trendEngineInputs(s);
    TrendEngine engine(inputs);
    for (const auto& [key, trends] : scans) {
        // The first query can stand for the group, as its members agree in everything the key
        // holds.
        engine.TMS_ScanGames(trends.front().second);
        for (const auto& [i, q] : trends) {
            TrendRecord& r = list.Trends[static_cast<size_t>(i)];
            // The order matters: filtering works on the current scan, the tally on the filtered
            // games, and the cells read below belong to this trend only until the next tally.
            engine.TMS_FilterGames(q);
            engine.TMS_TallyResults(q);
            r.Def = TMS_PackQuery(q);
            if (!cellKnown(*inputs.vocabulary, r)) continue;
            const ResultCounts& t = engine.resultTable();
            // The record text has a fixed length: a longer one is cut, a shorter one padded with
            // blanks.
            r.RecordText = left(TMS_CellRecord(t, inputs.significance, r.Situation, r.PointRange, r.Column),
                                kTrendRecordTextLength);
            r.RecordText.resize(kTrendRecordTextLength, ' ');
            // The two sides of a bet lie in neighbouring columns, so the units are worked out from
            // the counts at Column and Column + 1.
            setTrendUnits(r, t(r.Situation, r.PointRange, r.Column), t(r.Situation, r.PointRange, r.Column + 1),
                          inputs.juiceFactor);
        }
    }
}

void trendWatchRecalc(Session& s, TrendWatch& w, const std::function<void()>& refilled) {
    s.ui().setHourglass(true);
    // Must come before the recalculation, which overwrites the conditions in place. A second run
    // moves on the conditions saved by the first, so the save still compares with the list as it
    // was opened.
    std::vector<TrendRecord> opened = w.opened.empty() ? s.trends.TrendList.Trends : std::move(w.opened);
    trendWatchRecalcList(s, s.trends.TrendList);
    // Loading returns a new object, so the saved conditions have to be put back after it.
    w = trendWatchLoad(s, w.myTrends);
    w.opened = std::move(opened);
    if (refilled) refilled();
    s.ui().setHourglass(false);
    s.ui().msgBox("All trend records have been re-calculated for the current date.", platform::mb::OkOnly, "Zembra");
    w.recalculated = true;
}

}  // namespace zb
