/*
 * Runs the tuning search for one formula from a dialog. The constructor has the worker test the
 * formula, and from then on a timer calls poll(), which copies the worker's report and hands on to
 * opened(), showTry() or runEnded(). In the other direction, a change to a mark, deviation or
 * target goes to the worker as one whole TunerControls set. Code that fills controls itself raises
 * filling_ first, so that the change signals send nothing half done. Before the best formula is
 * saved, the worker is stopped, waited for and its report read again, and closing goes through
 * finish().
 */
#include "tuning/ui/frm_tweak.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "formulas/formula_files.h"
#include "platform/ui/text_codec.h"
#include "season/folder_lock.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/formula_actions.h"
#include "tuning/tuner_files.h"
#include "tuning/tuner_settings.h"
#include "tuning/ui/settings_dialog.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// The position in this list is the target's number: opened() compares it with kBestAtsUnits and
// with the batch's TunerTarget, so the names must stay in that order.
constexpr const char* kTargetNames[kTunerTargetCount] = {"Best ATS Units", "Best Totals Units", "Best SU Pct",
                                                         "Best ATS Pct", "Best Totals Pct"};
// Same order as the texts in showScore(), which pairs the two by row number.
constexpr const char* kResultRows[5] = {"ATS Net Units", "ATS Pct", "Totals Net Units", "Totals Pct",
                                        "Straight Up Pct"};
// Least width of the check mark's area at the left of a row, in twips (1440 to the inch). At 96
// dots per inch, 280 twips are between 18 and 19 pixels.
constexpr int kCheckColumnTwips = 280;

// The mask allows at most three decimals. clickRow() reads this text back, so the rounding counts:
// a deviation of 0.12345 steps on from 0.123.
QString gridNumber(double v) {
    return toQt(formatNumber(v, "##0.0##"));
}

// The value is narrowed to single precision before it is formatted, so the rounding works on the
// float and not on the double.
QString unitsText(double v) {
    float x = static_cast<float>(v);
    return toQt(FN_SignedTenths(x));
}
QString percentText(double v) {
    float x = static_cast<float>(v);
    return toQt(trim(FN_PercentText2(x)));
}

// Presses on the grid's rows, with the button and the pointer's position.
class GridPresses : public QObject {
public:
    explicit GridPresses(std::function<void(QMouseEvent*)> pressed, QObject* parent)
        : QObject(parent), pressed_(std::move(pressed)) {}
    // The press is reported and then passed on, because the base filter returns false. Without
    // that the tree would never see the press and its check boxes would not toggle.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) pressed_(static_cast<QMouseEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QMouseEvent*)> pressed_;
};

}  // namespace

// started_ keeps the formula as it is now, for writeBest() to hand over beside the tuned one.
// unattended_ is read once here: opened() may turn TarnwellMode off later, and this window must
// still close as an unattended one.
FrmTweak::FrmTweak(Session& session, UniformDraw rnd, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()),
      session_(session),
      started_(session.formulas.CurrentFormula),
      unattended_(session.tuning.batch.TarnwellMode) {
    setObjectName("frmTweak");
    chooseFile = chooseSettingsFile(this, session.season.DataDir);
    const FormulaRecord& f = session.formulas.CurrentFormula;
    setWindowTitle(toQt((unattended_ ? "TARNWELL mode enabled! " : "Formula Tuner:  ") + f.Name));
    buildControls();
    fillGrid();
    // Made after the controls and the grid, whose signals may fire while they are built;
    // controlsChanged() does nothing while worker_ is null.
    worker_ = std::make_unique<TunerWorker>(session, std::move(rnd));
    report_ = worker_->report();
    tries_->setText("Please Wait...");
    // With running_ still false this turns off Stop Tuner as well as the idle buttons, so Cancel
    // has to be turned on again by itself.
    setIdleButtons(false);
    button("Cancel")->setEnabled(true);  // abandons the opening test
    timer_ = new QTimer(this);
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, &FrmTweak::poll);
    worker_->open();
    timer_->start();
    resize(780, 720);
    centreOnScreen(*this);
}

FrmTweak::~FrmTweak() = default;

void FrmTweak::buildControls() {
    auto* upper = new QGroupBox(this);
    auto* top = new QGridLayout(upper);
    top->addWidget(new QLabel("Tune:", upper), 0, 0);
    for (int t = 0; t < kTunerTargetCount; ++t) {
        auto* box = new QCheckBox(kTargetNames[t], upper);
        targets_[static_cast<size_t>(t)] = box;
        top->addWidget(box, t + 1, 0);
        // toggled also fires when code calls setChecked, not just on a user's click, which is why
        // such code raises filling_ first.
        connect(box, &QCheckBox::toggled, this, &FrmTweak::controlsChanged);
    }
    const char* heads[3] = {"Start", "Test", "New Results"};
    for (int c = 0; c < 3; ++c) top->addWidget(new QLabel(heads[c], upper), 0, c + 2, Qt::AlignHCenter);
    for (int r = 0; r < 5; ++r) {
        top->addWidget(new QLabel(kResultRows[r], upper), r + 1, 1, Qt::AlignRight);
        for (int c = 0; c < 3; ++c) {
            auto* box = new QLineEdit(upper);
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignRight);
            box->setMaximumWidth(90);
            results_[static_cast<size_t>(r)][static_cast<size_t>(c)] = box;
            top->addWidget(box, r + 1, c + 2);
        }
    }
    tries_ = new QLabel(upper);
    tries_->setObjectName("lblTries");
    tries_->setMinimumWidth(120);
    progressive_ = new QCheckBox("Progressive Mode", upper);
    connect(progressive_, &QCheckBox::toggled, this, &FrmTweak::controlsChanged);
    top->addWidget(tries_, 1, 5);
    top->addWidget(progressive_, 2, 5);
    top->setColumnStretch(5, 1);

    dates_ = new QProgressBar(this);
    dates_->setTextVisible(false);
    dates_->setMaximumHeight(10);
    notice_ = new QLabel(this);
    notice_->setObjectName("lblNotice");
    notice_->setWordWrap(true);

    grid_ = new QTreeWidget(this);
    grid_->setColumnCount(5);
    grid_->setHeaderLabels({"1 Sigma Deviation", "Parameter Name", "Original Value", "Test Value", "New Value"});
    grid_->setIndentation(12);
    grid_->header()->setStretchLastSection(false);
    grid_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Mouse presses in a scrolling view arrive at its viewport, not at the view itself. Their
    // positions are in viewport coordinates, the same ones that itemAt() and visualItemRect() use.
    grid_->viewport()->installEventFilter(new GridPresses(
        [this](QMouseEvent* e) {
            QTreeWidgetItem* item = grid_->itemAt(e->position().toPoint());
            // Presses on empty space and on the "Enable Parameter" heading end here; the heading
            // has no parent item, so it can't match parent_.
            if (!item || item->parent() != parent_) return;
            clickRow(parent_->indexOfChild(item) + 1, e->position().toPoint().x(), e->button() == Qt::LeftButton);
        },
        this));
    // Column 0 holds both the enable mark and the deviation text, and the signal fires for either.
    // The weights written to columns 3 and 4 during a run are no business of the worker's.
    connect(grid_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (!filling_ && column == 0) controlsChanged();
    });

    const char* upperRow[] = {"Start Tuner", "Stop Tuner", "Save Formula", "Save As...", "Cancel", "Help"};
    const char* lowerRow[] = {"Enable All", "Disable All", "Reset", "Save Settings", "Load Settings"};
    auto* buttons = new QHBoxLayout;
    for (const char* text : upperRow) buttons->addWidget(new QPushButton(text, this));
    auto* gridButtons = new QHBoxLayout;
    for (const char* text : lowerRow) gridButtons->addWidget(new QPushButton(text, this));
    gridButtons->addStretch(1);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(button("Start Tuner"), &QPushButton::clicked, this, &FrmTweak::startTuner);
    connect(button("Stop Tuner"), &QPushButton::clicked, this, &FrmTweak::stopTuner);
    connect(button("Save Formula"), &QPushButton::clicked, this, &FrmTweak::saveFormula);
    connect(button("Save As..."), &QPushButton::clicked, this, &FrmTweak::saveAs);
    connect(button("Cancel"), &QPushButton::clicked, this, &FrmTweak::cancelTuner);
    connect(button("Help"), &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, 2930, this); });
    connect(button("Enable All"), &QPushButton::clicked, this, [this] { setAllMarks(true); });
    connect(button("Disable All"), &QPushButton::clicked, this, [this] { setAllMarks(false); });
    connect(button("Reset"), &QPushButton::clicked, this, &FrmTweak::resetDeviations);
    connect(button("Save Settings"), &QPushButton::clicked, this, &FrmTweak::saveSettings);
    connect(button("Load Settings"), &QPushButton::clicked, this, &FrmTweak::loadSettings);

    auto* column = new QVBoxLayout(this);
    column->addWidget(upper);
    column->addWidget(dates_);
    column->addWidget(grid_, 1);
    column->addWidget(new QLabel("Change Deviation using Left/Right Mouse Buttons", this));
    column->addLayout(gridButtons);
    column->addWidget(notice_);
    column->addLayout(buttons);
}

// Parameters count from 1, so deviations_ gets one slot more than there are parameters and slot 0
// stays unused. The original, test and new columns all start at the formula's own weight, and each
// parameter starts enabled.
void FrmTweak::fillGrid() {
    filling_ = true;
    const EditionProfile& p = session_.profile;
    const FormulaRecord& f = session_.formulas.CurrentFormula;
    parent_ = new QTreeWidgetItem(grid_, {"Enable Parameter"});
    deviations_.assign(static_cast<size_t>(p.FormulaParamCount) + 1, 0.0);
    for (int i = 1; i <= p.FormulaParamCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        deviations_[k] = defaultDeviation(p, i);
        const QString weight = gridNumber(f.Weights[k]);
        auto* row = new QTreeWidgetItem(
            parent_, {gridNumber(deviations_[k]), toQt(p.FormulaParamNames[k]), weight, weight, weight});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
        for (int c = 2; c <= 4; ++c) row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    parent_->setExpanded(true);
    for (int c = 0; c < 5; ++c)
        if (c != 1) grid_->resizeColumnToContents(c);
    filling_ = false;
}

// The caption is the key to a button. A caption changed in buildControls() must change wherever it
// is looked up, since an unknown one gives null and the callers use the result unchecked.
QPushButton* FrmTweak::button(const QString& text) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Parameter 1 is child 0 of the heading row.
QTreeWidgetItem* FrmTweak::parameterRow(int i) const {
    return parent_->child(i - 1);
}

QLineEdit* FrmTweak::resultBox(int row, int column) const {
    return results_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// There are three states. Idle turns on the four idle buttons; a run turns on Stop Tuner alone of
// these five, so Cancel has to wait for a stop; the opening test, with idle and running_ both
// false, turns on none. Set running_ before calling this.
void FrmTweak::setIdleButtons(bool idle) {
    for (const char* b : {"Start Tuner", "Save Formula", "Cancel", "Save As..."}) button(b)->setEnabled(idle);
    button("Stop Tuner")->setEnabled(!idle && running_);
    // Settings apply from the next try, so they stay open during a run.
    const bool settings = openHandled_ && report_.opened && !unattended_;
    button("Save Settings")->setEnabled(settings);
    button("Load Settings")->setEnabled(settings);
}

// Reads the marks and targets from the widgets but the deviations from deviations_, which keeps
// more decimals than the grid shows. Slot 0 of enabled stays 0.
TunerControls FrmTweak::controls() const {
    TunerControls c;
    const int n = session_.profile.FormulaParamCount;
    c.enabled.assign(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) c.enabled[static_cast<size_t>(i)] = parameterRow(i)->checkState(0) == Qt::Checked;
    c.deviations = deviations_;
    for (int t = 0; t < kTunerTargetCount; ++t) c.targets[static_cast<size_t>(t)] = target(t)->isChecked();
    c.progressive = progressive_->isChecked();
    return c;
}

void FrmTweak::controlsChanged() {
    if (!filling_ && worker_) worker_->setControls(controls());
}

// filling_ keeps the new text from sending the controls through itemChanged, so they go out once,
// from the call at the end.
void FrmTweak::showDeviation(int i) {
    filling_ = true;
    parameterRow(i)->setText(0, gridNumber(deviations_[static_cast<size_t>(i)]));
    filling_ = false;
    controlsChanged();
}

void FrmTweak::clickRow(int i, int x, bool left) {
    // A press on the row's check box, which follows the row's indentation,
    // changes only the enable mark.
    const int checkRight = grid_->visualItemRect(parameterRow(i)).left() +
                           style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    // The wider of the two areas counts. With a check box ending at pixel 30 and a twips width of
    // 18, a press at 29 leaves the deviation alone and one at 30 steps it.
    if (x < std::max(twipsToPixels(kCheckColumnTwips, grid_), checkRight)) return;
    const size_t k = static_cast<size_t>(i);
    double shown = 0;
    parseDouble(fromQt(parameterRow(i)->text(0)), shown);
    // The step starts from the number the row shows, and the parameter's default goes in with it.
    // The mouse button pressed is passed as the last argument.
    deviations_[k] = steppedDeviation(shown, defaultDeviation(session_.profile, i), left);
    showDeviation(i);
}

// Column 0 is the start score, 1 the latest try and 2 the best so far. The texts must keep the
// order of kResultRows.
void FrmTweak::showScore(int column, const TunerScore& s) {
    const QString texts[5] = {unitsText(s.AtsUnits), percentText(s.AtsPct), unitsText(s.TotalsUnits),
                              percentText(s.TotalsPct), percentText(s.SuPct)};
    for (int r = 0; r < 5; ++r) resultBox(r, column)->setText(texts[r]);
}

// Shows a snapshot, not a queue: if shownTry_ is 4 and the report has reached 7, tries 5 and 6 are
// never drawn. Ticks that return early lose nothing, because shownTry_ and openHandled_ still hold
// their old values at the next one.
void FrmTweak::poll() {
    report_ = worker_->report();
    if (report_.datesTotal > 0) {
        dates_->setMaximum(static_cast<int>(report_.datesTotal));
        dates_->setValue(static_cast<int>(std::min(report_.datesDone, report_.datesTotal)));
    }
    if (closing_) return;
    // What follows may save: not inside a save of the window's that waits
    // for another program's; a later tick goes on.
    if (saveUnderway()) return;
    if (!openHandled_) {
        if (report_.phase == TunerReport::Phase::Opening) return;
        // Set before the call, so that a tick arriving while opened() is still busy, for example
        // with a message, does not enter it a second time.
        openHandled_ = true;
        return opened();
    }
    // The last try is drawn before the end of the run is handled, because runEnded() may save and
    // close the window.
    if (report_.trySequence != shownTry_) showTry();
    if (running_ && report_.phase == TunerReport::Phase::Idle && report_.runEnd) runEnded();
}

// Comes once, when the opening test is over. A cancelled or failed test closes the window with 0;
// a failure is shown to the user, or left in unattendedFailure for the batch. Otherwise the start
// score fills all three columns, the defaults are set and an unattended window starts its run.
void FrmTweak::opened() {
    if (report_.openCancelled) return finish(0);
    if (!report_.opened) {
        if (unattended_) {
            session_.tuning.unattendedFailure = report_.openError;
        } else {
            session_.ui().msgBox(report_.openError, platform::mb::Exclamation, "Zembra");
        }
        return finish(0);
    }
    for (int c = 0; c < 3; ++c) showScore(c, report_.start);
    filling_ = true;
    progressive_->setChecked(true);
    for (int t = 0; t < kTunerTargetCount; ++t) target(t)->setChecked(t == kBestAtsUnits);
    filling_ = false;
    tries_->clear();
    setIdleButtons(true);
    if (unattended_) {
        TuningState& tuning = session_.tuning;
        // A settings file brings its own targets, so the batch's TunerTarget counts only when no
        // file is named. A file that can't be read also switches TarnwellMode off.
        if (!tuning.TunerSettingsPath.empty()) {
            if (!applySettings(tuning.TunerSettingsPath)) {
                tuning.batch.TarnwellMode = false;
                return finish(0);
            }
        } else {
            filling_ = true;
            for (int t = 0; t < kTunerTargetCount; ++t) target(t)->setChecked(t == tuning.batch.TunerTarget);
            filling_ = false;
        }
    }
    // The defaults above were set with filling_ raised, so the worker first hears of them here.
    controlsChanged();
    if (unattended_) startTuner();
}

// The notice keeps its text until another error replaces it or startTuner() clears it, so a
// message stays readable while later tries succeed. An error of the try goes before one of the
// backup.
void FrmTweak::showTry() {
    shownTry_ = report_.trySequence;
    tries_->setText("Tries:  " + QString::number(report_.tries));
    showScore(1, report_.test);
    showScore(2, report_.best);
    const int n = session_.profile.FormulaParamCount;
    filling_ = true;
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i);
        parameterRow(i)->setText(3, gridNumber(report_.testFormula.Weights[k]));
        parameterRow(i)->setText(4, gridNumber(report_.bestFormula.Weights[k]));
    }
    filling_ = false;
    // A failed back-test rejects its try; the run goes on.
    if (!report_.tryError.empty())
        notice_->setText(toQt(report_.tryError));
    else if (!report_.backupError.empty())
        notice_->setText(toQt(report_.backupError));
}

void FrmTweak::runEnded() {
    running_ = false;
    const RunEnd end = *report_.runEnd;
    // An attended run just gives the buttons back. Once stopAsked_ is set, stopTuner() does the
    // saving and closing itself, and a tick that comes during its question must not do so too.
    if (!unattended_ || stopAsked_ || end == RunEnd::Stopped) {
        setIdleButtons(true);
        return;
    }
    if (end == RunEnd::Failed) {
        session_.tuning.unattendedFailure = report_.runFailure;
        return finish(0);
    }
    // The run ended by itself in unattended mode, so the best formula is saved and the window
    // closes without a question.
    saveFormula();
}

void FrmTweak::startTuner() {
    running_ = true;
    stopAsked_ = false;
    // Tries up to this number belong to an earlier run or the opening; without this line poll()
    // could show one of them as new.
    shownTry_ = report_.trySequence;
    notice_->clear();
    std::optional<TarnwellBatch> limits;
    // Stop limits exist only for the batch. An attended run gets an empty optional and passes no
    // limits.
    if (unattended_) limits = session_.tuning.batch;
    worker_->run(controls(), limits);
    setIdleButtons(false);
}

// An attended stop only asks the worker to stop and returns; poll() sees the end later.
// Unattended, the worker is asked to stop before the question appears and waited for after it, and
// the report is read again so that the formula saved is the final best. The window closes with 0
// whether or not it was saved.
void FrmTweak::stopTuner() {
    button("Stop Tuner")->setEnabled(false);
    for (const char* b : {"Start Tuner", "Save Formula", "Cancel", "Save As..."}) button(b)->setEnabled(true);
    worker_->requestStop();
    if (!unattended_ || stopAsked_) return;
    stopAsked_ = true;
    platform::Ui& ui = session_.ui();
    const bool save = ui.yesNo("Do you want to save the results of this formula?", "Tarnwell interrupted") == 1;
    worker_->wait();
    report_ = worker_->report();
    if (save) writeBest(report_.bestFormula);
    finish(0);
}

void FrmTweak::saveFormula() {
    // The order matters: until the worker has stopped, a try may still change the best formula,
    // and the report held here may be older than that.
    worker_->requestStop();
    worker_->wait();
    report_ = worker_->report();
    if (writeBest(report_.bestFormula)) return finish(1);
    if (unattended_) return finish(0);
    keepOpenAfterRefusedSave();
}

// The caller has already waited for the worker. Clearing running_ keeps poll() from handling that
// end as well, and the idle buttons let the user start again from here.
void FrmTweak::keepOpenAfterRefusedSave() {
    // The user has been told why; the tuned formula may still go under
    // another name.
    running_ = false;
    setIdleButtons(true);
}

// CurrentFormula is replaced by the formula as written, and only after the write succeeded; after
// a refusal it is unchanged.
bool FrmTweak::writeBest(const FormulaRecord& f) {
    FormulaRecord written;
    if (!unattended_) {
        if (!writeTunedFormula(session_, session_.ui(), started_, f, written)) return false;
        session_.formulas.CurrentFormula = written;
        return true;
    }
    // Unattended, a failed save shows nothing; the batch lists it at its
    // end, with the reason when the formula changed or went meanwhile.
    HeldMessages quiet(session_.ui());
    if (!writeTunedFormula(session_, quiet, started_, f, written)) {
        // The reason for a refusal is known only by its text, so the first held message is
        // compared with the two expected ones. A match is handed to the batch as the failure;
        // anything else sets just the flag.
        const std::vector<std::string> told = quiet.texts();
        const bool notOurs = !told.empty() && (told.front() == formulaChangedWhileTunedText(f.Name) ||
                                               told.front() == formulaGoneText(f.Name));
        if (notOurs)
            session_.tuning.unattendedFailure = told.front();
        else
            session_.tuning.unattendedSaveFailed = true;
        return false;
    }
    session_.formulas.CurrentFormula = written;
    return true;
}

void FrmTweak::saveAs() {
    platform::Ui& ui = session_.ui();
    // The name is asked for and checked before the worker is stopped, so a cancelled, invalid or
    // taken name leaves a run going.
    if (ui.getInput("Enter a new name for this formula:", "") == 0) return;
    std::string name;
    switch (checkSaveAsName(ui.dialog.InputText, session_.season.DataDir, session_.profile, name)) {
        case SaveAsCheck::InvalidName:
            ui.msgBox(kInvalidFormulaNameMessage, platform::mb::Exclamation, "Zembra");
            ui.dialog.DialogResult = 0;
            return;
        case SaveAsCheck::Exists:
            ui.msgBox(kFormulaExistsMessage, platform::mb::Exclamation, "Zembra");
            ui.dialog.DialogResult = 2;
            return;
        case SaveAsCheck::Valid:
            break;
    }
    worker_->requestStop();
    worker_->wait();
    report_ = worker_->report();
    // The new name goes on a copy; report_ keeps the best formula under its old name.
    FormulaRecord renamed = report_.bestFormula;
    renamed.Name = name;
    if (writeBest(renamed)) return finish(1);
    keepOpenAfterRefusedSave();
}

void FrmTweak::cancelTuner() {
    worker_->cancel();
    finish(0);
}

// The one place that calls done(). The timer stops and the worker is waited for first, so neither
// a tick nor the worker can touch the window or the backup file while it is dealt with. The backup
// is removed after an attended save only: result 0 and unattended saves leave it in place.
void FrmTweak::finish(int result) {
    closing_ = true;
    timer_->stop();
    worker_->cancel();
    worker_->wait();
    // The worker may have rewritten the backup formula. Once the tuned
    // formula is saved the backup goes, while it is still this tuner's.
    const TunerBackupFile& backup = worker_->backup();
    session_.formulaFiles.forget(backup.path());
    if (result == 1 && !unattended_) backup.removeIfOwn();
    session_.ui().dialog.DialogResult = result;
    session_.ui().setHourglass(false);
    // done() closes the dialog directly; it does not pass through the empty reject().
    done(result);
}

// QDialog brings both Escape and a request to close the window here.
void FrmTweak::reject() {
    // No close box, and Escape does not close: only the buttons do.
}

bool FrmTweak::applySettings(const std::string& path) {
    // The file is read into a copy of the present controls, so a file that fails leaves the window
    // and the worker as they were.
    TunerControls c = controls();
    std::string unreadable;
    if (!readTunerSettings(path, session_.profile, c, &unreadable)) {
        session_.ui().msgBox(unreadable.empty() ? "Error occurred loading settings file: " + path
                                                : cannotOpenText(path, unreadable),
                             platform::mb::Exclamation, "Zembra");
        return false;
    }
    filling_ = true;
    // The values from the file are kept in full and the grid shows them rounded; until a row is
    // clicked the worker gets the full value.
    deviations_ = c.deviations;
    for (int i = 1; i <= session_.profile.FormulaParamCount; ++i) {
        parameterRow(i)->setCheckState(0, c.enabled[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
        parameterRow(i)->setText(0, gridNumber(deviations_[static_cast<size_t>(i)]));
    }
    for (int t = 0; t < kTunerTargetCount; ++t) target(t)->setChecked(c.targets[static_cast<size_t>(t)]);
    filling_ = false;
    controlsChanged();
    return true;
}

void FrmTweak::saveSettings() {
    const QString path = chooseFile(true, "Saves Tuner settings to a file:", settingsFilter(session_.profile));
    if (path.isEmpty()) {
        session_.ui().msgBox("Save Tuner Settings cancelled", platform::mb::OkOnly, "Zembra");
        return;
    }
    // What is saved is the window's state at this moment, which during a run may differ from the
    // one the run began with.
    if (!writeTunerSettings(fromQt(path), session_.profile, controls()))
        session_.ui().msgBox("Error occurred saving settings file: " + fromQt(path), platform::mb::Exclamation,
                             "Zembra");
}

void FrmTweak::loadSettings() {
    const QString path = chooseFile(false, "Load Tuner settings from a file:", settingsFilter(session_.profile));
    if (path.isEmpty()) {
        session_.ui().msgBox("Load Tuner Settings cancelled", platform::mb::OkOnly, "Zembra");
        return;
    }
    // The result can be ignored, because applySettings() has told the user of a failure itself.
    applySettings(fromQt(path));
}

// With filling_ raised the worker gets one set of controls for the whole change: 20 parameters
// make one call, not 20.
void FrmTweak::setAllMarks(bool on) {
    filling_ = true;
    for (int i = 1; i <= session_.profile.FormulaParamCount; ++i)
        parameterRow(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    controlsChanged();
}

// Puts back the deviations only; enable marks and targets stay as they are. showDeviation() sends
// the controls after each row.
void FrmTweak::resetDeviations() {
    for (int i = 1; i <= session_.profile.FormulaParamCount; ++i) {
        deviations_[static_cast<size_t>(i)] = defaultDeviation(session_.profile, i);
        showDeviation(i);
    }
}

}  // namespace zb::ui
