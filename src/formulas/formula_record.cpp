/*
 * Decides whether two formulas predict alike and merges an edit into the formula as its file holds
 * it. The digest and the comparison share formulaSignatureText, so they agree on which fields
 * matter. The merge takes three records: whatever differs between before and after is written onto
 * the target.
 */
#include "formulas/formula_record.h"

#include "formulas/md5.h"
#include "season/fn_text.h"
#include "season/text.h"

namespace zb {

// Changing the order or a number's form here changes every signature computed afterwards, so those
// already in formula files would no longer match.
std::string formulaSignatureText(const FormulaRecord& f) {
    std::string text = trim(standardText(f.DataMethod)) + trim(standardText(f.DataValue));
    for (int i = 1; i <= kFormulaWeights; ++i) text += generalText(f.Weights[i]);
    return text;
}

std::string formulaSignature(const FormulaRecord& f) { return MD5().DigestStrToHexStr(formulaSignatureText(f)); }

bool predictsAlike(const FormulaRecord& a, const FormulaRecord& b) {
    // The filter is compared separately because the signature text does not contain it.
    return a.Situation == b.Situation && formulaSignatureText(a) == formulaSignatureText(b);
}

namespace {

template <class T>
void carry(T& target, const T& before, const T& after) {
    // With before 2 and after 3, a target of 7 becomes 3; with before and after both 2 it stays 7.
    if (!(before == after)) target = after;
}

// Compares the same five fields that copyFormulaTest copies; a field added to one belongs in the
// other.
bool sameTest(const FormulaRecord& a, const FormulaRecord& b) {
    return a.AnalyzeDate == b.AnalyzeDate && a.AnalyzeDuration == b.AnalyzeDuration && a.ResultSU == b.ResultSU &&
           a.ResultATS == b.ResultATS && a.ResultOU == b.ResultOU;
}

}  // namespace

void copyFormulaTest(FormulaRecord& target, const FormulaRecord& from) {
    target.AnalyzeDate = from.AnalyzeDate;
    target.AnalyzeDuration = from.AnalyzeDuration;
    target.ResultSU = from.ResultSU;
    target.ResultATS = from.ResultATS;
    target.ResultOU = from.ResultOU;
}

void applyFormulaChanges(FormulaRecord& target, const FormulaRecord& before, const FormulaRecord& after,
                         bool testAsUnit) {
    carry(target.DataMethod, before.DataMethod, after.DataMethod);
    carry(target.DataValue, before.DataValue, after.DataValue);
    carry(target.Comment, before.Comment, after.Comment);
    // Weights start at 1 because slot 0 is unused, while the situation loop starts at 0, where the
    // filter switch is.
    for (size_t i = 1; i < target.Weights.size(); ++i) carry(target.Weights[i], before.Weights[i], after.Weights[i]);
    for (size_t i = 0; i < target.Situation.size(); ++i)
        carry(target.Situation[i], before.Situation[i], after.Situation[i]);
    if (testAsUnit) {
        // A changed date alone brings the duration and all three records along.
        if (!sameTest(before, after)) copyFormulaTest(target, after);
        return;
    }
    carry(target.AnalyzeDate, before.AnalyzeDate, after.AnalyzeDate);
    carry(target.AnalyzeDuration, before.AnalyzeDuration, after.AnalyzeDuration);
    carry(target.ResultSU, before.ResultSU, after.ResultSU);
    carry(target.ResultATS, before.ResultATS, after.ResultATS);
    carry(target.ResultOU, before.ResultOU, after.ResultOU);
}

}  // namespace zb
