#pragma once
// The pickers that choose what a view shows: frmViewTeam (a team of the
// first or second list, DialogMode telling which), frmViewStat (a
// statistic, offence or defence) and frmAnalyze (a number of past dates).
// OK answers DialogResult 1 with the choice in DialogMode (the team's
// position or the number of dates from 1, or the statistic's number);
// Cancel, Esc and the close box answer 0, and so does OK on an empty list.

#include <QDialog>

#include "shell/command_windows.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmViewPicker : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Team, Stat, Analyze };
    FrmViewPicker(Session& session, Kind kind, QWidget* parent = nullptr);

    // Shows the window modally with the caller's caption.
    void present(const WindowCall& call);

    QListWidget* list() const { return list_; }
    QRadioButton* option(int index) const { return options_[index]; }
    QPushButton* button(const QString& text) const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();
    void fill();

    Session& session_;
    Kind kind_;
    QListWidget* list_;
    QRadioButton* options_[2] = {nullptr, nullptr};
};

}  // namespace zb::ui
