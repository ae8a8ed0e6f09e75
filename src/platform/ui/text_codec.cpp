/*
 * Converts between the core's one-byte Windows-1252 strings and QString, character by character.
 */
#include "platform/ui/text_codec.h"

#include "platform/code_page.h"

namespace zb::ui {

QString toQt(const std::string& cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (unsigned char c : cp1252) out.append(QChar(cp1252CodePoint(c)));
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        // Outside 0x80 to 0x9F a byte equals its code point. The rest is searched: the euro sign,
        // U+20AC, becomes byte 0x80, and a character without a byte becomes a question mark.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int b = 0x80; b <= 0x9F; ++b)
            if (cp1252CodePoint(static_cast<unsigned char>(b)) == u && u > 0x9F) mapped = static_cast<char>(b);
        out += mapped;
    }
    return out;
}

}  // namespace zb::ui
