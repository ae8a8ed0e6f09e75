/*
 * Formats records and times as text, padding short numbers with a leading zero.
 */
#include "shell/shell_text.h"

#include <cmath>
#include <cstdlib>

#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/text.h"

namespace zb {

namespace {
std::string count(int32_t n) {
    // Widened before the sign is dropped, since the smallest int32_t has no positive counterpart.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(n)));
    return digits.size() == 1 ? "0" + digits : digits;
}
}  // namespace

std::string main_record_text(int32_t wins, int32_t losses, int32_t ties) {
    std::string record = count(wins) + "-" + count(losses) + "-" + count(ties);
    if (record.size() < 12) record.append(12 - record.size(), ' ');
    std::string percent = "0%";
    // Summed in 64 bits so large counts cannot overflow; 12 wins and 3 losses give 12 / 15, or 80
    // percent.
    long long decided = static_cast<long long>(wins) + losses;
    if (decided != 0) {
        float share = static_cast<float>(static_cast<double>(wins) / static_cast<double>(decided) * 100.0);
        percent = ltrim(FN_PercentText(share));
    }
    return record + " (" + percent + ")";
}

std::string main_time_text(float seconds) {
    float minutes = std::floor(seconds / 60.0f);
    int32_t rest = roundEven<int32_t>(seconds - 60.0f * minutes);
    long long m = static_cast<long long>(minutes);
    // Rounding can fill up the minute: 119.7 seconds is 1 minute and 59.7, which rounds to 60 and
    // must become "02:00", not "01:60".
    if (rest >= 60) {
        rest = 0;
        ++m;
    }
    return formatNumber(static_cast<double>(m), "00") + ":" + formatNumber(rest, "00");
}

}  // namespace zb
