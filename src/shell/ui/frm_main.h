#pragma once
// frmMain, the program's main window: the menus and bars of the designed
// toolbar with the date, formula and menu-style selectors, the view pane
// (browser pane, splitter bar and main grid) and the status bar. Its logic
// lives in the shell's core; the window only turns events into calls.

#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "session/session.h"
#include "shell/main_window.h"
#include "shell/pane_layout.h"

class QComboBox;
class QStyle;
class QTableView;
class QWebEngineView;

namespace zb::ui {

class BrowserPage;
class PageFind;
class GridTableModel;
class QtUi;
class SplitterBar;
class ToolSet;

class FrmMain : public QMainWindow, public MainWindow {
    Q_OBJECT
public:
    FrmMain(Session& session, QtUi& ui, QWidget* parent = nullptr);
    ~FrmMain() override;

    // MainWindow
    void setDateItems(const std::vector<std::string>& items, int selected) override;
    void setDateSelected(int index) override;
    void setFormulaItems(const std::vector<std::string>& items, int selected) override;
    void setFormulaSelected(int index) override;
    void setCaption(const std::string& caption) override;
    void setWindowVisible(bool visible) override;
    void closeWindow() override;
    std::string dateSelectorText() const override;
    void setToolOn(const std::string& toolId, bool on) override;
    void setToolProps(const std::string& toolId, int props, bool on) override;
    void setToolOnBar(const std::string& bar, const std::string& toolId, bool visible) override;
    void refreshTools() override;
    void setViewPaneVisible(bool visible) override;
    void arrangeTools(const ToolArrangement& arrangement) override;
    std::string toolbarState() const override;
    bool restoreToolbarState(const std::string& state) override;
    bool barShown(const std::string& bar) const override;
    std::string browserAddress() const override;
    void navigateBrowser(const std::string& target) override;
    bool browserStep(BrowserStep step) override;
    bool browserLoading() const override;
    void browserStop() override;
    void findInPage() override;
    void selectGridRow(int32_t row) override;
    bool browserShown() const override;
    bool gridShown() const override;
    void setMenuStyle(int style) override;
    void customizeToolbar() override;
    void arrangePanes() override;
    double viewPaneHeight() const override;
    void setBrowserHeight(double twips) override;
    void gridChanged() override;
    void focusGrid() override;
    float textWidth(const FontEntry& font, const std::string& text) const override;
    float textHeight(const FontEntry& font, const std::string& text) const override;

    // The controls, for the commands and the tests.
    QWidget* Panel3D1() const { return panel_; }
    QWebEngineView* ctHtml1() const { return html_; }
    BrowserPage* browserPage() const { return page_; }
    QTableView* Grid1() const { return grid_; }
    SplitterBar* splitter() const { return splitter_; }
    ToolSet& tools() const { return *tools_; }
    QComboBox* combo(const std::string& id) const;
    const PaneGeometry& paneGeometry() const { return panes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViewPane();
    void connectBrowser();
    void connectGrid();
    void placeWindow();
    bool decideNavigation(const QUrl& url, int type, bool isMainFrame);
    void splitterMouse(int kind, Qt::MouseButton button, int yPixels);
    void applyPanes();
    // Runs shell work from a window event, reporting what it raises.
    void guarded(const char* where, const std::function<void()>& work);

    Session& session_;
    QtUi& ui_;
    ToolSet* tools_ = nullptr;
    QWidget* panel_ = nullptr;
    QWebEngineView* html_ = nullptr;
    BrowserPage* page_ = nullptr;
    SplitterBar* splitter_ = nullptr;
    QTableView* grid_ = nullptr;
    GridTableModel* model_ = nullptr;
    PaneGeometry panes_;
    SplitterDrag drag_;
    bool loading_ = false;
    bool closeKept_ = false;  // a close put off until a save is over
    QPointer<PageFind> find_;
    std::vector<QStyle*> menuStyles_;
};

}  // namespace zb::ui
