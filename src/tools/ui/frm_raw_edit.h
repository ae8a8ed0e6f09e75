#pragma once
// frmRawEdit ("Raw Stat File Editor"): a season's stats and lines files,
// a row per game and a column per value. Typed values and the sort stay
// in the window; Save is never offered.

#include <QDialog>

#include "tools/raw_stats.h"

class QAction;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmRawEdit : public QDialog {
    Q_OBJECT
public:
    explicit FrmRawEdit(Session& session, QWidget* parent = nullptr);

    // Opens the season of this file as the Open command does after its
    // dialog.
    void openFile(const std::string& path);
    void sortByDate();

    QTableWidget* table1() const { return table1_; }
    QLabel* panel3D2() const { return panel3D2_; }
    QAction* action(const QString& text) const;
    const RawStatsFile& file() const { return file_; }

private:
    void open();
    void fillTable();
    void cellEdited(QTableWidgetItem* item);

    Session& session_;
    RawStatsFile file_;
    QLabel* panel3D2_;
    QTableWidget* table1_;
    bool filling_ = false;
};

}  // namespace zb::ui
