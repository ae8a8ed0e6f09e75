/*
 * Puts a yes/no question whose buttons finish the dialog with 1 or 0. The text is set separately
 * from construction, so one window can serve many questions.
 */
#include "widgets/ui/frm_yes_no.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/ui/question_layout.h"

namespace zb::ui {

FrmYesNo::FrmYesNo(platform::DialogProtocol& dialog, QWidget* parent) : SharedDialog(dialog, parent) {
    // Closing still reaches cancel(), which gives the same 0 as No.
    escapeCancels = false;
    label1_ = new QLabel(this);
    command1_ = new QPushButton("Yes", this);
    command2_ = new QPushButton("No", this);
    layOutQuestion(*this, *label1_, {command1_, command2_});
    connect(command1_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(command2_, &QPushButton::clicked, this, [this] { finish(0); });
}

void FrmYesNo::setQuestion(const std::string& text) { setQuestionText(*label1_, text); }

}  // namespace zb::ui
