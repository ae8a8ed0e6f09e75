#pragma once
// Acting on a modal window while its modal loop runs: the action runs once
// the window is the active modal widget; a window the action left open is
// closed afterwards, so a failed expectation never hangs the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace zb::test {

template <class Window>
void onModal(std::function<void(Window&)> act) {
    auto* poll = new QTimer;
    auto* since = new QElapsedTimer;
    since->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, since, act] {
        auto* w = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!w) {
            if (since->elapsed() < 10000) return;
            ADD_FAILURE() << "no modal window of the expected kind appeared";
        }
        poll->stop();
        poll->deleteLater();
        delete since;
        if (!w) return;
        act(*w);
        if (w->isVisible()) w->close();
    });
    poll->start();
}

}  // namespace zb::test
