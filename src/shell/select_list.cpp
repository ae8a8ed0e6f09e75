/*
 * Cuts or pads list entries to one fixed width, then strips the outer blanks for display.
 */
#include "shell/select_list.h"

#include "season/errors.h"

namespace zb {

std::string fixedSelectListItem(std::string_view entry) {
    std::string fixed(entry.substr(0, kSelectListWidth));
    fixed.resize(kSelectListWidth, ' ');
    return fixed;
}

std::vector<std::string> selectListShownEntries(const std::vector<std::string>& entries) {
    // Too many entries throw before any is converted, so no partial list is returned.
    if (entries.size() > kSelectListSlots) throw ZbError(err::SubscriptOutOfRange);
    std::vector<std::string> shown;
    shown.reserve(entries.size());
    for (const auto& e : entries) {
        std::string s = fixedSelectListItem(e);
        // Only blanks are trimmed: other characters of an entry stay.
        size_t first = s.find_first_not_of(' ');
        // The cut comes before the trim, so leading blanks use up width and can push an entry's
        // end off. An all-blank entry becomes "".
        shown.push_back(first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1));
    }
    return shown;
}

}  // namespace zb
