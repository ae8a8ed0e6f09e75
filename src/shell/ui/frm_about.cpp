/*
 * Builds the about box with empty labels and fills them at two moments: present() sets the release
 * and the notice before it enters exec(), and showEvent() asks for the window title as the box
 * appears.
 */
#include "shell/ui/frm_about.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "shell/splash.h"

namespace zb::ui {

FrmAbout::FrmAbout(platform::DialogProtocol& dialog, std::function<std::string()> windowTitle, QWidget* parent)
    : SharedDialog(dialog, parent), windowTitle_(std::move(windowTitle)) {
    centreOnEveryShow = false;
    auto* column = new QVBoxLayout(this);
    for (auto& label : labels_) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(320);
        column->addWidget(label);
    }
    csCmd1_ = new QPushButton("OK", this);
    csCmd1_->setDefault(true);
    connect(csCmd1_, &QPushButton::clicked, this, &FrmAbout::aboutOk);
    column->addSpacing(8);
    column->addWidget(csCmd1_, 0, Qt::AlignHCenter);
    // The dialog follows its size hint, so it fits the texts that arrive after construction.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmAbout::present() {
    setWindowTitle("Zembra");
    labels_[1]->setText(toQt(aboutRelease()));
    labels_[2]->setText(toQt(legalNotice()));
    exec();
}

void FrmAbout::showEvent(QShowEvent* event) {
    // Calling an empty std::function throws, so without a title source the label is left blank.
    labels_[0]->setText(toQt(windowTitle_ ? windowTitle_() : std::string()));
    SharedDialog::showEvent(event);
}

// The about box reports nothing through the dialog protocol.
void FrmAbout::aboutOk() {
    // Hiding a QDialog also ends its exec() loop, which lets present() return.
    hide();
    QCoreApplication::processEvents();
}

}  // namespace zb::ui
