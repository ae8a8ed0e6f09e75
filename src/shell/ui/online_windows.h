#pragma once
// The windows of the data folder search, the downloads and the warehouse,
// and the command server, wired to the session's hooks for as long as the
// main window exists.

#include <QObject>
#include <QPointer>

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class CommandServerHost;
class FrmInternetSettings;
class FrmProxyAuth;
class FrmTransferFormula;

class OnlineWindows : public QObject {
    Q_OBJECT
public:
    // A child of the main window `window`, whose windows it parents.
    OnlineWindows(Session& session, QWidget* window);
    ~OnlineWindows() override;

    // Loaded on first use and only hidden afterwards.
    FrmInternetSettings& internetSettings();
    FrmProxyAuth& proxyAuth();
    FrmTransferFormula& transferFormula();
    CommandServerHost* commandServer() const { return server_; }

private:
    Session& session_;
    QWidget* window_;
    QPointer<FrmInternetSettings> internetSettings_;
    QPointer<FrmProxyAuth> proxyAuth_;
    QPointer<FrmTransferFormula> transfer_;
    CommandServerHost* server_;
};

}  // namespace zb::ui
