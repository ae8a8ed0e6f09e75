#pragma once
// frmInternetSettings ("Internet Settings"): the proxy and the warehouse
// customer id. Loaded once and only hidden; each show fills it from the
// settings, OK writes them back (into memory; the file follows at the next
// settings write).

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmInternetSettings : public QDialog {
    Q_OBJECT
public:
    explicit FrmInternetSettings(Session& session, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* option(int index) const { return index == 0 ? direct_ : proxy_; }
    QLineEdit* text1() const { return text1_; }
    QLineEdit* text2() const { return text2_; }
    QCheckBox* check1() const { return check1_; }
    QLineEdit* email() const { return email_; }
    QLineEdit* password() const { return password_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optionChanged();
    void ok();

    Session& session_;
    QTabWidget* tabs_;
    QRadioButton* direct_;
    QRadioButton* proxy_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QCheckBox* check1_;
    QLineEdit* email_;
    QLineEdit* password_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
