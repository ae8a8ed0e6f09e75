#pragma once
// The browser pane's page: every navigation is put to the shell before the
// engine loads it. JavaScript runs on web pages only, never on the
// program's own pages.

#include <QWebEnginePage>
#include <functional>

namespace zb::ui {

class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    using Decide = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;
    BrowserPage(Decide decide, QObject* parent);

    // The hook the engine calls; public so that tests can drive it as a
    // click would.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    Decide decide_;
};

}  // namespace zb::ui
