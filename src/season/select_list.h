#pragma once
// The entries of the pick-one list: the caller's texts are kept as fixed
// 40-character texts in a table of 101 slots, and shown without their
// leading and trailing blanks.

#include <string>
#include <string_view>
#include <vector>

namespace zb {

inline constexpr size_t kSelectListWidth = 40;
inline constexpr size_t kSelectListSlots = 101;

// An entry as the table stores it: cut after 40 characters, padded with
// blanks to 40.
std::string fixedSelectListItem(std::string_view entry);

// The texts the list shows, in order. More entries than the table has slots
// raise ZbError(err::SubscriptOutOfRange).
std::vector<std::string> selectListShownEntries(const std::vector<std::string>& entries);

// The entry of a list a typed key selects: the first whose text, trimmed,
// begins with the key in upper case; `current` when none does.
int entryForKey(const std::vector<std::string>& texts, char key, int current);

}  // namespace zb
