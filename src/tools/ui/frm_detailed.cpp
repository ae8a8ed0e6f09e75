/*
 * Shows a computed prediction as a caption above a grid in a fixed-size modal dialog. The
 * constructor only makes the widgets; present() fills details_, refreshes caption and grid from
 * it, lays out the window from the new grid's size and then blocks in exec(). OK, Escape and the
 * close box all end in ok(), so they leave the same dialog result.
 */
#include "tools/ui/frm_detailed.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "output/ui/window_grid_view.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
constexpr int32_t kHelpContext = 2440;
}  // namespace

FrmDetailed::FrmDetailed(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmDetailed");
    setWindowTitle("Prediction Details");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    label1_ = new QLabel("Prediction", this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFrameShape(QFrame::Panel);
    label1_->setFrameShadow(QFrame::Sunken);
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    // The grid is given details_.table while it is still empty, so nothing useful can be shown or
    // measured until present() has run.
    table1_ = new WindowGridView(details_.table, this);
    table1_->setObjectName("Table1");
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OKButton");
    help_ = new QPushButton("Help", this);
    help_->setObjectName("HelpButton");
    for (QPushButton* b : {ok_, help_}) {
        b->setAutoDefault(true);
        b->setFixedSize(twipsToPixels(1000, this), twipsToPixels(400, this));
    }
    connect(ok_, &QPushButton::clicked, this, &FrmDetailed::ok);
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kHelpContext, this); });
}

// The order matters: details_ is replaced first, reread() then brings the grid up to date, and
// arrange() needs that grid because it takes its sizes from fullSize(). Centring comes last, once
// the window has its final size. Carriage returns in the caption become line feeds, which the
// plain text label breaks on.
void FrmDetailed::present(WindowCall&) {
    details_ = predictionDetails(session_);
    label1_->setText(toQt(details_.caption).replace('\r', '\n'));
    table1_->reread();
    arrange();
    centreOnScreen(*this);
    table1_->setFocus(Qt::OtherFocusReason);
    exec();
}

void FrmDetailed::arrange() {
    auto px = [this](int twips) { return twipsToPixels(twips, this); };
    const QSize grid = table1_->fullSize();
    const int captionHeight = label1_->fontMetrics().lineSpacing() * 2 + px(120);
    label1_->setGeometry(px(75), px(100), grid.width(), captionHeight);
    table1_->setGeometry(px(75), label1_->geometry().bottom() + 1 + px(150), grid.width(), grid.height());
    const int inner = grid.width() + 2 * px(75);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first row
    // below it.
    const int buttonsTop = table1_->geometry().bottom() + 1 + px(100);
    // The buttons are centred on one third and two thirds of the inner width: with inner 600 and
    // buttons 66 wide, their left edges are at 167 and 367.
    ok_->move(inner / 3 - ok_->width() / 2, buttonsTop);
    help_->move(inner * 2 / 3 - help_->width() / 2, buttonsTop);
    setFixedSize(inner + px(150) - px(75), buttonsTop + ok_->height() + px(100));
}

void FrmDetailed::ok() {
    hide();
    QDialog::done(1);
    main_do_events(session_.ui());
}

// QDialog sends Escape here, and its closeEvent does so for a visible window.
void FrmDetailed::reject() { ok(); }

// The close box runs OK (through reject) and ends the window.
void FrmDetailed::closeEvent(QCloseEvent* event) {
    // The base class must run first, as it ends the modal loop through reject(). Deletion is
    // deferred because this handler still runs on the object.
    QDialog::closeEvent(event);
    deleteLater();
}

}  // namespace zb::ui
