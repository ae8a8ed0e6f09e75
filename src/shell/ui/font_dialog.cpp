/*
 * Opens Qt's font dialog modally on the session's stored font and writes the choice back only
 * after OK, so a cancel leaves the stored font as it was.
 */
#include "shell/ui/font_dialog.h"

#include <QFontDialog>

#include "platform/ui/text_codec.h"
#include "session/session.h"

namespace zb::ui {

void showFontDialog(Session& session, WindowCall& call, QWidget* parent) {
    FontChoice& choice = session.shell.values.ChosenFont;
    platform::DialogProtocol& d = session.ui().dialog;
    d.DialogResult = 0;
    QFont initial(toQt(choice.Face));
    // Qt accepts only point sizes above zero, so a stored size of 0 or less opens the dialog at 8
    // points.
    initial.setPointSizeF(choice.Size > 0 ? choice.Size : 8);
    initial.setBold(choice.Bold);
    initial.setItalic(choice.Italic);
    initial.setUnderline(choice.Underline);
    QFontDialog dialog(initial, parent);
    dialog.setObjectName("CMDialog1");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(toQt(call.caption));
    if (dialog.exec() != QDialog::Accepted) return;
    const QFont font = dialog.selectedFont();
    choice.Face = fromQt(font.family());
    choice.Size = font.pointSizeF();
    choice.Bold = font.bold();
    choice.Italic = font.italic();
    choice.Underline = font.underline();
    d.DialogResult = 1;
}

}  // namespace zb::ui
