/*
 * Turns a font entry into a QFont, taking nonzero style fields as on and any size below 1 as 8
 * points.
 */
#include "formulas/ui/qt_font.h"

#include "platform/ui/text_codec.h"

namespace zb::ui {

QFont qtFont(const FontEntry& font) {
    QFont f(toQt(font.Face));
    f.setPointSize(font.Size > 0 ? font.Size : 8);
    f.setBold(font.Bold != 0);
    f.setItalic(font.Italic != 0);
    f.setUnderline(font.Underline != 0);
    return f;
}

}  // namespace zb::ui
