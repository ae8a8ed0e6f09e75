#pragma once
// The program's main window.

#include <QMainWindow>

#include "session/session.h"

namespace zb::ui {

class QtUi;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain(Session& session, QtUi& ui, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace zb::ui
