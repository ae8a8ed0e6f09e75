/*
 * Connects window names to the trend dialogs in two ways. Three are kept between openings and
 * shown through present, while the others are built on the stack and run modally for each call.
 * The session and parent are captured by reference and must outlive the handlers.
 */
#include "trends/ui/trend_windows.h"

#include <QPointer>
#include <memory>

#include "session/session.h"
#include "output/row_detail.h"
#include "shell/command_windows.h"
#include "trends/ui/frm_history.h"
#include "trends/ui/frm_key_trends.h"
#include "trends/ui/frm_sig.h"
#include "trends/ui/frm_situation.h"
#include "trends/ui/frm_tab_trends.h"
#include "trends/ui/frm_trend_watch.h"

namespace zb::ui {

namespace {

// A window the start-up sequence loads hidden, again after a restart, so
// its date boxes hold the dates of the load; shown before that, it is
// loaded then.
template <class Window>
CommandWindow loadedAtStart(Session& session, QWidget& parent) {
    // Both lambdas share this one pointer, so a reload through the hook also changes the window
    // the command shows. The QPointer turns null when the window is deleted elsewhere, as by its
    // parent, and the next command then loads a new one.
    auto window = std::make_shared<QPointer<Window>>();
    auto load = [window, &session, &parent] {
        delete window->data();
        *window = new Window(session, &parent);
    };
    session.shell.hooks.loadHiddenDialogs.push_back(load);
    return [window, load](Session&, WindowCall& call) {
        if (!*window) load();
        (*window)->present(call);
    };
}

}  // namespace

void registerTrendWindows(Session& session, QWidget& parent) {
    registerWindow(session, "frmSituation", loadedAtStart<FrmSituation>(session, parent));
    registerWindow(session, "frmKeyTrends", loadedAtStart<FrmKeyTrends>(session, parent));
    registerWindow(session, "frmTabTrends", loadedAtStart<FrmTabTrends>(session, parent));
    registerWindow(session, "frmSig", [&parent](Session& s, WindowCall&) {
        FrmSig w(s, &parent);
        w.exec();
    });
    registerWindow(session, "frmTrendWatch", [&parent](Session& s, WindowCall& call) {
        FrmTrendWatch w(s, &parent, call.caption);
        w.exec();
    });
    session.output.detailWindows.history = [&parent](Session& s) {
        FrmHistory w(s, &parent);
        w.exec();
    };
}

}  // namespace zb::ui
