#pragma once
// The "Scan From:" and "To:" boxes of the trend dialogs: filled with the
// date texts when the window is loaded, "To:" held on the current date.

#include <QFrame>

class QComboBox;

namespace zb {
struct Session;
struct WindowCall;
}  // namespace zb

namespace zb::ui {

class TrendDateBoxes : public QFrame {
    Q_OBJECT
public:
    explicit TrendDateBoxes(QWidget* parent);

    // Every date text; "Scan From:" on the first date, "To:" on the current one.
    void fill(const Session& s);
    // "To:" on the current date and not to be changed.
    void holdToCurrentDate(const Session& s);
    // The entries chosen, for the caller.
    void answer(WindowCall& call) const;

    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }

private:
    QComboBox* combo1_;
    QComboBox* combo2_;
};

}  // namespace zb::ui
