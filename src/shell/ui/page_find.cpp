/*
 * Searches the page in the browser pane from a modeless window. find() passes the typed text to
 * the engine, and the answer comes back later through a callback that fills the result label.
 */
#include "shell/ui/page_find.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace zb::ui {

PageFind::PageFind(QWebEngineView& pane, QWidget* parent) : QDialog(parent), pane_(pane) {
    setObjectName("PageFind");
    setWindowTitle("Find");
    setModal(false);
    text_ = new QLineEdit(this);
    text_->setMinimumWidth(240);
    result_ = new QLabel(this);
    findNext_ = new QPushButton("Find Next", this);
    findNext_->setDefault(true);
    auto* close = new QPushButton("Close", this);
    connect(findNext_, &QPushButton::clicked, this, &PageFind::find);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Searching for an empty string removes the highlights from the page. Close, Esc and the title
    // bar's close box all end in this signal.
    connect(this, &QDialog::rejected, this, [this] { pane_.findText(QString()); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Find what:", this));
    row->addWidget(text_);
    row->addWidget(findNext_);
    row->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(result_);
}

// Also brings forward a window that is already open, without the last search's message.
void PageFind::start() {
    result_->clear();
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}

void PageFind::find() {
    if (text_->text().isEmpty()) return;
    // The answer may arrive after this window is gone, so the callback holds a guarded pointer to
    // the label and not `this`.
    QPointer<QLabel> result = result_;
    pane_.findText(text_->text(), {}, [result](const QWebEngineFindTextResult& found) {
        if (result) result->setText(found.numberOfMatches() == 0 ? "Text not found" : QString());
    });
}

}  // namespace zb::ui
