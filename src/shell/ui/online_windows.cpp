/*
 * Wires the session's hooks to the online windows and starts the command server. The hooks hold a
 * pointer to this object from construction until the destructor empties them, so the session has
 * to outlive it. The proxy, transfer and settings windows are made at their first use and then
 * reused.
 */
#include "shell/ui/online_windows.h"

#include <QWidget>

#include "session/session.h"
#include "shell/ui/command_server_host.h"
#include "shell/ui/frm_download.h"
#include "shell/ui/frm_find_files.h"
#include "shell/ui/frm_internet_settings.h"
#include "shell/ui/frm_proxy_auth.h"
#include "shell/ui/frm_transfer_formula.h"

namespace zb::ui {

OnlineWindows::OnlineWindows(Session& session, QWidget* window)
    : QObject(window), session_(session), window_(window), server_(new CommandServerHost(session, this)) {
    server_->start();
    ShellState::WindowHooks& shell = session.shell.hooks;
    // This window is built anew for each call and gone afterwards; its answer survives in the
    // session's DialogResult.
    shell.showFindFiles = [this] {
        FrmFindFiles w(session_, window_);
        w.exec();
        return session_.ui().dialog.DialogResult;
    };
    shell.showDownloadDialog = [this] { showDownloadDialog(session_, window_); };
    OnlineState::Hooks& online = session.online.hooks;
    online.askProxyCredentials = [this] { return proxyAuth().ask(); };
    online.showTransfer = [this](const TransferRequest& r) { transferFormula().transfer(r); };
    online.showInternetSettings = [this] { internetSettings().exec(); };
}

// A hook left set would call into a destroyed object.
OnlineWindows::~OnlineWindows() {
    session_.shell.hooks.showFindFiles = nullptr;
    session_.shell.hooks.showDownloadDialog = nullptr;
    OnlineState::Hooks& online = session_.online.hooks;
    online.askProxyCredentials = nullptr;
    online.showTransfer = nullptr;
    online.showInternetSettings = nullptr;
}

// The QPointer turns null if the window is destroyed, so the next call makes a new one instead of
// using a dead pointer.
template <class Window>
static Window& loaded(QPointer<Window>& w, Session& session, QWidget* parent) {
    if (!w) w = new Window(session, parent);
    return *w;
}

FrmInternetSettings& OnlineWindows::internetSettings() { return loaded(internetSettings_, session_, window_); }
FrmProxyAuth& OnlineWindows::proxyAuth() { return loaded(proxyAuth_, session_, window_); }
FrmTransferFormula& OnlineWindows::transferFormula() { return loaded(transfer_, session_, window_); }

}  // namespace zb::ui
