#pragma once
// frmTrendSeeker ("Trend Seeker"): the settings of a search for
// significant trends, the estimate of the combinations it scans, and the
// run itself on worker threads, with its progress and Cancel. A finished
// run saves the newest Seeker list, says how many trends it found and
// closes the window; the list stays in TrendList. Made afresh for each
// opening; each showing puts the settings back to their defaults.

#include <QDialog>
#include <memory>
#include <string>

#include "trends/seeker_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zb {
struct Session;
class SeekerJob;
}  // namespace zb

namespace zb::ui {

class FrmTrendSeeker : public QDialog {
    Q_OBJECT
public:
    FrmTrendSeeker(Session& session, QWidget* parent);
    ~FrmTrendSeeker() override;

    // The settings the controls show.
    SeekerSettings settings() const;
    double potentialCount() const { return potential_; }
    bool running() const { return job_ != nullptr; }
    // Worker threads of a run; 0 one per processor.
    void setThreads(int threads) { threads_ = threads; }

    QCheckBox* includeAfter() const { return includeAfter_; }
    QCheckBox* includeAfterMultiple() const { return includeAfterMultiple_; }
    QCheckBox* includeOpponent() const { return includeOpponent_; }
    QCheckBox* doAllCombinations() const { return doAll_; }
    QCheckBox* includeGoodBad() const { return goodBad_; }
    QCheckBox* testAllSituations() const { return situations_; }
    QCheckBox* testPointRanges() const { return pointRanges_; }
    QRadioButton* dateOption(int index) const { return dateOptions_[index]; }
    QRadioButton* afterOption(int index) const { return afterOptions_[index]; }
    QComboBox* combo(int n) const { return combos_[n]; }  // Combo1..Combo8
    QComboBox* sampleSizeCombo() const { return sampleSize_; }
    QComboBox* unitLimitCombo() const { return unitLimit_; }
    QComboBox* pctLimitCombo() const { return pctLimit_; }
    QLabel* label3() const { return label3_; }
    QLabel* label4() const { return label4_; }
    QProgressBar* meter() const { return meter_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }

    void Update_Potential();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void build();
    void fillLists();
    void activate();
    void afterModeClicked(QCheckBox* box, QCheckBox* other);
    void afterOptionClicked(int index);
    void dateOptionClicked(int index);
    void setSettingsEnabled(bool enabled);
    void start();
    void poll();
    void finish();
    void help();

    Session& session_;
    QCheckBox *includeAfter_, *includeAfterMultiple_, *includeOpponent_, *doAll_, *goodBad_;
    QCheckBox *situations_, *pointRanges_;
    QRadioButton* dateOptions_[7];
    QRadioButton* afterOptions_[2];
    QComboBox* combos_[9];  // 1..8
    QComboBox *sampleSize_, *unitLimit_, *pctLimit_;
    QLabel *label3_, *label4_;
    QProgressBar* meter_;
    QPushButton *start_, *cancel_, *help_;
    QButtonGroup* filterGroup_;
    QTimer* timer_;

    double potential_ = 0;
    bool optionChanging_ = false;
    int threads_ = 0;
    std::string title_;
    std::unique_ptr<SeekerJob> job_;
};

}  // namespace zb::ui
