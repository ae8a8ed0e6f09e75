#include "trends/trend_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "season/errors.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/season_load.h"
#include "shell/shell_text.h"
#include "trends/recent_form.h"

namespace zb {

namespace {

constexpr int16_t kUnplayed = 255;

// One side's view of a game: its points, the opponent's, and the line and
// total of the line set in points (the line from the home side).
struct SideOfGame {
    bool home = false;
    int16_t own = 0, other = 0;
    int16_t line = 0, total = 0;

    SideOfGame(const GameRecord& g, bool atHome, int16_t lineSet)
        : home(atHome),
          own(atHome ? g.HomeStats[1] : g.VisitorStats[1]),
          other(atHome ? g.VisitorStats[1] : g.HomeStats[1]),
          line(g.Line.at(static_cast<size_t>(lineSet))),
          total(g.Total.at(static_cast<size_t>(lineSet))) {}

    bool played() const { return own != kUnplayed && other != kUnplayed; }
    // In tenths of a point, so that every comparison is exact: the side's
    // margin beyond its expected margin, and the points beyond the total.
    int beyondSpread() const { return 10 * margin() - (home ? -line : line); }
    int beyondTotal() const { return 10 * (own + other) - total; }
    int margin() const { return own - other; }
};

// 1 won (covered, over), 2 lost (failed, under), 3 even, from how far the
// side came out beyond the mark.
int8_t resultOf(int beyond) {
    return beyond > 0 ? 1 : beyond < 0 ? 2 : 3;
}

// Tenths of a point as whole points, halves to the even neighbour (x >= 0).
int16_t wholePoints(int tenths) {
    const int whole = tenths / 10, rest = tenths % 10;
    return to16(whole + (rest > 5 || (rest == 5 && whole % 2 == 1)));
}

const TeamRecord& teamRecord(const SeasonDb& db, int16_t team) {
    if (!db.validTeam(team)) throw ZbError(err::SubscriptOutOfRange);
    return db.TeamTable[static_cast<size_t>(team)];
}

// The date at a DateIndex position; positions outside the index hold 0.
int16_t dateAt(const SeasonDb& db, int16_t position) {
    return position >= 1 && position <= db.DateCount ? static_cast<int16_t>(db.DateIndex[position].Date) : int16_t{0};
}

// Where a game counts in the tally for one side: its results, and its
// point range and situations. Only the tally treats a total of 999 as none,
// and it finds a line from the whole points of the expected margin.
void tallyOf(const SideOfGame& side, const TrendVocabulary& v, TrendGameSlot& s) {
    const int expected = side.home ? -side.line : side.line;
    const int wholeLine = std::abs(side.line) / 10;
    const bool lineExists = wholeLine != 99;
    if (side.played()) {
        s.Results[0] = resultOf(side.margin());
        if (lineExists) s.Results[1] = resultOf(side.beyondSpread());
        if (side.total != 0 && side.total != 9990) s.Results[2] = resultOf(side.beyondTotal());
    }
    int16_t bits = side.home ? 1 : 2;
    if (lineExists && expected > 0) bits |= 4 | (side.home ? 16 : 64);
    if (lineExists && expected < 0) bits |= 8 | (side.home ? 32 : 128);
    s.Cell = to16(v.rangeOfLine(wholeLine, lineExists) * 256 + bits);
}

inline void prefetchGame(const SeasonDb& db, int32_t g) {
    const char* record = reinterpret_cast<const char*>(&db.GameTable[static_cast<size_t>(g)]);
    for (size_t b = 0; b < sizeof(GameRecord); b += 64) __builtin_prefetch(record + b);
}

// A streak entry that goes on from the previous slot, or starts at 1 when
// the slot opens a run.
int16_t goOn(int16_t previous, bool opensRun) {
    return opensRun ? int16_t{1} : to16(previous + 1);
}

// One game's outcome for one side, as the slot after it keeps it: the
// after flags, the margins and the runs that end with the game.
struct Outcome {
    int32_t after = 0;
    int16_t marginSU = 0, marginATS = 0, marginOU = 0;
    std::array<int16_t, 4> streakSU{}, streakATS{}, streakOU{};
    int16_t home = 0, away = 0, fav = 0, dog = 0;
};

Outcome outcomeOf(const SideOfGame& side, bool goodOpponent, bool badOpponent, const Outcome& before, bool opens) {
    Outcome o;
    o.after = side.home ? after::AtHome : after::OnTheRoad;
    if (badOpponent) o.after |= after::BadTeam;
    if (goodOpponent) o.after |= after::GoodTeam;
    int su = 0, ats = 0, ou = 0;
    const bool lineExists = std::abs(side.line) != kNoLine;
    if (side.played()) {
        const int m = side.margin();
        su = resultOf(m);
        if (m != 0) o.after |= m > 0 ? after::Winning : after::Losing;
        o.marginSU = to16(std::abs(m));
        if (lineExists) {
            const int d = side.beyondSpread();
            ats = resultOf(d);
            if (d != 0) o.after |= d > 0 ? after::WinningATS : after::LosingATS;
            o.marginATS = wholePoints(std::abs(d));
        }
        if (side.total != 0) {
            const int d = side.beyondTotal();
            ou = resultOf(d);
            if (d != 0) o.after |= d > 0 ? after::GoingOver : after::GoingUnder;
            o.marginOU = wholePoints(std::abs(d));
        }
    }
    // Only the result the game had goes on from the run before it.
    if (su) o.streakSU[su] = goOn(before.streakSU[su], opens);
    if (ats) o.streakATS[ats] = goOn(before.streakATS[ats], opens);
    if (ou) o.streakOU[ou] = goOn(before.streakOU[ou], opens);
    if (side.home)
        o.home = goOn(before.home, opens);
    else
        o.away = goOn(before.away, opens);
    if (lineExists && side.line != 0) {
        const bool favourite = (side.line > 0) != side.home;  // a positive line favours the visitor
        o.after |= favourite ? after::AsFav : after::AsDog;
        if (favourite)
            o.fav = goOn(before.fav, opens);
        else
            o.dog = goOn(before.dog, opens);
    }
    return o;
}

void setPrevious(TrendGameSlot& s, const Outcome& o) {
    s.PrevAfter = o.after;
    s.PrevMarginSU = o.marginSU;
    s.PrevMarginATS = o.marginATS;
    s.PrevMarginOU = o.marginOU;
    s.PrevStreakSU = o.streakSU;
    s.PrevStreakATS = o.streakATS;
    s.PrevStreakOU = o.streakOU;
    s.PrevHomeStreak = o.home;
    s.PrevAwayStreak = o.away;
    s.PrevFavStreak = o.fav;
    s.PrevDogStreak = o.dog;
}

}  // namespace

// ---------------------------------------------------------------- results

void ResultCounts::reset(int16_t allLinesIndex) {
    allLines_ = allLinesIndex;
    cells_.assign(static_cast<size_t>(9 * (allLinesIndex + 1) * 9), 0);
}

size_t ResultCounts::offset(int situation, int range, int column) const {
    if (situation < 1 || situation > 9 || range < 0 || range > allLines_ || column < 1 || column > 9)
        throw ZbError(err::SubscriptOutOfRange);
    return static_cast<size_t>(((situation - 1) * (allLines_ + 1) + range) * 9 + (column - 1));
}

// ---------------------------------------------------------------- engine

TrendEngine::TrendEngine(const TrendEngineInputs& inputs) : in_(inputs) {
    r_.ResultTable.reset(in_.vocabulary->AllLinesIndex);
}

TrendEngine::TeamYear TrendEngine::teamYear(int16_t team, int year) {
    const SeasonDb& db = *in_.db;
    // Kept for the loaded seasons only.
    const size_t teams = static_cast<size_t>(db.TeamCount) + 1;
    const int firstYear = db.SeasonCount ? db.SeasonTable[1].Year : 0;
    const int lastYear = db.SeasonCount ? db.SeasonTable[static_cast<size_t>(db.SeasonCount)].Year : -1;
    const bool kept = year >= firstYear && year <= lastYear && db.validTeam(team);
    const size_t at = kept ? static_cast<size_t>(year - firstYear) * teams + static_cast<size_t>(team) : 0;
    if (kept && at < teamYears_.size() && teamYears_[at].known) return teamYears_[at];
    const TeamRecord& r = teamRecord(db, team);
    TeamYear f{r.Conference(year), r.ConfDivCode(year), r.StadiumType(year), 0, true};
    if (f.conference >= 0 && static_cast<size_t>(f.conference) < db.ConferenceTable.size())
        f.divisions = db.ConferenceTable[static_cast<size_t>(f.conference)].DivisionCount;
    if (kept) {
        if (teamYears_.empty()) teamYears_.resize(static_cast<size_t>(lastYear - firstYear + 1) * teams);
        teamYears_[at] = f;
    }
    return f;
}

void TrendEngine::run(const TrendQuery& query) {
    TMS_ScanGames(query);
    TMS_FilterGames(query);
    TMS_TallyResults(query);
}

void TrendEngine::TMS_ScanGames(const TrendQuery& q) {
    const SeasonDb& db = *in_.db;
    const int teams = std::max<int>(0, q.TeamsUsed);
    r_.TMD_Data.resize(static_cast<size_t>(teams) + 1);
    r_.TMD_Data[0].assign(1, TrendGameSlot{});
    r_.TeamGameCount.assign(static_cast<size_t>(teams) + 1, 0);

    // Each range bit present overrides the range before it.
    int32_t first = 1, last = db.GameTableCount;
    const int16_t flags = q.DateFlags;
    if (flags & date_flag::Range) FMS_GameRangeOfDates(db, dateAt(db, q.FromIndex), dateAt(db, q.ToIndex), first, last);
    if (flags & date_flag::CurrentDatabase)
        FMS_GameRangeOfDates(db, static_cast<int16_t>(db.FMD_Data_Def.Range_From),
                             static_cast<int16_t>(db.FMD_Data_Def.Range_To), first, last);
    if (flags & date_flag::Season) {
        const int s = (q.DateValue & 0xFFFF) >> 8;
        if (s < 1 || s > db.SeasonCount) throw ZbError(err::SubscriptOutOfRange);
        const SeasonEntry& e = db.SeasonTable[static_cast<size_t>(s)];
        FMS_GameRangeOfDates(db, e.FirstDate, e.LastDate, first, last);
    }

    for (int i = 1; i <= teams; ++i) {
        const int16_t t = q.team(i);
        int32_t from = first, to = last;
        // The current database alone: the team's own games of the database.
        if (flags == date_flag::CurrentDatabase) {
            const bool counted = static_cast<size_t>(t) < db.FMD_Data.size() && db.FMD_Data[t].GameCount >= 1;
            from = counted ? db.FMD_Data[t].GameList.at(1) : 1;
            to = counted ? db.FMD_Data[t].GameList.at(static_cast<size_t>(db.FMD_Data[t].GameCount)) : 0;
        }
        scanTeam(q, i, from, to);
    }
}

void TrendEngine::scanTeam(const TrendQuery& q, int position, int32_t first, int32_t last) {
    const SeasonDb& db = *in_.db;
    const GoodBadSettings& gb = in_.goodBad;
    const int16_t t = q.team(position);
    teamRecord(db, t);
    const TeamGamesRecord& list = db.TeamGames.at(static_cast<size_t>(t));
    std::vector<TrendGameSlot>& slots = r_.TMD_Data[static_cast<size_t>(position)];
    slots.assign(1, TrendGameSlot{});
    const bool goodOrBad = q.TeamKind == team_kind::Bad || q.TeamKind == team_kind::Good;

    // What the last game left: it goes into the next slot's Prev fields.
    Outcome before;
    const auto begin = list.GameList.begin() + 1, end = begin + list.Count;
    const auto start = std::lower_bound(begin, end, first);
    // The team's games are known ahead: their records are asked for a few
    // games early, so that the walk seldom waits for memory.
    constexpr int kAhead = 6;
    for (auto at = start; at != end && at - start < kAhead; ++at) prefetchGame(db, *at);
    for (auto it = start; it != end && *it <= last; ++it) {
        if (end - it > kAhead) prefetchGame(db, *(it + kAhead));
        if (it != begin && *(it - 1) == *it) continue;
        const int32_t g = *it;
        const GameRecord& game = db.GameTable[static_cast<size_t>(g)];
        const bool home = game.Home == t;
        const int16_t o = home ? game.Visitor : game.Home;
        const int year = game.SeasonYear;
        const TeamYear own = teamYear(t, year), other = teamYear(o, year);
        const SideOfGame side(game, home, in_.lineSet);
        // A run opens at the team's first slot and at each new season.
        const bool opens = slots.size() == 1 || slots.back().SeasonYear != game.SeasonYear;
        const int16_t rest = opens ? int16_t{-1} : to16(game.Date - slots.back().GameDate);

        TrendGameSlot& s = slots.emplace_back();
        s.GameDate = game.Date;
        s.GameIndex = g;
        s.Opponent = o;
        s.OpponentConfDiv = other.confDiv;
        s.StadiumType = (home ? own : other).stadium;
        s.Line = side.line;
        s.SeasonYear = game.SeasonYear;
        tallyOf(side, *in_.vocabulary, s);
        // The team's and the opponent's form, from the cache when it holds
        // this number of games.
        const size_t pos = static_cast<size_t>(it - list.GameList.begin());
        const bool cached = list.RecentPctSet[pos] == gb.ngames && pos < list.OpponentRecentPct.size();
        if (goodOrBad) {
            const float p = cached ? list.RecentPct[pos] : TMS_TeamRecentPct(db, t, gb.ngames, g);
            if (p != -1) {
                s.TeamGood = p > gb.goodpct;
                s.TeamBad = p < gb.badpct;
            }
        }
        const float form = cached ? list.OpponentRecentPct[pos] : TMS_TeamRecentPct(db, o, gb.ngames, g);
        const bool goodOpponent = form != -1 && form > gb.goodpct, badOpponent = form != -1 && form < gb.badpct;

        int32_t kinds = opp::Any | (game.GameCode < 4 ? opp::RegularSeason : opp::PostSeason);
        if (own.conference == other.conference) {
            kinds |= opp::Conference;
            if (own.confDiv % 100 != 0 && own.confDiv == other.confDiv && own.divisions > 1) kinds |= opp::Division;
        } else {
            kinds |= opp::NonConference;
        }
        kinds |= home ? opp::Home : opp::Away;
        if (badOpponent) kinds |= opp::BadTeams;
        if (goodOpponent) kinds |= opp::GoodTeams;
        s.OpponentKinds = kinds | (static_cast<int32_t>(o) << 16);

        s.RestDays = rest;
        const Outcome now = outcomeOf(side, goodOpponent, badOpponent, before, opens);
        // The first slot keeps its own game's outcome; every slot that opens
        // a run loses the after flags of the game before it.
        setPrevious(s, slots.size() == 2 ? now : before);
        if (opens) s.PrevAfter = 0;
        before = now;
    }
    r_.TeamGameCount[static_cast<size_t>(position)] = static_cast<int32_t>(slots.size()) - 1;
}

void TrendEngine::TMS_FilterGames(const TrendQuery& q) {
    const size_t teams = r_.TMD_Data.empty() ? 0 : r_.TMD_Data.size() - 1;
    r_.MatchedGames.resize(teams + 1);
    r_.MatchedCount.assign(teams + 1, 0);
    for (size_t i = 0; i <= teams; ++i) {
        std::vector<int32_t>& kept = r_.MatchedGames[i];
        kept.assign(1, 0);
        if (i == 0) continue;
        const std::vector<TrendGameSlot>& slots = r_.TMD_Data[i];
        // The tests of the slot's fields before the calendar's.
        for (size_t j = 1; j < slots.size(); ++j)
            if (keepsOpponent(q, slots[j]) && keepsAfter(q, slots[j]) && keepsGame(q, slots[j]))
                kept.push_back(static_cast<int32_t>(j));
        r_.MatchedCount[i] = static_cast<int32_t>(kept.size()) - 1;
    }
}

bool TrendEngine::keepsGame(const TrendQuery& q, const TrendGameSlot& s) const {
    if (s.GameDate == in_.currentDate && !in_.keepCurrentDate) return false;
    if (q.TeamKind == team_kind::Bad && s.TeamBad != 1) return false;
    if (q.TeamKind == team_kind::Good && s.TeamGood != 1) return false;
    switch (q.RestMode) {
        case rest::Any:
            break;
        case rest::LessThan:
            if (!(s.RestDays > 0 && s.RestDays < q.RestLimit)) return false;
            break;
        case rest::MoreThan:
            if (!(s.RestDays > q.RestLimit && s.RestDays > 0)) return false;
            break;
        default:
            return false;
    }
    return TMS_GameDatePasses(*in_.db, q, s.GameDate, s.SeasonYear);
}

bool TrendEngine::keepsOpponent(const TrendQuery& q, const TrendGameSlot& s) {
    switch (q.OppKind) {
        case opp::ExactLine:
            if (std::abs(s.Line) != q.OppValue) return false;
            break;
        case opp::Stadium:
            if (s.StadiumType != q.OppValue) return false;
            break;
        case opp::HeadToHead:
            if (s.Opponent != q.OppValue) return false;
            break;
        case opp::VsConference:
            if (q.OppValue % 100 == 0 ? s.OpponentConfDiv / 100 != q.OppValue / 100 : s.OpponentConfDiv != q.OppValue)
                return false;
            break;
        default:
            if (q.OppKind != opp::GoodTeams && q.OppKind != opp::BadTeams && q.OppKind >= 256) return false;
            if ((s.OpponentKinds & q.OppKind) != q.OppKind) return false;
    }
    return true;
}

AfterOfSlot afterOfSlot(const TrendQuery& q, const TrendGameSlot& s, int32_t bit) {
    switch (bit) {
        case after::Winning:
            return {s.PrevStreakSU[1], s.PrevMarginSU, q.MarginSU};
        case after::Losing:
            return {s.PrevStreakSU[2], s.PrevMarginSU, q.MarginSU};
        case after::WinningATS:
            return {s.PrevStreakATS[1], s.PrevMarginATS, q.MarginATS};
        case after::LosingATS:
            return {s.PrevStreakATS[2], s.PrevMarginATS, q.MarginATS};
        case after::GoingOver:
            return {s.PrevStreakOU[1], s.PrevMarginOU, q.MarginOU};
        case after::GoingUnder:
            return {s.PrevStreakOU[2], s.PrevMarginOU, q.MarginOU};
        case after::AtHome:
            return {s.PrevHomeStreak, 0, 0};
        case after::OnTheRoad:
            return {s.PrevAwayStreak, 0, 0};
        case after::AsFav:
            return {s.PrevFavStreak, 0, 0};
        case after::AsDog:
            return {s.PrevDogStreak, 0, 0};
        default:
            return {};  // the previous opponent's form: one game
    }
}

bool TrendEngine::keepsAfter(const TrendQuery& q, const TrendGameSlot& s) {
    for (int32_t b = 1; b <= after::BadTeam; b <<= 1) {
        if (!(q.AfterBits & b)) continue;
        if (!(s.PrevAfter & b)) return false;
        const AfterOfSlot a = afterOfSlot(q, s, b);
        if (a.streak < q.AfterStreak) return false;
        if (!a.marginPasses()) return false;
    }
    return true;
}

bool TMS_GameDatePasses(const SeasonDb& db, const TrendQuery& q, int16_t gameDate, int16_t seasonYear) {
    // The last per-game date filter present decides.
    const int16_t f = q.DateFlags;
    const int n = q.DateValue & 0xFF;
    bool pass = true;
    const auto daysIntoSeason = [&](int& days) {
        const int16_t season = FMS_SeasonOfYear(db, seasonYear);
        if (season < 1) return false;
        days = gameDate - db.SeasonTable[static_cast<size_t>(season)].FirstDate;
        return true;
    };
    int days = 0;
    if (f & date_flag::Month) pass = FN_Month(gameDate) == n;
    if (f & date_flag::Weekday) pass = FN_WeekdayIndex(gameDate) + 1 == n;
    if (f & date_flag::Early) pass = daysIntoSeason(days) && days <= n;
    if (f & date_flag::Late) pass = daysIntoSeason(days) && days >= n;
    return pass;
}

void TrendEngine::TMS_TallyResults(const TrendQuery&) {
    const TrendVocabulary& v = *in_.vocabulary;
    ResultCounts& table = r_.ResultTable;
    table.reset(v.AllLinesIndex);
    r_.MatchedCells.resize(r_.MatchedGames.size());
    // Situations of the bits of a cell code: home, away, favourite,
    // underdog, home favourite, home underdog, away favourite, away underdog.
    constexpr int kSituationOfBit[8] = {2, 3, 4, 5, 6, 7, 8, 9};
    // Where the columns of each situation start in range 0; a range is
    // one row of nine columns further.
    int32_t* counts = table.data();
    size_t situationAt[10] = {};
    for (int sit = 1; sit <= 9; ++sit) situationAt[sit] = table.offset(sit, 0, 1);
    for (size_t i = 0; i < r_.MatchedGames.size(); ++i) {
        const std::vector<int32_t>& kept = r_.MatchedGames[i];
        std::vector<int16_t>& cells = r_.MatchedCells[i];
        cells.assign(kept.size(), 0);
        if (i == 0) continue;
        for (size_t k = 1; k < kept.size(); ++k) {
            const TrendGameSlot& s = r_.TMD_Data[i][static_cast<size_t>(kept[k])];
            cells[k] = s.Cell;
            const int range = s.Cell / 256;
            // The scan gives every game a range of the table.
            if (range < 0 || range > v.NoLinesIndex) throw ZbError(err::SubscriptOutOfRange);
            const size_t row = static_cast<size_t>(range) * 9;
            for (int bit = -1; bit < 8; ++bit) {
                if (bit >= 0 && !(s.Cell & (1 << bit))) continue;
                int32_t* columns = counts + situationAt[bit < 0 ? 1 : kSituationOfBit[bit]] + row;
                for (int kind = 0; kind < 3; ++kind)
                    if (s.Results[static_cast<size_t>(kind)])
                        ++columns[3 * kind + s.Results[static_cast<size_t>(kind)] - 1];
            }
        }
    }
    for (int sit = 1; sit <= 9; ++sit) {
        int32_t* rows = counts + situationAt[sit];
        int32_t* all = rows + static_cast<size_t>(v.AllLinesIndex) * 9;
        for (int r = 0; r <= v.NoLinesIndex; ++r)
            for (int col = 0; col < 9; ++col) all[col] += rows[static_cast<size_t>(r) * 9 + col];
    }
}

// ---------------------------------------------------------------- cells

bool TMS_IsSignificant(const SignificanceSettings& sig, int32_t wins, int32_t losses) {
    const int32_t n = wins + losses;
    if (n < sig.min) return false;
    const double h = n / 2.0, s = sig.std * std::sqrt(n / 4.0);
    return wins < h - s || wins > h + s;
}

bool TMS_IsMarked(const SignificanceSettings& sig, int32_t wins, int32_t losses) {
    if (sig.method != 1) return TMS_IsSignificant(sig, wins, losses);
    const int32_t n = wins + losses;
    const double h = n / 2.0, d = std::sqrt(static_cast<double>(n));
    return wins < static_cast<float>(h - d) || wins > h + d;
}

std::string TMS_SignificanceMark(const SignificanceSettings& sig, int32_t wins, int32_t losses) {
    return TMS_IsMarked(sig, wins, losses) ? " *" : "  ";
}

std::string TMS_CellPct(const ResultCounts& t, int situation, int range, int column) {
    const int32_t w = t(situation, range, column), l = t(situation, range, column + 1);
    if (w + l == 0) return "-----";
    const float pct = static_cast<float>(w * 100.0 / (w + l));
    return formatNumber(pct, "##0.0") + "%";
}

std::string TMS_CellRecord(const ResultCounts& t, const SignificanceSettings& sig, int situation, int range,
                           int column) {
    return countsRecord(sig, t(situation, range, column), t(situation, range, column + 1),
                            t(situation, range, column + 2));
}

std::string countsRecord(const SignificanceSettings& sig, int32_t a, int32_t b, int32_t c) {
    if (a == 0 && b == 0 && c == 0) return "-----";
    // Whole counts show as "##0" and "#0" format them: their digits, 0 as
    // "0". The Seeker writes this text for every trend it keeps.
    return std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c) + TMS_SignificanceMark(sig, a, b);
}

std::string TMS_CellRecordPadded(const ResultCounts& t, const SignificanceSettings& sig, int situation, int range,
                                 int column) {
    const int32_t a = t(situation, range, column), b = t(situation, range, column + 1),
                  c = t(situation, range, column + 2);
    if (a == 0 && b == 0 && c == 0) return "-----";
    return main_record_text(a, b, c) + " " + TMS_SignificanceMark(sig, a, b);
}

}  // namespace zb
