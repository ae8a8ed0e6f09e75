/*
 * Offers the consensus groups in a list and reports the choice through the session's dialog
 * protocol rather than a return value. choose() leaves DialogResult 1 and the row, counted from 1,
 * in DialogMode; reject() leaves DialogResult 0.
 */
#include "consensus/ui/frm_select_consensus.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "consensus/consensus_groups.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmSelectConsensus::FrmSelectConsensus(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmSelectConsensus");
    setWindowTitle("Select A Consensus Group To View");
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    for (const std::string& e : groupPickerEntries(session_.consensus)) list1_->addItem(toQt(e));
    // The first row starts out selected, so OK has a choice without a click.
    list1_->setCurrentRow(0);
    list1_->setMinimumSize(320, 300);
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    connect(ok, &QPushButton::clicked, this, &FrmSelectConsensus::choose);
    connect(list1_, &QListWidget::itemDoubleClicked, this, &FrmSelectConsensus::choose);
    connect(cancel, &QPushButton::clicked, this, &FrmSelectConsensus::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list1_);
    column->addLayout(buttonRow({ok, cancel}, true));
    centreOnScreen(*this);
}

void FrmSelectConsensus::present() {
    exec();
}

void FrmSelectConsensus::choose() {
    platform::DialogProtocol& d = session_.ui().dialog;
    d.DialogResult = 1;
    // The top row gives 1. With no current row, as in an empty list, currentRow() is -1 and this
    // gives 0.
    d.DialogMode = list1_->currentRow() + 1;
    QDialog::accept();
}

// Escape and the close box end here as well as Cancel. DialogMode keeps its earlier value, so
// callers must look at DialogResult first.
void FrmSelectConsensus::reject() {
    session_.ui().dialog.DialogResult = 0;
    QDialog::reject();
}

}  // namespace zb::ui
