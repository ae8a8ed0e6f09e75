/*
 * Builds a two-tab dialog and carries values between its fields and the session's settings. Each
 * show fills the fields through internetSettingsForm, which also overwrites edits left behind by a
 * Cancel. ok gathers the fields into the same form type and hands it to applyInternetSettings. In
 * between, optionChanged keeps the proxy fields in step with the connection choice.
 */
#include "shell/ui/frm_internet_settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/internet_settings.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// Plain text keeps Qt from reading markup into the wording, and the minimum width gives the
// wrapped text a sensible width in a dialog whose size follows its layout.
QLabel* explanation(const char* text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(380);
    return l;
}

}  // namespace

FrmInternetSettings::FrmInternetSettings(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags() | Qt::WindowCloseButtonHint), session_(session) {
    setWindowTitle("Internet Settings");
    tabs_ = new QTabWidget(this);

    auto* connection = new QWidget(tabs_);
    direct_ = new QRadioButton("Connect directly to Internet (default)", connection);
    proxy_ = new QRadioButton("Connect using proxy server", connection);
    text1_ = new QLineEdit(connection);
    text2_ = new QLineEdit(connection);
    check1_ = new QCheckBox("This Proxy server requires basic authentication to connect", connection);
    auto* boxes = new QFormLayout;
    boxes->addRow("Proxy Server", text1_);
    boxes->addRow("Port", text2_);
    auto* c = new QVBoxLayout(connection);
    c->addWidget(explanation("Select the type of Internet connection you have.    In most cases, a direct connection "
                             "to the Internet should work for uploading and downloading files.    If you are behind "
                             "a firewall or proxy server, enter the name and port number of the proxy server.",
                             connection));
    c->addWidget(direct_);
    c->addWidget(proxy_);
    c->addLayout(boxes);
    c->addWidget(check1_);
    tabs_->addTab(connection, "Connection");

    auto* customer = new QWidget(tabs_);
    email_ = new QLineEdit(customer);
    password_ = new QLineEdit(customer);
    password_->setEchoMode(QLineEdit::Password);
    auto* ids = new QFormLayout;
    ids->addRow("Email Address:", email_);
    ids->addRow("Password:", password_);
    auto* k = new QVBoxLayout(customer);
    k->addWidget(explanation("Enter your Zembra customer ID (email address and password).   These should be the "
                             "same as the information you provided when ordering Zembra on the Internet.  You will "
                             "need to enter this information if you want to use the \"Formula Warehouse\" feature "
                             "of the software.",
                             customer));
    k->addLayout(ids);
    k->addStretch();
    tabs_->addTab(customer, "Zembra Customer ID");

    command1_ = new QPushButton("OK", this);
    command2_ = new QPushButton("Cancel", this);
    command1_->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttonRow({command1_, command2_}, false));
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The two radio buttons share a parent and so exclude each other; switching between them
    // toggles direct_ either way, and one connection is enough.
    connect(direct_, &QRadioButton::toggled, this, &FrmInternetSettings::optionChanged);
    connect(command1_, &QPushButton::clicked, this, &FrmInternetSettings::ok);
    connect(command2_, &QPushButton::clicked, this, &FrmInternetSettings::reject);
}

void FrmInternetSettings::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    InternetSettingsForm f = internetSettingsForm(session_.settings);
    (f.useProxy ? proxy_ : direct_)->setChecked(true);
    text1_->setText(toQt(f.host));
    text2_->setText(toQt(f.port));
    check1_->setChecked(f.basicAuth);
    email_->setText(toQt(f.email));
    password_->setText(toQt(f.password));
    // Needed because toggled may not have fired: direct_ does not change if the choice is the same
    // as at the last show, or if proxy_ is the first button ever checked. It also has to follow
    // the filling of check1_, so that a direct connection shows no tick.
    optionChanged();
    QDialog::showEvent(event);
}

// Host and port keep their text while disabled and are there again when the user goes back to the
// proxy; the authentication tick is cleared and does not come back.
void FrmInternetSettings::optionChanged() {
    bool proxy = proxy_->isChecked();
    text1_->setEnabled(proxy);
    text2_->setEnabled(proxy);
    if (!proxy) check1_->setChecked(false);
}

void FrmInternetSettings::ok() {
    InternetSettingsForm f{proxy_->isChecked(), fromQt(text1_->text()), fromQt(text2_->text()), check1_->isChecked(),
                           fromQt(email_->text()), fromQt(password_->text())};
    applyInternetSettings(f, session_.settings);
    // Refilled from f after the call, so these fields show what f holds then and not merely what
    // was typed.
    text1_->setText(toQt(f.host));
    text2_->setText(toQt(f.port));
    check1_->setChecked(f.basicAuth);
    // accept hides the dialog and sets the result; pending events are then handled before the
    // click handler returns.
    accept();
    session_.ui().doEvents();
}

}  // namespace zb::ui
