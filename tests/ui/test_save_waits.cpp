#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "fixtures/lock_holder.h"
#include "formulas/settings.h"
#include "season/folder_lock.h"
#include "shell/load_sequence.h"
#include "shell/save_wait_notice.h"
#include "support/sample_program.h"

using namespace zb;
using namespace zb::test;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// What a timer of the window saw at each of its ticks.
struct Tick {
    Clock::time_point at;
    bool underway;  // a save of the window's thread waited or held its lock
    bool noteShown;
    bool busyPointer;
    bool windowShown;
};

}  // namespace

// While a save of the window's thread waits for another program's, the
// window's events go on: its timers keep firing, with the busy pointer and
// the note up the whole wait. Work that arrives meanwhile and saves (a
// task posted to the window, a close) is put off, and runs once the save
// is over, in the order it came.
TEST(SaveWaits, TheWindowsEventsRunWhileASaveWaitsAndWhatWouldSaveRunsAfter) {
    struct Case {
        const char* what;
        milliseconds hold;
        bool atClose;  // the wait is the close's; else an ordinary save's
    };
    const Case cases[] = {
        {"an ordinary save", milliseconds(1500), false},
        {"the window's close", milliseconds(3000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleProgram p(Edition::PF);
        ASSERT_FALSE(p.qtUi.ended());
        const SaveWaitNotice notice(p.session);
        p.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
        const std::string dir = p.session.season.SettingsDir;
        const QString note = QString::fromStdString("Waiting for another Zembra program to finish saving in " + dir);

        std::vector<Tick> ticks;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const QCursor* pointer = QApplication::overrideCursor();
            ticks.push_back({Clock::now(), saveUnderway(), p.qtUi.statusText().contains(note),
                             pointer && pointer->shape() == Qt::WaitCursor, p.window.isVisible()});
        });
        timer.start();

        // Arrives during the wait: a task that saves, and for an ordinary
        // save a close of the window as well.
        struct Ran {
            Clock::time_point at;
            bool underway;
            bool saved;
            bool windowShown;
        };
        std::vector<Ran> tasks;
        std::string taskError;
        QTimer::singleShot(400, [&] {
            p.qtUi.postTask([&] {
                const bool underway = saveUnderway();
                const bool saved = FMS_WriteSettings(p.session, &taskError);
                tasks.push_back({Clock::now(), underway, saved, p.window.isVisible()});
            });
            if (!c.atClose) QCoreApplication::postEvent(&p.window, new QCloseEvent);
        });

        auto holder = std::make_unique<LockHolder>(dir);
        Clock::time_point released;
        std::thread release([&] {
            std::this_thread::sleep_for(c.hold);
            released = Clock::now();
            holder.reset();
        });
        const Clock::time_point start = Clock::now();
        bool saved = true;
        if (c.atClose)
            p.window.close();
        else
            saved = writeSettingsReported(p.session);
        const Clock::time_point over = Clock::now();
        release.join();
        EXPECT_TRUE(saved);
        EXPECT_GE(over, released);
        EXPECT_FALSE(saveUnderway());

        ASSERT_TRUE(QTest::qWaitFor([&] { return !tasks.empty(); }, 5000));
        // Not inside the save: after it, also where the close's clean-up
        // lets events run before the close returns.
        EXPECT_FALSE(tasks[0].underway);
        EXPECT_GE(tasks[0].at, released);
        EXPECT_TRUE(tasks[0].saved) << taskError;
        if (!c.atClose) EXPECT_TRUE(tasks[0].windowShown) << "the close came after the task";
        // The close put off closes the window once the save is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.window.isVisible(); }, 5000));
        timer.stop();

        std::vector<Tick> during;
        for (const Tick& t : ticks)
            if (t.at > start && t.at < released) during.push_back(t);
        ASSERT_GE(during.size(), static_cast<size_t>(c.hold / milliseconds(50) / 3)) << "ticks during the wait";
        Clock::time_point last = start;
        Clock::duration longestGap{};
        for (const Tick& t : during) {
            longestGap = std::max(longestGap, t.at - last);
            last = t.at;
            EXPECT_TRUE(t.underway);
            EXPECT_TRUE(t.noteShown);
            EXPECT_TRUE(t.busyPointer);
            EXPECT_TRUE(t.windowShown || c.atClose);
        }
        longestGap = std::max(longestGap, released - last);
        EXPECT_LT(longestGap, milliseconds(500));
    }
}
