#pragma once
// The cells of the formula analyses over past dates: records, percentages
// and net units of a date or of a whole run, and what an analysis puts
// back on every way out.

#include <string>
#include <vector>

#include "formulas/backtest.h"
#include "formulas/formula_record.h"
#include "season/database_method.h"

namespace zb {

struct Session;

// A date's cells: "-----" where the date has nothing to show.
std::string dateRecordCell(const TestRecord& r);
std::string datePercentCell(const TestRecord& r);
// Rounds the units to tenths in place, as they are shown.
std::string dateUnitsCell(const TestRecord& r, float& units);

// A run's cells, also for a run without games.
std::string runRecordCell(const TestRecord& r);
std::string runPercentCell(const TestRecord& r);
std::string runUnitsCell(float units);

// Messages that workers of an analysis collected, shown on the window's
// thread after the run: each text once, in the order they first came.
void showEachOnce(Session& s, const std::vector<std::string>& messages);

// The date, the current formula, the database definition with its caption
// as they were before an analysis; putBack brings them back with a team
// database built afresh for them.
class AnalysisKeeper {
public:
    explicit AnalysisKeeper(const Session& s);
    void putBack(Session& s) const;
    const FormulaRecord& formula() const { return formula_; }

private:
    int16_t date_;
    FormulaRecord formula_;
    DatabaseMethod definition_;
    std::string caption_;
    int16_t rangeStart_;
};

}  // namespace zb
