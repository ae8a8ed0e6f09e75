#pragma once
// frmDataDebug ("Database Debug"): the team database of one team of the
// main list as the last build left it, the database definition, and the
// team's games of the selection. OK hides the window, which keeps the
// last team's values; the close box ends it, so the next opening shows
// the field names again.

#include <QDialog>
#include <map>

class QLabel;
class QListWidget;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class TabStopsDelegate;

class FrmDataDebug : public QDialog {
    Q_OBJECT
public:
    explicit FrmDataDebug(Session& session, QWidget* parent = nullptr);

    QListWidget* teamList() const { return teamList_; }
    QListWidget* gameList() const { return gameList_; }
    QLabel* label(const QString& name) const;
    // Where the game list's date, opponent and score fields start after
    // the first: past the widest field before them.
    QList<qreal> gameListTabStops() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTeam(int row);
    void fitValues();

    Session& session_;
    QListWidget* teamList_;
    QListWidget* gameList_;
    TabStopsDelegate* gameStops_;
    QPushButton* ok_;
    std::map<QString, QLabel*> labels_;
};

}  // namespace zb::ui
