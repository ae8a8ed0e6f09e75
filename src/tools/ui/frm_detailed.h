#pragma once
// frmDetailed ("Prediction Details"), the detailed prediction of the
// rating editions: the caption line that states the pick over the grid of
// the prediction details. Every opening builds both afresh; OK hides the
// window, the close box ends it.

#include <QDialog>

#include "shell/command_windows.h"
#include "tools/prediction_details.h"

class QLabel;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class WindowGridView;

class FrmDetailed : public QDialog {
    Q_OBJECT
public:
    explicit FrmDetailed(Session& session, QWidget* parent = nullptr);

    // Builds the details from the detail inputs, then shows the window
    // modally.
    void present(WindowCall& call);

    QLabel* label1() const { return label1_; }
    WindowGridView* table1() const { return table1_; }
    QPushButton* helpButton() const { return help_; }
    const PredictionDetails& details() const { return details_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok();
    void arrange();

    Session& session_;
    PredictionDetails details_;
    QLabel* label1_;
    WindowGridView* table1_;
    QPushButton* ok_;
    QPushButton* help_;
};

}  // namespace zb::ui
