#pragma once
// The test of a formula file: its back-test over its own number of dates,
// stored in the file's "Analyze" lines; and the start-up offer to re-test
// the formulas whose stored test is missing or more than 3 days old.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace zb {

struct BacktestResult;
struct FormulaRecord;
struct Session;

inline constexpr const char* kStaleFormulasQuestion =
    "One or more of your formulas has not been tested in more than 3 days.   Do you want to test them now?";

// "The formula <name> was changed by another program while it was being
// tested.  The results of this test were not stored."
std::string formulaChangedWhileTestedText(const std::string& name);

// Stores a finished back-test of CurrentFormula in its file's test fields
// (today, the dates tested, the three records; not the units), the rest
// of the file as it stands; CurrentFormula becomes the record written.
// The duration stored is `duration` when given, else the formula's own,
// either replaced by the dates tested when the test ran out of dates. A
// cancelled test, or one that found no date to test, stores nothing:
// false then; so does a formula whose file no longer has the method,
// value and weights tested, or is gone (the user is told).
bool storeFormulaTest(Session& s, const BacktestResult& r, std::optional<int32_t> duration = std::nullopt);

// Reads formula n of FormulaNames into CurrentFormula, applies its database
// method, back-tests it over its AnalyzeDuration and stores the result.
// The formula stays current; the caller puts its own back. `Stopped` is
// set when the test ended before its dates (cancelled, out of dates, or
// failed). A formula that cannot be read is reported by the reader and
// neither tested nor written.
void UT_TestFormula(Session& s, int16_t n, bool& Stopped, bool quiet = false);

// Never tested, or tested before today - 3 days.
bool formulaIsStale(const FormulaRecord& f, const platform::CivilTime& today);

// At start-up: when a formula is stale, offers to test every stale one
// (stopping at a test that stops), then makes the previous formula current
// again with its database.
void UT_CheckStaleFormulas(Session& s);

}  // namespace zb
