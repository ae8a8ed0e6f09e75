#pragma once
// frmTarnwell, the batch tuner: the formulas to tune, the target, the stop
// limits and a settings file; OK opens the Formula Tuner unattended for
// each formula in turn while the window shows the progress of the batch.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "tuning/tarnwell.h"
#include "tuning/ui/settings_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmTarnwell : public QDialog {
    Q_OBJECT
public:
    explicit FrmTarnwell(Session& session, QWidget* parent = nullptr);

    // What the window does each time it becomes active: the available
    // list rebuilt (every formula file read once), the limit lists at
    // their defaults, the units limit on, the percent limit off and no
    // settings file.
    void activate();

    SettingsFileChooser chooseFile;

    QComboBox* targetList() const { return target_; }
    QListWidget* available() const { return available_; }
    QListWidget* chosen() const { return chosen_; }
    QComboBox* limit(int row) const { return limits_[static_cast<size_t>(row)]; }  // tries, minutes, units, percent
    QLabel* unitsLabel() const { return unitsLabel_; }
    QLineEdit* settingsBox() const { return settings_; }
    QLabel* titleLine() const { return title_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* button(const QString& text) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reinitializeLists();
    void targetChosen(int position);
    void moveSelected(QListWidget* from, QListWidget* to);
    void loadConsensusGroup();
    void browse();
    void runBatch();
    void blink();
    void fillLimit(int row, const TarnwellLimitList& list);
    void setLimitEnabled(int row, bool on);
    std::vector<std::string> chosenNames() const;
    void setChosen(std::vector<std::string> names);

    Session& session_;
    QComboBox* target_;
    QListWidget* available_;
    QListWidget* chosen_;
    std::array<QComboBox*, 4> limits_{};
    std::array<QLabel*, 4> limitLabels_{};
    QLabel* unitsLabel_;
    QLineEdit* settings_;
    QWidget* form_;
    QLabel* title_;
    QLabel* status_;
    QTimer* timer_;
    QString inProgress_;
    bool shown_ = false;
};

}  // namespace zb::ui
