#pragma once
// The program's main window.

#include <QMainWindow>

#include "session/session.h"
#include "shell/main_window.h"

class QComboBox;
class QLabel;

namespace zb::ui {

class QtUi;

class FrmMain : public QMainWindow, public MainWindow {
    Q_OBJECT
public:
    FrmMain(Session& session, QtUi& ui, QWidget* parent = nullptr);

    void setDateItems(const std::vector<std::string>& items, int selected) override;
    void setDateSelected(int index) override;
    void setFormulaItems(const std::vector<std::string>& items, int selected) override;
    void setFormulaSelected(int index) override;
    void setCaption(const std::string& caption) override;
    void setWindowVisible(bool visible) override;
    void setToolOn(const std::string& toolId, bool on) override;
    void setViewPaneVisible(bool visible) override;
    bool loadToolbarLayout(const std::string& path) override;
    bool saveToolbarLayout(const std::string& path) override;

    QComboBox* dateSelector() const { return dateSelector_; }
    QComboBox* formulaSelector() const { return formulaSelector_; }

private:
    Session& session_;
    QComboBox* dateSelector_;
    QComboBox* formulaSelector_;
    QLabel* viewPane_;
};

}  // namespace zb::ui
