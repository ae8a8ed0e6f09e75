/*
 * Runs a tool window that shifts lines and totals while the main window stays usable. The shifts
 * live in the season's LineShifter state, which outlasts the window: load() copies them into the
 * controls once, and the buttons hand the control values to the LineShifter_ functions. The
 * program can close the window through the closeWindow callback that load() installs. closing_
 * tells such a close from one by the user, which closeEvent ignores.
 */
#include "entry/ui/frm_line_shifter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/line_shifter.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// Entries keep the order of shiftEntryTexts, because their positions are what Apply and Close pass
// on and what entryOfShift selects.
QComboBox* shiftList(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const std::string& t : shiftEntryTexts()) combo->addItem(toQt(t));
    return combo;
}

}  // namespace

FrmLineShifter::FrmLineShifter(Session& session, QWidget* parent)
    // A tool window of the main window: it stays above it while the user
    // works there, instead of vanishing behind it at the first click.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName("frmLineShifter");
    setWindowTitle("Line Shifter");
    // The window deletes itself when it closes, so it must be created with new, and a pointer to
    // it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* explanation = new QLabel(toQt(kLineShifterExplanation), this);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(420);
    combo1_ = shiftList("Combo1", this);
    combo2_ = shiftList("Combo2", this);
    check1_ = new QCheckBox(toQt(kZeroHomeAdvantageCaption), this);
    check1_->setObjectName("Check1");
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("A");
    clear_ = new QPushButton("Clear", this);
    clear_->setObjectName("Command2");
    close_ = new QPushButton("Close Window", this);
    close_->setObjectName("Command1");

    // Listens to clicked, which setChecked does not emit, so resetting the box in load(), Clear or
    // Close Window does not call LineShifter_SetZeroing.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) { LineShifter_SetZeroing(session_, on); });
    connect(apply_, &QPushButton::clicked, this, [this] {
        LineShifter_Apply(session_, combo1_->currentIndex(), combo2_->currentIndex(), check1_->isChecked());
        activateWindow();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        combo1_->setCurrentIndex(kNoShiftEntry);
        combo2_->setCurrentIndex(kNoShiftEntry);
        check1_->setChecked(false);
        LineShifter_Clear(session_);
        activateWindow();
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        check1_->setChecked(false);
        // Gets the list positions while the window still exists; closing comes last because it
        // leads to deletion.
        LineShifter_Close(session_, combo1_->currentIndex(), combo2_->currentIndex());
        closeByCode();
    });

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Shift Lines By:", this), 0, 0);
    lists->addWidget(new QLabel("Shift Totals By:", this), 0, 1);
    lists->addWidget(combo1_, 1, 0);
    lists->addWidget(combo2_, 1, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(explanation);
    column->addLayout(lists);
    column->addWidget(check1_);
    column->addLayout(buttonRow({apply_, clear_, close_}, true));
}

FrmLineShifter::~FrmLineShifter() {
    // After closeByCode the callback is already gone, and a window that was never loaded has not
    // set one, so there is nothing to undo in either case.
    if (closing_ || !loaded_) return;
    // Gone while open (the program ends): nothing is left to close.
    LineShiftState& sh = session_.season.LineShifter;
    // The callback holds a pointer to this window and would call into a destroyed object if it
    // stayed.
    sh.closeWindow = nullptr;
    sh.LineShifterOpen = 0;
}

void FrmLineShifter::present() {
    // Loads only the first time; presenting an open window again raises it and keeps selections
    // not yet applied.
    if (!loaded_) load();
    show();
    raise();
    activateWindow();
}

void FrmLineShifter::load() {
    LineShifter_Load(session_);
    const LineShiftState& sh = session_.season.LineShifter;
    combo1_->setCurrentIndex(entryOfShift(sh.LineShift));
    combo2_->setCurrentIndex(entryOfShift(sh.TotalShift));
    // The zeroing outlives a window the date setter closed.
    check1_->setChecked(sh.NeutralZeroHomeAdv);
    // Lets code that knows only the season close the window. Both closeByCode and the destructor
    // take it back.
    session_.season.LineShifter.closeWindow = [this] { closeByCode(); };
    loaded_ = true;
    centreOnScreen(*this);
}

void FrmLineShifter::closeByCode() {
    // Must be set before close(), which runs closeEvent at once and would otherwise be ignored
    // there. The callback is cleared first too, so nothing can ask for a second close meanwhile.
    closing_ = true;
    session_.season.LineShifter.closeWindow = nullptr;
    close();
}

void FrmLineShifter::closeEvent(QCloseEvent* event) {
    // No close box: only Close Window and the program close the window.
    if (!closing_) {
        // Also stops a close from the keyboard, such as Alt+F4, which arrives as the same event.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace zb::ui
