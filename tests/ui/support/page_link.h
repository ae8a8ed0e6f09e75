#pragma once
// Where the first link whose address holds a marker sits in the browser
// pane, scrolled into view first, found by a script of the program's own
// (the pages run none); (-1, -1) when the page has no such link.

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace zb::test {

inline QPoint linkCentre(QWebEngineView* view, const QString& marker) {
    QPoint centre(-1, -1);
    bool done = false;
    view->page()->runJavaScript(
        "(function(){var a=document.querySelector('a[href*=\"" + marker +
            "\"]');if(!a)return null;a.scrollIntoView();var r=a.getBoundingClientRect();"
            "return [r.left+r.width/2,r.top+r.height/2];})()",
        QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            const QVariantList xy = v.toList();
            if (xy.size() == 2) centre = QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) ADD_FAILURE() << "the page did not answer";
    return centre;
}

}  // namespace zb::test
