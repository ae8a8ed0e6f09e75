#include "shell/ui/frm_main.h"

#include <QLabel>
#include <QStatusBar>

#include "platform/ui/qt_ui.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"

namespace zb::ui {

FrmMain::FrmMain(Session& session, QtUi& ui, QWidget* parent) : QMainWindow(parent), session_(session) {
    setWindowTitle(toQt(session.profile.windowTitle()));
    auto* pane = new QLabel(this);
    pane->setAlignment(Qt::AlignCenter);
    setCentralWidget(pane);
    ui.setStatusBar(statusBar());
    ui.setParentWindow(this);
    resize(1000, 700);
}

}  // namespace zb::ui
