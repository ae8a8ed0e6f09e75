#pragma once
// frmMarvane ("Marvane Formula Wizard V4.02"), the pro football formula
// wizard: one page area that the core's step machine fills (labels, a list,
// two options, the check grid or the results grid, the name box and three
// progress bars), with Back, Next and Exit. Made anew for each opening; what
// it shows lives in the session's wizard state. While the design run works,
// Back, Exit and the close box do nothing.

#include <QDialog>
#include <array>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zb {
struct Session;
struct WizardPage;
}  // namespace zb

namespace zb::ui {

class FrmMarvane : public QDialog {
    Q_OBJECT
public:
    explicit FrmMarvane(Session& session, QWidget* parent = nullptr);
    ~FrmMarvane() override;

    // Shows the wizard modally; a set-up that failed says so and shows nothing.
    void present();

    QGroupBox* frame() const { return frame_; }
    QLabel* label(int n) const { return labels_[static_cast<size_t>(n - 2)]; }  // Label2..Label4
    QListWidget* list() const { return list_; }
    QRadioButton* option(int n) const { return options_[static_cast<size_t>(n)]; }
    QTableWidget* table() const { return table_; }
    QLineEdit* nameBox() const { return name_; }
    QProgressBar* bar(int n) const { return bars_[static_cast<size_t>(n - 1)]; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* exitButton() const { return exit_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showStep();
    void hidePage();
    void fillChecks();
    void fillResults(const WizardPage& page);
    void clickCheck(int row);
    void runDesign();

    Session& session_;
    QGroupBox* frame_;
    std::array<QLabel*, 3> labels_{};
    QListWidget* list_;
    QWidget* listPanel_;
    std::array<QRadioButton*, 2> options_{};
    QTableWidget* table_;
    QWidget* tablePanel_;
    QLineEdit* name_;
    std::array<QProgressBar*, 3> bars_{};
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* exit_;
    bool loaded_ = false;
    bool left_ = false;
};

}  // namespace zb::ui
