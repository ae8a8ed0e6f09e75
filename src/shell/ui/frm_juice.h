#pragma once
// Form1 ("Juice"), the ATS vigor picker of pro hockey: a list of the
// juice factors 1.1 to 3.2; OK makes the chosen one JuiceFactor and closes
// the window. It stays open beside the main window until then.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmJuice : public QWidget {
    Q_OBJECT
public:
    explicit FrmJuice(Session& session, QWidget* parent = nullptr);

    // Shows the window centred, in front and with the focus.
    void present();

    QListWidget* list1() const { return list_; }
    QPushButton* command1() const { return ok_; }

private:
    Session& session_;
    QListWidget* list_;
    QPushButton* ok_;
};

}  // namespace zb::ui
