#include "shell/main_window.h"

namespace zb {

// Without a screen, text is measured as half an em per character (an em is
// the font size in points, 20 twips each), a bold face a tenth wider.
float MainWindow::textWidth(const FontEntry& font, const std::string& text) const {
    float perChar = static_cast<float>(font.Size) * 10.0f * (font.Bold != 0 ? 1.1f : 1.0f);
    return perChar * static_cast<float>(text.size());
}

float MainWindow::textHeight(const FontEntry& font, const std::string&) const {
    return static_cast<float>(font.Size) * 24.0f;
}

}  // namespace zb
