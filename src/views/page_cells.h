#pragma once
// The cells of the statistics pages: the text after the page font, and the
// font tags the pages use.

#include "output/html_page.h"

namespace zb {

inline const Html kPageFont = HtmlFontNormal;
inline const Html kPageTitleFont = HtmlFontLarge;

// "<TD>" F text "</TD>"
inline Html fontCell(const Html& text) { return "<TD>" + kPageFont + text + "</TD>"; }

}  // namespace zb
