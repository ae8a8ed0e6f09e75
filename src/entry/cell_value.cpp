/*
 * Text with no leading number gives 0, not none.
 */
#include "entry/cell_value.h"

#include <cmath>
#include <limits>

#include "season/numeric.h"
#include "season/text.h"

namespace zb {

double cellNumber(std::string_view text) { return valPrefix(text); }

std::optional<int32_t> cellWhole(std::string_view text) {
    const double v = std::nearbyint(cellNumber(text));
    // Negated so that NaN, which fails both comparisons, is refused before the conversion.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return roundEven<int32_t>(v);
}

}  // namespace zb
