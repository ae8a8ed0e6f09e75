#pragma once
// frmTabLines ("Enter Lines"): the line-set editor of the current date, one
// tab and grid per line set, with Save, Copy From..., Print, Activate,
// Help and Exit. Modal; built again each time the opener shows it, so the
// help window and the copy dialog keep the edits. Leaving it (Exit, Esc,
// the title bar) asks about unsaved edits and leaves DialogResult 1 when a
// save or an activation happened.

#include <QDialog>
#include <array>

#include "entry/line_sets.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace zb {
struct LineSetEditor;
struct Session;
}

namespace zb::ui {

class EntryGrid;

class FrmTabLines : public QDialog {
    Q_OBJECT
public:
    explicit FrmTabLines(Session& session, QWidget* parent = nullptr);

    // Builds the window from the game table and shows it modally.
    void present();

    QTabWidget* tab1() const { return tab1_; }
    EntryGrid* table(int16_t set) const { return tables_.at(static_cast<size_t>(set)); }
    QLabel* caption() const { return caption_; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;

private:
    void showRows(int16_t set);
    void showCaption();
    void tabChosen(int tab);
    void copyFrom();
    void help();

    Session& session_;
    LineSetEditor& editor_;
    QLabel* caption_;
    QTabWidget* tab1_;
    std::array<EntryGrid*, kLineSetCount + 1> tables_{};
    QPushButton* save_;
    QPushButton* copy_;
};

}  // namespace zb::ui
