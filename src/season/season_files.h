#pragma once
// The binary season files of the data folder: per season a stats file
// (schedule, scores, box scores), a lines file (downloaded lines, totals and
// rotation numbers) and three user line files. Every file is a run of
// little-endian 16-bit words: revision, game count, four-digit year, check
// word (which makes the 16-bit sum of all words 0x1111), then one column
// array of n words per field.
//
// A season year argument is a four-digit year or, when 1900 or less, two
// digits: 0..79 mean 2000..2079, 80..99 mean 1980..1999.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "season/file_io.h"
#include "season/season_columns.h"

namespace zb {

struct EditionProfile;
struct SeasonDb;
struct GameRecord;

// At most this many games fit a season file: a column is 2n bytes held in
// 16 bits.
inline constexpr int32_t kMaxSeasonFileGames = 16383;
// The largest files those counts allow: a lines file is its header and six
// columns, a stats file its header and 2 x FileStatCount + 4 columns.
inline constexpr uint64_t kMaxLinesFileBytes = 2 * (4 + 6 * uint64_t{kMaxSeasonFileGames});
uint64_t maxStatsFileBytes(const EditionProfile& p);

int16_t seasonFourDigitYear(int year);
// The file extension of a season: "21" for 2021, "99" for 1999.
std::string seasonExtension(int year);

std::string statsFileName(const EditionProfile& p, int year);               // "PFSTATS.21"
std::string linesFileName(const EditionProfile& p, int year);               // "PFLINES.21"
std::string userLinesFileName(const EditionProfile& p, int set, int year);  // "PFLINES1.21"

// Reads the season's stats and lines files into db.Columns and computes the
// home stands and road trips. A lines file whose count or revision differs
// from the stats file's is merged record by record and written again: the
// k-th record of a date, visitor and home goes to the k-th game of that
// date and pairing. The read holds the data folder's save lock (shared
// with a save of this thread that holds it), its messages shown once the
// lock is dropped; while another program's save holds it past the wait,
// nothing is read. Failures are shown as message boxes naming the file;
// then the result is false and gameCount is 0. A stats file shorter than
// its game count says, or naming a team outside 1..TeamCount, is refused.
bool FMS_ReadSeasonFiles(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, int32_t& gameCount);

// The same read from another folder into the caller's own columns: the
// season database is not touched and no file is written (a lines file
// that no longer fits its stats file is matched in memory only).
// Team numbers must lie in 1..teamCount.
bool FMS_ReadSeasonFilesFrom(const std::string& folder, const EditionProfile& p, platform::Ui& ui, int16_t teamCount,
                             int16_t year, SeasonColumns& out, int32_t& gameCount);

// Reads the stats file and user line file `set` (1..3) into db.Columns,
// merged as above and under the lock as above; a missing user line file is
// first created with no lines. Home stands and road trips stay 0.
bool FMS_ReadUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t year,
                       int32_t& gameCount);

// The writers write games 1..gameCount of db.Columns. A two-digit year
// becomes the four-digit year in the caller's variable. The file is
// replaced atomically; on failure the old file is intact, the message is
// shown and the result is false.
bool FMS_WriteStatsFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount);
bool FMS_WriteLinesFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount);
bool FMS_WriteUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t& year,
                        int32_t gameCount);

// The encoders behind the writers: the bytes each writer would write, and
// the path it would write them to, from db.Columns as it stands. The
// user line files share the lines arrays, so a caller refills them
// between two encodes. False, with the writer's message, when the
// columns do not hold gameCount games.
bool FMS_EncodeStatsFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount,
                         FileImage& out);
bool FMS_EncodeLinesFile(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t& year, int32_t gameCount,
                         FileImage& out);
bool FMS_EncodeUserLines(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t set, int16_t& year,
                         int32_t gameCount, FileImage& out);

// Writes several season files as one change (writeFilesAtomic): each goes
// to a temporary in the data folder, and they replace the old files only
// when all are complete; a kill part way is finished or undone by the next
// load. On failure no file has changed, the writer's message names the
// file and the result is false.
bool FMS_CommitSeasonFiles(const EditionProfile& p, platform::Ui& ui, const std::vector<FileImage>& files);

// Game i of the columns as a record: date, teams, stats 1..statCount,
// the game code as stored (1000 added for a neutral site), the lines file's
// line, total and rotation in line set 1, home stand and road trip.
void FMS_GameFromColumns(const SeasonColumns& c, int32_t i, int statCount, GameRecord& g);

// The check word that brings the 16-bit sum of `words` plus itself to
// 0x1111; `words` holds every word of the file but the check word.
int16_t seasonCheckWord(const std::vector<int16_t>& words);

// The 16-bit sum of the file's words, 0..65535 (a trailing odd byte is
// ignored); 0 with a message when the file cannot be read.
int32_t FMS_FileWordSum(platform::Ui& ui, const EditionProfile& p, const std::string& path);

// Fills db.SeasonFiles (1-based, upper case, ascending year) and
// db.SeasonCount with the stats files of the data folder; seasons after
// LastSeason stay in the list beyond SeasonCount. A folder, a device or
// anything else but a file under a season's stats file name is passed
// over, and `notFiles` (when given) gets a sentence for each such season.
void FMS_ListSeasons(SeasonDb& db, const EditionProfile& p, std::vector<std::string>* notFiles = nullptr);

// Sorts names(1..count) by the year of their two-digit extension.
void FMS_SortSeasonFiles(std::vector<std::string>& names, int32_t count);

}  // namespace zb
