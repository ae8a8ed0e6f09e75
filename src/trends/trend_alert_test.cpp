/*
 * Decides whether a stored trend fits one side of a game by passing it through a series of gates:
 * team, situation, point range, after conditions, rest, dates and opponent. The first gate that
 * fails settles the answer. Games are seen through a small view that turns scores and line to one
 * team's side, used for the game in question and for that team's earlier ones alike. The earlier
 * games are collected once, nearest first, and both the after conditions and the rest test depend
 * on that order.
 */
#include "trends/trend_alert_test.h"

#include <algorithm>
#include <cstdlib>

#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/season_load.h"
#include "trends/recent_form.h"

namespace zb {

namespace {

// A game from one team's side: its points, the opponent's, and the
// team's expected margin in tenths (none without a line).
struct Side {
    // A reference into the game table, so a Side must not outlive the table or any change that
    // moves its records.
    const GameRecord& game;
    bool home;
    int16_t line, total;  // tenths, the active line set

    int16_t team() const { return home ? game.Home : game.Visitor; }
    int16_t opponent() const { return home ? game.Visitor : game.Home; }
    int16_t points() const { return home ? game.HomeStats[1] : game.VisitorStats[1]; }
    int16_t opponentPoints() const { return home ? game.VisitorStats[1] : game.HomeStats[1]; }
    bool played() const { return game.played(); }
    bool hasLine() const { return line != kNoLine; }
    // The stored line is signed so that a negative one favours the home team: -35 gives 35 for the
    // home side and -35 for the visitor. The result means nothing without a line, so hasLine is
    // tested first.
    int32_t expected() const { return home ? -line : line; }  // tenths
    // As an earlier game's role, a pick makes neither team the favourite.
    bool favourite() const { return hasLine() && expected() > 0; }
    bool underdog() const { return hasLine() && expected() < 0; }
    // As the upcoming game's situation, a pick makes both teams the
    // favourite: a trend of favourites applies to either side of it.
    bool situationFavourite() const { return hasLine() && expected() >= 0; }
};

// The team must be one of the game's two; one that is not the home team is taken for the visitor.
Side sideOf(const TrendEngineInputs& in, int32_t gameIndex, int16_t team) {
    const GameRecord& g = in.db->GameTable.at(static_cast<size_t>(gameIndex));
    const size_t set = static_cast<size_t>(in.lineSet);
    return {g, g.Home == team, g.Line.at(set), g.Total.at(set)};
}

bool goodForm(const TrendEngineInputs& in, int16_t team, int32_t gameIndex) {
    const float p = TMS_TeamRecentPct(*in.db, team, in.goodBad.ngames, gameIndex);
    // A result of -1 stands for no percentage, and such a team is neither good nor bad. The
    // comparison is strict, so a percentage equal to the threshold does not count.
    return p != -1.0f && p > in.goodBad.goodpct;
}
bool badForm(const TrendEngineInputs& in, int16_t team, int32_t gameIndex) {
    const float p = TMS_TeamRecentPct(*in.db, team, in.goodBad.ngames, gameIndex);
    // Without the test for -1, a team with no percentage would fall below a positive threshold and
    // pass as bad.
    return p != -1.0f && p < in.goodBad.badpct;
}

// Whether an earlier game meets one after condition, and its margin.
bool meets(const TrendEngineInputs& in, int32_t bit, const Side& h, int32_t gameIndex, int32_t& margin) {
    // Whole points, while lines and totals are in tenths; hence the factors of 10 below.
    const int32_t m = h.points() - h.opponentPoints();
    switch (bit) {
        case after::Winning: margin = m; return h.played() && m > 0;
        case after::Losing: margin = -m; return h.played() && m < 0;
        case after::WinningATS:
        case after::LosingATS: {
            if (!h.played() || !h.hasLine()) return false;
            // A 7 point win by a team expected to win by 3.5 gives 70 - 35 = 35, a cover with a
            // margin of 3.5 before rounding. Exactly 0 is a push and meets neither condition.
            const int32_t cover = 10 * m - h.expected();
            margin = roundEven<int32_t>(std::abs(cover) / 10.0);
            return bit == after::WinningATS ? cover > 0 : cover < 0;
        }
        case after::GoingOver:
        case after::GoingUnder: {
            // A total of 0 is treated as no total, so the game counts as neither over nor under.
            if (!h.played() || h.total == 0) return false;
            // A 24-20 game with a total of 410 gives 440 - 410 = 30, over by 3 points.
            const int32_t over = 10 * (h.points() + h.opponentPoints()) - h.total;
            margin = roundEven<int32_t>(std::abs(over) / 10.0);
            return bit == after::GoingOver ? over > 0 : over < 0;
        }
        case after::AtHome: return h.home;
        case after::OnTheRoad: return !h.home;
        case after::AsFav: return h.favourite();
        case after::AsDog: return h.underdog();
        // The form is taken as of the earlier game whose index is passed in, not as of the game
        // the trend is tested on.
        case after::GoodTeam: return goodForm(in, h.opponent(), gameIndex);
        case after::BadTeam: return badForm(in, h.opponent(), gameIndex);
        default: return false;
    }
}

int16_t marginLimit(const TrendQuery& q, int32_t bit) {
    if (bit == after::Winning || bit == after::Losing) return q.MarginSU;
    if (bit == after::WinningATS || bit == after::LosingATS) return q.MarginATS;
    if (bit == after::GoingOver || bit == after::GoingUnder) return q.MarginOU;
    // Zero means no limit, so the conditions that leave the margin unset are not tested on it.
    return 0;
}

// The team's earlier games of the season, nearest first.
std::vector<int32_t> earlierGames(const SeasonDb& db, int16_t team, int32_t gameIndex, int16_t season,
                                  EarlierGames walk) {
    std::vector<int32_t> games;
    if (walk == EarlierGames::TableWalk) {
        for (int32_t h = gameIndex - 1; h >= 1; --h) {
            const GameRecord& g = db.GameTable.at(static_cast<size_t>(h));
            // Stopping at the first game of another season relies on each season's games lying
            // together in the table.
            if (g.SeasonYear != season) break;
            if (g.Home == team || g.Visitor == team) games.push_back(h);
        }
        return games;
    }
    if (team < 1 || static_cast<size_t>(team) >= db.TeamGames.size()) return games;
    const TeamGamesRecord& t = db.TeamGames[static_cast<size_t>(team)];
    // GameList counts from 1, so its entries run from 1 to Count.
    const auto first = t.GameList.begin() + 1, last = t.GameList.begin() + 1 + t.Count;
    // The list must be in ascending order. lower_bound finds the first entry not below gameIndex
    // and the step back comes before the read, so the game itself is left out: with 5, 12, 20 and
    // game 12 the walk starts at 5. An empty range ends at once.
    for (auto at = std::lower_bound(first, last, gameIndex); at != first;) {
        --at;
        if (db.GameTable.at(static_cast<size_t>(*at)).SeasonYear != season) break;
        games.push_back(*at);
    }
    return games;
}

bool afterConditions(const TrendEngineInputs& in, const TrendQuery& q, int16_t team, const std::vector<int32_t>& earlier) {
    const int32_t n = std::max<int32_t>(1, q.AfterStreak);
    // Every condition that is on must hold. The loop ends at BadTeam, so a condition with a higher
    // bit would not be tested.
    for (int32_t bit = 1; bit <= after::BadTeam; bit <<= 1) {
        if (!(q.AfterBits & bit)) continue;
        // The previous opponent's form looks at the most recent game alone.
        const int32_t needed = bit >= after::GoodTeam ? 1 : n;
        // Too few earlier games fails the condition, and also keeps the indexing below within the
        // list.
        if (static_cast<int32_t>(earlier.size()) < needed) return false;
        int32_t margin = 0;
        for (int32_t k = 0; k < needed; ++k)
            if (!meets(in, bit, sideOf(in, earlier[static_cast<size_t>(k)], team), earlier[static_cast<size_t>(k)], margin))
                return false;
        const int16_t limit = marginLimit(q, bit);
        // The margin must exceed the limit: with a limit of 7, winning by 7 fails and winning by 8
        // passes.
        if (limit > 0 && margin <= limit) return false;
    }
    return true;
}

bool restPasses(const SeasonDb& db, const TrendQuery& q, int16_t date, const std::vector<int32_t>& earlier) {
    if (q.RestMode != rest::LessThan && q.RestMode != rest::MoreThan) return true;
    // A team with no earlier game this season fails either rest limit, and front() needs a
    // non-empty list.
    if (earlier.empty()) return false;
    const int32_t days = date - db.GameTable.at(static_cast<size_t>(earlier.front())).Date;
    // Both limits are exclusive: with a limit of 7, LessThan accepts 1 to 6 and MoreThan starts at
    // 8.
    return q.RestMode == rest::LessThan ? days > 0 && days < q.RestLimit : days > q.RestLimit;
}

bool opponentPasses(const TrendEngineInputs& in, const TrendQuery& q, const Side& s, int32_t gameIndex) {
    const SeasonDb& db = *in.db;
    const int year = s.game.SeasonYear;
    const TeamRecord& own = db.TeamTable.at(static_cast<size_t>(s.team()));
    const TeamRecord& other = db.TeamTable.at(static_cast<size_t>(s.opponent()));
    switch (q.OppKind) {
        case opp::Any: return true;
        case opp::RegularSeason: return s.game.GameCode < 4;
        case opp::PostSeason: return s.game.GameCode > 3;
        case opp::Division: {
            const int16_t conference = own.Conference(year);
            const bool divisions = conference >= 0 && static_cast<size_t>(conference) < db.ConferenceTable.size() &&
                                   db.ConferenceTable[static_cast<size_t>(conference)].DivisionCount > 1;
            // The last two digits of the code are the division, and 0 means none: two teams with
            // code 302 match, two with 300 do not. The conference must also have more than one
            // division.
            return own.ConfDivCode(year) == other.ConfDivCode(year) && own.ConfDivCode(year) % 100 != 0 && divisions;
        }
        case opp::Conference: return own.Conference(year) == other.Conference(year);
        case opp::NonConference: return own.Conference(year) != other.Conference(year);
        case opp::Home: return s.home;
        case opp::Away: return !s.home;
        case opp::HeadToHead: return s.opponent() == q.OppValue;
        case opp::VsConference:
            // A value ending in 00 takes the whole conference, so 300 accepts codes 300 to 399,
            // while 302 accepts 302 alone.
            return q.OppValue % 100 == 0 ? other.ConfDivCode(year) / 100 == q.OppValue / 100
                                         : other.ConfDivCode(year) == q.OppValue;
        // The sign is dropped, so the line matches whichever team is favoured; OppValue is in
        // tenths too.
        case opp::ExactLine: return s.hasLine() && std::abs(s.line) == q.OppValue;
        case opp::GoodTeams: return goodForm(in, s.opponent(), gameIndex);
        case opp::BadTeams: return badForm(in, s.opponent(), gameIndex);
        case opp::Stadium: {
            const TeamRecord& home = s.home ? own : other;
            return home.StadiumType(year) == q.OppValue;
        }
        default: return false;
    }
}

// A pick counts for the favourite situations 4, 6 and 8 and for none of the underdog ones. A game
// without a line can match only 1, 2 and 3.
bool inSituation(int16_t situation, const Side& s) {
    switch (situation) {
        case 1: return true;
        case 2: return s.home;
        case 3: return !s.home;
        case 4: return s.situationFavourite();
        case 5: return s.underdog();
        case 6: return s.home && s.situationFavourite();
        case 7: return s.home && s.underdog();
        case 8: return !s.home && s.situationFavourite();
        case 9: return !s.home && s.underdog();
        default: return false;
    }
}

}  // namespace

bool TMS_TrendAppliesToGame(const TrendEngineInputs& in, const TrendRecord& trend, int32_t gameIndex, int16_t side,
                            EarlierGames walk) {
    // Unpacks the question on each call; a caller testing one trend on many games can unpack it
    // once and use the overload below.
    return trendAppliesToGame(in, trend, TMS_UnpackTrend(*in.db, trend), gameIndex, side, walk);
}

// The query must be the one unpacked from this same trend, because team kind, situation and point
// range are read from the trend and the remaining conditions from the query.
bool trendAppliesToGame(const TrendEngineInputs& in, const TrendRecord& trend, const TrendQuery& q, int32_t gameIndex,
                        int16_t side, EarlierGames walk) {
    const SeasonDb& db = *in.db;
    const GameRecord& g = db.GameTable.at(static_cast<size_t>(gameIndex));
    const int16_t team = side == 0 ? g.Home : g.Visitor;
    const Side s = sideOf(in, gameIndex, team);
    const TrendDef& d = trend.Def;

    // The team.
    switch (d.TeamKind) {
        case team_kind::All: break;
        case team_kind::Bad:
            if (!badForm(in, team, gameIndex)) return false;
            break;
        case team_kind::Good:
            if (!goodForm(in, team, gameIndex)) return false;
            break;
        case team_kind::Conference: {
            const auto members = q.Teams.begin() + 1, end = q.Teams.begin() + 1 + q.TeamsUsed;
            // Passes for the trend's own team or for any of the query's teams 1 to TeamsUsed.
            if (team != d.Team && std::find(members, end, team) == end) return false;
            break;
        }
        default:
            if (team != d.Team) return false;
    }

    // The situation and point range from the team's side.
    if (!inSituation(trend.Situation, s)) return false;
    const TrendVocabulary& v = *in.vocabulary;
    // Integer division drops the half point, so a line of 35 is looked up as 3. hasLine goes along
    // so that the marker for a missing line is not taken for a real one.
    const int16_t range = v.rangeOfLine(std::abs(s.line) / 10, s.hasLine());
    // A trend over all lines skips this test and so also accepts a game without a line.
    if (trend.PointRange != v.AllLinesIndex && trend.PointRange != range) return false;

    // The question: after conditions, rest, dates and the opponent.
    const std::vector<int32_t> earlier = earlierGames(db, team, gameIndex, g.SeasonYear, walk);
    return afterConditions(in, q, team, earlier) && restPasses(db, q, g.Date, earlier) &&
           TMS_GameDatePasses(db, q, g.Date, g.SeasonYear) &&
           opponentPasses(in, q, s, gameIndex);
}

}  // namespace zb
