#pragma once
// frmSetFormula ("Select Formula", captioned by its caller): every formula
// file with its default database, modified date and comments. It acts on
// nothing itself: Activate (or a double click), Modify and Delete leave
// 1, 2 or 3 in DialogResult and the chosen row (its position in
// FormulaNames) in DialogMode; Add leaves 4, Cancel and the close box 0,
// DialogMode as the caller set it.

#include <QDialog>

#include "widgets/ui/question_layout.h"

class QPushButton;
class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSetFormula : public QDialog {
    Q_OBJECT
public:
    explicit FrmSetFormula(Session& session, QWidget* parent = nullptr);

    // The caption when given, then the list built anew and shown modally.
    void present(const std::string& caption);

    QTableWidget* table1() const { return table1_; }
    QPushButton* button(const QString& text) const { return buttonWithText(*this, text); }

protected:
    void reject() override { finish(0); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillList();
    void fitList();
    void finish(int32_t result);

    Session& session_;
    QTableWidget* table1_;
    QPushButton* activate_;
    QPushButton* cancel_;
    QPushButton* help_;
};

}  // namespace zb::ui
