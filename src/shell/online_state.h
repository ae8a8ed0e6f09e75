#pragma once
// What the stat download and the formula warehouse keep for the run: the
// proxy log-in typed for this run (never stored), the two transfer busy
// flags, and the windows the core asks the Qt side to show.

#include <functional>
#include <string>

namespace zb {

// One request of the transfer window, set by the link commands.
struct TransferRequest {
    std::string caption;          // "Downloading Formula..." or "Uploading Formula..."
    std::string status;           // the label while the request runs
    std::string FormulaName;      // download: the local file name; upload: the formula name
    std::string FormulaDownload;  // download: the formula's name in the warehouse
    std::string FormulaUserId;    // download: its owner's id
    // Download: the user agreed to replace the local file of that name.
    bool replaceAgreed = false;
};

struct OnlineState {
    // From the last confirmed proxy log-in window; memory only.
    std::string ProxyUser;
    std::string ProxyPassword;

    // WarehouseBusy: set while a download or an upload is under way.
    bool DownloadBusy = false;
    bool UploadBusy = false;
    bool warehouseBusy() const { return DownloadBusy || UploadBusy; }

    // The warehouse name of the formula being downloaded.
    std::string DownloadedFormulaName;

    // Windows of the Qt side; unset in headless runs and most tests.
    struct Hooks {
        // The proxy log-in window, modal: true after OK (ProxyUser and
        // ProxyPassword then hold what was typed).
        std::function<bool()> askProxyCredentials;
        // Shows a page of the warehouse in the browser pane (the web page
        // view), or the program's own page naming ServerHost while that is
        // still the built-in example.
        std::function<void(const std::string& address)> showWebPage;
        // The transfer window, modal.
        std::function<void(const TransferRequest&)> showTransfer;
        // Its OK redraws the current view (a formula list shows a new formula).
        std::function<void()> refreshView;
        // The "Internet Settings" window, modal.
        std::function<void()> showInternetSettings;
    } hooks;
};

}  // namespace zb
