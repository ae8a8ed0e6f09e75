/*
 * Runs one warehouse transfer in a modal status window. transfer() keeps the request and enters
 * exec(); the showing disables OK and queues send(), which either closes the window or puts up the
 * outcome and enables OK.
 */
#include "shell/ui/frm_transfer_formula.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/warehouse_transfer.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmTransferFormula::FrmTransferFormula(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setWindowTitle("Status");
    label1_ = new QLabel(this);
    label1_->setWordWrap(true);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setMinimumWidth(420);
    command1_ = new QPushButton("OK", this);
    layOutQuestion(*this, *label1_, {command1_});
    // The window is closed before the view is refreshed, and an empty hook is skipped.
    connect(command1_, &QPushButton::clicked, this, [this] {
        accept();
        if (session_.online.hooks.refreshView) session_.online.hooks.refreshView();
    });
}

void FrmTransferFormula::transfer(const TransferRequest& request) {
    request_ = request;
    setWindowTitle(toQt(request.caption));
    setQuestionText(*label1_, request.status);
    exec();
}

void FrmTransferFormula::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    command1_->setEnabled(false);
    QDialog::showEvent(event);
    // The zero timer fires from exec()'s event loop, so a done() in send() ends a loop that is
    // already running.
    QTimer::singleShot(0, this, &FrmTransferFormula::send);
}

void FrmTransferFormula::send() {
    TransferResult result = runTransfer(session_, request_);
    // Closing this way bypasses the button, so refreshView is not called.
    if (result.close) {
        done(0);
        return;
    }
    // The outcome texts end lines with CR LF or a lone CR.
    label1_->setText(toQt(result.status).replace("\r\n", "\n").replace('\r', '\n'));
    command1_->setEnabled(true);
    command1_->setFocus(Qt::OtherFocusReason);
}

// Esc acts as a click on OK, refresh included, and does nothing while the transfer runs.
void FrmTransferFormula::reject() {
    if (command1_->isEnabled()) command1_->click();
}

}  // namespace zb::ui
