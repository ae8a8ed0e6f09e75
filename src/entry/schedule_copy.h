#pragma once
// The schedule editor's private copy of one season: its games as read
// from the stats file, the lines file and the user line files 1 to 3,
// changed by Add, Modify and Delete. Save puts only those changes into
// the season as its files stand then; nothing reaches the season files or
// the loaded database before Save.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/season_db.h"

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;
struct Session;

// Line set 1 holds the season lines file, sets 2 to 4 the user line files
// 1 to 3.
inline constexpr int kScheduleLineSets = 4;

struct ScheduleCopy {
    int16_t Year = 0;
    int16_t StatRevision = 0;  // of the stats file as read
    int16_t FirstDate = 0;     // of the season's first game as read
    std::vector<GameRecord> Games;  // 1..count, in date order; slot 0 unused
    // User line files 1..3 that could not be read, or did not hold the
    // season's games, when the copy was made: their sets hold no lines of
    // the user's, so Save leaves those files as they are.
    std::array<bool, 4> UserLinesUnread{};
    // The games as read, 1..n (slot 0 unused), and per game of Games where
    // it came from: its place among those (0 for a game added here) and
    // whether Modify changed it.
    struct Origin {
        int32_t read = 0;
        bool modified = false;
    };
    std::vector<GameRecord> Read;
    std::vector<Origin> Origins;

    int32_t count() const { return Games.empty() ? 0 : static_cast<int32_t>(Games.size()) - 1; }
    GameRecord& game(int32_t i) { return Games[static_cast<size_t>(i)]; }
    const GameRecord& game(int32_t i) const { return Games[static_cast<size_t>(i)]; }
};

// Reads the season of `year` into `copy`, under the data folder's save
// lock, so that another program's commit is never half read. False when
// its files cannot be read (the reader has said why, or that another
// program's save held the folder) or hold no game.
bool readScheduleCopy(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, ScheduleCopy& copy);

// The games listed for a date: first..first+count-1, and where a game
// added on that date goes (after its last game; on a date without games
// before the first later game, or at the end).
struct ScheduleDay {
    int32_t first = 0;
    int32_t count = 0;
    int32_t insertAt = 0;
};
ScheduleDay scheduleDay(const ScheduleCopy& copy, int16_t date);
bool hasGamesOn(const ScheduleCopy& copy, int16_t date);

// "Place Nickname at Place Nickname, Game type" (" vs. " at a neutral
// site).
std::string scheduleEntryText(const SeasonDb& db, const GameRecord& g);

// The team of (visitor, home) that already plays on the date, 0 when
// neither does.
int16_t alreadyScheduled(const ScheduleCopy& copy, int16_t date, int16_t visitor, int16_t home);

// Games may be added from 10 days before the season's first game on.
bool beforeSeasonStart(const ScheduleCopy& copy, int16_t date);

// A new unplayed game at `at`: points 255, no line, total or rotation
// number in any line set; `result` is the picker's game type, plus 1000
// for a neutral site.
void insertScheduleGame(ScheduleCopy& copy, int32_t at, int16_t date, int16_t visitor, int16_t home, int32_t result);
// Teams, game type and neutral flag of game g; everything else stays.
void modifyScheduleGame(ScheduleCopy& copy, int32_t g, int16_t visitor, int16_t home, int32_t result);
void deleteScheduleGame(ScheduleCopy& copy, int32_t g);

// The dates the calendar offers and the date it opens on: from 10 days
// before the season's first date to ScheduleDays after it, or to the
// current date when that is later; the current date is held to the range.
struct ScheduleRange {
    int16_t earliest = 0;
    int16_t latest = 0;
    int16_t opening = 0;
};
ScheduleRange scheduleRange(const SeasonDb& db, const EditionProfile& p, const ScheduleCopy& copy);

// Writes the copy whole to the stats file, the lines file and the user
// line files of its season as one change, all with the copy's game count
// and its revision + 1: for a copy read under the same hold of the save
// lock. A user line file that could not be read is left byte for byte as
// it was, and the user is told so once it has saved. On failure no file
// has changed, the message names the file and the result is false; the
// copy's revision is kept.
bool saveScheduleCopy(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, ScheduleCopy& copy);

// The editor's Save: under the data folder's save lock, reads the season
// as its five files stand, applies to it only the games the copy added
// (each after its date's last game, the check for a team already playing
// that date run again), changed and removed, and writes it with the
// revision on disk + 1. Another program's scores, lines and games stay.
// Where a change can no longer be applied (a game this copy changed or
// removed was changed or removed on disk, or a team of an added game now
// plays that date), the message names the game and nothing is written.
// False, with the files unchanged, when nothing was saved.
bool saveScheduleEdits(Session& s, const ScheduleCopy& copy);

}  // namespace zb
