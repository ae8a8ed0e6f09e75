/*
 * Opens the font dialog on an entry of s.fonts and stores the choice back into it. The font
 * travels both ways through s.shell.values.ChosenFont.
 */
#include "shell/font_commands.h"

#include "formulas/font_settings.h"
#include "season/numeric.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/view_dispatch.h"

namespace zb {

bool fontEntryOf(const FontEntry& entry, const FontChoice& choice, FontEntry& out) {
    // The work is done on a copy, so entry and out may be the same object, as in fontCommand, and
    // a size that does not fit int16_t leaves it whole.
    FontEntry e = entry;
    try {
        e.Size = roundEven<int16_t>(choice.Size);
    } catch (const ZbError&) {
        return false;
    }
    e.Face = choice.Face;
    e.Bold = choice.Bold ? -1 : 0;
    e.Italic = choice.Italic ? -1 : 0;
    e.Underline = choice.Underline ? -1 : 0;
    out = e;
    return true;
}

void fontCommand(Session& s, int entry, const std::string& window, const std::string& title) {
    FontEntry& e = s.fonts[entry];
    s.shell.values.ChosenFont = {e.Face, static_cast<double>(e.Size), e.Bold != 0, e.Italic != 0, e.Underline != 0};
    platform::DialogProtocol& d = s.ui().dialog;
    // Cleared first, so a window that sets no result reads as a cancel.
    d.DialogResult = 0;
    showWindow(s, window, title);
    if (d.DialogResult != 1 || !fontEntryOf(e, s.shell.values.ChosenFont, e)) return;
    MD_Refresh(s);
}

}  // namespace zb
