#pragma once
// frmEditGame ("Game Stats"): the box score of one game (DialogMode), read
// once per opening. In edit mode OK checks and saves it, Cancel leaves it,
// Swap exchanges the teams; the viewer (BoxScoreViewOnly) has OK, Print and
// Copy only and a read-only grid.

#include <QDialog>

class QPushButton;

namespace zb {
struct BoxScoreEditor;
struct Session;
}

namespace zb::ui {

class EntryGrid;

class FrmEditGame : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditGame(Session& session, QWidget* parent = nullptr);

    // Loads DialogMode's game and shows the window modally.
    void present();

    EntryGrid* table1() const { return grid_; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;

private:
    void showBox();

    Session& session_;
    BoxScoreEditor& editor_;
    EntryGrid* grid_;
    QPushButton* cancel_;
    QPushButton* swap_;
    QPushButton* help_;
};

}  // namespace zb::ui
