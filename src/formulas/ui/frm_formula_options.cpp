/*
 * Keeps the user's choice of straight-up record limiter as a list index in FormulaSurFilter. The
 * constructor builds the controls and fills the list; showEvent then selects the entry that is
 * stored, so a choice dropped with Cancel is gone at the next showing. The OK handler writes the
 * setting before accept closes the window.
 */
#include "formulas/ui/frm_formula_options.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "formulas/formula_view.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmFormulaOptions::FrmFormulaOptions(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setObjectName("frmFormulaOptions");
    setWindowTitle("Straight Up Formula Record Options");
    auto* label1 = new QLabel(
        "Straight Up Record Limiter.   This option lets you filter games from the Formula Analysis SUR record "
        "results if selected.",
        this);
    label1->setWordWrap(true);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("Combo1");
    // The position in this list is what gets stored, so moving an entry would change the meaning
    // of a saved setting.
    for (const std::string& entry : surFilterEntries()) combo1_->addItem(toQt(entry));
    command1_ = new QPushButton("OK", this);
    command2_ = new QPushButton("Cancel", this);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, [this] {
        session_.settings.FormulaSurFilter = static_cast<float>(combo1_->currentIndex());
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label1);
    column->addWidget(combo1_);
    column->addLayout(buttonRow({command1_, command2_}, true));
    setMinimumWidth(420);
}

void FrmFormulaOptions::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    const float stored = session_.settings.FormulaSurFilter;
    // NaN and infinity cannot be rounded to an index and select entry 0. A stored 2.6 rounds to
    // entry 3, and the clamp below brings a negative or too large value to the nearest end of the
    // list.
    int entry = std::isfinite(stored) ? static_cast<int>(std::lround(stored)) : 0;
    combo1_->setCurrentIndex(std::clamp(entry, 0, kSurFilterLimit));
    QDialog::showEvent(event);
}

}  // namespace zb::ui
