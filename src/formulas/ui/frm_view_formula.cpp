/*
 * Shows the current formula's parameters and values in a two-column grid. The constructor builds
 * the empty window; showEvent takes the rows from formulaViewRows, fills and fits the grid and
 * places the window before the base class handles the event. Refilling there lets one window
 * object follow changes to CurrentFormula between showings.
 */
#include "formulas/ui/frm_view_formula.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "formulas/formula_view.h"
#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmViewFormula::FrmViewFormula(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint), session_(session) {
    setObjectName("frmViewFormula");
    setWindowTitle("Current Formula");
    panel3D2_ = new QLabel(this);
    panel3D2_->setTextFormat(Qt::PlainText);
    panel3D2_->setObjectName("Panel3D2");
    panel3D2_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    grid1_ = new QTableWidget(this);
    grid1_->setObjectName("Grid1");
    prepareFormulaGrid(*grid1_, {"Parameter", "Value"});
    grid1_->setMinimumHeight(360);
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(panel3D2_);
    column->addWidget(grid1_);
    column->addLayout(buttonRow({ok_}, true));
}

void FrmViewFormula::showEvent(QShowEvent* event) {
    const std::vector<FormulaViewRow> rows = formulaViewRows(session_.formulas.CurrentFormula, session_.profile);
    // Row 0 of the view is not copied. Cells are asked for with columns 1 and 2 and stored in
    // table columns 0 and 1, so view row 1 lands in table row 0.
    grid1_->setRowCount(static_cast<int>(rows.size()) - 1);
    for (size_t i = 1; i < rows.size(); ++i)
        for (int c = 1; c <= 2; ++c)
            grid1_->setItem(static_cast<int>(i) - 1, c - 1,
                            new QTableWidgetItem(toQt(formulaViewCell(rows, static_cast<int>(i), c))));
    panel3D2_->setText(toQt("Formula Name:  " + session_.formulas.CurrentFormula.Name));
    fitFormulaGrid(*grid1_, formulaGridFont(session_), "00");
    // Taken after the fit, because the header's length is the sum of the column widths. The frame
    // counts on both sides, and 24 pixels are kept to spare.
    int width = grid1_->horizontalHeader()->length() + grid1_->frameWidth() * 2 + 24;
    grid1_->setMinimumWidth(width);
    // A minimized or maximized window keeps its place; centring is for the normal state.
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    QDialog::showEvent(event);
    grid1_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zb::ui
