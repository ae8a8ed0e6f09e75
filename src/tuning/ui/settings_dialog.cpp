/*
 * Supplies the two things a window needs to ask for a tuner settings file: the name filter and a
 * function that opens the dialog.
 */
#include "tuning/ui/settings_dialog.h"

#include <QFileDialog>

#include "platform/ui/text_codec.h"
#include "season/edition_profile.h"

namespace zb::ui {

QString settingsFilter(const EditionProfile& p) {
    // Files copied from Windows often carry upper-case names.
    const QString pattern = toQt(p.TunerFilePattern);
    return "Tuner Settings File (" + pattern + " " + pattern.toUpper() + ");;AllFiles (*)";
}

SettingsFileChooser chooseSettingsFile(QWidget* parent, const std::string& folder) {
    const QString start = toQt(folder);
    // The start folder is copied into the function, but parent is kept as a pointer, so it must
    // still exist when the function is called.
    return [parent, start](bool save, const QString& title, const QString& filter) {
        return save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                    : QFileDialog::getOpenFileName(parent, title, start, filter);
    };
}

}  // namespace zb::ui
