#include "shell/ui/frm_main.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ui/qt_ui.h"
#include "platform/ui/text_codec.h"
#include "season/file_io.h"

namespace zb::ui {

namespace {
void fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
    QSignalBlocker block(box);
    box->clear();
    for (const auto& item : items) box->addItem(toQt(item));
    box->setCurrentIndex(selected);
}
}  // namespace

FrmMain::FrmMain(Session& session, QtUi& ui, QWidget* parent) : QMainWindow(parent), session_(session) {
    setWindowTitle(toQt(session.profile.windowTitle()));
    auto* bar = addToolBar("Selectors");
    bar->setObjectName("Selectors");
    dateSelector_ = new QComboBox(bar);
    dateSelector_->setObjectName("id_DateSelector");
    dateSelector_->setMinimumContentsLength(18);
    formulaSelector_ = new QComboBox(bar);
    formulaSelector_->setObjectName("id_CurrentFormula");
    formulaSelector_->setMinimumContentsLength(20);
    bar->addWidget(dateSelector_);
    bar->addWidget(formulaSelector_);
    viewPane_ = new QLabel(this);
    viewPane_->setAlignment(Qt::AlignCenter);
    setCentralWidget(viewPane_);
    ui.setStatusBar(statusBar());
    ui.setParentWindow(this);
    resize(1000, 700);
}

void FrmMain::setDateItems(const std::vector<std::string>& items, int selected) { fill(dateSelector_, items, selected); }

void FrmMain::setDateSelected(int index) {
    QSignalBlocker block(dateSelector_);
    dateSelector_->setCurrentIndex(index);
}

void FrmMain::setFormulaItems(const std::vector<std::string>& items, int selected) {
    fill(formulaSelector_, items, selected);
}

void FrmMain::setFormulaSelected(int index) {
    QSignalBlocker block(formulaSelector_);
    formulaSelector_->setCurrentIndex(index);
}

void FrmMain::setCaption(const std::string& caption) { setWindowTitle(toQt(caption)); }
void FrmMain::setWindowVisible(bool visible) { setVisible(visible); }
void FrmMain::setToolOn(const std::string&, bool) {}
void FrmMain::setViewPaneVisible(bool visible) { viewPane_->setVisible(visible); }

bool FrmMain::loadToolbarLayout(const std::string& path) {
    auto bytes = readFile(path);
    return bytes && restoreState(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

bool FrmMain::saveToolbarLayout(const std::string& path) {
    QByteArray state = saveState();
    return writeFileAtomic(path, std::string_view(state.constData(), static_cast<size_t>(state.size())));
}

}  // namespace zb::ui
