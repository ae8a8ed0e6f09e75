#pragma once
// A formula: the user's recipe for predicting games. Its database method,
// 45 parameters (stat weights and the edition's special parameters), a
// situation filter, a comment and the results of its last test.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

inline constexpr int kFormulaWeights = 45;

// A situation filter, or the situation of one game: 0 the filter switch,
// 1 month, 2 day of the week, 3 underdog, 4 game type, 5 spread range. In a
// filter, 0 at 1..4 matches any game.
using SituationRecord = std::array<int16_t, 6>;
inline constexpr SituationRecord EmptySituation{};

struct FormulaRecord {
    std::string Name;           // upper case as listed; the file name without extension
    int16_t DataMethod = 0;     // 0 none, 1 season to date, 2 rolling, 3 from a date, 4 balanced
    int16_t DataValue = 0;      // N games (2, 4) or the start day number (3)
    std::string Comment;        // one line; "\" stands for a line break
    std::string LastModified;   // the file's date as month/day/year
    std::array<double, kFormulaWeights + 1> Weights{};  // 1..45; 0 neither stored nor used
    std::string AnalyzeDate;    // "mm/dd/yyyy" of the last test, empty when never tested
    int32_t AnalyzeDuration = -1;  // -1 season to date, N the last N dates
    std::array<int32_t, 4> ResultSU{};   // 1 won, 2 lost, 3 pushed
    std::array<int32_t, 4> ResultATS{};
    std::array<int32_t, 4> ResultOU{};
    SituationRecord Situation{};

    // Set when the record stands for a file that could not be read. Such a
    // record is never written back over that file; an editor that lets the
    // user replace the damaged formula clears it when the user saves.
    bool ReadFailed = false;
};

// What the formula editor is shown for (FormulaEditMode).
inline constexpr int16_t kEditFormula = 1;
inline constexpr int16_t kCreateFormula = 2;  // a new formula: no Save As

// The formulas subsystem's state: the active formula, the formula list and
// the stages of the last prediction.
struct FormulaState {
    FormulaRecord CurrentFormula;
    int16_t FormulaEditMode = kEditFormula;
    std::vector<std::string> FormulaNames;  // 1..FormulaCount, one spare slot after
    int16_t FormulaCount = 0;
    // The formula's 1-based position in FormulaNames by exact name, 0 when
    // it is not listed.
    int16_t positionOf(const std::string& name) const {
        for (int16_t p = 1; p <= FormulaCount; ++p)
            if (FormulaNames[static_cast<size_t>(p)] == name) return p;
        return 0;
    }
    // [0] the rank sum scaled, [1] times the spread multiplier, [2] with
    // the home advantage, [3] rounded to a half point; a positive margin
    // favours the home team (the first team of a pairing). 99 in every
    // stage when no prediction was made, the total 0 then.
    std::array<float, 4> PredictedMargin{};
    std::array<float, 4> PredictedTotal{};
};

// The text the signature digests: database method and value, then the 45
// weights, each in the general number form, joined without separators.
std::string formulaSignatureText(const FormulaRecord& f);
// The signature line of a formula file: 32 upper-case hexadecimal digits.
std::string formulaSignature(const FormulaRecord& f);
// Whether two records predict alike: the same signature (method, value
// and weights) and the same situation filter, which decides the games
// they predict.
bool predictsAlike(const FormulaRecord& a, const FormulaRecord& b);

// Carries onto `target` (a formula as it stands in its file) what an
// action changed from `before` to `after`: each weight, situation value and
// other field on its own. With `testAsUnit` the stored test (its date, its
// dates and the three records) goes whole when any of it changed, so that a
// test never ends half another program's. Name and LastModified stay.
void applyFormulaChanges(FormulaRecord& target, const FormulaRecord& before, const FormulaRecord& after,
                         bool testAsUnit);
// Puts the stored test of `from` onto `target`.
void copyFormulaTest(FormulaRecord& target, const FormulaRecord& from);

}  // namespace zb
