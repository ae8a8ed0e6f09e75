#pragma once
// The help context table: which page of the help folder belongs to a help
// context number. The same in every edition.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

inline constexpr const char* kHelpContentsPage = "contents.htm";

// The page file for a context number; "" for a number not in the table.
std::string helpPageForContext(int32_t contextId);

// Every page the table leads to, each once, contents first.
std::vector<std::string> helpTablePages();

// What the help window points its browser at: HelpDir + the page, or the
// help folder itself when there is no page.
std::string helpEntryPath(const std::string& helpDir, const std::string& entryPage);

}  // namespace zb
