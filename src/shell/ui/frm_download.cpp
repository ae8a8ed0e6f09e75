/*
 * Drives one download through a modal window. After the window appears, opened() either closes it
 * or enables the buttons; downloadNow() then runs the transfer and turns its outcome into closing
 * or staying open. run_ is shared with the transfer, which is how reject() passes on a cancel.
 */
#include "shell/ui/frm_download.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmDownload::FrmDownload(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags() | Qt::WindowCloseButtonHint), session_(session) {
    setWindowTitle("Download Stat Files");
    label1_ = new QLabel(this);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setMinimumWidth(380);
    label2_ = new QLabel(this);
    label2_->setTextFormat(Qt::PlainText);
    download_ = new QPushButton("Download Now", this);
    cancel_ = new QPushButton("Cancel", this);
    // Both buttons wait for opened(), so no transfer can be started by a click before
    // openDownload() has succeeded.
    download_->setEnabled(false);
    cancel_->setEnabled(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label1_);
    column->addWidget(label2_);
    column->addLayout(buttonRow({download_, cancel_}, true));
    column->setSizeConstraint(QLayout::SetFixedSize);
    setQuestionText(*label1_, "Click on Download to update your stat and lines files from the Internet.");
    connect(download_, &QPushButton::clicked, this, &FrmDownload::downloadNow);
    connect(cancel_, &QPushButton::clicked, this, &FrmDownload::reject);
}

void FrmDownload::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    QDialog::showEvent(event);
    // The probe runs once the window stands on screen.
    QTimer::singleShot(0, this, &FrmDownload::opened);
}

void FrmDownload::opened() {
    if (!openDownload(session_, run_)) {
        done(0);
        return;
    }
    download_->setEnabled(true);
    cancel_->setEnabled(true);
    setQuestionText(*label2_, lastDownloadText(session_));
}

void FrmDownload::downloadNow() {
    // The zb:: prefix is needed: without it the name would find this method instead of the free
    // function.
    switch (zb::downloadNow(session_, run_)) {
        case DownloadOutcome::Done:
            succeeded_ = true;
            done(1);
            break;
        case DownloadOutcome::Cancelled:
        case DownloadOutcome::Stopped: done(0); break;
        case DownloadOutcome::Ignored:
        case DownloadOutcome::Refused:
        // The window stays open here, so the user can try again.
        case DownloadOutcome::Failed: download_->setEnabled(true); break;
    }
}

void FrmDownload::reject() {
    session_.ui().setHourglass(false);
    // Closing now would end the dialog under a running transfer; the Cancelled outcome closes it
    // through done(0) instead.
    if (run_.busy) {
        run_.cancelRequested = true;  // the transfer stops, then the window closes
        return;
    }
    QDialog::reject();
}

void showDownloadDialog(Session& session, QWidget* parent) {
    bool succeeded = false;
    {
        FrmDownload window(session, parent);
        window.exec();
        succeeded = window.succeeded();
    }
    // The inner block has destroyed the window by this point, so only the copied flag is used.
    if (succeeded) finishDownload(session);
}

}  // namespace zb::ui
