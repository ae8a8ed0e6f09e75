#include "tools/ui/frm_data_debug.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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

}  // namespace

FrmDataDebug::FrmDataDebug(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmDataDebug");
    setWindowTitle("Database Debug");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto at = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(twipsToPixels(x, this), twipsToPixels(y, this), twipsToPixels(width, this),
                       twipsToPixels(height, this));
    };
    setFixedSize(twipsToPixels(9735, this), twipsToPixels(4770, this));
    teamList_ = new QListWidget(this);
    teamList_->setObjectName("TeamList");
    at(teamList_, 240, 96, 2775, 1980);
    gameList_ = new QListWidget(this);
    gameList_->setObjectName("GameList");
    at(gameList_, 240, 2592, 4935, 1980);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    at(ok, 8160, 4140, 1092, 396);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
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
            if (QString(p.name) == l.name) at(label, p.x, p.y, 9735 - 120 - p.x, 230);
        labels_[l.name] = label;
    }
    // The value labels reach to the right edge: OK stays above them to take its clicks.
    ok->raise();
}

QLabel* FrmDataDebug::label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void FrmDataDebug::showEvent(QShowEvent* event) {
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    teamList_->clear();
    for (const std::string& t : debugTeamTexts(session_.season)) teamList_->addItem(toQt(t));
    teamList_->clearSelection();
    QDialog::showEvent(event);
    teamList_->setFocus(Qt::OtherFocusReason);
}

void FrmDataDebug::showTeam(int row) {
    const SeasonDb& db = session_.season;
    if (row < 0 || row + 1 > db.FMD_Class1_Count) return;
    const int16_t team = db.Class1Teams[static_cast<size_t>(row) + 1];
    const std::vector<std::string> values = debugValueTexts(db, team);
    const std::vector<DebugLabel>& labels = debugLabels();
    for (size_t i = 0; i < labels.size(); ++i) labels_[labels[i].name]->setText(toQt(values[i]));
    // A value longer than its place widens it, and the window grows to show it whole.
    int right = width();
    for (const auto& [name, label] : labels_) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        right = std::max(right, label->geometry().right() + twipsToPixels(120, this));
    }
    if (right > width()) setFixedWidth(right);
    gameList_->clear();
    for (const std::string& g : debugGameTexts(db, team)) gameList_->addItem(toQt(g));
}

void FrmDataDebug::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    deleteLater();
}

}  // namespace zb::ui
