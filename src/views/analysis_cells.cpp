/*
 * Turns win and loss tallies into the text cells of an analysis grid, and restores the session
 * after an analysis. Date cells show dashes where there is nothing to count, while run cells show
 * a figure even then. AnalysisKeeper copies the state when it is constructed, so it must be made
 * before the analysis changes anything.
 */
#include "views/analysis_cells.h"

#include <algorithm>

#include "season/fn_text.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr const char* kNothing = "-----";

// Widened to 64 bits before the addition; r[3] takes no part in percentages.
int64_t decided(const TestRecord& r) { return int64_t{r[1]} + r[2]; }

// FN_PercentText without its first character.
std::string percentCell(double percent) {
    float p = static_cast<float>(percent);
    return FN_PercentText(p).substr(1);
}

}  // namespace

std::string dateRecordCell(const TestRecord& r) {
    if (r[1] == 0 && r[2] == 0 && r[3] == 0) return kNothing;
    return FN_RecordPctText(r[1], r[2], r[3]);
}

std::string datePercentCell(const TestRecord& r) {
    if (decided(r) == 0) return kNothing;
    // 7 wins and 3 losses give 700 / 10 = 70, whatever r[3] holds.
    return percentCell(static_cast<double>(int64_t{r[1]} * 100) / static_cast<double>(decided(r)));
}

std::string dateUnitsCell(const TestRecord& r, float& units) {
    if (decided(r) == 0) {
        // Zeroed as well, so a caller that sums the units adds nothing for a date shown as dashes.
        units = 0;
        return kNothing;
    }
    return FN_SignedTenths(units);
}

std::string runRecordCell(const TestRecord& r) { return FN_RecordPctText(r[1], r[2], r[3]); }

std::string runPercentCell(const TestRecord& r) {
    if (decided(r) == 0) return " 0.0%";
    return percentCell(static_cast<double>(r[1]) / static_cast<double>(decided(r)) * 100);
}

std::string runUnitsCell(float units) { return FN_SignedTenths(units); }

AnalysisKeeper::AnalysisKeeper(const Session& s)
    : date_(s.season.Current_Date),
      formula_(s.formulas.CurrentFormula),
      definition_(s.season.FMD_Data_Def),
      caption_(s.season.FMD_Database),
      rangeStart_(s.season.RangeStartDate) {}

void AnalysisKeeper::putBack(Session& s) const {
    SeasonDb& db = s.season;
    s.formulas.CurrentFormula = formula_;
    db.FMD_Data_Def = definition_;
    db.FMD_Database = caption_;
    db.RangeStartDate = rangeStart_;
    db.AllowIncremental = 0;
    db.ForceRebuild = -1;
    FMS_SetCurrentDate(db, date_);
    try {
        // Comes last, once the definition and the date are back. A failed rebuild is swallowed, so
        // the caller can still report its own error.
        FMS_AdjustDatabase(s, s.shell.CurrentView);
    } catch (...) {
        db.FMD_Data_Def.Current_Method = 0;  // the next build starts from nothing
    }
}

void showEachOnce(Session& s, const std::vector<std::string>& messages) {
    std::vector<std::string> shown;
    for (const std::string& m : messages) {
        if (std::find(shown.begin(), shown.end(), m) != shown.end()) continue;
        shown.push_back(m);
        s.ui().msgBox(m, platform::mb::Exclamation, "Zembra");
    }
}

}  // namespace zb
