#pragma once
// A notice the program shows while it works on its own: caption "Zembra",
// one centred label, no buttons, no close box, shown modeless.

#include <QWidget>

class QLabel;

namespace zb::ui {

class NoticeWindow : public QWidget {
public:
    NoticeWindow(const QString& text, bool centreOnEveryShow, QWidget* parent);

    // Shows the notice and makes sure its label is drawn before the work
    // that follows blocks the event loop.
    void present();

    QLabel* label() const { return label_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label_;
    bool centreOnEveryShow_;
    bool shownOnce_ = false;
};

}  // namespace zb::ui
