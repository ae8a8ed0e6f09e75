/*
 * Asks for the first date of a scan range in a dialog that can be shown again and again. present
 * fills the date boxes only when refill_ is set, runs the window until it closes, then lets the
 * boxes answer the caller's WindowCall. OK and Cancel go through finish, which records the result
 * in the session; the close box bypasses it.
 */
#include "trends/ui/frm_key_trends.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "season/outcome.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "trends/trend_dialogs.h"
#include "trends/ui/trend_date_boxes.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmKeyTrends::FrmKeyTrends(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmKeyTrends");
    setWindowTitle("Key Trends");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    panel3D1_ = new QLabel(this);
    panel3D1_->setObjectName("Panel3D1");
    panel3D1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel3D1_->setAlignment(Qt::AlignCenter);
    range_ = new TrendDateBoxes(this);
    range_->setObjectName("Panel3D2");
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(panel3D1_);
    column->addWidget(range_);
    column->addLayout(buttonRow({ok_, cancel_}, true));
}

void FrmKeyTrends::present(WindowCall& call) {
    // True at first and after a close by the box; after OK or Cancel the boxes are not filled
    // again.
    if (refill_) {
        range_->fill(session_);
        refill_ = false;
    }
    panel3D1_->setText(kKeyTrendsPrompt);
    range_->holdToCurrentDate(session_);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    exec();
    range_->answer(call);
}

void FrmKeyTrends::finish(int32_t result) {
    session_.ui().dialog.DialogResult = result;
    // Ends the exec in present, so DialogResult is stored first.
    done(result);
    main_do_events(session_.ui());
}

// Closed by its box (or Esc) the window leaves the caller's answer; after
// the box it is loaded again the next time.
void FrmKeyTrends::closeEvent(QCloseEvent* event) {
    refill_ = true;
    done(0);
    event->accept();
}

}  // namespace zb::ui
