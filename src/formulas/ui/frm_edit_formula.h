#pragma once
// frmEditFormula: edits CurrentFormula in memory: weights, default
// database, default test method, exclusion from the Platinum picks,
// situation filter and comments. Save, and Save As once a new name is
// accepted, leave DialogResult 1 with the values in CurrentFormula; Cancel,
// Esc and the close box leave 0. The caller writes the file. Every showing
// fills the window and its lists again.

#include <QDialog>
#include <array>

#include "formulas/formula_editor.h"
#include "widgets/ui/question_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmEditFormula : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditFormula(Session& session, QWidget* parent = nullptr);

    // Fills the window from CurrentFormula and shows it modally.
    void present();

    // The controls, for the tests.
    QTableWidget* grid1() const { return grid1_; }
    QLabel* label2() const { return label2_; }
    QCheckBox* databaseBox(int16_t method) const { return boxes_.at(static_cast<size_t>(method)); }
    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QComboBox* combo3() const { return combo3_; }
    QCheckBox* check1() const { return check1_; }
    QPlainTextEdit* comments() const { return comments_; }
    QLabel* lastMod() const { return lastMod_; }
    QCheckBox* chkEnable() const { return chkEnable_; }
    QComboBox* situationList(int k) const { return situation_.at(static_cast<size_t>(k)); }
    QPushButton* button(const QString& text) const { return buttonWithText(*this, text); }

protected:
    void reject() override { finish(0); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void showDatabase();
    void boxClicked(int16_t method, bool on);
    void valueEdited(int row, int column);
    void commentsEdited();
    void enableFilter();
    void collect();
    void save(bool asNew);
    void print();
    void finish(int32_t result);

    Session& session_;
    FormulaEditorLists lists_;
    FormulaEditorState state_;
    bool filling_ = false;
    QTableWidget* grid1_;
    QLabel* label2_;
    std::array<QCheckBox*, 5> boxes_{};
    QComboBox* combo1_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    QCheckBox* check1_;
    QPlainTextEdit* comments_;
    QLabel* lastMod_;
    QCheckBox* chkEnable_;
    std::array<QComboBox*, 4> situation_{};
    std::array<QPushButton*, 4> enterButtons_{};  // Save, Save As..., Cancel, Help
    QPushButton* saveAs_;
    QPushButton* print_;
};

}  // namespace zb::ui
