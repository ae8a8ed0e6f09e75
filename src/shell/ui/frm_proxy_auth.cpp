/*
 * Asks for a proxy user name and password and, on OK, puts them into the session's online state.
 * ask() runs the dialog modally and then reads the shared DialogResult, which the OK handler sets
 * to 1 and reject() to 0.
 */
#include "shell/ui/frm_proxy_auth.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmProxyAuth::FrmProxyAuth(Session& session, QWidget* parent) : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setWindowTitle("Proxy Authentication");
    user_ = new QLineEdit(this);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow("&User Name:", user_);
    form->addRow("&Password:", password_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttonRow({ok_, cancel_}, false));
    column->setSizeConstraint(QLayout::SetFixedSize);
    session.ui().dialog.DialogResult = 0;
    // The values are stored before accept() ends the modal loop, so they are in place when ask()
    // returns true.
    connect(ok_, &QPushButton::clicked, this, [this] {
        session_.online.ProxyUser = fromQt(user_->text());
        session_.online.ProxyPassword = fromQt(password_->text());
        session_.ui().dialog.DialogResult = 1;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &FrmProxyAuth::reject);
}

bool FrmProxyAuth::ask() {
    exec();
    return session_.ui().dialog.DialogResult == 1;
}

void FrmProxyAuth::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

// Clears the 1 an earlier OK may have left, since the window can be shown again. The stored user
// name and password stay as they were.
void FrmProxyAuth::reject() {
    session_.ui().dialog.DialogResult = 0;
    QDialog::reject();
}

}  // namespace zb::ui
