#pragma once
// The three screen font commands: the font dialog opens on the entry's
// font, and the choice replaces the entry and redraws the view.

#include <string>

namespace zb {

struct FontEntry;
struct FontChoice;
struct Session;

// The font dialog windows, one per command, each titled as the command says.
inline constexpr const char* kTitleFontWindow = "FontTitles";
inline constexpr const char* kNormalFontWindow = "FontsNormal";
inline constexpr const char* kGridFontWindow = "FontsGrid";

// The entry a choice makes: the size to the nearest whole point (halves to
// even), the marks as -1 or 0. False, with `out` untouched, for a size no
// entry can hold.
bool fontEntryOf(const FontEntry& entry, const FontChoice& choice, FontEntry& out);

// FontTitles, FontsNormal, FontsGrid: entry 0, 1 or 2 of FontSettings in
// its window. Cancel, or anything that goes wrong, changes nothing and
// says nothing.
void fontCommand(Session& s, int entry, const std::string& window, const std::string& title);

}  // namespace zb
