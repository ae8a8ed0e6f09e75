#include <gtest/gtest.h>

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "season/progress.h"
#include "widgets/ui/frm_meter.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;

namespace {

// Runs a loop of up to `steps` steps with the meter; `atStep` runs before
// the step of that number. Returns the steps done before the loop stopped.
int runLoop(ui::QtUi& qtUi, int steps, int atStep, const std::function<void()>& act) {
    MeterLoop loop(qtUi, "Analyzing Formula TEST using Downloaded Lines...");
    ui::FrmMeter& meter = qtUi.frmMeter();
    EXPECT_TRUE(meter.isVisible());
    EXPECT_EQ(meter.windowTitle(), "Analyzing Formula TEST using Downloaded Lines...");
    EXPECT_EQ(meter.csMeter1()->value(), 0);
    int done = 0;
    for (int i = 1; i <= steps; ++i) {
        if (i == atStep) act();
        QThread::msleep(3);  // the step's work
        ++done;
        if (!loop.step(i, steps)) break;
        EXPECT_EQ(meter.csMeter1()->value(), i * 100 / steps);
    }
    // Cancel neither hides the meter nor ends the loop by itself.
    EXPECT_TRUE(meter.isVisible());
    return done;
}

void queueCancelClick(ui::QtUi& qtUi) {
    QMetaObject::invokeMethod(qtUi.frmMeter().cancelButton(), "click", Qt::QueuedConnection);
}

}  // namespace

TEST(Meter, CancelStopsTheLoopAtItsNextYield) {
    ui::QtUi qtUi;
    qtUi.dialog.DialogMode = 3;  // left over from an earlier dialog
    int done = runLoop(qtUi, 500, 10, [&] { queueCancelClick(qtUi); });
    EXPECT_GE(done, 10);
    EXPECT_LT(done, 40);
    EXPECT_EQ(qtUi.dialog.DialogMode, 1);
    EXPECT_FALSE(qtUi.frmMeter().isVisible());
}

TEST(Meter, SecondCancelKeepsOneAndTheNextLoopStartsAfresh) {
    ui::QtUi qtUi;
    runLoop(qtUi, 500, 5, [&] {
        queueCancelClick(qtUi);
        queueCancelClick(qtUi);
    });
    EXPECT_EQ(qtUi.dialog.DialogMode, 1);

    int done = runLoop(qtUi, 20, 0, [] {});
    EXPECT_EQ(done, 20);
    EXPECT_EQ(qtUi.dialog.DialogMode, 0);
}

TEST(Meter, TitleBarCloseCancelsAndKeepsTheMeterUp) {
    ui::QtUi qtUi;
    int done = runLoop(qtUi, 500, 4, [&] {
        ui::FrmMeter& meter = qtUi.frmMeter();
        EXPECT_FALSE(meter.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QMetaObject::invokeMethod(&meter, "close", Qt::QueuedConnection);
    });
    EXPECT_LT(done, 40);
    EXPECT_EQ(qtUi.dialog.DialogMode, 1);
}
