/*
 * Puts a question with three buttons that the caller can rename; the answer is the button's
 * position, whatever its caption says.
 */
#include "widgets/ui/frm_yes_no_cancel.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/text_codec.h"
#include "widgets/ui/question_layout.h"

namespace zb::ui {

FrmYesNoCancel::FrmYesNoCancel(platform::DialogProtocol& dialog, QWidget* parent) : SharedDialog(dialog, parent) {
    escapeCancels = false;
    label1_ = new QLabel(this);
    const char* designed[3] = {"Yes", "No", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        commands_[static_cast<size_t>(i)] = new QPushButton(designed[i], this);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // Indexes 0, 1 and 2 answer 1, 2 and 3.
        connect(commands_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { finish(i + 1); });
    }
    layOutQuestion(*this, *label1_, {commands_[0], commands_[1], commands_[2]});
}

void FrmYesNoCancel::setQuestion(const std::string& text) { setQuestionText(*label1_, text); }

void FrmYesNoCancel::setButtonCaptions(const std::array<std::string, 3>& captions) {
    for (size_t i = 0; i < 3; ++i) commands_[i]->setText(toQt(captions[i]));
}

}  // namespace zb::ui
