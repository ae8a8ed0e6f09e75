/*
 * Brings a finished view onto the screen. Unless the view is a web page, the buffered page text
 * goes into a numbered file that becomes the browse target; then the browser navigates, the panes
 * are arranged and the view pane appears. Both ends work on the same Session, whose page number
 * and last web address carry over to the next view.
 */
#include "output/show_view.h"

#include "output/grid_protocol.h"
#include "output/page_files.h"
#include "output/view_state.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "session/session.h"

namespace zb {

namespace {
constexpr const char* kExportTool = "id_ExportGridToExcel";
}

void PI_HideView(Session& s) {
    s.mainWindow().setViewPaneVisible(false);
    main_do_events(s.ui());
}

void PI_ShowView(Session& s) {
    OutputState& out = s.output;
    ShellState& shell = s.shell;
    MainWindow& w = s.mainWindow();
    if (out.grid.HeadingLines == 2) PI_FitGridColumns(s);

    const bool web = shell.CurrentView == view::WebPage;
    if (!web) {
        std::string path = reportPagePath(s.season, out.NextPageNumber);
        writePageFile(path, main_view_header(s) + "\r\n" + out.page.buffer.str() + "\r\n");
        shell.BrowseTarget = path;
        if (shell.CurrentView == view::FormulaList && !shell.FormulaAnchor.empty())
            shell.BrowseTarget += "#" + shell.FormulaAnchor;
        addTo(out.NextPageNumber, 1);
    } else if (out.LastWebAddress.empty() || out.LastWebAddress == shell.BrowseTarget) {
        // An address equal to the last one shown, or no earlier address at all, asks for a
        // refresh.
        shell.RefreshOnComplete = true;
    }
    w.navigateBrowser(shell.BrowseTarget);
    // Stored only after the comparison above, which needs the previous address.
    if (web) out.LastWebAddress = shell.BrowseTarget;

    const bool fullPage = UT_IsFullPageView(s);
    // Otherwise the browser gets the height of its rows plus one and a half lines: 10 rows make
    // 11.5 text heights.
    if (fullPage)
        w.setBrowserHeight(w.viewPaneHeight());
    else
        w.setBrowserHeight(PI_TextHeight(s, s.fonts[kScreenNormalFont], " ") * (out.page.HtmlRowCount + 1.5));
    w.setToolProps(kExportTool, tool::Enabled, !web);
    PI_ArrangePanes(s);
    if (!fullPage) {
        out.grid.CurrentRow = 0;
        w.gridChanged();
    }
    w.setViewPaneVisible(true);
    main_do_events(s.ui());
    w.focusGrid();
    main_do_events(s.ui());
}

void PI_ShowDefaultPage(Session& s) { s.mainWindow().navigateBrowser(pleaseWaitPagePath(s.season)); }

void PI_ArrangePanes(Session& s) { s.mainWindow().arrangePanes(); }

}  // namespace zb
