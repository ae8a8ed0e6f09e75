#pragma once
// The toolbar's customize dialog: the tools the program can run, grouped
// by their menus, and the window's bars (the menu bar counting as one).
// The user puts a tool on a bar, takes it off, moves it along the bar,
// chooses which bars are shown, or goes back to the design with Reset.
// The dialog only collects the choice; the main window applies it after OK.
// OK is the one default button, so Enter always finishes as OK does; OK
// refuses bars that leave this dialog out of reach.

#include <QDialog>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "shell/tool_arrangement.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Ui;
}

namespace zb::ui {

class FrmCustomizeToolbar : public QDialog {
    Q_OBJECT
public:
    // `shown`: whether each button bar is shown now; `ui` asks and tells
    // the user.
    FrmCustomizeToolbar(std::vector<OfferedTool> offered, ToolArrangement arrangement,
                        std::map<std::string, bool> shown, platform::Ui& ui, QWidget* parent = nullptr);

    const ToolArrangement& arrangement() const { return arrangement_; }
    const std::map<std::string, bool>& barsShown() const { return shown_; }

    // The controls, for the tests.
    QTreeWidget* toolList() const { return tools_; }
    QComboBox* barChoice() const { return barChoice_; }
    QListWidget* barList() const { return barList_; }
    QCheckBox* barShown() const { return barShown_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* note() const { return note_; }

    // Selects the tool in the tool list and the bar; false when either is
    // not offered.
    bool choose(const std::string& toolId, const std::string& bar);

    void accept() override;

private:
    // Wide enough for the longest caption of the tool list, within the screen.
    void sizeToCaptions();
    void resetAsked();
    std::string currentBar() const;
    std::string chosenTool() const;
    // The bar's entries the list shows (the program's own, in bar order).
    std::vector<size_t> shownEntries() const;
    void fillBar(int selectRow);
    void refreshPlaces();
    void refreshButtons();
    void addChosen();
    void removeChosen();
    void moveChosen(int step);

    std::vector<OfferedTool> offered_;
    ToolArrangement arrangement_;
    std::map<std::string, bool> shown_;
    std::map<std::string, QString> listCaptions_;  // by lower-case id
    QTreeWidget* tools_;
    QComboBox* barChoice_;
    QListWidget* barList_;
    QCheckBox* barShown_;
    QPushButton *add_, *remove_, *up_, *down_, *reset_, *ok_;
    QLabel* note_;
    QGridLayout* grid_;
    platform::Ui& ui_;
};

}  // namespace zb::ui
