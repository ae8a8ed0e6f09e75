#pragma once
// frmPlatinumFormulas ("Platinum Formula Options"): where the formulas that
// vote in the Platinum picks come from, against the spread and on totals:
// the available formulas or one consensus group, with the formulas each
// choice takes. OK stores both sources; Cancel changes nothing. Made for
// each showing, from the stored sources; it has no close box.

#include <QDialog>

class QComboBox;
class QListWidget;
class QRadioButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmPlatinumFormulas : public QDialog {
    Q_OBJECT
public:
    explicit FrmPlatinumFormulas(Session& session, QWidget* parent = nullptr);

    // One side's controls: 0 against the spread, 1 totals.
    struct Side {
        QRadioButton* available;
        QRadioButton* group;
        QComboBox* groups;
        QListWidget* formulas;
    };
    const Side& side(int k) const { return sides_[k]; }

private:
    QWidget* makeSide(int k, const QString& title, int16_t stored);
    void showSource(int k);
    int16_t chosen(int k) const;
    void accepted();

    Session& session_;
    Side sides_[2];
};

}  // namespace zb::ui
