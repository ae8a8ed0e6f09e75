/*
 * Shows the formula directory modally and reports the user's choice through the session's dialog
 * fields. present fills the list, which also sizes its columns and rows, and then runs the window
 * until a button, a double click or a key reaches finish. finish stores the result and the chosen
 * row before it closes the window, so the caller can read both once present returns. The buttons
 * change no formula themselves.
 */
#include "formulas/ui/frm_set_formula.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "formulas/formula_list.h"
#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kFormulaHelp = 2810;
// The list's design size in twips, and the room a row keeps beyond its
// lines.
constexpr int kListWidth = 8160, kListHeight = 3510;
constexpr int kRowSpace = 6;
constexpr int kCommentsColumn = 3;

// The columns with the frame and room for a vertical scroll bar.
int widthOfColumns(const QTableWidget& t) {
    int width = 2 * t.frameWidth() + t.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &t);
    for (int c = 0; c < t.columnCount(); ++c) width += t.columnWidth(c);
    return width;
}

}  // namespace

FrmSetFormula::FrmSetFormula(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmSetFormula");
    setWindowTitle("Select Formula");
    auto* header = new QLabel("Directory of Formulas", this);
    header->setFrameStyle(QFrame::Panel | QFrame::Raised);
    header->setAlignment(Qt::AlignCenter);
    table1_ = new QTableWidget(this);
    table1_->setObjectName("Table1");
    prepareFormulaGrid(*table1_, {"Name", "Default Database", "Modified", "Comments"});
    // Texts and headings wrap at blanks; the comments take any room the
    // window has beyond the columns.
    table1_->setWordWrap(true);
    table1_->setTextElideMode(Qt::ElideNone);
    table1_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    table1_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    table1_->horizontalHeader()->setStretchLastSection(true);
    table1_->setMinimumSize(twipsToPixels(kListWidth, this), twipsToPixels(kListHeight, this));

    auto* add = new QPushButton("Add", this);
    auto* modify = new QPushButton("Modify", this);
    auto* remove = new QPushButton("Delete", this);
    activate_ = new QPushButton("Activate", this);
    cancel_ = new QPushButton("Cancel", this);
    help_ = new QPushButton("Help", this);
    noDefaultButtons(*this);
    connect(add, &QPushButton::clicked, this, [this] { finish(4); });
    connect(modify, &QPushButton::clicked, this, [this] { finish(2); });
    connect(remove, &QPushButton::clicked, this, [this] { finish(3); });
    connect(activate_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kFormulaHelp, this); });
    connect(table1_, &QTableWidget::cellDoubleClicked, this, [this] { finish(1); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(header);
    column->addWidget(table1_);
    column->addLayout(buttonRow({add, modify, remove, activate_, cancel_, help_}, true));
}

void FrmSetFormula::present(const std::string& caption) {
    // An empty caption leaves the title as it stands, which on a reused window is the one from the
    // call before.
    if (!caption.empty()) setWindowTitle(toQt(caption));
    fillList();
    centreOnScreen(*this);
    exec();
}

void FrmSetFormula::fillList() {
    table1_->hide();
    // Copied before the list is built, because that call is given the whole session; the row to
    // select is looked up by the name as it stood here.
    const std::string working = session_.formulas.CurrentFormula.Name;
    const std::vector<FormulaListRow> rows = SetFormula_FillList(session_);
    // Entry 0 of the rows is left out, so entry i goes to table row i - 1: four entries make three
    // table rows.
    table1_->setRowCount(static_cast<int>(rows.size()) - 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::string texts[] = {rows[i].name, rows[i].database, rows[i].modified, rows[i].comment};
        for (int c = 0; c < 4; ++c) table1_->setItem(static_cast<int>(i) - 1, c, new QTableWidgetItem(toQt(texts[c])));
    }
    // Fitting reads the text of the cells, so the items must all be in place by now.
    fitList();
    table1_->scrollToTop();
    const FormulaState& fs = session_.formulas;
    // The lookup gives a position counted from 1, while table rows count from 0: position 4
    // selects row 3 and brings it to the top. When the working formula is not found, the first row
    // is selected, if there is one.
    if (int32_t row = formulaListRowOf(fs.FormulaNames, fs.FormulaCount, working); row > 0) {
        table1_->setCurrentCell(row - 1, 0);
        table1_->scrollToItem(table1_->item(row - 1, 0), QAbstractItemView::PositionAtTop);
    } else if (table1_->rowCount() > 0) {
        table1_->setCurrentCell(0, 0);
    }
    table1_->show();
    // Shown, the list takes its room in the window's layout.
    openWideEnough(*this, *table1_, std::max(widthOfColumns(*table1_), table1_->minimumWidth()));
    table1_->setFocus(Qt::OtherFocusReason);
}

void FrmSetFormula::fitList() {
    QTableWidget& t = *table1_;
    const QFont font = formulaGridFont(session_);
    // The database and comments columns take half their widest text, so
    // that it wraps onto the second line of its row.
    fitFormulaGrid(t, font, "0", {1.0, 0.5, 1.0, 0.5});
    // Headings and cells are measured with their own fonts, which may differ.
    QHeaderView* header = t.horizontalHeader();
    const QFontMetrics headings(header->font()), cells(font);

    // A list wider than the screen wraps its comments onto more lines.
    const QMargins around = layout()->contentsMargins();
    // The width the list can take on this screen once the layout's margins are taken off.
    const int room = widthOnScreen(*this) - around.left() - around.right();
    const int comments = t.columnWidth(kCommentsColumn);
    // The comments column may shrink until its heading just fits on one line. The subtraction
    // gives the part of the column that holds no text: at 200 pixels with 190 for text and a
    // heading of 70, the least width is 80. A list 60 pixels too wide then gets a column of 140,
    // one 150 too wide stops at 80.
    const int least = headings.horizontalAdvance(t.horizontalHeaderItem(kCommentsColumn)->text()) + comments -
                      cellTextWidth(t, comments);
    if (const int over = widthOfColumns(t) - room; over > 0)
        t.setColumnWidth(kCommentsColumn, std::max(comments - over, least));

    // Starts from one line and grows to the tallest heading as wrapped in its column. The header
    // must grow by the difference: with a size hint of 24, a line of 16 and a heading of 32, its
    // minimum height becomes 40.
    int headingHeight = headings.height();
    for (int c = 0; c < t.columnCount(); ++c)
        headingHeight = std::max(headingHeight, wrappedTextHeight(headings, t.horizontalHeaderItem(c)->text(),
                                                                  headingTextWidth(t, t.columnWidth(c))));
    header->setMinimumHeight(header->sizeHint().height() - headings.height() + headingHeight);

    // Every row shows two lines, and more where a text wraps onto more.
    for (int r = 0; r < t.rowCount(); ++r) {
        // With a line spacing of 15 a row starts at 30 and ends 36 high with kRowSpace; a comment
        // that needs 45 makes it 51. The widths are read after the comments column was narrowed,
        // since narrower text wraps onto more lines.
        int lines = cells.lineSpacing() * 2;
        for (int c = 0; c < t.columnCount(); ++c) {
            const int width = cellTextWidth(t, t.columnWidth(c));
            lines = std::max(lines, wrappedTextHeight(cells, t.item(r, c)->text(), width));
        }
        t.setRowHeight(r, lines + kRowSpace);
    }
}

void FrmSetFormula::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc are the keys of Activate, Cancel and Help only.
    if (pressEnterOn(*this, *event, {activate_, cancel_, help_})) {
        event->accept();
        return;
    }
    // With the focus in the list or on Add, Modify or Delete, Esc is swallowed. Passed on to
    // QDialog it would call reject, which closes the window with result 0.
    if (event->key() == Qt::Key_Escape) {
        QWidget* focus = focusWidget();
        if (focus == activate_ || focus == cancel_ || focus == help_) finish(0);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ends the modal run started by present. It closes through done and not through reject, which is
// overridden to call finish(0) and would come back here.
void FrmSetFormula::finish(int32_t result) {
    platform::DialogProtocol& d = session_.ui().dialog;
    // Table row 0 is position 1 in the list. With no current row currentRow is -1, so the caller
    // gets 0, which stands for no formula.
    if (result >= 1 && result <= 3) d.DialogMode = table1_->currentRow() + 1;
    d.DialogResult = result;
    done(result);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
