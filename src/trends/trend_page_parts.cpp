/*
 * Turns a game record and a team's scan results into the pieces the trend pages display and query.
 * trendGame settles team order, line and range, and gameHeading words that result. For the
 * queries, slotOnDate finds a game's slot in the engine's results, and askAfterRun turns one of
 * its runs into an after condition on a query. Positions are 1-based, and those checked here raise
 * the subscript error when outside their table.
 */
#include "trends/trend_page_parts.h"

#include <cstdlib>

#include "season/errors.h"
#include "season/fn_text.h"
#include "session/session.h"

namespace zb {

Favoured lineFavours(int16_t line) {
    // The division drops the tenths digit, so 990 to 999 of either sign count as no line. The sign
    // test below uses the undivided line, because 5 / 10 is 0 and half a point would otherwise
    // look like a pick.
    if (std::abs(line / 10) == 99) return Favoured::Neither;
    return line > 0 ? Favoured::Visitor : line < 0 ? Favoured::Home : Favoured::Neither;
}

TrendGame trendGame(const Session& s, int32_t game) {
    const SeasonDb& db = s.season;
    if (game < 1 || game > db.GameTableCount) throw ZbError(err::SubscriptOutOfRange);
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    return trendGame(s, game, g.Visitor, g.Home);
}

// Only the team numbers come from the caller; line, total and site still come from the game
// record.
TrendGame trendGame(const Session& s, int32_t game, int16_t visitor, int16_t home) {
    const SeasonDb& db = s.season;
    if (game < 1 || game > db.GameTableCount) throw ZbError(err::SubscriptOutOfRange);
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    // One index picks both line and total, so they belong to the same line set; at() throws if the
    // set is outside the record.
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    TrendGame t;
    t.index = game;
    t.line = g.Line.at(set);
    t.total = g.Total.at(set);
    const int whole = std::abs(t.line / 10);  // truncated toward zero
    const Favoured favoured = lineFavours(t.line);
    const bool visitorFirst = favoured == Favoured::Visitor;
    t.roles = favoured != Favoured::Neither;
    t.first = visitorFirst ? visitor : home;
    t.second = visitorFirst ? home : visitor;
    // The range goes by whole points: a line of -35 gives 3, and one of 5 gives 0 although its
    // visitor is listed first as favourite.
    t.range = whole == 99 ? v.NoLinesIndex : v.rangeOfLine(whole, true);
    switch (s.profile.edition) {
        case Edition::PF:
            // The highest GameCode that still has home and away rows differs by edition: 4 here, 3
            // for CF and CB.
            t.homeAndAway = g.GameCode < 5 && g.NeutralFlag == 0;
            break;
        case Edition::CF:
        case Edition::CB:
            t.homeAndAway = g.GameCode < 4 && g.NeutralFlag == 0;
            break;
        case Edition::PB:
        case Edition::PH:
            t.homeAndAway = true;
            break;
    }
    return t;
}

std::string sidePrefix(const GameRecord& g, int16_t team) {
    return g.Home == team ? "at " : "";
}

std::string teamName(const SeasonDb& db, int16_t team) {
    if (!db.validTeam(team)) throw ZbError(err::SubscriptOutOfRange);
    const TeamRecord& r = db.TeamTable[static_cast<size_t>(team)];
    return r.Place + " " + r.Nickname;
}

// Reads the game without checking the index, so it needs a TrendGame that trendGame filled.
std::string gameHeading(const Session& s, const TrendGame& t) {
    const SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable[static_cast<size_t>(t.index)];
    return sidePrefix(g, t.first) + teamName(db, t.first) + " by " + FN_SpreadText(t.line / 10.0f) + " " +
           sidePrefix(g, t.second) + teamName(db, t.second) + "    O/U " + FN_TotalText(t.total / 10.0f);
}

TrendQuery plainTeamQuery(int16_t team, int16_t from, int16_t to) {
    TrendQuery q;
    q.TeamKind = team_kind::One;
    q.setTeams({team});
    q.OppKind = opp::Any;
    q.RestMode = rest::Any;
    // Holds an empty text rather than no value; sameDescription treats the two alike.
    q.Description = std::string();
    q.DateFlags = date_flag::Range;
    q.FromIndex = from;
    q.ToIndex = to;
    return q;
}

const TrendGameSlot& slotOnDate(const TrendEngine& e, int16_t date) {
    const TrendResults& r = e.results();
    const std::vector<TrendGameSlot>& slots = r.TMD_Data.at(1);
    // Counting down makes the later slot win when a team has two games on one date.
    for (int32_t k = r.TeamGameCount.at(1); k >= 1; --k)
        if (slots[static_cast<size_t>(k)].GameDate == date) return slots[static_cast<size_t>(k)];
    return slots[0];
}

std::pair<int16_t, int16_t> runsBefore(const TrendGameSlot& s, int kind) {
    switch (kind) {
        case 0:
            return {s.PrevStreakSU[1], s.PrevStreakSU[2]};
        case 1:
            return {s.PrevStreakATS[1], s.PrevStreakATS[2]};
        case 2:
            return {s.PrevStreakOU[1], s.PrevStreakOU[2]};
        case 3:
            return {s.PrevHomeStreak, s.PrevAwayStreak};
        default:
            return {s.PrevFavStreak, s.PrevDogStreak};
    }
}

// A slot with first run 3 gives the first bit, a streak of 3 and "After 3 Wins" for kind 0. When
// both runs are 0, query and label stay untouched.
bool askAfterRun(const TrendGameSlot& slot, const RunQuestion& question, TrendQuery& q, std::string& label) {
    const auto [first, second] = runsBefore(slot, question.kind);
    if (first == 0 && second == 0) return false;
    const int16_t n = first ? first : second;
    q.AfterBits = first ? question.firstBit : question.secondBit;
    q.AfterStreak = n;
    label = "After " + formatNumber(n, "#0") + (first ? question.firstSuffix : question.secondSuffix);
    return true;
}

const std::string& dateTextAt(const SeasonDb& db, int32_t position) {
    if (position < 1 || position > db.DateCount) throw ZbError(err::SubscriptOutOfRange);
    return db.DateTexts[static_cast<size_t>(position)];
}

}  // namespace zb
