#include "widgets/ui/frm_meter.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/text_codec.h"
#include "widgets/ui/question_layout.h"

namespace zb::ui {

FrmMeter::FrmMeter(platform::DialogProtocol& dialog, QWidget* parent)
    : SharedDialog(dialog, parent) {
    centreOnEveryShow = false;
    // Modal to the main window only: its tools, selectors, pane and grid
    // take no input while a loop yields, the meter's Cancel does.
    setWindowModality(Qt::WindowModal);
    csMeter1_ = new QProgressBar(this);
    csMeter1_->setRange(0, 100);
    csMeter1_->setValue(0);
    csMeter1_->setTextVisible(true);
    csMeter1_->setAlignment(Qt::AlignCenter);
    csMeter1_->setMinimumWidth(360);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(csMeter1_);
    column->addLayout(buttonRow({cancel_}, true));
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmMeter::setCaption(const std::string& caption) { setWindowTitle(toQt(caption)); }

void FrmMeter::setShare(int percent) { csMeter1_->setValue(std::clamp(percent, 0, 100)); }

}  // namespace zb::ui
