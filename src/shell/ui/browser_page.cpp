/*
 * Puts navigations to a callback and switches JavaScript by the scheme of the accepted main-frame
 * address.
 */
#include "shell/ui/browser_page.h"

#include <QWebEngineSettings>

namespace zb::ui {

BrowserPage::BrowserPage(Decide decide, QObject* parent) : QWebEnginePage(parent), decide_(std::move(decide)) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    bool accept = decide_ ? decide_(url, type, isMainFrame) : true;
    // A refused navigation or a subframe leaves the setting alone, because the page already on
    // show stays.
    if (accept && isMainFrame) {
        bool web = url.scheme() == "http" || url.scheme() == "https";
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, web);
    }
    return accept;
}

}  // namespace zb::ui
