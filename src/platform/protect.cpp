/*
 * Keeps key and secret pairs in a plain vector searched from the front; storing removes the key's
 * old entry first, so a key has at most one.
 */
#include "platform/protect.h"

#include <algorithm>

namespace platform {

bool SessionProtect::store(const std::string& key, const std::string& secret) {
    remove(key);
    entries_.push_back({key, secret});
    return true;
}

std::optional<std::string> SessionProtect::load(const std::string& key) {
    for (const auto& e : entries_)
        if (e.key == key) return e.secret;
    return std::nullopt;
}

bool SessionProtect::remove(const std::string& key) {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    // Compared before the erase, which invalidates the iterator.
    bool found = it != entries_.end();
    entries_.erase(it, entries_.end());
    return found;
}

}  // namespace platform
