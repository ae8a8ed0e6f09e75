/*
 * Ties the session to the widgets of the main window: toolbars, browser, splitter and result grid.
 * The constructor builds the tools and panes first and then registers the window with the session
 * and the ui object. Widget events go out through guarded to functions that take the session, and
 * the session's changes come back through the setters here. Pane positions are held in twips in
 * panes_ and become pixels when applied. The grid shows session_.output.grid, and gridChanged
 * brings the view up to date after that data has changed.
 */
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyleFactory>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <cmath>

#include "formulas/ui/qt_font.h"
#include "output/grid_events.h"
#include "output/ui/grid_table_model.h"
#include "platform/ui/text_codec.h"
#include "season/folder_lock.h"
#include "season/guard.h"
#include "shell/browser_navigation.h"
#include "shell/command_table.h"
#include "shell/main_unload.h"
#include "shell/toolbar_layout.h"
#include "shell/ui/browser_page.h"
#include "shell/ui/frm_customize_toolbar.h"
#include "shell/ui/page_find.h"
#include "shell/ui/splash_picture.h"
#include "shell/ui/splitter_bar.h"
#include "shell/ui/tool_set.h"
#include "shell/view_dispatch.h"
#include "widgets/ui/after_saves.h"
#include "widgets/ui/qt_ui.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// The view pane reports its resizes so that the panes follow.
class ViewPane : public QWidget {
public:
    ViewPane(std::function<void()> resized, QWidget* parent) : QWidget(parent), resized_(std::move(resized)) {
        setObjectName("Panel3D1");
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        resized_();
    }

private:
    // resizeEvent calls this without a check, and an empty std::function would throw, so a
    // callable has to be given.
    std::function<void()> resized_;
};

// Used for saving and restoring alike. Qt refuses a state saved under a different number, so
// changing it makes stored layouts fail to restore.
constexpr int kLayoutVersion = 1;

// Pro hockey shows the college football picture, as it always has.
SplashPicture iconPicture(Edition edition) {
    switch (edition) {
        case Edition::PF: return SplashPicture::ProFootball;
        case Edition::CB: return SplashPicture::CollegeBasketball;
        case Edition::PB: return SplashPicture::ProBasketball;
        case Edition::CF:
        case Edition::PH: break;
    }
    return SplashPicture::CollegeFootball;
}

// A twip is 1/1440 inch, so at 96 dpi a pixel has 15 of them: 1000 twips are 66.67 pixels and
// round to 67.
int toPixels(double twips, double twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace

FrmMain::FrmMain(Session& session, QtUi& ui, QWidget* parent) : QMainWindow(parent), session_(session), ui_(ui) {
    setObjectName("frmMain");
    setWindowTitle(toQt(session.profile.windowTitle()));
    // The tools come before the loop below because combo looks the boxes up in tools_.
    tools_ = new ToolSet(
        *this, [this](const std::string& id) { guarded("Main_ToolClick", [&] { Main_ToolClick(session_, id); }); },
        [this](const std::string& id) { return hasToolCommand(session_, id); });
    for (const char* id : {"id_DateSelector", "id_CurrentFormula", "id_MenuStyle"}) {
        // activated comes only from a choice by the user, not from an index set in code, so
        // filling a box does not run the command. The id is a pointer to a string literal and
        // stays valid in the lambda after the loop.
        connect(combo(id), &QComboBox::activated, this, [this, id](int index) {
            guarded("Main_ComboChange", [&] { Main_ComboChange(session_, id, index); });
        });
    }
    buildViewPane();
    ui.setStatusBar(statusBar());
    ui.setParentWindow(this);
    ui.setAddressProvider([this] { return browserAddress(); });
    // Registered only after the panes exist, because calls through session_.window use them.
    session_.window = this;
    guarded("frm Main load", [this] { placeWindow(); });
}

FrmMain::~FrmMain() {
    // Falls back to the headless window only if this one is still registered, so a window that has
    // taken its place stays in use.
    if (session_.window == this) session_.window = &session_.headless;
    // The provider captured this window and must not outlive it.
    ui_.setAddressProvider({});
}

// Runs the work under runGuarded with an error text made from the place's name. Callers such as
// decideNavigation pass references to locals and read them afterwards, so the work has to be
// finished when this returns.
void FrmMain::guarded(const char* where, const std::function<void()>& work) {
    runGuarded(session_.ui(), work, errorOccurredIn(where));
}

void FrmMain::placeWindow() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // A screen wider than 1024 pixels gets a centred window of 1024 by 768; at exactly 1024, or
    // with no screen found, the window is maximised.
    if (screen && screen->geometry().width() > 1024) {
        resize(1024, 768);
        centreOnScreen(*this);
    } else {
        setWindowState(Qt::WindowMaximized);
    }
    // The picture widget is never shown; grab renders it into a pixmap, which the icon keeps after
    // the widget is gone.
    SplashPictureWidget picture(iconPicture(session_.profile.edition), nullptr);
    setWindowIcon(QIcon(picture.grab()));
    drag_ = SplitterDrag{};
}

void FrmMain::buildViewPane() {
    // The callback reaches html_, splitter_ and grid_, which are created further down. Qt holds
    // resize events back until a widget is shown, so it does not run before they exist. There is
    // no layout in this panel; arrangePanes places the three by hand.
    panel_ = new ViewPane([this] { arrangePanes(); }, this);
    setCentralWidget(panel_);
    html_ = new QWebEngineView(panel_);
    html_->setObjectName("ctHtml1");
    page_ = new BrowserPage(
        [this](const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame) {
            return decideNavigation(url, type, mainFrame);
        },
        html_);
    html_->setPage(page_);
    splitter_ = new SplitterBar(
        [this](SplitterBar::Mouse kind, Qt::MouseButton button, int y) {
            splitterMouse(static_cast<int>(kind), button, y);
        },
        panel_);
    grid_ = new QTableView(panel_);
    grid_->setObjectName("Grid1");
    model_ = new GridTableModel(session_.output.grid, session_.output.TrendRowsShown, grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panel_->hide();
    connectBrowser();
    connectGrid();
}

QComboBox* FrmMain::combo(const std::string& id) const { return tools_->combo(id); }

// ---------------------------------------------------------------- selectors

namespace {
void fillCombo(QComboBox* box, const std::vector<std::string>& items, int selected) {
    // Listeners are kept from seeing the index changes that clearing and refilling would send. The
    // block ends with the function, and a selected of -1 leaves the box without a choice.
    QSignalBlocker quiet(box);
    box->clear();
    for (const auto& item : items) box->addItem(toQt(item));
    box->setCurrentIndex(selected);
}
}  // namespace

void FrmMain::setDateItems(const std::vector<std::string>& items, int selected) {
    fillCombo(combo("id_DateSelector"), items, selected);
}

void FrmMain::setDateSelected(int index) {
    QSignalBlocker quiet(combo("id_DateSelector"));
    combo("id_DateSelector")->setCurrentIndex(index);
}

void FrmMain::setFormulaItems(const std::vector<std::string>& items, int selected) {
    fillCombo(combo("id_CurrentFormula"), items, selected);
}

void FrmMain::setFormulaSelected(int index) {
    QSignalBlocker quiet(combo("id_CurrentFormula"));
    combo("id_CurrentFormula")->setCurrentIndex(index);
}

void FrmMain::setCaption(const std::string& caption) { setWindowTitle(toQt(caption)); }
void FrmMain::setWindowVisible(bool visible) { setVisible(visible); }
void FrmMain::closeWindow() { close(); }
std::string FrmMain::dateSelectorText() const { return fromQt(combo("id_DateSelector")->currentText()); }

// ---------------------------------------------------------------- tools

void FrmMain::setToolOn(const std::string& toolId, bool on) { tools_->setProps(toolId, tool::All, on); }
void FrmMain::setToolProps(const std::string& toolId, int props, bool on) { tools_->setProps(toolId, props, on); }
void FrmMain::setToolOnBar(const std::string& bar, const std::string& toolId, bool visible) {
    tools_->setOnBar(bar, toolId, visible);
}
void FrmMain::refreshTools() { tools_->applyAll(); }

void FrmMain::arrangeTools(const ToolArrangement& arrangement) { tools_->arrange(arrangement); }

std::string FrmMain::toolbarState() const {
    QByteArray state = saveState(kLayoutVersion);
    // The state is binary and may contain zero bytes, so its length is passed; a string made from
    // the pointer alone would end at the first one.
    return std::string(state.constData(), static_cast<size_t>(state.size()));
}

bool FrmMain::restoreToolbarState(const std::string& state) {
    return restoreState(QByteArray(state.data(), static_cast<qsizetype>(state.size())), kLayoutVersion);
}

bool FrmMain::barShown(const std::string& bar) const {
    const QToolBar* b = tools_->bar(bar);
    // A bar that tools_ does not have counts as shown. isHidden is asked rather than !isVisible,
    // because a bar is also not visible while the main window itself is hidden.
    return !b || !b->isHidden();
}

// ---------------------------------------------------------------- browser pane

void FrmMain::connectBrowser() {
    connect(html_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
    connect(html_, &QWebEngineView::loadProgress, this,
            [this](int percent) { guarded("ProgressChange", [&] { ProgressChange(session_, percent, 100); }); });
    // A failed load ends the same way as a good one. loading_ is cleared first, so that
    // browserLoading already answers false to whatever NavigationComplete calls.
    connect(html_, &QWebEngineView::loadFinished, this, [this](bool) {
        loading_ = false;
        guarded("NavigateComplete", [&] {
            // The reload leads back into this handler when it finishes, so NavigationComplete has
            // to return false at some point for the loading to end.
            if (NavigationComplete(session_)) html_->reload();
            ProgressChange(session_, -1, 100);
        });
    });
}

// Describes the engine's request to BeforeNavigate2 and returns true to let it go ahead. The local
// paths are filled only for file addresses and otherwise stay empty, and only a clicked link in
// the main frame counts as a user click.
bool FrmMain::decideNavigation(const QUrl& url, int type, bool isMainFrame) {
    NavigationRequest r;
    r.address = fromQt(url.toString(QUrl::FullyEncoded));
    if (url.isLocalFile()) r.localPath = fromQt(url.toLocalFile());
    const QUrl source = page_->url();
    r.sourceAddress = fromQt(source.toString(QUrl::FullyEncoded));
    if (source.isLocalFile()) r.sourcePath = fromQt(source.toLocalFile());
    r.userClick = type == QWebEnginePage::NavigationTypeLinkClicked && isMainFrame;
    // Frames inside a page never carry the program's commands.
    if (!isMainFrame) return parseLinkCommand(r.address).kind == LinkKind::None;

    // Starts out as cancelled, so the navigation is refused if BeforeNavigate2 fails before giving
    // a decision.
    NavigationDecision d{true, {}};
    guarded("BeforeNavigate2", [&] { d = BeforeNavigate2(session_, r); });
    if (d.deferred) {
        // The deferred work is copied into the lambda because it may run after d is gone, and it
        // gets a guard of its own since the one above has ended by then.
        runAfterSaves(this, [this, work = d.deferred] { guarded("BeforeNavigate2", work); });
    }
    return !d.cancel;
}

std::string FrmMain::browserAddress() const { return fromQt(html_->url().toString(QUrl::FullyEncoded)); }

void FrmMain::navigateBrowser(const std::string& target) {
    QString t = toQt(target);
    QUrl url;
    if (t.startsWith("http:", Qt::CaseInsensitive) || t.startsWith("https:", Qt::CaseInsensitive) ||
        t.startsWith("file:", Qt::CaseInsensitive)) {
        url = QUrl(t);
    } else {
        // The search starts after the last slash, so a # in a folder name is left alone. In
        // C:/a#b/page.htm#top the last slash is at 6 and the mark is found at 15, giving the file
        // C:/a#b/page.htm and the fragment top. Without a slash lastIndexOf gives -1 and the
        // search starts at 0.
        int anchor = t.indexOf('#', t.lastIndexOf('/') + 1);
        url = QUrl::fromLocalFile(anchor < 0 ? t : t.left(anchor));
        if (anchor >= 0) url.setFragment(t.mid(anchor + 1));
    }
    loading_ = true;  // before the engine's own signal, which comes later
    html_->load(url);
}

bool FrmMain::browserLoading() const { return loading_; }

void FrmMain::browserStop() { html_->stop(); }

void FrmMain::findInPage() {
    if (!find_) find_ = new PageFind(*html_, this);
    find_->start();
}

// isVisible also fails when the surrounding panel is hidden; the height catches a browser that is
// visible but squeezed to nothing by the pane layout.
bool FrmMain::browserShown() const { return html_->isVisible() && html_->height() > 0; }

// True means the step was started, not that the page has arrived; false means there was nothing to
// go to or reload.
bool FrmMain::browserStep(BrowserStep step) {
    QWebEngineHistory* history = html_->history();
    switch (step) {
        case BrowserStep::Back:
            if (!history->canGoBack()) return false;
            html_->back();
            return true;
        case BrowserStep::Forward:
            if (!history->canGoForward()) return false;
            html_->forward();
            return true;
        case BrowserStep::Reload:
            if (html_->url().isEmpty()) return false;
            html_->reload();
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- panes

void FrmMain::setViewPaneVisible(bool visible) { panel_->setVisible(visible); }

void FrmMain::arrangePanes() {
    // Worked out at each arrangement, as the window may have moved to a screen with another
    // resolution. The lower limit of 1 prevents a division by zero.
    panes_.twipsPerPixelX = 1440.0 / std::max(1, logicalDpiX());
    panes_.twipsPerPixelY = 1440.0 / std::max(1, logicalDpiY());
    // Without zb:: the name would mean this member function, which hides the free function.
    zb::arrangePanes(panes_, session_.shell.PanesNeedPlacing, UT_IsFullPageView(session_), panel_->width(),
                     panel_->height(), 0);
    applyPanes();
}

void FrmMain::applyPanes() {
    const double p = panes_.twipsPerPixelX, e = panes_.twipsPerPixelY;
    // A negative height is cut to 0: -30 twips at 15 to the pixel would be -2. A pane of height 0
    // is what browserShown and gridShown report as not shown.
    auto place = [&](QWidget* w, const PaneRect& r) {
        w->setGeometry(toPixels(r.left, p), toPixels(r.top, e), toPixels(r.width, p),
                       std::max(0, toPixels(r.height, e)));
    };
    place(html_, panes_.browser);
    place(splitter_, panes_.splitter);
    place(grid_, panes_.grid);
}

double FrmMain::viewPaneHeight() const { return panel_->height() * (1440.0 / std::max(1, logicalDpiY())); }

// Changes only the stored figure; the browser keeps its size on screen until the panes are next
// applied.
void FrmMain::setBrowserHeight(double twips) { panes_.browser.height = twips; }

void FrmMain::splitterMouse(int kind, Qt::MouseButton button, int yPixels) {
    const double y = yPixels * panes_.twipsPerPixelY;
    switch (static_cast<SplitterBar::Mouse>(kind)) {
        case SplitterBar::Mouse::Press:
            // A press that splitterPress turns down leaves cursor and panes as they were.
            if (!splitterPress(panes_, drag_, button == Qt::LeftButton, y, UT_IsFullPageView(session_))) return;
            splitter_->setCursor(Qt::SizeVerCursor);
            splitter_->setDragging(drag_.dragging());
            // An accepted press need not start a drag; no release will then apply the panes, so it
            // is done here.
            if (!drag_.dragging()) applyPanes();
            break;
        case SplitterBar::Mouse::Move:
            if (!drag_.dragging()) return;
            splitterMove(panes_, drag_, y);
            // Only the bar follows the mouse. Browser and grid are resized once, at the release,
            // which spares laying the page out again at every move.
            splitter_->move(splitter_->x(), toPixels(panes_.splitter.top, panes_.twipsPerPixelY));
            break;
        case SplitterBar::Mouse::Release:
            if (drag_.dragging()) {
                splitterRelease(panes_, drag_, y);
                splitter_->setDragging(false);
                applyPanes();
            }
            // Also done when no drag was under way, since an accepted press has set the cursor
            // either way.
            splitter_->unsetCursor();
            break;
    }
}

// ---------------------------------------------------------------- grid

void FrmMain::connectGrid() {
    // Lets eventFilter see the table's keys before the table does.
    grid_->installEventFilter(this);
    auto current = [this](const QModelIndex& index) {
        // Rows are stored counting from 1, with 0 for none, but columns from 0: the model's row 2,
        // column 3 becomes CurrentRow 3, CurrentColumn 3.
        session_.output.grid.CurrentRow = index.isValid() ? index.row() + 1 : 0;
        session_.output.grid.CurrentColumn = index.isValid() ? index.column() : 0;
    };
    connect(grid_, &QTableView::clicked, this, [this, current](const QModelIndex&) {
        // The toggle reads the current cell, which the grid settles after the click.
        runAfterSaves(this, [this, current] {
            current(grid_->currentIndex());
            guarded("PI_ToggleTrendRow", [&] { PI_ToggleTrendRow(session_); });
        });
    });
    connect(grid_, &QTableView::doubleClicked, this, [this, current](const QModelIndex& index) {
        current(index);
        guarded("PI_OpenRowDetail", [&] { PI_OpenRowDetail(session_); });
    });
    // The section is the logical column number, so hidden columns do not shift it against the
    // grid's column list.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        guarded("PI_SortByColumn", [&] { PI_SortByColumn(session_, static_cast<int16_t>(section)); });
    });
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The arrow keys move the table's current cell without a click, so the row is read
            // again here; CurrentColumn stays as it was.
            session_.output.grid.CurrentRow = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : 0;
            guarded("PI_OpenRowDetail", [&] { PI_OpenRowDetail(session_); });
        } else if (key->text() == QString(QChar(6)) ||
                   (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier)) {
            // Ctrl+F is recognised in two forms: as text holding character 6, the ASCII control
            // code for it, or as the F key with Ctrl as the sole modifier.
            session_.ui().msgBox("Help", platform::mb::OkOnly, "Zembra");
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::gridChanged() {
    const MainGrid& g = session_.output.grid;
    // A view that changes its rows in place (a trend row opened) keeps the
    // row the user is on current and in view.
    const int top = grid_->verticalScrollBar()->value(), leftmost = grid_->horizontalScrollBar()->value();
    // The scroll positions are read before this, because rereading the rows and setting the
    // current cell can both move the view.
    model_->reread();
    grid_->setSelectionBehavior(g.HighlightRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setFont(qtFont(g.HeadingFont));
    const double p = 1440.0 / std::max(1, logicalDpiX());
    for (size_t i = 0; i < g.columns.size(); ++i) {
        // Widths are kept in twips: 1500 at 96 dpi make 100 pixels. Width and visibility are set
        // for each column every time, since the columns may differ from those of the view before.
        grid_->setColumnWidth(static_cast<int>(i), toPixels(g.columns[i].Width, p));
        grid_->setColumnHidden(static_cast<int>(i), !g.columns[i].Visible);
    }
    // Without a current row the selection is cleared and the earlier scroll position is not put
    // back.
    if (g.CurrentRow == 0) {
        grid_->setCurrentIndex({});
        return;
    }
    // CurrentRow 5 is model row 4. A row beyond the new row count is passed over, and a negative
    // column becomes 0.
    if (g.CurrentRow <= model_->rowCount())
        grid_->setCurrentIndex(model_->index(g.CurrentRow - 1, std::max(0, static_cast<int>(g.CurrentColumn))));
    // Put back last, after the current cell has had its chance to scroll. setValue keeps to the
    // bar's range, so an old position too far down a shorter list ends at its bottom.
    grid_->verticalScrollBar()->setValue(top);
    grid_->horizontalScrollBar()->setValue(leftmost);
}

// The keyboard goes to what the view shows: the grid, or the page of a
// full-page view.
void FrmMain::focusGrid() {
    if (gridShown())
        grid_->setFocus();
    else if (browserShown())
        html_->setFocus();
}

void FrmMain::selectGridRow(int32_t row) {
    // Row 1 is the model's row 0. Only the table's current cell moves; CurrentRow in the session
    // is not written here.
    QModelIndex index = model_->index(row - 1, 0);
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
}

bool FrmMain::gridShown() const { return grid_->isVisible() && grid_->height() > 0; }

// ---------------------------------------------------------------- toolbar looks

// Three looks in a fixed order; the last is the desktop's own.
void FrmMain::setMenuStyle(int style) {
    // The styles are made at the first call and kept with the window as parent, so later changes
    // reuse them.
    if (menuStyles_.empty()) {
        for (const char* name : {"Fusion", "Windows"}) {
            QStyle* look = QStyleFactory::create(name);
            if (look) look->setParent(this);
            // A look that Qt cannot create is stored as null to hold its place, so the numbers of
            // the others do not shift; like the last entry, it falls back to the application's
            // style.
            menuStyles_.push_back(look);
        }
        menuStyles_.push_back(nullptr);
    }
    // A number outside 0 to 2 leaves the present look alone.
    if (style < 0 || style >= static_cast<int>(menuStyles_.size())) return;
    tools_->setStyle(menuStyles_[static_cast<size_t>(style)] ? menuStyles_[static_cast<size_t>(style)]
                                                              : QApplication::style());
}

void FrmMain::customizeToolbar() {
    std::map<std::string, bool> shown;
    for (const BarDef& bar : designedBars())
        if (QToolBar* b = tools_->bar(bar.name)) shown[bar.name] = !b->isHidden();
    // The dialog gets the present arrangement and the bars' visibility, and its results are used
    // only once it is accepted, so a cancel leaves the toolbars as they are.
    FrmCustomizeToolbar dialog(offeredTools(session_), session_.shell.toolArrangement, shown, session_.ui(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    for (const auto& [name, on] : dialog.barsShown())
        if (QToolBar* b = tools_->bar(name)) b->setVisible(on);
    applyToolArrangement(session_, dialog.arrangement());
}

// ---------------------------------------------------------------- text

float FrmMain::textWidth(const FontEntry& font, const std::string& text) const {
    // Measured for this window, whose resolution then turns pixels into twips: a text 20 pixels
    // wide at 96 dpi gives 300.
    QFontMetricsF metrics(qtFont(font), const_cast<FrmMain*>(this));
    return static_cast<float>(metrics.horizontalAdvance(toQt(text)) * 1440.0 / std::max(1, logicalDpiX()));
}

float FrmMain::textHeight(const FontEntry& font, const std::string& text) const {
    QFontMetricsF metrics(qtFont(font), const_cast<FrmMain*>(this));
    // The height of one line in this font; the text itself has no influence on it.
    return static_cast<float>(metrics.height() * 1440.0 / std::max(1, logicalDpiY()));
}

// ---------------------------------------------------------------- unload

void FrmMain::closeEvent(QCloseEvent* event) {
    // A close that comes while a save waits for another program's (the
    // window's events run then) is kept, and closes the window once that
    // save is over, with its own saves.
    if (saveUnderway()) {
        event->ignore();
        // However often the user tries to close during the wait, only one callback is queued.
        if (!closeKept_) {
            closeKept_ = true;
            // The guarded pointer turns null if the window is destroyed before the save ends.
            whenNoSaveUnderway([window = QPointer<FrmMain>(this)] {
                if (!window) return;
                // Cleared before close, which comes back into closeEvent; if another save is under
                // way by then, the close can be kept again.
                window->closeKept_ = false;
                window->close();
            });
        }
        return;
    }
    guarded("frm Main unload", [this] { main_window_unload(session_); });
    // guarded returns no result, so the close goes ahead without asking how the unload went.
    event->accept();
}

}  // namespace zb::ui
