/*
 * Tallies games into one won-lost-tied record per conference or division and shows the groups as a
 * ranked table. Both page functions walk the main-list teams and their games, keep the games whose
 * opponent lies outside the team's own group, and count them into a vector of records whose slot 0
 * stays unused. fillRanked then orders the records by share, writes the columns common to both
 * pages and shows the table, calling back for the name cells that differ. A game between two
 * listed groups is met once from each team's side, so it enters both records.
 */
#include "views/group_records.h"

#include <array>
#include <functional>
#include <vector>

#include "season/fn_text.h"
#include "season/numeric.h"
#include "session/session.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

// Won, lost and tied of one conference or division.
struct GroupRecord {
    std::array<int16_t, 4> n{};  // [rec::Won], [rec::Lost], [rec::Tied]

    // The score is read from the given team's side, so one game is a win for one group and a loss
    // for the other: 21 to 14 adds to Won, 14 to 21 to Lost, and equal points to Tied.
    void count(const GameRecord& g, int16_t team) {
        const int own = pointsOf(g, team), other = opponentPointsOf(g, team);
        addTo(n[own > other ? rec::Won : own < other ? rec::Lost : rec::Tied], 1);
    }
    // A group without a counted game gets 0 instead of a division by zero, and so ranks level with
    // a group that lost every game. A record of 6-3-1 gives (6 + 0.5) / 10 = 0.65.
    float share() const {
        const int games = n[rec::Won] + n[rec::Lost] + n[rec::Tied];
        return games == 0 ? 0.0f : (n[rec::Won] + 0.5f * n[rec::Tied]) / static_cast<float>(games);
    }
    std::string text() const { return FN_RecordText(n[rec::Won], n[rec::Lost], n[rec::Tied]); }
};

// Ranks the groups by their share and fills the rank, the group's name
// cells, the record and the share.
void fillRanked(RankedTable& table, const std::vector<GroupRecord>& records,
                const std::function<void(int16_t row, int32_t group)>& names, int16_t recordColumn) {
    // Slot 0 is a placeholder, so there is one group fewer than there are records; groups and
    // table rows both count from 1.
    const int32_t count = static_cast<int32_t>(records.size()) - 1;
    const std::vector<int32_t> order = table.rankRows(
        count, [&](int32_t k) { return records[static_cast<size_t>(k)].share(); }, RankOrder::HighToLow);
    for (int16_t r = 1; r <= count; ++r) {
        const int32_t k = order[static_cast<size_t>(r)];
        const GroupRecord& g = records[static_cast<size_t>(k)];
        table.cell(r, 1, formatNumber(r, "##0"));
        // The callback needs both numbers: r is the row to write to, k the group whose names
        // belong there.
        names(r, k);
        table.cell(r, recordColumn, g.text());
        // The share goes right after the record, so recordColumn must leave one more column free
        // behind it.
        table.cell(r, recordColumn + 1, formatNumber(g.share(), "0.000"));
    }
    table.show();
}

}  // namespace

void MD_InterConferenceRecords(Session& s) {
    const SeasonDb& db = s.season;
    const RankedColumn columns[] = {
        kRankColumn, {"Conference Name", 33, 20, 3}, {"Non-Conf. Record", 33, 12, 3}, {"Pct.", 33, 12, 2}};
    RankedTable table(s, "Conferences vs. Non-Conference Opponents", columns, db.ConferenceCount);
    std::vector<GroupRecord> records(static_cast<size_t>(db.ConferenceCount) + 1);
    for (int32_t p = 1; p <= db.FMD_Class1_Count; ++p) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(p)];
        // A team of no listed conference has no row to count for.
        const int16_t row = conferenceIn(db, t, db.Current_Year);
        if (row < 1 || row > db.ConferenceCount) continue;
        const TeamData& d = dataOf(db, t);
        for (int16_t i = 1; i <= d.GameCount; ++i) {
            const GameRecord& g = gameOf(db, d, i);
            // The conferences and the list of the game's own season.
            const int16_t o = opponentOf(g, t);
            // Membership is compared as it was when the game was played. A team that has since
            // moved gets no credit for games inside its old conference, but its other old games
            // count for the new one.
            if (conferenceIn(db, t, g.SeasonYear) == conferenceIn(db, o, g.SeasonYear)) continue;
            if (statusIn(db, o, g.SeasonYear) != 1) continue;
            records[static_cast<size_t>(row)].count(g, t);
        }
    }
    fillRanked(
        table, records, [&](int16_t r, int32_t c) { table.cell(r, 2, db.ConferenceTable.at(static_cast<size_t>(c)).Name); },
        3);
}

void MD_InterDivisionRecords(Session& s) {
    const SeasonDb& db = s.season;
    // Division rows in conference order, then division order.
    struct DivisionRow {
        int16_t conference, division;
    };
    // The entry for row 0 keeps the index into rows equal to the table row numbers, which start at
    // 1.
    std::vector<DivisionRow> rows(1, DivisionRow{0, 0});
    std::vector<int32_t> firstRow(static_cast<size_t>(db.ConferenceCount) + 1, 0);
    for (int16_t c = 1; c <= db.ConferenceCount; ++c) {
        // The row where the conference's divisions begin. With 2, 0 and 2 divisions the values are
        // 1, 3 and 3, and the rows run from 1 to 4; a conference without divisions takes up no
        // row.
        firstRow[static_cast<size_t>(c)] = static_cast<int32_t>(rows.size());
        for (int16_t d = 1; d <= db.ConferenceTable[static_cast<size_t>(c)].DivisionCount; ++d) rows.push_back({c, d});
    }
    const RankedColumn columns[] = {kRankColumn,
                                    {"Conference", 33, 25, 3},
                                    {"Division", 33, 12, 3},
                                    {"Record", 33, 12, 5},
                                    {"Pct", 33, 12, 2}};
    RankedTable table(s, "Divisions vs. Non-Division Opponents", columns,
                      to16(static_cast<long long>(rows.size()) - 1));
    std::vector<GroupRecord> records(rows.size());
    for (int32_t p = 1; p <= db.FMD_Class1_Count; ++p) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(p)];
        const int16_t code = db.TeamTable[static_cast<size_t>(t)].ConfDivCode(db.Current_Year);
        // The code packs both numbers: 302 is conference 3, division 2.
        const int16_t c = code / 100, d = code % 100;
        // A team of no listed division has no row to count for.
        if (c < 1 || c > db.ConferenceCount || d < 1 || d > db.ConferenceTable[static_cast<size_t>(c)].DivisionCount)
            continue;
        // Division 1 sits on the conference's first row, hence the minus 1: with a first row of 3,
        // division 2 lands on row 4.
        GroupRecord& record = records[static_cast<size_t>(firstRow[static_cast<size_t>(c)] + d - 1)];
        const TeamData& data = dataOf(db, t);
        for (int16_t i = 1; i <= data.GameCount; ++i) {
            const GameRecord& g = gameOf(db, data, i);
            // Every opponent outside the division, on any list.
            const int16_t o = opponentOf(g, t);
            // An invalid opponent gets code 0, which cannot equal the team's own code, since that
            // is at least 100 after the check above; such a game therefore counts. Unlike the
            // conference page, both teams are placed by the current year, whatever the season of
            // the game.
            const int16_t other = db.validTeam(o) ? db.TeamTable[static_cast<size_t>(o)].ConfDivCode(db.Current_Year) : 0;
            if (other != code) record.count(g, t);
        }
    }
    fillRanked(
        table, records,
        [&](int16_t r, int32_t k) {
            const DivisionRow& row = rows[static_cast<size_t>(k)];
            const ConferenceRecord& c = db.ConferenceTable[static_cast<size_t>(row.conference)];
            table.cell(r, 2, c.Name);
            table.cell(r, 3, c.DivisionNames[static_cast<size_t>(row.division)]);
        },
        4);
}

}  // namespace zb
