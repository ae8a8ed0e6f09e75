/*
 * Lets a season's schedule be edited in a private ScheduleCopy and merges the edits into the files
 * as they stand at saving time. readScheduleCopy fills the copy and keeps two records beside it:
 * Read, the games as they were read, and Origins, which ties each present game to the one it was
 * read from. Insert, modify and delete keep Games and Origins in step. saveScheduleEdits reads the
 * season anew under the lock, has applyScheduleEdits carry over only what the user changed, and
 * writes the result with saveScheduleCopy. Games count from 1 with an unused slot 0, and
 * db.Columns serves every read and write as a shared buffer.
 */
#include "entry/schedule_copy.h"

#include <algorithm>
#include <optional>

#include "entry/season_game.h"
#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/season_files.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int16_t kDaysBeforeSeason = 10;
// Added to the game type for a game on a neutral site: a stored 1003 is type 3 on neutral ground
// and a plain 3 is the same type at home.
constexpr int32_t kNeutralSite = 1000;

// The game type and neutral flag a picker answer stands for.
void takeGameType(GameRecord& g, int32_t result) {
    g.NeutralFlag = result > kNeutralSite ? 1 : 0;
    g.GameCode = static_cast<int16_t>(result > kNeutralSite ? result - kNeutralSite : result);
}

std::string teamText(const SeasonDb& db, int16_t team, bool home) {
    if (!db.validTeam(team)) return {};
    const TeamRecord& t = db.TeamTable[static_cast<size_t>(team)];
    if (home) return t.Nickname.empty() ? t.Place : t.Place + " " + t.Nickname;
    return trim(t.Place + " " + trim(t.Nickname));
}

// The columns hold one line set at a time, so the caller has to encode them before it fills in the
// next. `set` is the index in the game record, one above the number of the user line file.
void fillLineSet(SeasonColumns& c, const ScheduleCopy& copy, int set) {
    for (int32_t i = 1; i <= copy.count(); ++i) {
        const GameRecord& g = copy.game(i);
        auto k = static_cast<size_t>(i);
        c.SeasonLines[k] = g.Line[static_cast<size_t>(set)];
        c.SeasonTotals[k] = g.Total[static_cast<size_t>(set)];
        c.SeasonRotations[k] = g.Rotation[static_cast<size_t>(set)];
    }
}

void takeLineSet(const SeasonColumns& c, ScheduleCopy& copy, int set) {
    for (int32_t i = 1; i <= copy.count(); ++i) {
        GameRecord& g = copy.game(i);
        auto k = static_cast<size_t>(i);
        g.Line[static_cast<size_t>(set)] = c.SeasonLines[k];
        g.Total[static_cast<size_t>(set)] = c.SeasonTotals[k];
        g.Rotation[static_cast<size_t>(set)] = c.SeasonRotations[k];
    }
}

}  // namespace

namespace {

// `needGames`: a season without games is refused.
bool readCopy(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, ScheduleCopy& copy,
              bool needGames = true) {
    int32_t n = 0;
    // A failed read returns before the copy is touched, so the caller keeps the one it had.
    if (!FMS_ReadSeasonFiles(db, p, ui, year, n) || (needGames && n < 1)) return false;
    const SeasonColumns& c = db.Columns;
    copy = ScheduleCopy{};
    copy.Year = seasonFourDigitYear(year);
    copy.StatRevision = c.StatRevision;
    copy.FirstDate = n >= 1 ? c.SeasonDates[1] : int16_t{0};
    // The extra element is the unused slot 0, which lets game numbers and column indexes agree.
    copy.Games.assign(static_cast<size_t>(n) + 1, GameRecord{});
    for (int32_t i = 1; i <= n; ++i) {
        GameRecord& g = copy.game(i);
        FMS_GameFromColumns(c, i, p.FileStatCount, g);
        // The copy keeps no home stands or road trips, and the stored code
        // splits into game type and site.
        g.HomeStand = g.RoadTrip = 0;
        takeGameType(g, g.GameCode);
    }
    for (int16_t set = 1; set <= 3; ++set) {
        int32_t m = 0;
        // Lines are matched to games by position alone. A file with another number of games would
        // put its lines on the wrong ones, so it counts as unread and is left out of the next
        // save.
        if (FMS_ReadUserLines(db, p, ui, set, year, m) && m == n)
            takeLineSet(db.Columns, copy, set + 1);
        else
            copy.UserLinesUnread[static_cast<size_t>(set)] = true;
    }
    // Taken after the user lines are in. This picture stays unchanged while Games is edited, and
    // applyScheduleEdits later compares the files with it.
    copy.Read = copy.Games;
    copy.Origins.resize(copy.Games.size());
    for (int32_t i = 1; i <= n; ++i) copy.Origins[static_cast<size_t>(i)].read = i;
    return true;
}

// The origins kept beside the games of a copy made by hand: its games
// count as added.
std::vector<ScheduleCopy::Origin>& originsOf(ScheduleCopy& copy) {
    // Slots added by the resize have no game read behind them, which is what marks a game as
    // added.
    copy.Origins.resize(copy.Games.size());
    return copy.Origins;
}

}  // namespace

bool readScheduleCopy(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, int16_t year, ScheduleCopy& copy) {
    // The five files as one commit left them, and any rewrite of a lines
    // file from them, under the data folder's save lock.
    return readSeasonLocked(db, p, ui, year, [&](platform::Ui& held) { return readCopy(db, p, held, year, copy); });
}

ScheduleDay scheduleDay(const ScheduleCopy& copy, int16_t date) {
    ScheduleDay d;
    const int32_t n = copy.count();
    // With dates 5, 7, 7, 9 the day 7 gives first 2, count 2 and insertAt 4. Day 8 has no games
    // and gives insertAt 4, in front of the 9.
    int32_t j = 1;
    while (j <= n && copy.game(j).Date < date) ++j;
    d.first = j;
    while (j <= n && copy.game(j).Date == date) ++j;
    d.count = j - d.first;
    d.insertAt = j;
    // Games out of date order are found where the list would show them.
    if (d.count == 0) {
        for (int32_t k = 1; k <= n; ++k) {
            if (copy.game(k).Date != date) continue;
            d.first = k;
            while (k <= n && copy.game(k).Date == date) ++k;
            d.count = k - d.first;
            d.insertAt = k;
            // Only the first unbroken run of the date is taken, because the result can describe a
            // single block.
            break;
        }
    }
    return d;
}

bool hasGamesOn(const ScheduleCopy& copy, int16_t date) {
    for (int32_t i = 1; i <= copy.count(); ++i)
        if (copy.game(i).Date == date) return true;
    return false;
}

std::string scheduleEntryText(const SeasonDb& db, const GameRecord& g) {
    std::string type;
    if (g.GameCode >= 1 && g.GameCode <= db.GameCodeCount) type = db.GameCodes[static_cast<size_t>(g.GameCode)].Name;
    // The site decides the wording: " vs. " on neutral ground and " at " otherwise. An unknown
    // game type leaves nothing after the comma.
    return teamText(db, g.Visitor, false) + (g.NeutralFlag ? " vs. " : " at ") + teamText(db, g.Home, true) + ", " +
           type;
}

// Gives the team that is already busy, the visitor being tested first, or 0 when both are free.
int16_t alreadyScheduled(const ScheduleCopy& copy, int16_t date, int16_t visitor, int16_t home) {
    const ScheduleDay d = scheduleDay(copy, date);
    for (int32_t i = d.first; i < d.first + d.count; ++i) {
        const GameRecord& g = copy.game(i);
        if (visitor == g.Home || visitor == g.Visitor) return visitor;
        if (home == g.Home || home == g.Visitor) return home;
    }
    return 0;
}

bool beforeSeasonStart(const ScheduleCopy& copy, int16_t date) {
    // With a first date of 100, day 89 is too early and day 90 is not.
    return static_cast<int32_t>(date) < static_cast<int32_t>(copy.FirstDate) - kDaysBeforeSeason;
}

void insertScheduleGame(ScheduleCopy& copy, int32_t at, int16_t date, int16_t visitor, int16_t home, int32_t result) {
    // count() + 1 is allowed and appends the game; a place outside the range goes to the nearer
    // end.
    at = std::clamp(at, 1, copy.count() + 1);
    GameRecord g;
    g.Date = date;
    g.Visitor = visitor;
    g.Home = home;
    // The first statistic carries the "not played" mark and each line starts as "no line"; zeros
    // would read as a result and as a pick.
    g.VisitorStats[1] = kNotPlayed;
    g.HomeStats[1] = kNotPlayed;
    for (int set = 1; set <= kScheduleLineSets; ++set) g.Line[static_cast<size_t>(set)] = kNoLine;
    takeGameType(g, result);
    // Has to come before the insertion into Games: originsOf sizes Origins to Games, so after it
    // the list would get one entry too many. originsOf also runs before begin() is evaluated, so
    // the iterator is taken after a possible reallocation.
    originsOf(copy).insert(copy.Origins.begin() + at, ScheduleCopy::Origin{});
    copy.Games.insert(copy.Games.begin() + at, g);
}

void modifyScheduleGame(ScheduleCopy& copy, int32_t g, int16_t visitor, int16_t home, int32_t result) {
    if (g < 1 || g > copy.count()) return;
    GameRecord& r = copy.game(g);
    // Date, statistics and lines stay with the game; only the pairing, type and site are replaced.
    r.Visitor = visitor;
    r.Home = home;
    takeGameType(r, result);
    // The mark matters for games that were read. One added in this session is written whole in any
    // case.
    originsOf(copy)[static_cast<size_t>(g)].modified = true;
}

void deleteScheduleGame(ScheduleCopy& copy, int32_t g) {
    if (g < 1 || g > copy.count()) return;
    // Origins goes first here as well: with Games already shortened, originsOf would cut off the
    // last origin and the erase would then remove another one. A game that was read now has no
    // origin left, and that is how the save knows it was deleted.
    originsOf(copy).erase(copy.Origins.begin() + g);
    copy.Games.erase(copy.Games.begin() + g);
}

ScheduleRange scheduleRange(const SeasonDb& db, const EditionProfile& p, const ScheduleCopy& copy) {
    // The first game read is the start only if the season table has no entry for the year.
    int32_t start = copy.FirstDate;
    for (size_t k = 1; k < db.SeasonTable.size() && k <= static_cast<size_t>(db.SeasonCount); ++k) {
        if (db.SeasonTable[k].Year != copy.Year) continue;
        start = db.SeasonTable[k].FirstDate;
        break;
    }
    const int32_t earliest = start - kDaysBeforeSeason;
    // The current date is always inside the upper end, even when it lies past the season's usual
    // length.
    const int32_t latest = std::max<int32_t>(start + p.ScheduleDays, db.Current_Date);
    ScheduleRange r;
    // Worked out in 32 bits and then cut to 1..32767, so neither end can wrap when it is stored as
    // int16_t.
    r.earliest = static_cast<int16_t>(std::max<int32_t>(earliest, 1));
    r.latest = static_cast<int16_t>(std::min<int32_t>(latest, INT16_MAX));
    r.opening = std::clamp(db.Current_Date, r.earliest, r.latest);
    return r;
}

bool saveScheduleCopy(SeasonDb& db, const EditionProfile& p, platform::Ui& ui, ScheduleCopy& copy) {
    const int32_t n = copy.count();
    SeasonColumns& c = db.Columns;
    c.resize(n, p.FileStatCount);
    for (int32_t i = 1; i <= n; ++i) {
        const GameRecord& g = copy.game(i);
        auto k = static_cast<size_t>(i);
        c.SeasonDates[k] = g.Date;
        c.SeasonVisitors[k] = g.Visitor;
        c.SeasonHomes[k] = g.Home;
        for (int s = 1; s <= p.FileStatCount; ++s) {
            c.SeasonVisitorStats[static_cast<size_t>(s)][k] = g.VisitorStats[static_cast<size_t>(s)];
            c.SeasonHomeStats[static_cast<size_t>(s)][k] = g.HomeStats[static_cast<size_t>(s)];
        }
        // Joins type and site again into the stored code, the reverse of takeGameType: type 3 on
        // neutral ground is written as 1003.
        c.SeasonGameCodes[k] = static_cast<int16_t>(g.NeutralFlag >= 1 ? g.GameCode + kNeutralSite : g.GameCode);
    }
    // The revision is a tag that only has to change, so it wraps.
    c.StatRevision = static_cast<int16_t>(static_cast<uint16_t>(copy.StatRevision) + 1);

    std::vector<FileImage> files(2);
    int16_t year = copy.Year;
    fillLineSet(c, copy, 1);
    // Stats and lines are encoded first, while the columns hold set 1; the loop below overwrites
    // those lines with each user set.
    bool ok = FMS_EncodeStatsFile(db, p, ui, year, n, files[0]) && FMS_EncodeLinesFile(db, p, ui, year, n, files[1]);
    // The set of an unread file holds no lines of the user's: written, it
    // would turn every game into a pick.
    for (int16_t set = 1; ok && set <= 3; ++set) {
        if (copy.UserLinesUnread[static_cast<size_t>(set)]) continue;
        fillLineSet(c, copy, set + 1);
        ok = FMS_EncodeUserLines(db, p, ui, set, year, n, files.emplace_back());
    }
    ok = ok && FMS_CommitSeasonFiles(p, ui, files);
    if (!ok) {
        // Nothing was written, so the columns go back to the revision that belongs to the copy,
        // and the copy itself has not changed.
        c.StatRevision = copy.StatRevision;
        return false;
    }
    copy.StatRevision = c.StatRevision;
    // Reported only after the commit, since the message speaks of the other files as saved.
    for (int16_t set = 1; set <= 3; ++set) {
        if (!copy.UserLinesUnread[static_cast<size_t>(set)]) continue;
        ui.msgBox(userLinesFileName(p, set, year) + " could not be read and was left unchanged.",
                  platform::mb::Exclamation, "Zembra");
    }
    return true;
}

namespace {

bool sameSchedule(const GameRecord& a, const GameRecord& b) {
    return a.Date == b.Date && a.Visitor == b.Visitor && a.Home == b.Home;
}

// Game i of `games` (1..n) is the k-th of its date, visitor and home: the
// k-th such game of `in`, 0 when `in` has fewer. A game another program
// only scored or gave lines is still the same game.
int32_t sameGameIn(const std::vector<GameRecord>& games, int32_t i, const std::vector<GameRecord>& in) {
    const GameRecord& g = games[static_cast<size_t>(i)];
    // Two games of the same pairing on one date differ only by rank. For the second one rank is 2,
    // the first match in `in` lowers it to 1 and the next to 0, which is the answer.
    int32_t rank = 0;
    for (int32_t j = 1; j <= i; ++j)
        if (sameSchedule(games[static_cast<size_t>(j)], g)) ++rank;
    for (size_t j = 1; j < in.size(); ++j)
        if (sameSchedule(in[j], g) && --rank == 0) return static_cast<int32_t>(j);
    return 0;
}

std::string refusal(const std::string& why) { return "The schedule was not saved: " + why + "."; }

// The team of (visitor, home) that already plays on the date in `result`,
// among games Modify did not change there (Modify asks no such question).
int16_t takenIn(const ScheduleCopy& result, const std::vector<bool>& modified, const GameRecord& added) {
    for (int32_t i = 1; i <= result.count(); ++i) {
        const GameRecord& g = result.game(i);
        // A modified game is passed over, so a team that Modify placed on the date does not block
        // an added game.
        if (g.Date != added.Date || modified[static_cast<size_t>(i)]) continue;
        for (const int16_t team : {added.Visitor, added.Home})
            if (team == g.Visitor || team == g.Home) return team;
    }
    return 0;
}

// Applies the copy's changes to `disk`, the season as it stands; false,
// with the reason in `why`, when one can no longer be applied.
bool applyScheduleEdits(const SeasonDb& db, const EditionProfile& p, const ScheduleCopy& copy, ScheduleCopy& disk,
                        std::string& why) {
    const std::string stats = statsFileName(p, copy.Year);
    // Slot 0 is not a game. A copy made by hand with an empty Read gives -1, so the loop over the
    // games read does not run.
    const int32_t readCount = static_cast<int32_t>(copy.Read.size()) - 1;
    // Each game read: where the copy has it now (0: removed).
    std::vector<int32_t> now(copy.Read.size(), 0);
    // The bound on Origins is needed for a copy made by hand, whose list may be shorter than
    // Games; such games are treated as added further down.
    for (int32_t i = 1; i <= copy.count() && static_cast<size_t>(i) < copy.Origins.size(); ++i)
        if (const int32_t r = copy.Origins[static_cast<size_t>(i)].read; r >= 1 && r <= readCount)
            now[static_cast<size_t>(r)] = i;

    // Every game is found on disk before any change is made, so that a
    // game Modify turns into another pairing moves no other game's place
    // among its pairing's.
    struct Change {
        int32_t edited;  // in the copy; 0: removed
        int32_t onDisk;
    };
    std::vector<Change> changes;
    for (int32_t r = 1; r <= readCount; ++r) {
        const int32_t i = now[static_cast<size_t>(r)];
        // Still present and not modified means no edit: the game stays as the disk has it, with
        // any score or line saved there since the copy was read.
        if (i != 0 && !copy.Origins[static_cast<size_t>(i)].modified) continue;
        const GameRecord& was = copy.Read[static_cast<size_t>(r)];
        const int32_t d = sameGameIn(copy.Read, r, disk.Games);
        if (d == 0) {
            why = refusal(gameGoneText(db, stats, was));
            return false;
        }
        const GameRecord& there = disk.game(d);
        // Someone else has given the game another type or site since it was read. The edit is
        // refused, a removal included, because it was made on the strength of the old state.
        if (there.GameCode != was.GameCode || there.NeutralFlag != was.NeutralFlag) {
            why = refusal("the game " + gameText(db, was) + " was changed in " + stats + " meanwhile");
            return false;
        }
        changes.push_back({i, d});
    }
    std::vector<bool> removed(disk.Games.size(), false), modified(disk.Games.size(), false);
    for (const Change& c : changes) {
        const auto d = static_cast<size_t>(c.onDisk);
        if (c.edited == 0) {
            removed[d] = true;
            continue;
        }
        const GameRecord& edited = copy.game(c.edited);
        GameRecord& there = disk.Games[d];
        // Just these four fields are carried over, so the statistics and lines on disk survive a
        // change of the pairing.
        there.Visitor = edited.Visitor;
        there.Home = edited.Home;
        there.GameCode = edited.GameCode;
        there.NeutralFlag = edited.NeutralFlag;
        modified[d] = true;
    }
    std::vector<GameRecord> kept;
    std::vector<bool> keptModified;
    kept.reserve(disk.Games.size() + static_cast<size_t>(copy.count()));
    for (size_t d = 0; d < disk.Games.size(); ++d) {
        // Slot 0 is kept whatever happens, as the numbering from 1 depends on it.
        if (d != 0 && removed[d]) continue;
        kept.push_back(disk.Games[d]);
        keptModified.push_back(modified[d]);
    }
    disk.Games = std::move(kept);
    // Additions come after the removals, so a team whose game was deleted can be given a new one
    // on the same date in the same save.
    for (int32_t i = 1; i <= copy.count(); ++i) {
        if (static_cast<size_t>(i) < copy.Origins.size() && copy.Origins[static_cast<size_t>(i)].read != 0) continue;
        const GameRecord& added = copy.game(i);
        // Tested against the season on disk with the additions made so far, so it also catches a
        // clash with a game another program put in meanwhile.
        if (const int16_t taken = takenIn(disk, keptModified, added); taken != 0) {
            why = refusal(placeOf(db, taken) + " is already scheduled on " + FN_DateText(added.Date) + ", so the game " +
                          placeOf(db, added.Visitor) + " at " + placeOf(db, added.Home) + " cannot be added");
            return false;
        }
        // The place is looked up anew for each game because earlier additions have moved the list;
        // several on one date follow each other in the copy's order.
        const int32_t at = scheduleDay(disk, added.Date).insertAt;
        disk.Games.insert(disk.Games.begin() + at, added);
        // Must go in at the same index, because takenIn reads the flag of game i at position i.
        keptModified.insert(keptModified.begin() + at, false);
    }
    return true;
}

}  // namespace

bool saveScheduleEdits(Session& s, const ScheduleCopy& copy) {
    SeasonDb& db = s.season;
    const EditionProfile& p = s.profile;
    return rewriteSeasonLocked(s, statsFileName(p, copy.Year), [&](platform::Ui& held) {
        ScheduleCopy disk;
        // An empty season is accepted here, unlike at the first read, so that games can be added
        // to it.
        if (!readCopy(db, p, held, copy.Year, disk, false)) return false;  // the reader said why
        std::string why;
        if (!applyScheduleEdits(db, p, copy, disk, why)) {
            held.msgBox(why, platform::mb::Exclamation, "Zembra");
            return false;
        }
        // What gets written is the merged `disk`; the user's copy stays as it is, whether the save
        // succeeds or not.
        return saveScheduleCopy(db, p, held, disk);
    });
}

}  // namespace zb
