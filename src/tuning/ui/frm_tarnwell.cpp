/*
 * Gathers the formulas to tune and the limits for each, then runs the whole batch from the OK
 * button while the window shrinks to a title and a status line. The list of chosen formulas is the
 * one that counts: the available list is rebuilt from it, the formula shelf and the tune method
 * after each change. Whether a units or percent limit is in force is held only in the enabled
 * state of its box, which runBatch() copies into the session's batch before starting.
 */
#include "tuning/ui/frm_tarnwell.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/text_codec.h"
#include "season/file_io.h"
#include "session/session.h"
#include "shell/formula_actions.h"
#include "tuning/tuner_settings.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// These values index the boxes, their labels, the grid rows and the two text arrays in the
// constructor, so all of them must keep the same order.
enum LimitRow { kTries = 0, kMinutes, kUnits, kPercent };

QListWidget* formulaList(QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

FrmTarnwell::FrmTarnwell(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmTarnwell");
    setWindowTitle("Tarnwell");
    chooseFile = chooseSettingsFile(this, session.season.DataDir);

    form_ = new QWidget(this);
    target_ = new QComboBox(form_);
    // The key is stored with the entry and selects the available formulas, while the batch
    // receives the entry's position. The two need not be equal.
    for (const TarnwellTargetEntry& e : kTarnwellTargets) target_->addItem(e.text, e.key);
    available_ = formulaList(form_);
    chosen_ = formulaList(form_);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Tune Method", form_), 0, 0);
    lists->addWidget(new QLabel("Formulas to Tune", form_), 0, 2);
    lists->addWidget(target_, 1, 0);
    lists->addWidget(available_, 2, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    // No pointers to these buttons are kept. button() finds them again by their text, so the words
    // here and in the connections must match exactly, or the button is left without an action.
    for (const char* text : {"Add -->", "<-- Remove", "Load Consensus Group"})
        middle->addWidget(new QPushButton(text, form_));
    middle->addStretch(1);
    lists->addLayout(middle, 2, 1);
    lists->addWidget(chosen_, 1, 2, 2, 1);

    auto* frame = new QGroupBox("When to stop tuning each formula (all limits apply)", form_);
    auto* rows = new QGridLayout(frame);
    const char* before[4] = {"After", "After", "A minimum of ", "A minimum of "};
    const char* after[4] = {"Tries", "Minutes", "Units", "Percent"};
    for (int r = 0; r < 4; ++r) {
        limitLabels_[static_cast<size_t>(r)] = new QLabel(before[r], frame);
        limits_[static_cast<size_t>(r)] = new QComboBox(frame);
        rows->addWidget(limitLabels_[static_cast<size_t>(r)], r, 0, Qt::AlignRight);
        rows->addWidget(limits_[static_cast<size_t>(r)], r, 1);
        auto* tail = new QLabel(after[r], frame);
        rows->addWidget(tail, r, 2);
        // This is the one trailing label kept, because targetChosen() changes its text.
        if (r == kUnits) unitsLabel_ = tail;
    }
    rows->setColumnStretch(3, 1);
    settings_ = new QLineEdit(form_);
    settings_->setReadOnly(true);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(new QLabel("Tuner Settings File:", form_));
    settingsRow->addWidget(new QPushButton("Browse...", form_));
    settingsRow->addWidget(settings_, 1);

    auto* formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->addLayout(lists, 1);
    formColumn->addWidget(frame);
    formColumn->addLayout(settingsRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char* text : {"OK", "Cancel", "Help"}) {
        auto* b = new QPushButton(text, form_);
        b->setMinimumSize(twipsToPixels(1000, this), twipsToPixels(480, this));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    formColumn->addLayout(buttons);

    title_ = new QLabel(this);
    QFont big = title_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title_->setFont(big);
    title_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(this);
    status_->setObjectName("lblStatus");
    title_->hide();
    status_->hide();
    auto* column = new QVBoxLayout(this);
    column->addWidget(form_, 1);
    column->addWidget(title_);
    column->addWidget(status_);

    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    // activated comes only from a choice by the user, so setting the index further down does not
    // trigger it and the batch's target is set by hand there.
    connect(target_, &QComboBox::activated, this, &FrmTarnwell::targetChosen);
    connect(button("Add -->"), &QPushButton::clicked, this, [this] { moveSelected(available_, chosen_); });
    connect(button("<-- Remove"), &QPushButton::clicked, this, [this] { moveSelected(chosen_, available_); });
    connect(button("Load Consensus Group"), &QPushButton::clicked, this, &FrmTarnwell::loadConsensusGroup);
    connect(button("Browse..."), &QPushButton::clicked, this, &FrmTarnwell::browse);
    connect(button("OK"), &QPushButton::clicked, this, &FrmTarnwell::runBatch);
    connect(button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(button("Help"), &QPushButton::clicked, this, [this] {
        CONTXTID_ShowHelp(session_, 2940, this);
        // Closing the help refills the lists and limits: limit choices return to their defaults
        // and the settings path is cleared, while the chosen formulas stay.
        activate();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &FrmTarnwell::blink);
    // The timer runs from the start, but blink() does nothing until a batch sets the title.
    timer_->start();

    target_->setCurrentIndex(0);
    session_.tuning.batch.TunerTarget = 0;
    resize(640, 520);
    centreOnScreen(*this);
}

QPushButton* FrmTarnwell::button(const QString& text) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void FrmTarnwell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The batch hides and shows this window through a hook, and without this test each return
    // would reset the lists and limits.
    if (shown_) return;
    shown_ = true;
    activate();
}

void FrmTarnwell::fillLimit(int row, const TarnwellLimitList& list) {
    QComboBox* box = limit(row);
    box->clear();
    for (const std::string& e : list.entries) box->addItem(toQt(e));
    // The box is not editable, so this selects the entry with that text; if none matches, the
    // first entry stays selected.
    box->setCurrentText(toQt(list.defaultEntry));
}

void FrmTarnwell::setLimitEnabled(int row, bool on) {
    limit(row)->setEnabled(on);
    limitLabels_[static_cast<size_t>(row)]->setEnabled(on);
}

void FrmTarnwell::activate() {
    reinitializeLists();
    fillLimit(kTries, triesLimitList());
    fillLimit(kMinutes, minutesLimitList());
    fillLimit(kUnits, unitsLimitList());
    fillLimit(kPercent, percentLimitList());
    setLimitEnabled(kUnits, true);
    setLimitEnabled(kPercent, false);
    settings_->clear();
}

std::vector<std::string> FrmTarnwell::chosenNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < chosen_->count(); ++i) names.push_back(fromQt(chosen_->item(i)->text()));
    return names;
}

void FrmTarnwell::setChosen(std::vector<std::string> names) {
    // The order is by character code, so Zeta comes before alpha. Duplicates are kept.
    std::sort(names.begin(), names.end());
    chosen_->clear();
    for (const std::string& n : names) chosen_->addItem(toQt(n));
}

// Anything placed in the available list by hand is lost here, since it is filled anew from the
// shelf. The chosen names are passed along, so chosen_ must be up to date before the call.
void FrmTarnwell::reinitializeLists() {
    available_->clear();
    const FormulaShelf shelf = readFormulaShelf(session_);
    const int key = target_->currentData().toInt();
    for (const std::string& name : tarnwellAvailable(shelf, key, chosenNames(), session_.shell.JuiceFactor))
        available_->addItem(toQt(name));
    session_.tuning.batch.TunerTarget = static_cast<int16_t>(target_->currentIndex());
}

void FrmTarnwell::targetChosen(int position) {
    reinitializeLists();
    // The first two methods are judged by units and the rest by percent. Position 1 turns the
    // units box on and the percent box off; position 3 does the reverse. The box turned on starts
    // at no limit, and the other one's text is ignored by runBatch() because it is disabled.
    if (position <= 1) {
        setLimitEnabled(kPercent, false);
        limit(kUnits)->setCurrentText(kNoLimit);
        unitsLabel_->setText("Net Units");
        setLimitEnabled(kUnits, true);
    } else {
        setLimitEnabled(kUnits, false);
        limit(kPercent)->setCurrentText(kNoLimit);
        setLimitEnabled(kPercent, true);
    }
}

void FrmTarnwell::moveSelected(QListWidget* from, QListWidget* to) {
    std::vector<std::string> names;
    for (int i = 0; i < to->count(); ++i) names.push_back(fromQt(to->item(i)->text()));
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected()) names.push_back(fromQt(from->item(i)->text()));
    // The names were copied above because deleting an item destroys its text. Going backwards
    // keeps the remaining row numbers valid: with rows 1 and 3 selected, removing 3 first leaves
    // row 1 in place. takeItem() hands over ownership, hence the delete.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected()) delete from->takeItem(i);
    if (to == chosen_) {
        setChosen(names);
    } else {
        to->clear();
        for (const std::string& n : names) to->addItem(toQt(n));
    }
    reinitializeLists();
}

void FrmTarnwell::loadConsensusGroup() {
    platform::Ui& ui = session_.ui();
    if (ui.selectFromList("Select a Consensus Group", consensusGroupEntries(session_.consensus)) == 1) {
        // The dialog's position counts from 0 and the groups from 1, so the first entry asks for
        // group 1. The result replaces the chosen list rather than adding to it; with no result
        // the list stays as it was.
        if (auto names = consensusGroupFormulas(session_, ui.dialog.DialogMode + 1)) setChosen(*names);
    }
    activate();
}

void FrmTarnwell::browse() {
    const QString path =
        chooseFile(false, "Select the Tuner Settings file to use for Tarnwell", settingsFilter(session_.profile));
    if (path.isEmpty()) {
        session_.ui().msgBox("Tuner Settings cancelled", platform::mb::OkOnly, "Zembra");
        return;
    }
    settings_->setText(path);
    TunerTargets targets{};
    std::string unreadable;
    if (!readSettingsTargets(fromQt(path), session_.profile, targets, &unreadable)) {
        // A filled reason means the file could not be opened and is named in the message; an empty
        // one leads to the question about where the file came from.
        session_.ui().msgBox(unreadable.empty()
                                 ? "Error occurred reading settings file, was this settings file created by Formula "
                                   "Tuner?"
                                 : cannotOpenText(fromQt(path), unreadable),
                             platform::mb::Exclamation, "Zembra");
        return;
    }
    // A settings file can only turn limits on, never off. One with targets 0 and 3 enables both
    // rows, and both limits then apply.
    if (targets[0] || targets[1]) setLimitEnabled(kUnits, true);
    if (targets[2] || targets[3] || targets[4]) setLimitEnabled(kPercent, true);
}

void FrmTarnwell::runBatch() {
    platform::Ui& ui = session_.ui();
    const std::vector<std::string> names = chosenNames();
    if (names.empty()) {
        ui.msgBox("No formulas selected!", platform::mb::Exclamation, "Zembra");
        return;
    }
    TuningState& t = session_.tuning;
    if (!settings_->text().isEmpty()) t.TunerSettingsPath = fromQt(settings_->text());
    TarnwellBatch& b = t.batch;
    b.TarnwellMaxTries = static_cast<int32_t>(limitValue(fromQt(limit(kTries)->currentText()), kNoTriesLimit));
    b.TarnwellMaxMinutes = static_cast<int32_t>(limitValue(fromQt(limit(kMinutes)->currentText()), kNoMinutesLimit));
    b.unitsLimitOn = limit(kUnits)->isEnabled();
    b.percentLimitOn = limit(kPercent)->isEnabled();
    if (b.unitsLimitOn)
        b.TarnwellMinUnits = static_cast<float>(limitValue(fromQt(limit(kUnits)->currentText()), kNoScoreLimit));
    if (b.percentLimitOn) {
        const double p = limitValue(fromQt(limit(kPercent)->currentText()), -1);
        // The entry is read as a fraction and stored as a percentage, so 0.6 becomes 60. The
        // fallback of -1 marks no limit and is tested before scaling, because multiplying
        // kNoScoreLimit by 100 would give a value that no longer equals it.
        b.TarnwellMinPercent = p < 0 ? kNoScoreLimit : static_cast<float>(100 * p);
    }
    // Built only now, because it describes the batch fields filled in above.
    const std::string limitsText = tarnwellLimitsText(b);

    form_->hide();
    title_->show();
    status_->show();
    inProgress_ = "Tarnwell in progress";
    // Set before the window is resized, so that the height is measured with text in the title.
    title_->setText(inProgress_);
    status_->setMinimumWidth(twipsToPixels(6000, this));
    adjustSize();
    resize(width(), title_->sizeHint().height() + status_->sizeHint().height() + twipsToPixels(200, this) + 40);
    if (const QScreen* screen = this->screen()) move((screen->availableGeometry().width() - width()) / 2, 0);

    // Copied before the batch starts, because CurrentFormula can change while formulas are tuned;
    // the copy is handed back once the batch is over.
    const FormulaRecord kept = session_.formulas.CurrentFormula;
    TarnwellHooks hooks;
    hooks.status = [this](const std::string& text) { status_->setText(toQt(text)); };
    // Out of the way while the user decides whether an interrupted batch goes on.
    hooks.showWindow = [this](bool visible) { setVisible(visible); };
    // The call returns only when the batch has ended, so the hooks may safely refer to this
    // window. The title blinks only while events are handled during the call.
    const TarnwellOutcome outcome = runTarnwellBatch(session_, names, limitsText, hooks);
    ui.msgBox(tarnwellCompletionText(outcome), platform::mb::Information, "Zembra");
    ui.setHourglass(false);
    readBackWorkingFormula(session_, kept);
    accept();
}

void FrmTarnwell::blink() {
    if (!title_->isVisible() && title_->text().isEmpty() && inProgress_.isEmpty()) return;
    // Each tick swaps the title between its text and nothing. The blank half is not mistaken for
    // an idle window, because inProgress_ keeps the text and the test above sees it.
    title_->setText(title_->text().isEmpty() ? inProgress_ : QString());
}

}  // namespace zb::ui
