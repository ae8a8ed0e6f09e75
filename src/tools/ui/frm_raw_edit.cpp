/*
 * Shows a raw stats file as an editable table and keeps file_ in step with what is typed. Opening
 * or sorting changes file_ first and then refills the whole table through fillTable(), while an
 * edit goes from the cell through rawEditCell() and back into the cell. Table row r - 1 must
 * therefore stay matched with row r of file_. The filling_ flag separates the program's own cell
 * changes from the user's.
 */
#include "tools/ui/frm_raw_edit.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmRawEdit::FrmRawEdit(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmRawEdit");
    setWindowTitle("Raw Stat File Editor");
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu("&File");
    file->addAction("&Open...", this, &FrmRawEdit::open);
    QAction* save = file->addAction("&Save...");
    save->setEnabled(false);
    save->setStatusTip("Edits are not saved");
    save->setToolTip("Edits are not saved");
    file->addAction("Sor&t...", this, &FrmRawEdit::sortByDate);
    file->addAction("E&xit", this, &QDialog::reject);

    panel3D2_ = new QLabel(this);
    panel3D2_->setObjectName("Panel3D2");
    panel3D2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    table1_ = new QTableWidget(this);
    table1_->setObjectName("Table1");
    const std::vector<std::string> captions = rawColumnCaptions(session.profile);
    table1_->setColumnCount(rawColumnCount(session.profile));
    // Captions count from 1 and table columns from 0, so captions[1] heads column 0 and
    // captions[0] is not shown.
    for (int c = 1; c < static_cast<int>(captions.size()); ++c)
        table1_->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(toQt(captions[static_cast<size_t>(c)])));
    table1_->verticalHeader()->setVisible(false);
    table1_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(table1_, &QTableWidget::itemChanged, this, &FrmRawEdit::cellEdited);

    auto* column = new QVBoxLayout(this);
    column->setMenuBar(menus);
    column->addWidget(panel3D2_);
    column->addWidget(table1_, 1);
    resize(900, 520);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
}

// The text must match exactly, with its ampersand and dots, as in "Sor&t..."; without a match the
// result is null.
QAction* FrmRawEdit::action(const QString& text) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

// Without a file chooser hook the command does nothing, and an empty path, meaning no file was
// chosen, leaves the current file open.
void FrmRawEdit::open() {
    const auto& choose = session_.shell.hooks.chooseFileToOpen;
    if (!choose) return;
    const std::string path = choose("Open", session_.season.DataDir, session_.profile.StatsStem + ".*");
    if (!path.empty()) openFile(path);
}

void FrmRawEdit::openFile(const std::string& path) {
    // On failure the caption and the table keep their previous contents, since both are renewed
    // only after a successful read.
    if (!rawOpen(session_.season, session_.profile, session_.ui(), path, file_)) {
        session_.ui().msgBox("Can't read file!", platform::mb::Exclamation, "Zembra");
        return;
    }
    panel3D2_->setText(toQt(rawCaption(file_)));
    fillTable();
}

// Rows and columns of Cells count from 1: Cells[1][1] goes to table item (0, 0). filling_ is set
// throughout so that cellEdited() does not take the filling for typing. Each setItem() hands the
// new item to the table, which deletes the one it replaces.
void FrmRawEdit::fillTable() {
    filling_ = true;
    const int columns = table1_->columnCount();
    table1_->setRowCount(file_.count());
    for (int32_t r = 1; r <= file_.count(); ++r)
        for (int c = 1; c <= columns; ++c)
            table1_->setItem(r - 1, c - 1,
                             new QTableWidgetItem(toQt(file_.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    table1_->resizeColumnsToContents();
    filling_ = false;
}

// Adds 1 to the table position to find the value in file_: the item at (0, 2) is row 1, column 3.
// This holds only while the table keeps file_'s order, so the table's own sorting must stay off.
void FrmRawEdit::cellEdited(QTableWidgetItem* item) {
    if (filling_) return;
    const int32_t row = item->row() + 1;
    const int column = item->column() + 1;
    rawEditCell(session_.season, session_.profile, file_, row, column, fromQt(item->text()));
    // The cell shows what the record now holds: the column's form, the
    // typed text, or its old text when the text was refused.
    filling_ = true;
    // Setting the text raises itemChanged again, and without the flag this method would call
    // itself.
    item->setText(toQt(file_.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)]));
    filling_ = false;
}

// Sorts the records and not the table rows, then refills, which keeps the two in the same order
// for later edits.
void FrmRawEdit::sortByDate() {
    if (file_.count() == 0) return;
    session_.ui().setHourglass(true);
    rawSortByDate(file_);
    fillTable();
    session_.ui().setHourglass(false);
}

}  // namespace zb::ui
