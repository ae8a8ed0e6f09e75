#pragma once
// frmDetailed2 ("Detailed Analysis"), pro football's detailed prediction:
// a painted page of the prediction's steps, the line and the total, and
// two bar charts of 16 statistics each, every bar on the line of its
// statistic's label. Every opening builds the page afresh; Done hides the
// window, the close box ends it.

#include <QDialog>

#include "shell/command_windows.h"
#include "tools/analysis_page.h"

class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmDetailed2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmDetailed2(Session& session, QWidget* parent = nullptr);

    void present(WindowCall& call);

    const AnalysisPage& page() const { return page_; }
    // The rectangles of the two charts and of bar i (1..32), in pixels.
    QRect chartRect(int chart) const;
    QRect barRect(int stat) const;
    // The top of the label line of statistic i (1..32).
    int labelTop(int stat) const;
    QPushButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish();
    int px(double twips) const;
    QFont textFont() const;
    QFont labelFont() const;

    Session& session_;
    AnalysisPage page_;
    QPushButton* ok_;
    QPushButton* help_;
    int chartTop_ = 0, firstRow_ = 0, rowPitch_ = 0, inset_ = 0;
    bool shown_ = false;
};

}  // namespace zb::ui
