#pragma once
// The Trend Watch List: the loaded trend list (My Trends or a Seeker list)
// in folders, one per team of the current main list and three for general
// trends, each row a trend with ten columns, largest units first. My
// Trends can be marked for removal, recalculated for the current date and
// stored; from either list a trend's history can be viewed, and a Seeker
// trend added to My Trends.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "trends/trend_records.h"

namespace zb {

struct Session;
struct SeasonDb;

inline constexpr std::array<const char*, 10> kWatchColumns = {"Record",     "Pct",      "Units", "After", "No.",
                                                              "Opponent",   "Situtation", "Pt Range", "Type", "When"};
inline constexpr std::array<int, 10> kWatchColumnWidths = {110, 50, 50, 100, 70, 120, 80, 80, 50, 150};
inline constexpr int kWatchPctColumn = 1;
inline constexpr int kWatchUnitsColumn = 2;
inline constexpr int32_t kTrendWatchHelp = 2950;
inline constexpr char kWatchRoot[] = "Seeker Watch List";

struct WatchRow {
    int32_t trend = 0;  // position in TrendList
    float units = 0;
    double pct = 0;  // the number behind the "Pct" text, 0 without games
    std::array<std::string, 10> cells;
};

struct WatchFolder {
    std::string caption;
    int16_t team = 0;  // 0 for a folder of general trends
    std::vector<WatchRow> rows;
};

struct TrendWatch {
    bool myTrends = false;
    std::string header;
    // Team folders in main-list order, then all, bad and good teams.
    std::vector<WatchFolder> folders;
    std::map<int16_t, size_t> teamFolders;  // team number to folder
    std::vector<int32_t> removed;           // trends marked for removal, in order
    bool recalculated = false;
    int16_t sortOrder = -1;
    // TrendList's trends as the window was opened on them, once a
    // recalculation has changed them (empty before): the store finds each
    // trend in the file by these conditions.
    std::vector<TrendRecord> opened;

    bool saveEnabled() const { return !removed.empty() || recalculated; }
};

// Fills the list from TrendList; myTrends when it is the My Trends list.
// A trend whose dates are not loaded shows "dates not in this database"
// as its "When".
TrendWatch trendWatchLoad(Session& s, bool myTrends);

// The larger side of the record text's wins and losses as a percentage,
// 0 when both are 0; and as its text ("75.0%", "0").
double watchPct(const std::string& recordText);
std::string watchPctText(const std::string& recordText);

// A click on a column caption: the column to sort the shown folder by,
// with the order flag now in force; none for another caption. "Pct" and
// "Units" sort by their numbers, so that 100.0% comes after 90.0% and a
// trend without games lowest; the others by their texts.
struct WatchSort {
    int column = 0;
    bool numeric = false;
    int16_t order = 0;
};
std::optional<WatchSort> trendWatchSortColumn(TrendWatch& w, const std::string& caption);

// Marks the trend of a row for removal (My Trends only) and takes its row
// away; a conference trend, after the user agrees, from every team's
// folder. False when nothing changed.
bool trendWatchRemove(Session& s, TrendWatch& w, size_t folder, size_t row);

// Appends TrendList's trend to the My Trends file unless it is a
// conference trend or one My Trends holds already. The shown list's
// header stays as it was.
void AddToMyTrends(Session& s, int32_t index);

// Opens the History Viewer on TrendList's trend; the team history query
// comes back as it was on every way out. A trend over dates that are not
// loaded is refused with a message.
void trendWatchShowDetails(Session& s, const TrendWatch& w, int32_t index);

// Saves My Trends as the file now stands with the trends marked for
// removal dropped and the recalculated ones in their new form; what
// another program added or removed meanwhile stays so. False (and the
// user told) when the file cannot be read or written, with the list in
// memory unchanged.
bool trendWatchSaveAndExit(Session& s, const TrendWatch& w);

// Every trend of TrendList run again up to the current date: its record,
// side and units; trends with the same teams, kind and dates share one
// scan. A trend over dates that are not loaded stays as it was. The caller
// refills the window.
void trendWatchRecalcList(Session& s, TrendListData& list);
// `refilled` runs once the watch list is filled again, before the notice.
void trendWatchRecalc(Session& s, TrendWatch& w, const std::function<void()>& refilled = {});

}  // namespace zb
