/*
 * Prepares the texts of a pick-one list and finds the entry a typed key selects, keeping the
 * caller's order and positions throughout.
 */
#include "season/select_list.h"

#include <cctype>

#include "season/errors.h"
#include "season/text.h"

namespace zb {

std::string fixedSelectListItem(std::string_view entry) {
    std::string fixed(entry.substr(0, kSelectListWidth));
    fixed.resize(kSelectListWidth, ' ');
    return fixed;
}

std::vector<std::string> selectListShownEntries(const std::vector<std::string>& entries) {
    if (entries.size() > kSelectListSlots) throw ZbError(err::SubscriptOutOfRange);
    std::vector<std::string> shown;
    shown.reserve(entries.size());
    for (const auto& e : entries) {
        std::string s = fixedSelectListItem(e);
        // Only blanks are trimmed: other characters of an entry stay.
        size_t first = s.find_first_not_of(' ');
        // A blank entry becomes an empty text instead of being dropped, so positions still match
        // the caller's list.
        shown.push_back(first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1));
    }
    return shown;
}

int entryForKey(const std::vector<std::string>& texts, char key, int current) {
    // The cast keeps toupper defined for negative char values. The key alone is raised, so a text
    // must itself begin with the capital.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string t = trim(texts[i]);
        if (!t.empty() && t[0] == wanted) return static_cast<int>(i);
    }
    return current;
}

}  // namespace zb
