#pragma once
// frmHTMLHelp ("Zembra Help"): the help pages of the help folder in a
// browser pane, with Contents, Back, Forward and Print tools. Modal; its
// history lasts while it is open.

#include <QDialog>
#include <string>

#include "platform/ui.h"

class QAction;
class QToolBar;
class QWebEngineView;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmHTMLHelp : public QDialog {
    Q_OBJECT
public:
    FrmHTMLHelp(const std::string& helpDir, platform::Ui& ui, QWidget* parent = nullptr);

    // The page inside the help folder shown when the window opens.
    std::string EntryPage;

    QWebEngineView* ctHtml1() const { return ctHtml1_; }
    QToolBar* toolBar1() const { return toolBar1_; }
    QAction* tool(const QString& id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void navigate(const std::string& page);
    void printPage();

    std::string helpDir_;
    platform::Ui& ui_;
    QWebEngineView* ctHtml1_;
    QToolBar* toolBar1_;
    bool shownOnce_ = false;
};

// Shows the help window modally on the page of a help context number; a
// number without a page opens the help folder itself.
void CONTXTID_ShowHelp(Session& session, int32_t contextId, QWidget* parent = nullptr);

// Shows the help window modally on a page of the help folder (the main
// window's help command passes "contents.htm").
void showHelpPage(Session& session, const std::string& page, QWidget* parent = nullptr);

}  // namespace zb::ui
