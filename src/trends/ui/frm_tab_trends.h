#pragma once
// frmTabTrends, "Team History": the question of the Team History view, on
// four tabs, edited into the team history query as the user goes. Loaded
// hidden at start and only hidden afterwards, so its choices stay between
// showings; every showing first sets the controls from the query. The
// logic is the form state of trends/tab_trends_form.h; this window shows
// it and reports the user's clicks to it.

#include <QDialog>
#include <array>
#include <vector>

#include "trends/tab_trends_form.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zb {
struct Session;
struct WindowCall;
}  // namespace zb

namespace zb::ui {

class FrmTabTrends : public QDialog {
    Q_OBJECT
public:
    FrmTabTrends(Session& session, QWidget* parent);

    void present(WindowCall& call);

    const TabTrendsForm& form() const { return form_; }
    QLabel* display() const { return display_; }
    QTabWidget* tabs() const { return tab1_; }
    QRadioButton* teamOption(int i) const { return teamOptions_[static_cast<size_t>(i)]; }
    QRadioButton* opponentOption(int i) const { return opponentOptions_[static_cast<size_t>(i)]; }
    QRadioButton* dateOption(int i) const { return dateOptions_[static_cast<size_t>(i)]; }
    QRadioButton* filterOption(int i) const { return filterOptions_[static_cast<size_t>(i)]; }
    QRadioButton* restOption(int i) const { return restOptions_[static_cast<size_t>(i)]; }
    QCheckBox* afterBox(int bit) const { return afterBoxes_[static_cast<size_t>(bit)]; }
    QListWidget* comboTeam() const { return comboTeam_; }
    // The drop-down list showing one of the form's lists.
    QComboBox* combo(const FormList& list) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* resetButton() const { return reset_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* teamPage();
    QWidget* afterPage();
    QWidget* opponentPage();
    QWidget* whenPage();
    QComboBox* addCombo(FormList& list, QWidget* parent);
    using OptionClick = void (*)(Session&, TabTrendsForm&, int);
    // The buttons as one group whose clicks go to `click`.
    void optionGroup(QWidget* parent, const std::vector<QRadioButton*>& buttons, OptionClick click);
    // Every control as the form now is, without raising a handler.
    void showForm();
    void finish(bool ok);

    Session& session_;
    TabTrendsForm form_;
    QLabel* display_;
    QTabWidget* tab1_;
    std::array<QRadioButton*, kTeamOptions> teamOptions_{};
    std::array<QRadioButton*, kOpponentOptions> opponentOptions_{};
    std::array<QRadioButton*, 5> dateOptions_{};
    std::array<QRadioButton*, 5> filterOptions_{};
    std::array<QRadioButton*, 3> restOptions_{};
    std::array<QCheckBox*, kAfterBoxes> afterBoxes_{};
    std::vector<QButtonGroup*> groups_;
    QListWidget* comboTeam_ = nullptr;
    int32_t teamRevision_ = -1;
    // Each drop-down list with the form list it shows and the revision of
    // the entries it holds.
    struct Combo {
        FormList* list;
        QComboBox* box;
        int32_t revision = -1;
    };
    std::vector<Combo> combos_;
    QLabel* daysLabel_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* reset_;
    QPushButton* help_;
};

}  // namespace zb::ui
