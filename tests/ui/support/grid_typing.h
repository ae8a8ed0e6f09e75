#pragma once
// Typing into a cell of an entry grid as the user does: the cell's editor
// opens, the text is typed and Enter commits it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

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

}  // namespace zb::test
