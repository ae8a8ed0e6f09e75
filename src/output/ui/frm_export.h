#pragma once
// frmExport ("Export Data"), modal and built anew for every export: the
// target (the spreadsheet program or a CSV file) and, when the caller
// allows it, the range of dates. Its Load handler and its buttons are the
// core's; the window only shows and collects.

#include <QDialog>

#include "output/export_dialog.h"

class QComboBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace zb::ui {

class FrmExport : public QDialog {
    Q_OBJECT
public:
    // An empty save dialog uses the desktop's own.
    FrmExport(Session& session, SaveFileDialog saveDialog = {}, QWidget* parent = nullptr);

    QRadioButton* option1(int i) const { return option1_[i]; }
    QRadioButton* option2(int i) const { return option2_[i]; }
    QFrame* frame1() const { return frame1_; }
    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void reject() override;

private:
    void load();
    void option2Clicked(int index);
    void exportPressed();

    Session& session_;
    SaveFileDialog saveDialog_;
    QRadioButton* option1_[2];
    QRadioButton* option2_[2];
    QFrame* frame1_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
