#pragma once
// Typing into a cell of an entry grid as the user does: the cell's editor
// opens, the text is typed and Enter commits it. Or keys one after another,
// each to whatever has the focus then, the grid or the editor it opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <utility>

#include "entry/ui/entry_grid.h"

namespace zb::test {

inline void typeInto(ui::EntryGrid* grid, int row, int column, const QString& text) {
    QTableWidget* t = grid->table();
    t->setCurrentCell(row, column);
    t->editItem(t->item(row, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_TRUE(editor) << "no cell editor";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits on the next turn of the loop
}

inline QWidget* focused() {
    QApplication::processEvents();
    return QApplication::focusWidget();
}
inline void typeKeys(const QString& text) {
    for (QChar c : text) QTest::keyClick(focused(), c.toLatin1());
}
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
    QApplication::processEvents();
}
inline void backTab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }

// The grid's current cell.
inline std::pair<int, int> currentCell(const ui::EntryGrid* grid) {
    return {grid->table()->currentRow(), grid->table()->currentColumn()};
}

}  // namespace zb::test
