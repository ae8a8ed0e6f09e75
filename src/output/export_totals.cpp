/*
 * Builds a table of team totals, two title rows, a heading row and one row a team, and writes it
 * as one workbook or as CSV text. For a date range the season's database is first rebuilt over
 * those dates, in place, so the user's own date, range start and method are kept beforehand and
 * put back afterwards with another rebuild. The same filling code writes headings and team rows,
 * which keeps labels and values in the same columns.
 */
#include "output/export_totals.h"

#include "output/export_dialog.h"
#include "output/export_target.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/numeric.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

// The team name, 28 statistics for two sides, 3 margins and 7 record groups of 3 make 1 + 56 + 3 +
// 21 = 81.
constexpr int32_t kProFootballColumns = 81;
// Without the statistics, two points columns stand in for the 56: 1 + 2 + 3 + 21 = 27.
constexpr int32_t kPointsColumns = 27;
constexpr int kStats = 28;
// From this statistic on, totals are stored in thousandths: 356 is written as 0.356.
constexpr int kFirstThousandths = 21;

// The Record groups in the order of the columns: overall, away, home,
// division, conference, spread, over/under.
struct RecordGroup {
    int offset;
    const char* label;
};
constexpr RecordGroup kGroups[] = {{rec::Overall, ""},       {rec::Away, "Away "}, {rec::Home, "Home "},
                                   {rec::Division, "Divi "}, {rec::Conference, "Conf "},
                                   {rec::Spread, "ATS "},    {rec::OverUnder, "OU "}};

// A team with no games gets 0 rather than a division by zero; a total of 45 over 4 games gives
// 11.25.
VariantCell margin(int16_t total, int16_t games) {
    if (games <= 0) return int64_t{0};
    return formatNumber(static_cast<double>(total) / games, "##0.00");
}

// The MOV and record columns from column c on; without a team's data, the
// heading row.
void fillMarginsAndRecords(VariantTable& t, int32_t row, int32_t c, const TeamData* d) {
    const char* movHeadings[] = {"MOV", "Home MOV", "Away MOV"};
    for (int k = 0; k < 3; ++k) {
        if (!d) {
            t.at(row, c + k) = std::string(movHeadings[k]);
            continue;
        }
        t.at(row, c + k) = k == 0 ? margin(d->MOV, d->GameCount)
                                  : (k == 1 ? margin(d->Home_MOV, d->HomeCount) : margin(d->Away_MOV, d->AwayCount));
    }
    c += 3;
    const char* results[] = {"Won", "Loss", "Tie"};
    for (const RecordGroup& g : kGroups)
        for (int k = 0; k < 3; ++k, ++c) {
            // Won, Loss and Tie must lie next to each other in Record in this order, since k steps
            // through both them and the labels.
            if (d)
                t.at(row, c) = int64_t{d->Record[static_cast<size_t>(g.offset + rec::Won + k)]};
            else
                t.at(row, c) = std::string(g.label) + results[k];
        }
}

// A team's row, or the heading row when d is null.
void fillTeam(const Session& s, VariantTable& t, int32_t row, const TeamData* d) {
    const bool stats = t.columns() == kProFootballColumns;
    int32_t c = 2;
    if (stats) {
        for (int st = 1; st <= kStats; ++st, c += 2) {
            for (size_t side = 1; side <= 2; ++side) {
                VariantCell& cell = t.at(row, c + static_cast<int32_t>(side) - 1);
                if (!d) {
                    cell = std::string(side == 1 ? "Off " : "Def ") + s.profile.StatLabels[static_cast<size_t>(st)];
                    continue;
                }
                const int32_t v = d->StatTotals[side][static_cast<size_t>(st)];
                cell = st >= kFirstThousandths ? VariantCell(v / 1000.0) : VariantCell(int64_t{v});
            }
        }
    } else {
        t.at(row, 2) = d ? VariantCell(int64_t{d->StatTotals[1][1]}) : VariantCell(std::string("Off Pts"));
        t.at(row, 3) = d ? VariantCell(int64_t{d->StatTotals[2][1]}) : VariantCell(std::string("Def Pts"));
        c = 4;
    }
    // c is 58 after the statistics and 4 after the points, so the 24 columns filled here end at 81
    // or 27.
    fillMarginsAndRecords(t, row, c, d);
}

// The user's date and database method, put back after a range export.
struct KeptDatabase {
    int16_t date = 0;
    int16_t rangeStart = 0;
    int32_t method = 0;
};

void buildRange(Session& s, const ExportRequest& q) {
    SeasonDb& db = s.season;
    // The database counts the games before the current date; the day after
    // the To date takes its games in too when no date follows it.
    const int32_t end = q.ExportNextDate > q.ExportToDate ? q.ExportNextDate : q.ExportToDate + 1;
    FMS_SetCurrentDateL(db, end);
    db.RangeStartDate = to16(q.ExportFromDate);
    db.FMD_Data_Def.Request_Method = 1;
    FMS_AdjustDatabase(s, s.shell.CurrentView);
}

void restore(Session& s, const KeptDatabase& kept) {
    SeasonDb& db = s.season;
    FMS_SetCurrentDate(db, kept.date);
    db.RangeStartDate = kept.rangeStart;
    db.FMD_Data_Def.Request_Method = kept.method;
    FMS_AdjustDatabase(s, s.shell.CurrentView);
}

}  // namespace

// The flag picks the title rows alone; the numbers come from FMD_Data as it stands, so a range
// must be built before this is called.
VariantTable totalsTable(const Session& s, bool dateRange) {
    const SeasonDb& db = s.season;
    const ExportRequest& q = s.output.exportRequest;
    const bool stats = s.profile.edition == Edition::PF;
    VariantTable t(3 + db.FMD_Class1_Count, stats ? kProFootballColumns : kPointsColumns);
    if (dateRange) {
        t.at(1, 1) = std::string("Report Using Date Range");
        t.at(2, 1) = "From " + FN_DateTextL(q.ExportFromDate) + " To " + FN_DateTextL(q.ExportToDate);
    } else {
        t.at(1, 1) = "Report using current database:  " + db.FMD_Database;
        t.at(2, 1) = "As of " + FN_DateText2(db.Current_Date);
    }
    t.at(3, 1) = std::string("Team");
    fillTeam(s, t, 3, nullptr);
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        const int16_t team = db.Class1Teams[static_cast<size_t>(k)];
        t.at(3 + k, 1) = db.TeamTable[static_cast<size_t>(team)].Place;
        fillTeam(s, t, 3 + k, &db.FMD_Data[static_cast<size_t>(team)]);
    }
    return t;
}

void PI_ExportTotals(Session& s) {
    if (!askExport(s, true, "Current Database")) return;
    const ExportRequest& q = s.output.exportRequest;
    const bool range = q.ExportToDate > -1;
    SeasonDb& db = s.season;
    // Copied before the work starts, because buildRange overwrites these fields.
    const KeptDatabase kept{db.Current_Date, db.RangeStartDate, db.FMD_Data_Def.Request_Method};
    // runExport catches what the work throws and returns, so the restore below runs after a failed
    // export as well.
    runExport(s, [&](ExportFiles& files) {
        if (range) buildRange(s, q);
        s.output.ExportTable = totalsTable(s, range);
        if (spreadsheetTarget(s))
            files.writeWorkbook({{&s.output.ExportTable, 1, s.output.ExportTable.rows(), false}});
        else
            files.writeCsv(csvText(s.output.ExportTable));
        files.finish({"Database totals have been exported to Excel!", "Database totals have been exported to "});
    });
    // On every path, so the user's selection is what the views see again.
    if (range) runGuarded(s.ui(), [&] { restore(s, kept); }, errorOccurredIn("PI_ExportTotals"));
}

}  // namespace zb

