/*
 * Lets the user pick one entry and reports its row through DialogMode. setEntries only stores the
 * entries; the list widget is filled from them when the window is shown, so they must be set
 * first.
 */
#include "widgets/ui/frm_select_from_list.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/select_list.h"
#include "widgets/ui/question_layout.h"

namespace zb::ui {

FrmSelectFromList::FrmSelectFromList(platform::DialogProtocol& dialog, QWidget* parent)
    : SharedDialog(dialog, parent) {
    centreOnEveryShow = false;
    list1_ = new QListWidget(this);
    list1_->setMinimumSize(320, 240);
    command1_ = new QPushButton("OK", this);
    command2_ = new QPushButton("Cancel", this);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &FrmSelectFromList::ok);
    connect(command2_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { ok(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(list1_);
    column->addLayout(buttonRow({command1_, command2_}, false));
}

void FrmSelectFromList::setEntries(const std::vector<std::string>& entries) { shown_ = selectListShownEntries(entries); }

void FrmSelectFromList::showEvent(QShowEvent* event) {
    list1_->clear();
    for (const auto& e : shown_) list1_->addItem(toQt(e));
    if (list1_->count() > 0) list1_->setCurrentRow(0);
    // With nothing to pick, OK would report a position that does not exist.
    command1_->setEnabled(list1_->count() > 0);
    SharedDialog::showEvent(event);
    list1_->setFocus(Qt::OtherFocusReason);
}

void FrmSelectFromList::ok() {
    // The current row is -1 when nothing is selected; the window then stays open and DialogMode
    // keeps its value. Otherwise the row counts from zero among the shown entries, so picking the
    // third gives DialogMode 2 with DialogResult 1.
    int row = list1_->currentRow();
    if (row < 0) return;
    dialog_.DialogMode = row;
    finish(1);
}

}  // namespace zb::ui
