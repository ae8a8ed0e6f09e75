#pragma once
// frmTweak, the Formula Tuner: the start, test and best results of the
// formula, the parameter grid with its enable marks and deviations, and
// the buttons that run, stop and save the search. The search runs on a
// worker thread with its own copy of the season database and formula
// state; the window polls it and shows each try as it ends. The session's
// CurrentFormula changes only when the window closes.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "tuning/tuner_rules.h"
#include "tuning/tuner_worker.h"
#include "tuning/ui/settings_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmTweak : public QDialog {
    Q_OBJECT
public:
    FrmTweak(Session& session, UniformDraw rnd, QWidget* parent = nullptr);
    ~FrmTweak() override;

    // The shared file dialog: a path, or empty when cancelled. Tests
    // replace it.
    SettingsFileChooser chooseFile;

    QPushButton* button(const QString& text) const;
    QCheckBox* target(int index) const { return targets_[static_cast<size_t>(index)]; }
    QCheckBox* progressiveMode() const { return progressive_; }
    QTreeWidget* grid() const { return grid_; }
    QTreeWidgetItem* parameterRow(int i) const;  // 1..FormulaParamCount
    QLabel* triesLabel() const { return tries_; }
    QLabel* notice() const { return notice_; }
    QLineEdit* resultBox(int row, int column) const;  // rows 0..4 as shown, columns 0 start .. 2 new
    const TunerReport& lastReport() const { return report_; }
    // The parameter grid's mouse rule: a press at `x` pixels from the
    // grid's left edge on row i, left button or not.
    void clickRow(int i, int x, bool left);

protected:
    void reject() override;

private:
    void buildControls();
    void fillGrid();
    void poll();
    void opened();
    void showTry();
    void runEnded();
    void showScore(int column, const TunerScore& score);
    void setIdleButtons(bool idle);
    TunerControls controls() const;
    void controlsChanged();
    void showDeviation(int i);

    void startTuner();
    void stopTuner();
    void saveFormula();
    void saveAs();
    void cancelTuner();
    void saveSettings();
    void loadSettings();
    bool applySettings(const std::string& path);
    void setAllMarks(bool on);
    void resetDeviations();
    void finish(int result);
    // Writes the formula as the closing actions do; false when it was not.
    bool writeBest(const FormulaRecord& f);
    void keepOpenAfterRefusedSave();

    Session& session_;
    const FormulaRecord started_;  // the formula as the tuner opened on it
    std::unique_ptr<TunerWorker> worker_;
    TunerReport report_;
    std::vector<double> deviations_;  // TunerDeviations, 1..N
    bool unattended_ = false;
    bool running_ = false;
    bool stopAsked_ = false;
    bool closing_ = false;
    bool openHandled_ = false;
    bool filling_ = false;
    int64_t shownTry_ = 0;

    std::array<QCheckBox*, kTunerTargetCount> targets_{};
    QCheckBox* progressive_;
    std::array<std::array<QLineEdit*, 3>, 5> results_{};
    QLabel* tries_;
    QLabel* notice_;
    QProgressBar* dates_;
    QTreeWidget* grid_;
    QTreeWidgetItem* parent_ = nullptr;
    QTimer* timer_;
};

}  // namespace zb::ui
