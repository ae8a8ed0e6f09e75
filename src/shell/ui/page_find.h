#pragma once
// The browser pane's own search: a small window beside the main window
// that finds the typed text in the page shown, forward from the last
// match, and says when the page does not hold it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;

namespace zb::ui {

class PageFind : public QDialog {
    Q_OBJECT
public:
    PageFind(QWebEngineView& pane, QWidget* parent);

    // Shows the window with its text selected, ready for a new search.
    void start();

    QLineEdit* text() const { return text_; }
    QLabel* result() const { return result_; }
    QPushButton* findNext() const { return findNext_; }

private:
    void find();

    QWebEngineView& pane_;
    QLineEdit* text_;
    QLabel* result_;
    QPushButton* findNext_;
};

}  // namespace zb::ui
