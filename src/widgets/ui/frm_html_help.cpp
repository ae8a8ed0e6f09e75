/*
 * Shows local help pages in a web view, with a tool bar for moving through them and a context menu
 * for printing. showHelpPage builds a window, sets EntryPage and runs it modally; the show event
 * then loads that page. Contents and the entry page both go through navigate(), while Back and
 * Forward use the view's own history.
 */
#include "widgets/ui/frm_html_help.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "platform/ui/text_codec.h"
#include "session/help_topics.h"
#include "session/session.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmHTMLHelp::FrmHTMLHelp(const std::string& helpDir, platform::Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint),
      helpDir_(helpDir),
      ui_(ui) {
    setWindowTitle("Zembra Help");
    setSizeGripEnabled(true);
    resize(760, 560);

    toolBar1_ = new QToolBar("ToolBar1", this);
    // The id becomes the action's object name, which is the key tool() searches by, so it must
    // stay unique within the tool bar. The slot parameter is auto so that each tool can pass its
    // own lambda.
    auto addTool = [this](const char* caption, const char* id, auto slot) {
        QAction* a = toolBar1_->addAction(caption);
        a->setObjectName(id);
        connect(a, &QAction::triggered, this, slot);
    };
    addTool("Contents", "id_Contents", [this] { navigate(kHelpContentsPage); });
    toolBar1_->addSeparator();
    // At either end of the history the browser simply stays where it is.
    addTool("Back", "id_Back", [this] { ctHtml1_->back(); });
    addTool("Forward", "id_Forward", [this] { ctHtml1_->forward(); });
    toolBar1_->addSeparator();
    addTool("Print", "id_Print", [this] {
        ui_.msgBox("To print this page, click the Right Mouse button on the page and select the Print option",
                   platform::mb::OkOnly, "Zembra");
    });

    ctHtml1_ = new QWebEngineView(this);
    // The Print tool sends the user to the page's own menu, so that menu
    // must offer printing.
    ctHtml1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ctHtml1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = ctHtml1_->createStandardContextMenu();
        menu->addSeparator();
        menu->addAction("Print", this, &FrmHTMLHelp::printPage);
        // popup() returns at once, so the menu cannot live on the stack; the caller owns a
        // standard context menu, and this attribute frees it once it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(ctHtml1_->mapToGlobal(at));
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar1_);
    column->addWidget(ctHtml1_, 1);
}

QAction* FrmHTMLHelp::tool(const QString& id) const { return toolBar1_->findChild<QAction*>(id); }

void FrmHTMLHelp::showEvent(QShowEvent* event) {
    // Only the first show centres the window; a later one leaves it where the user moved it.
    if (!shownOnce_) centreOnScreen(*this);
    shownOnce_ = true;
    QDialog::showEvent(event);
    navigate(EntryPage);
}

void FrmHTMLHelp::navigate(const std::string& page) {
    ctHtml1_->setUrl(QUrl::fromLocalFile(toQt(helpEntryPath(helpDir_, page))));
}

void FrmHTMLHelp::printPage() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog chooser(&printer, this);
    if (chooser.exec() != QDialog::Accepted) return;
    // The engine prints asynchronously and needs the printer until it ends.
    QEventLoop wait;
    // Connected before print() starts, so the end of the job cannot be missed; the local printer
    // stays alive because wait.exec() holds this function until then.
    connect(ctHtml1_, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
    ctHtml1_->print(&printer);
    wait.exec();
}

void showHelpPage(Session& session, const std::string& page, QWidget* parent) {
    FrmHTMLHelp help(session.season.HelpDir, session.ui(), parent);
    // Must be set before exec(), since the show event reads it.
    help.EntryPage = page;
    help.exec();
}

void CONTXTID_ShowHelp(Session& session, int32_t contextId, QWidget* parent) {
    showHelpPage(session, helpPageForContext(contextId), parent);
}

}  // namespace zb::ui
