/*
 * Fills a list from juiceChoices and, on OK, passes the selected row to applyJuiceChoice and
 * closes, while present brings the window to the user.
 */
#include "shell/ui/frm_juice.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/pickers.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

// Modeless beside the main window, and kept above it as its tool window.
FrmJuice::FrmJuice(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), session_(session) {
    setObjectName("Form1");
    setWindowTitle("Juice");
    auto* heading = new QLabel("Select ATS Vigor", this);
    QFont bold = heading->font();
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    heading->setFont(bold);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& choice : juiceChoices()) list_->addItem(toQt(choice));
    ok_ = new QPushButton("OK", this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(list_);
    column->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        // Rows count from 0 in the order of juiceChoices, so the first choice passes 0. With
        // nothing selected -1 is passed, and the window closes all the same.
        applyJuiceChoice(session_.shell, chosen.isEmpty() ? -1 : list_->row(chosen.front()));
        close();
    });
}

void FrmJuice::present() {
    // Centred only when it was hidden, so a window already open comes forward where the user has
    // put it.
    if (!isVisible()) centreOnScreen(*this);
    show();
    raise();
    activateWindow();
}

}  // namespace zb::ui
