#pragma once
// frmCopyFrom ("Copy Lines From..."): picks the line set whose rows the
// line-set editor copies into the set of its shown tab. OK (or a double
// click) leaves the set number in DialogMode, Cancel and the close box 0.

#include <QDialog>

class QListWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmCopyFrom : public QDialog {
    Q_OBJECT
public:
    explicit FrmCopyFrom(Session& session, QWidget* parent = nullptr);

    // Lists the sources for the editor's shown tab and shows the dialog modally.
    void present();

    QListWidget* list1() const { return list_; }

protected:
    void reject() override { finish(0); }

private:
    void finish(int32_t set);

    Session& session_;
    QListWidget* list_;
};

}  // namespace zb::ui
