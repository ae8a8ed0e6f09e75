#include "shell/web_page.h"

#include "output/show_view.h"
#include "season/errors.h"
#include "season/outcome.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

void MD_ShowWebPage(Session& s) {
    if (!UT_WritePleaseWaitPage(s.season.DataDir)) throw ZbError(err::PathNotFound);
    PI_ShowView(s);
}

void openWebPage(Session& s, const std::string& address) {
    s.shell.BrowseTarget = address;
    MD_Switch(s, view::WebPage);
    drawView(s, view::WebPage);
}

void registerWebPageView(Session& s) {
    registerView(s, view::WebPage, [](Session& s, const ViewSubjects&) { MD_ShowWebPage(s); });
}

}  // namespace zb
