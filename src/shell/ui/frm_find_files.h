#pragma once
// frmFindFiles ("Set Data Directory"): searches a folder tree for folders
// with season files and makes the one the user picks the data folder.
// Built anew for every show; DialogResult 1 after an accepted folder.

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmFindFiles : public QDialog {
    Q_OBJECT
public:
    explicit FrmFindFiles(Session& session, QWidget* parent = nullptr);

    QComboBox* drive1() const { return drive1_; }
    QListWidget* list1() const { return list1_; }
    QLabel* panel3D1() const { return panel_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* helpButton() const { return helpButton_; }
    bool searching() const { return searching_; }

    // "Start Search...": the walk of the chosen root.
    void search();
    // "Use".
    void use();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Cancel, Esc and the close box
    void closeEvent(QCloseEvent* event) override;

private:
    void driveChanged(int index);
    void choose(QListWidgetItem* item);
    void setChosen(const std::string& folder);
    void enableControls(bool on);

    Session& session_;
    std::vector<std::string> roots_;
    int lastDrive_ = 0;
    QComboBox* drive1_;
    QListWidget* list1_;
    QLabel* panel_;
    QPushButton* searchButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    std::string chosen_;
    bool acceptanceInProgress_ = false;
    bool searching_ = false;
    bool stopRequested_ = false;
    bool closeAfterSearch_ = false;
};

}  // namespace zb::ui
