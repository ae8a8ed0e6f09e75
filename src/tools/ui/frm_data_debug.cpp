/*
 * Shows the stored values and the games of a team clicked in a list, in a dialog laid out from
 * twip coordinates. The constructor creates one label per entry of debugLabels and keeps it by
 * name; showEvent fills the team list from the session; showTeam then sets the label texts, lays
 * the window out again and fills the game list. The values are matched to labels by position, so
 * debugValueTexts and debugLabels must keep the same order. The game list's columns line up
 * because the tab stops are measured from the texts about to be shown.
 */
#include "tools/ui/frm_data_debug.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "tools/debug_view.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// Where each value label stands, in twips, by its name.
struct Place {
    const char* name;
    int x, y;
};
// The constructor finds a label's position by exact name. A label without an entry here is never
// moved and stays in the dialog's top left corner, so a new debug value needs a place as well.
const Place kPlaces[] = {
    {"Index", 3360, 384},          {"MOV", 3360, 576},
    {"Home_MOV", 3360, 768},       {"Away_MOV", 3360, 960},
    {"Ptsf", 3360, 1152},          {"PtsA", 3360, 1344},
    {"GameCount", 3360, 1536},     {"HomeCount", 3360, 1728},
    {"AwayCount", 3360, 1920},     {"Record", 3360, 2112},
    {"Power", 5520, 3150},         {"Home_Power", 5520, 3330},
    {"Away_Power", 5520, 3525},    {"Opp_Power", 5520, 3720},
    {"Opp_Home_Power", 5520, 3915}, {"Opp_Away_Power", 5520, 4110},
    {"Request_Method", 5760, 480}, {"Number_Of_Games", 5760, 672},
    {"Current_Method", 5760, 864}, {"Current_Number_Of_Games", 5760, 1056},
    {"Range_To", 5760, 1248},      {"Range_From", 5760, 1440},
    {"Current_Date", 5760, 1632},  {"Database", 5760, 1824},
    {"Current_Year", 5760, 2070},  {"Class1_Count", 5760, 2250},
    {"Class2_Count", 5760, 2430},
};

// The window's design size, in twips, and the room kept right of a value.
constexpr int kWidth = 9735, kHeight = 4770, kRightMargin = 120;
constexpr int kOkX = 8160, kOkY = 4140, kOkWidth = 1092, kOkHeight = 396, kLabelHeight = 230;

}  // namespace

// Draws each entry's tab-separated fields at the list's tab stops, so the
// fields of all entries stand in columns.
class TabStopsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only stores the values and asks for no repaint, so showTeam calls it before adding the items
    // that depend on it.
    void setStops(const QList<qreal>& stops, int width) {
        stops_ = stops;
        width_ = width;
    }
    const QList<qreal>& stops() const { return stops_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text removed, the style draws just the background and selection; the text
        // follows below with the tab stops and would otherwise appear twice.
        o.text.clear();
        const QWidget* widget = o.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        QList<QTextOption::Tab> tabs;
        for (qreal stop : stops_) tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
        layout.setTabs(tabs);
        const QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        // The view uses the same painter for other items, so the font and pen changes must be
        // undone.
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(group, o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
        painter->drawText(QRectF(area), text, layout);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Widening each item to the widest measured entry lets the list scroll to the end of its
        // longest line.
        size.setWidth(std::max(size.width(), width_));
        return size;
    }

private:
    QList<qreal> stops_;
    int width_ = 0;
};

namespace {

// Each field after the first starts two digits' width past the widest
// field before it; also the width the widest entry needs.
std::pair<QList<qreal>, int> tabStops(const QFontMetrics& metrics, const QStringList& texts) {
    QList<int> widest;
    for (const QString& text : texts) {
        const QStringList fields = text.split('\t');
        for (qsizetype k = 0; k < fields.size(); ++k) {
            // Entries may have different numbers of fields. As k rises by one at a time, a single
            // append is enough.
            if (widest.size() <= k) widest.append(0);
            widest[k] = std::max(widest[k], metrics.horizontalAdvance(fields[k]));
        }
    }
    const int gap = metrics.horizontalAdvance("00");
    QList<qreal> stops;
    int at = 0;
    // With widest fields of 40, 30 and 20 pixels and a gap of 14, the stops are 54 and 98 and the
    // width is 98 + 20 + 14 = 132. The last field gets no stop, since nothing follows it.
    for (qsizetype k = 0; k < widest.size(); ++k) {
        at += widest[k];
        if (k + 1 < widest.size()) {
            at += gap;
            stops.append(at);
        }
    }
    return {stops, at + gap};
}

}  // namespace

FrmDataDebug::FrmDataDebug(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmDataDebug");
    setWindowTitle("Database Debug");
    QFont bold = font();
    bold.setBold(true);
    // Child widgets inherit the dialog's font, so label sizes and list metrics are measured in
    // bold.
    setFont(bold);
    auto at = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(twipsToPixels(x, this), twipsToPixels(y, this), twipsToPixels(width, this),
                       twipsToPixels(height, this));
    };
    setFixedSize(twipsToPixels(kWidth, this), twipsToPixels(kHeight, this));
    teamList_ = new QListWidget(this);
    teamList_->setObjectName("TeamList");
    at(teamList_, 240, 96, 2775, 1980);
    gameList_ = new QListWidget(this);
    gameList_->setObjectName("GameList");
    at(gameList_, 240, 2592, 4935, 1980);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted.
    gameStops_ = new TabStopsDelegate(gameList_);
    gameList_->setItemDelegate(gameStops_);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OK");
    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    // Reacts to mouse clicks; moving through the list with the keyboard does not change the values
    // shown.
    connect(teamList_, &QListWidget::itemClicked, this, [this] { showTeam(teamList_->currentRow()); });

    QFont underlined = bold;
    underlined.setUnderline(true);
    const Place headings[] = {{"FMD_Data", 3360, 96}, {"FMD_Power", 5520, 2880}, {"FMD_Data_Def", 5760, 96}};
    for (const Place& h : headings) {
        auto* label = new QLabel(h.name, this);
        label->setFont(underlined);
        label->adjustSize();
        label->move(twipsToPixels(h.x, this), twipsToPixels(h.y, this));
    }
    for (const DebugLabel& l : debugLabels()) {
        auto* label = new QLabel(l.caption, this);
        label->setObjectName(l.name);
        for (const Place& p : kPlaces)
            if (QString(p.name) == l.name) label->move(twipsToPixels(p.x, this), twipsToPixels(p.y, this));
        labels_[l.name] = label;
    }
    // Also gives the OK button its first position, which is not set above.
    fitValues();
}

// Every value whole: each label as wide as its text, OK moved right of any
// value that would run under it, and the window as wide as both need.
void FrmDataDebug::fitValues() {
    const int height = twipsToPixels(kLabelHeight, this), margin = twipsToPixels(kRightMargin, this);
    for (const auto& [name, label] : labels_)
        label->resize(label->sizeHint().width(), std::max(height, label->sizeHint().height()));
    // Starts from the design position on each call, so after a team with long values OK moves back
    // and the window can shrink again.
    QRect ok(twipsToPixels(kOkX, this), twipsToPixels(kOkY, this), twipsToPixels(kOkWidth, this),
             twipsToPixels(kOkHeight, this));
    for (const auto& [name, label] : labels_)
        if (label->geometry().intersects(ok)) ok.moveLeft(std::max(ok.left(), label->geometry().right() + margin));
    ok_->setGeometry(ok);
    // The design width is the lower limit; OK or a label reaching further right widens the window
    // beyond it.
    int right = std::max(twipsToPixels(kWidth, this), ok.right() + margin);
    for (const auto& [name, label] : labels_) right = std::max(right, label->geometry().right() + margin);
    setFixedWidth(right);
}

QLabel* FrmDataDebug::label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void FrmDataDebug::showEvent(QShowEvent* event) {
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    // The list is rebuilt whenever the dialog is shown, so it follows the session's current
    // season; clearing first prevents doubled entries.
    teamList_->clear();
    for (const std::string& t : debugTeamTexts(session_.season)) teamList_->addItem(toQt(t));
    teamList_->clearSelection();
    QDialog::showEvent(event);
    teamList_->setFocus(Qt::OtherFocusReason);
}

void FrmDataDebug::showTeam(int row) {
    const SeasonDb& db = session_.season;
    // Rows count from 0 and Class1Teams from 1, so row 0 is Class1Teams[1]. The row is -1 when the
    // list has no current item.
    if (row < 0 || row + 1 > db.FMD_Class1_Count) return;
    const int16_t team = db.Class1Teams[static_cast<size_t>(row) + 1];
    const std::vector<std::string> values = debugValueTexts(db, team);
    const std::vector<DebugLabel>& labels = debugLabels();
    // The lookup by name relies on the constructor having made a label for every entry of this
    // same list; an unknown name would yield a null pointer.
    for (size_t i = 0; i < labels.size(); ++i) labels_[labels[i].name]->setText(toQt(values[i]));
    // Must follow the new texts, because label widths are taken from them.
    fitValues();
    gameList_->clear();
    QStringList games;
    for (const std::string& g : debugGameTexts(db, team)) games.append(toQt(g));
    // All entries are collected first, since a stop depends on the widest field across the whole
    // list.
    const auto [stops, width] = tabStops(gameList_->fontMetrics(), games);
    gameStops_->setStops(stops, width);
    gameList_->addItems(games);
}

QList<qreal> FrmDataDebug::gameListTabStops() const { return gameStops_->stops(); }

void FrmDataDebug::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The dialog deletes itself once control is back in the event loop, so it must be created with
    // new and not be used after closing.
    deleteLater();
}

}  // namespace zb::ui
