#pragma once
// The character a key press types, for the lists that jump to the first
// entry beginning with it; none for Enter, Escape, blanks and other keys
// that type nothing printable.

#include <QKeyEvent>
#include <optional>

#include "platform/ui/text_codec.h"

namespace zb::ui {

inline std::optional<char> typedCharacter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return std::nullopt;
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    if (text.size() != 1 || !text[0].isPrint() || text[0] == ' ') return std::nullopt;
    return fromQt(text).front();
}

}  // namespace zb::ui
