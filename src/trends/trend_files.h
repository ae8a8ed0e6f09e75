#pragma once
// The trend list files of the data folder's "trends" folder: My Trends
// ("PFV_mytrends.dat") and the Seeker lists ("PFV_seeker.dat"), each with
// nine older versions ("PFV_mytrends1.dat" the newest of them). A file is
// a 1036-byte header (the list date as a date value, a 1024-byte title
// padded with blanks, the highest record number n) and records 0..n end to
// end, little-endian, texts in the system code page.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "trends/trend_records.h"

namespace zb {

struct Session;
struct SeasonDb;

inline constexpr size_t kTrendListHeaderBytes = 1036;
inline constexpr size_t kTrendListTitleBytes = 1024;

// A list header's date value of a local time: days from 30 December 1899,
// with the time of day as the fraction when asked for.
double trendDateValue(const platform::CivilTime& t, bool withTime);

// The file's bytes for the list: its date and title (blanks trimmed) and
// records 0..upperBound.
std::string encodeTrendList(const TrendListData& list);
// Reads a list file's bytes; false for a damaged file (n out of its room,
// a description type other than empty or text, a length outside the
// file, a record cut short), leaving `out` as it was. A header with n of
// 0 and no record reads as one empty record 0. `used` (when given) is the
// number of bytes the header and records took.
bool decodeTrendList(std::string_view bytes, TrendListData& out, size_t* used = nullptr);

// DataDir + "trends/" + code + stem + version (when not 0) + ".dat";
// stem is "_mytrends" or "_" and a list name.
std::string trendListPath(const SeasonDb& db, const std::string& editionCode, const std::string& stem, int version);

// The My Trends list's current file.
std::string myTrendsPath(const Session& s);

// Both loads first finish a save of their list that was cut short (the
// whole new list left as "<file>.new"), and tell the user.
//
// Loads My Trends into the list, dropping empty records, and returns the
// number of trends. The first time it creates the empty file. A file that
// cannot be read leaves two empty records, says so and returns 0.
int32_t TMS_LoadMyTrends(Session& s, TrendListData& list);
// Loads the Seeker list `name` of version WatchListNumber; when it cannot
// be read the list is two empty records and the user is told.
void TMS_LoadWatchList(Session& s, TrendListData& list, const std::string& name);
// Finishes a save of the Seeker list `name` that was cut short, as the
// load does: the list picker calls it before it reads the lists' headers.
void finishSeekerListSave(Session& s, const std::string& name);
// The trends of a list that name a team (records 1..n).
int32_t countTrends(const SeasonDb& db, const TrendListData& list);

// Save the list as the current file after moving the versions on, in a
// way that a kill at any instant leaves the current file and the versions
// whole (versioned_file.h). A failure leaves every old file as it was and
// raises an error that names the file. My Trends is saved with the
// present time and the title "My Trends List", a Seeker list with its own
// header.
void TMS_SaveMyTrends(Session& s, const TrendListData& list);
void TMS_SaveWatchList(Session& s, const TrendListData& list, const std::string& name);

// A change of My Trends made on the list as the file stands: `list` is
// what TMS_LoadMyTrends would give (two empty records when `readable` is
// false), and the change answers whether the list it leaves is to be
// saved.
using MyTrendsChange = std::function<bool(TrendListData& list, bool readable)>;
// Reads My Trends, applies the change and saves the result, all under one
// hold of the trends folder's save lock, so that no other program's save
// falls between the read and the write and none is undone. The messages
// of the read are shown once the lock is dropped. True when it saved;
// raises as TMS_SaveMyTrends does, also when another program held the
// lock all the wait, and then nothing was written.
bool updateMyTrends(Session& s, const MyTrendsChange& change);

// Removes from the "trends" folder the drafts of saves that a whole,
// newer list beside them has made stale; a draft of a save cut short
// stays for the list's next load, which finishes that save.
int removeStaleTrendDrafts(const SeasonDb& db);

// Installs the loaders the shell's trend list commands call: both fill
// TrendList and answer the number of trends it holds.
void installTrendListHooks(Session& s);

}  // namespace zb
