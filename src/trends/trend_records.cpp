/*
 * Converts trends between the form a query runs in and the form a list stores, compares stored
 * trends and works out their units. TMS_PackQuery keeps one team and the team rule;
 * TMS_UnpackTrend rebuilds the full list from the season tables, so the same stored trend can
 * cover other teams once those change. isEmptyTrend relies on that rebuilt list.
 */
#include "trends/trend_records.h"

#include <cmath>
#include <cstdlib>

#include "season/errors.h"
#include "season/numeric.h"
#include "season/season_db.h"

namespace zb {

int16_t MaxTrendTeams(Edition edition) {
    switch (edition) {
        case Edition::CF:
            return 130;
        case Edition::CB:
            return 353;
        default:
            return 36;
    }
}

bool sameDescription(const TrendDescription& a, const TrendDescription& b) {
    return a.value_or(std::string()) == b.value_or(std::string());
}

int16_t TrendQuery::team(int i) const {
    // Both bounds are needed because Teams and TeamsUsed are public and can disagree, as they do
    // after unpacking a conference without members.
    if (i < 1 || i > TeamsUsed || static_cast<size_t>(i) >= Teams.size()) throw ZbError(err::SubscriptOutOfRange);
    return Teams[static_cast<size_t>(i)];
}

void TrendQuery::setTeams(const std::vector<int16_t>& teams) {
    // Slot 0 is a filler that makes positions 1-based: teams 7 and 9 become {0, 7, 9} with
    // TeamsUsed 2.
    Teams.assign(1, 0);
    Teams.insert(Teams.end(), teams.begin(), teams.end());
    TeamsUsed = to16(static_cast<long long>(teams.size()));
}

TrendDef TMS_PackQuery(const TrendQuery& q) {
    TrendDef d;
    d.TeamKind = q.TeamKind;
    // For a group this keeps just the first team of the list; a query whose list was never set
    // stores 0.
    d.Team = q.Teams.size() > 1 ? q.Teams[1] : 0;
    d.ConfCode = q.ConfCode;
    d.OppKind = q.OppKind;
    d.OppValue = q.OppValue;
    d.AfterBits = q.AfterBits;
    d.AfterStreak = q.AfterStreak;
    d.MarginSU = q.MarginSU;
    d.MarginATS = q.MarginATS;
    d.MarginOU = q.MarginOU;
    d.RestMode = q.RestMode;
    d.RestLimit = q.RestLimit;
    d.Description = q.Description;
    d.DateFlags = q.DateFlags;
    d.DateValue = q.DateValue;
    d.FromIndex = q.FromIndex;
    d.ToIndex = q.ToIndex;
    return d;
}

TrendQuery TMS_UnpackTrend(const SeasonDb& db, const TrendRecord& trend) {
    const TrendDef& d = trend.Def;
    TrendQuery q;
    q.TeamKind = d.TeamKind;
    q.ConfCode = d.ConfCode;
    q.OppKind = d.OppKind;
    q.OppValue = d.OppValue;
    q.AfterBits = d.AfterBits;
    q.AfterStreak = d.AfterStreak;
    q.MarginSU = d.MarginSU;
    q.MarginATS = d.MarginATS;
    q.MarginOU = d.MarginOU;
    q.RestMode = d.RestMode;
    q.RestLimit = d.RestLimit;
    q.Description = d.Description;
    q.DateFlags = d.DateFlags;
    q.DateValue = d.DateValue;
    q.FromIndex = d.FromIndex;
    q.ToIndex = d.ToIndex;

    std::vector<int16_t> teams;
    const auto mainList = [&](auto belongs) {
        for (int16_t i = 1; i <= db.FMD_Class1_Count; ++i) {
            const int16_t t = db.Class1Teams[static_cast<size_t>(i)];
            if (belongs(t)) teams.push_back(t);
        }
    };
    // Good and bad teams get the whole main list too; no form is tested here.
    switch (d.TeamKind) {
        case team_kind::All:
        case team_kind::Bad:
        case team_kind::Good:
            mainList([](int16_t) { return true; });
            break;
        case team_kind::Conference: {
            const int year = db.Current_Year;
            const auto record = [&](int16_t t) -> const TeamRecord& { return db.TeamTable.at(static_cast<size_t>(t)); };
            // A code ending in 00 means the whole conference: 300 matches every team of conference
            // 3, while 302 matches only teams whose combined code is 302. Membership is that of
            // the current year.
            if (d.ConfCode % 100 == 0)
                mainList([&](int16_t t) { return record(t).Conference(year) == d.ConfCode / 100; });
            else
                mainList([&](int16_t t) { return record(t).ConfDivCode(year) == d.ConfCode; });
            break;
        }
        // Takes One and also unlisted kinds, including the 0 of a default record.
        default:
            teams.push_back(d.Team);
    }
    // Must come before the next line, since it resets the list. After that line TeamsUsed is still
    // 0, so team(1) raises although Teams[1] can be read.
    q.setTeams(teams);
    if (teams.empty()) q.Teams.push_back(d.Team);  // Teams(1) keeps the stored team
    return q;
}

// Every compared field must match, even one the trend's kind does not use. Two all-teams trends
// that stored different first teams therefore count as different.
bool TRND_ConditionsEqual(const TrendRecord& a, const TrendRecord& b) {
    const TrendDef& x = a.Def;
    const TrendDef& y = b.Def;
    return a.Column == b.Column && a.PointRange == b.PointRange && a.Situation == b.Situation &&
           x.AfterBits == y.AfterBits && x.AfterStreak == y.AfterStreak && x.MarginSU == y.MarginSU &&
           x.MarginATS == y.MarginATS && x.MarginOU == y.MarginOU && x.ConfCode == y.ConfCode &&
           x.RestMode == y.RestMode && x.RestLimit == y.RestLimit && sameDescription(x.Description, y.Description) &&
           x.FromIndex == y.FromIndex && x.OppKind == y.OppKind && x.OppValue == y.OppValue && x.Team == y.Team &&
           x.ToIndex == y.ToIndex && x.TeamKind == y.TeamKind && x.DateFlags == y.DateFlags &&
           x.DateValue == y.DateValue;
}

bool isEmptyTrend(const SeasonDb& db, const TrendRecord& trend) {
    const TrendQuery q = TMS_UnpackTrend(db, trend);
    // A default record unpacks to team 0 alone and is empty. A conference without members has
    // TeamsUsed 0 and is not.
    return q.TeamsUsed == 1 && q.Teams[1] == 0;
}

double TMS_CellUnits(int32_t wins, int32_t losses, float juiceFactor) {
    const double juice = static_cast<double>(juiceFactor);
    // With a juice of 1.1, 10-6 and 6-10 both give about 3.4 units. Equal counts take the second
    // branch and go negative: 5-5 gives about -0.5.
    return wins > losses ? wins - juice * losses : losses - juice * wins;
}

int32_t TMS_WholeUnits(int32_t wins, int32_t losses, float juiceFactor) {
    return roundEven<int32_t>(TMS_CellUnits(wins, losses, juiceFactor));
}

}  // namespace zb
