#pragma once
// Copy to Clipboard: the view on screen as plain text, cells separated by
// tabs and rows by line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace zb {

struct Session;

// A page's HTML as text: table, row, line-break and paragraph tags (written
// bare, in any letter case) become one line break per run of them, none
// before the first text or cell; the end of a cell becomes a tab, every
// other tag nothing, "&nbsp;" a blank. A "<" without a ">" after it ends
// the scan and stays, with the rest of the text, as it is.
std::string HTML2Text(std::string_view html);

// What CopyClipboard puts on the clipboard; nothing for no view and for a
// web page.
std::optional<std::string> clipboardText(const Session& s);

void CopyClipboard(Session& s);

}  // namespace zb
