#pragma once
// The file dialog of the tuners' settings files: the edition's pattern
// first, then every file, starting in the data folder.

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace zb {
struct EditionProfile;
}

namespace zb::ui {

using SettingsFileChooser = std::function<QString(bool save, const QString& title, const QString& filter)>;

// "Tuner Settings File (*.pft)" and "AllFiles (*.*)" in the dialog's form.
QString settingsFilter(const EditionProfile& p);

// Asks on `parent` for a file to save or to open in `folder`; empty when
// cancelled.
SettingsFileChooser chooseSettingsFile(QWidget* parent, const std::string& folder);

}  // namespace zb::ui
