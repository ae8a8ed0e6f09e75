#pragma once
// frmDownload ("Download Stat Files"): fetches the current season's stats
// and lines files. Built for each show; after a download it closes and
// succeeded() is true, and the caller restarts the program.

#include <QDialog>

#include "shell/stat_download.h"

class QLabel;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmDownload : public QDialog {
    Q_OBJECT
public:
    explicit FrmDownload(Session& session, QWidget* parent = nullptr);

    QLabel* label1() const { return label1_; }
    QLabel* label2() const { return label2_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* cancelButton() const { return cancel_; }
    const DownloadRun& run() const { return run_; }
    bool succeeded() const { return succeeded_; }

    // "Download Now".
    void downloadNow();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Cancel and the close box

private:
    void opened();

    Session& session_;
    DownloadRun run_;
    bool succeeded_ = false;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* download_;
    QPushButton* cancel_;
};

// Shows the window modally and, after a download, restarts the program.
void showDownloadDialog(Session& session, QWidget* parent);

}  // namespace zb::ui
