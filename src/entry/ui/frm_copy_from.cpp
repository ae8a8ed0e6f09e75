/*
 * Offers the line sets that can be copied from and leaves the number of the chosen one in
 * DialogMode. OK, a double click, Cancel and the close box all end in finish(), so the answer is
 * written before the dialog closes.
 */
#include "entry/ui/frm_copy_from.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/line_set_editor.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmCopyFrom::FrmCopyFrom(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmCopyFrom");
    setWindowTitle("Copy Lines From...");
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto chosen = [this] {
        // With an empty list there is no current item, and OK then answers 0 just as Cancel does.
        const QListWidgetItem* item = list_->currentItem();
        finish(item ? item->data(Qt::UserRole).toInt() : 0);
    };
    connect(ok, &QPushButton::clicked, this, chosen);
    connect(list_, &QListWidget::itemDoubleClicked, this, chosen);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(0); });
    ok->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_);
    column->addLayout(buttonRow({ok, cancel}, true));
}

void FrmCopyFrom::present() {
    list_->clear();
    for (const auto& [name, set] : copyFromChoices(session_.entry.lineSets.shownTab)) {
        auto* item = new QListWidgetItem(toQt(name), list_);
        // The set number travels with the entry, so the answer does not depend on its row.
        item->setData(Qt::UserRole, set);
    }
    list_->setCurrentRow(0);
    centreOnScreen(*this);
    exec();
}

void FrmCopyFrom::finish(int32_t set) {
    session_.ui().dialog.DialogMode = set;
    // Uses done() because reject() is overridden to call finish() and would come back here.
    done(set != 0 ? Accepted : Rejected);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
