#pragma once
// frmConsensus ("Formula Consensus", captioned by the report it opens
// for): the group editor. It shows the editor model's lists and boxes and
// hands the user's clicks to it; OK leaves -1 in DialogResult, Cancel 0.
// It is only hidden between showings, so it keeps its group and order;
// closed from its title bar it is unloaded and starts on group 1 again.

#include <QDialog>
#include <memory>

#include "consensus/consensus_editor.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zb::ui {

class FrmConsensus : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsensus(Session& session, QWidget* parent = nullptr);
    ~FrmConsensus() override;

    // The caption when given; then the current group loaded and shown modally.
    void present(const std::string& caption);

    QListWidget* list1() const { return list1_; }
    QListWidget* list2() const { return list2_; }
    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QComboBox* combo3() const { return combo3_; }
    QRadioButton* option(int index) const { return options_[index]; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showLists();
    void showBoxes();
    std::vector<size_t> selected(const QListWidget& list) const;

    Session& session_;
    std::unique_ptr<ConsensusEditor> editor_;
    bool loading_ = false;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    QListWidget* list1_;
    QListWidget* list2_;
    QRadioButton* options_[2];
};

}  // namespace zb::ui
