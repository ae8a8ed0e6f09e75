#pragma once
// Finding a game of the game table among the games of a season as its
// files were just read into the season columns, and the save that reads,
// changes and writes those files while no other program's save can come
// between.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;
struct GameRecord;
struct SeasonColumns;
struct SeasonDb;
struct Session;

// The same pairing can play twice on one date, so a game is its date,
// visitor and home together with its place among the games of that date
// and pairing: the k-th such game of the table is the k-th such game of
// its season's files, both in file order.

// The place 1.. of game `game` of the game table among the table's games
// of its season with its date, visitor and home.
int32_t pairingPlace(const SeasonDb& db, int32_t game);

// The position 1..count of the `place`-th game whose date, visitor and
// home are the given ones; 0 when the columns hold fewer such games.
int32_t findSeasonGame(const SeasonColumns& c, int32_t count, int16_t date, int16_t visitor, int16_t home,
                       int32_t place = 1);

// Game `game` of the game table among the games of db.Columns, which hold
// `count` games of its season as just read; 0 when they lack it.
int32_t findSeasonGame(const SeasonDb& db, int32_t count, int32_t game);

// Stats 1..`stats` of the game at `position` of the columns into `g`, as
// far as both hold them: what a save just wrote, into the game table.
void takeGameStats(const SeasonColumns& c, int32_t position, int stats, GameRecord& g);

// The team's place name; empty for a number that names no team.
std::string placeOf(const SeasonDb& db, int16_t team);

// "<visitor> at <home> of <date>", with the teams' place names.
std::string gameText(const SeasonDb& db, const GameRecord& g);

// "<holder> no longer holds the game <visitor> at <home> of <date>": a
// game of the game table that the season's files, read again, lack.
std::string gameGoneText(const SeasonDb& db, const std::string& holder, const GameRecord& g);

// Runs `work`, which reads, changes and writes season files, under the
// data folder's save lock, its messages held until the lock is dropped.
// When another program's save held the folder all the wait through,
// nothing is done and the user is told as a failed write of the season
// file `file` tells it: false then; else what `work` gave.
bool rewriteSeasonLocked(Session& s, const std::string& file, const std::function<bool(platform::Ui& ui)>& work);

// Runs `work`, which reads the season of `year` (and may rewrite a lines
// file that no longer fits its stats file), under the data folder's save
// lock, so that nothing is read from two commits; its messages are held
// until the lock is dropped. When another program's save held the folder
// all the wait through, nothing is read and the user is told: false then;
// else what `work` gave.
bool readSeasonLocked(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year,
                      const std::function<bool(platform::Ui& ui)>& work);

}  // namespace zb
