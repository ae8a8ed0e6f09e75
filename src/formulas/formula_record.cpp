#include "formulas/formula_record.h"

#include "formulas/md5.h"
#include "season/fn_text.h"
#include "season/text.h"

namespace zb {

std::string formulaSignatureText(const FormulaRecord& f) {
    std::string text = trim(standardText(f.DataMethod)) + trim(standardText(f.DataValue));
    for (int i = 1; i <= kFormulaWeights; ++i) text += generalText(f.Weights[i]);
    return text;
}

std::string formulaSignature(const FormulaRecord& f) { return MD5().DigestStrToHexStr(formulaSignatureText(f)); }

}  // namespace zb
