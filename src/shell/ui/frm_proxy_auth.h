#pragma once
// FrmProxyAuth ("Proxy Authentication"): the proxy's user name and
// password for one transfer, kept in memory only. Loaded once, so it shows
// what was typed last for the rest of the run. No close box.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmProxyAuth : public QDialog {
    Q_OBJECT
public:
    explicit FrmProxyAuth(Session& session, QWidget* parent = nullptr);

    QLineEdit* txtUserName() const { return user_; }
    QLineEdit* txtPassword() const { return password_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

    // Shows it modally; true after OK.
    bool ask();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    Session& session_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zb::ui
