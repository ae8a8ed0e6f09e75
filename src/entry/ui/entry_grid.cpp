/*
 * Runs a table whose edits the owning window checks before they show. A finished edit goes from
 * CheckedDelegate to EntryGrid::enter, which asks the check callback and then either writes the
 * hint line or refreshes the row through rowTexts. EntryTable uses nextOpenCell to lead Tab and
 * typed numbers around locked columns. Columns must be set before rows, because setRow fills one
 * cell per existing table column and takes the locks from columns_.
 */
#include "entry/ui/entry_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "widgets/ui/question_layout.h"

namespace zb::ui {

namespace {

// Hands a finished cell edit to the grid's check instead of the model.
class CheckedDelegate : public QStyledItemDelegate {
public:
    CheckedDelegate(EntryGrid& grid, const std::vector<EntryColumn>& columns)
        : QStyledItemDelegate(&grid), grid_(grid), columns_(columns) {}

    // The length limit applies only to line editors; a maxLength of 0 leaves the editor as Qt made
    // it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto c = static_cast<size_t>(index.column());
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && c < columns_.size() && columns_[c].maxLength > 0)
            line->setMaxLength(columns_[c].maxLength);
        return editor;
    }
    // Writes nothing to the model, so a refused text goes away with the editor and the cell keeps
    // what it had. The cell changes only in enter(), after the check has accepted.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) grid_.enter(index.row(), index.column(), line->text());
    }

private:
    EntryGrid& grid_;
    // Refers to the grid's own vector, so columns given later by setColumns are seen here without
    // a new delegate.
    const std::vector<EntryColumn>& columns_;
};

// Whether a typed key can begin a number.
bool startsNumber(const QEvent* event) {
    // Editing can be started without an event, hence the test for null before the type is read.
    if (!event || event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    return !text.isEmpty() && (text[0].isDigit() || text[0] == '-' || text[0] == '+' || text[0] == '.');
}

// Enter on a button with the focus presses it: the windows have no
// default button, so that Enter in the grid commits a cell.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    // A result of true keeps the key press from reaching the button, so the outcome of
    // pressEnterOn decides whether Qt handles the key as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        return button && pressEnterOn(*button->window(), *static_cast<QKeyEvent*>(event), {button});
    }
};

}  // namespace

// Call this after the window's buttons are created: the list is taken once, and a button added
// later gets neither the Enter handling nor a place in the Ctrl+Tab search.
void leaveGridByKeys(QWidget& window, std::function<QWidget*()> grid) {
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    auto* enter = new EnterPresses(&window);
    for (QPushButton* b : buttons) b->installEventFilter(enter);
    // Visibility and the enabled state are tested at each key press, so a button hidden after the
    // call, as in a view-only window, is passed over.
    auto toButtons = [&window, buttons] {
        for (QPushButton* b : buttons)
            if (b->isVisibleTo(&window) && b->isEnabled() && b->focusPolicy() & Qt::TabFocus) {
                b->setFocus(Qt::TabFocusReason);
                return;
            }
    };
    // The grid is asked for at each key press, because a window may show another one by then; an
    // empty function or a null grid leaves the focus where it is.
    auto toGrid = [grid] {
        if (QWidget* g = grid ? grid() : nullptr) g->setFocus(Qt::BacktabFocusReason);
    };
    // Shift+Tab comes as Backtab, with or without the Shift the desktop
    // reports; each spelling is its own shortcut, and two that match the
    // same press count as one.
    const std::pair<QList<QKeySequence>, std::function<void()>> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, toButtons},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_Backtab)},
         toGrid},
    };
    for (const auto& [sequences, act] : keys) {
        for (const QKeySequence& k : sequences) {
            auto* shortcut = new QShortcut(k, &window);
            // Window context lets the keys work whichever child has the focus, including the
            // table, which uses plain Tab for its cells.
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, &window, act);
            QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &window, act);
        }
    }
}

// Tab and Shift+Tab step over the locked columns from one open cell to the
// next in reading order, and a number typed on a locked cell is typed into
// the open cell after it instead of being dropped.
class EntryTable : public QTableWidget {
public:
    explicit EntryTable(EntryGrid& grid) : QTableWidget(&grid), grid_(grid) {}
    using QTableWidget::edit;

protected:
    // Only the Tab moves are changed; arrow keys can still reach a locked cell. When nextOpenCell
    // finds nothing, as in a read-only grid, Qt's own move applies.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveNext || action == MovePrevious) {
            const QModelIndex here = currentIndex();
            if (const auto to = grid_.nextOpenCell(here.row(), here.column(), action == MoveNext))
                return model()->index(to->first, to->second);
        }
        return QTableWidget::moveCursor(action, modifiers);
    }
    // Only a key that can begin a number is redirected. Other keys on a locked cell go to Qt,
    // which opens no editor there because setRow took away the editable flag.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == AnyKeyPressed && index.isValid() && grid_.locked(index.column()) && startsNumber(event)) {
            const auto to = grid_.nextOpenCell(index.row(), index.column(), true);
            if (!to) return false;
            const QModelIndex open = model()->index(to->first, to->second);
            // The open cell becomes current before editing starts, and the same event is passed
            // on, so the typed character becomes the first one in the new editor.
            setCurrentIndex(open);
            return QTableWidget::edit(open, trigger, event);
        }
        return QTableWidget::edit(index, trigger, event);
    }

private:
    EntryGrid& grid_;
};

EntryGrid::EntryGrid(QWidget* parent) : QWidget(parent) {
    table_ = new EntryTable(*this);
    prepareFormulaGrid(*table_, {});
    // Comes after prepareFormulaGrid so that selection by single cells is what finally holds.
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setItemDelegate(new CheckedDelegate(*this, columns_));
    hint_ = new QLabel(this);
    hint_->setObjectName("EntryHint");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(table_, 0, Qt::AlignHCenter);
    column->addWidget(hint_);
    // Needed although readOnly_ already starts as false: this call installs the edit triggers.
    setReadOnly(false);
}

void EntryGrid::setColumns(const std::vector<EntryColumn>& columns) {
    columns_ = columns;
    QStringList captions;
    for (const EntryColumn& c : columns_) captions << c.caption;
    table_->setColumnCount(static_cast<int>(captions.size()));
    table_->setHorizontalHeaderLabels(captions);
}

// Lowering the row count drops the surplus rows, while setRow reuses the items of those that stay.
// The hint belonged to the old contents and is cleared with them.
void EntryGrid::setRows(const std::vector<std::vector<std::string>>& rows) {
    table_->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) setRow(static_cast<int>(r), rows[r]);
    hint_->clear();
    table_->scrollToTop();
}

// Columns without a text are blanked, so a short vector cannot leave old values standing. Items
// are created on first use, and the lock flag is set anew each time because the columns may have
// changed.
void EntryGrid::setRow(int row, const std::vector<std::string>& texts) {
    for (int c = 0; c < table_->columnCount(); ++c) {
        const QString text = static_cast<size_t>(c) < texts.size() ? toQt(texts[static_cast<size_t>(c)]) : QString();
        QTableWidgetItem* item = table_->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            table_->setItem(row, c, item);
        }
        item->setText(text);
        const bool locked = static_cast<size_t>(c) < columns_.size() && columns_[static_cast<size_t>(c)].locked;
        item->setFlags(locked ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    }
}

// Takes away the triggers so that no editor opens; enter() tests readOnly_ too, for texts handed
// to it directly.
void EntryGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    table_->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void EntryGrid::fitColumns(const Session& session, const QString& margin) {
    fitFormulaGrid(*table_, formulaGridFont(session), margin);
}

// Reads the current column widths, so fit the columns first. With rows = 16, a table of 20 rows
// gets the height of 16 and room for the scroll bar; one of 5 rows gets the height of 5 and no
// extra width.
void fitTableSize(QTableWidget& table, int rows) {
    const int frame = 2 * table.frameWidth();
    int width = frame;
    // Room for the scroll bar only when some rows stay below it.
    if (table.rowCount() > rows) width += table.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < table.columnCount(); ++c) width += table.columnWidth(c);
    int height = frame + table.horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(rows, table.rowCount()); ++r) height += table.rowHeight(r);
    // Exactly as wide: a wider table shows an empty strip beside the columns.
    table.setFixedWidth(width);
    // Only a minimum, so a layout may still make the table taller.
    table.setMinimumHeight(height);
}

void EntryGrid::fitSize(int rows) { fitTableSize(*table_, rows); }

// A column outside the list counts as locked, so callers can pass -1 for no current cell.
bool EntryGrid::locked(int column) const {
    return column < 0 || static_cast<size_t>(column) >= columns_.size() || columns_[static_cast<size_t>(column)].locked;
}

std::optional<std::pair<int, int>> EntryGrid::nextOpenCell(int row, int column, bool forward) const {
    const int columns = table_->columnCount(), cells = table_->rowCount() * columns;
    if (readOnly_ || cells == 0) return std::nullopt;
    // Cells are numbered in reading order, row * columns + column. From no cell the count starts
    // just outside the grid, so the first step lands on the first cell going forward and on the
    // last going back.
    const int here = row < 0 || column < 0 ? (forward ? -1 : cells) : row * columns + column;
    // Round the grid once, from the last cell back to the first.
    for (int step = 1; step <= cells; ++step) {
        // Adding cells before the second remainder keeps the number positive going back. In a grid
        // of 2 rows and 3 columns with column 0 locked, Tab from (0,2) tries 3, which is locked,
        // then 4, which is (1,1); Shift+Tab from (0,1) tries 0, then -1, which becomes 5, or
        // (1,2). The last step returns to the start, so a lone open cell finds itself.
        const int at = ((here + (forward ? step : -step)) % cells + cells) % cells;
        if (!locked(at % columns)) return std::pair{at / columns, at % columns};
    }
    return std::nullopt;
}

// Refuses a cell that cannot be edited before the check is asked, and leaves the hint line as it
// was in that case.
CellCheck EntryGrid::enter(int row, int column, const QString& text) {
    if (readOnly_ || locked(column) || row < 0 || row >= table_->rowCount()) return CellCheck::refused("");
    const CellCheck verdict = check ? check(row, column, fromQt(text)) : CellCheck{};
    if (!verdict.accepted) {
        hint_->setText(toQt(verdict.hint));
        return verdict;
    }
    hint_->clear();
    // The whole row is read back because an accepted value may be stored in another form or alter
    // its neighbours; without rowTexts the typed text itself is shown.
    if (rowTexts)
        setRow(row, rowTexts(row));
    else if (QTableWidgetItem* item = table_->item(row, column))
        item->setText(text);
    return verdict;
}

QString EntryGrid::text(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace zb::ui
