/*
 * Loads the splash window once per edition and checks the picture, the colour of the version line
 * and the juice option that result, and that the callback given to load runs while the window is
 * still visible. Positions are checked against the sizes the widgets report, not against fixed
 * pixels.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

#include "platform/ui/text_codec.h"
#include "shell/splash.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/splash_picture.h"
#include "widgets/ui/window_placement.h"

using namespace zb;

TEST(SplashWindow, EachEditionShowsItsPictureAndHandsOverWhileOnScreen) {
    struct Case {
        Edition edition;
        int image;
        QColor versionColour;
        int16_t juiceOption;
    };
    const Case cases[] = {
        {Edition::PB, 1, Qt::black, 0}, {Edition::CF, 2, Qt::white, 0}, {Edition::PF, 3, Qt::white, 0},
        {Edition::CB, 4, Qt::black, 0}, {Edition::PH, 1, Qt::black, -1},
    };
    for (const auto& c : cases) {
        EditionProfile profile = FMS_Constants(c.edition);
        ShellState shell;
        ui::FrmHello splash(profile, shell);
        bool shownAtHandOver = false;
        // Neither start value matches an expected one, so a load that never runs the callback
        // fails both checks.
        int16_t juiceAtHandOver = 99;
        splash.load([&] {
            shownAtHandOver = splash.isVisible();
            juiceAtHandOver = shell.JuiceOption;
        });
        EXPECT_TRUE(shownAtHandOver) << profile.EditionCode;
        EXPECT_EQ(juiceAtHandOver, c.juiceOption) << profile.EditionCode;
        EXPECT_EQ(shell.JuiceFactor, 1.1f);

        for (int n = 1; n <= 4; ++n) EXPECT_EQ(splash.image(n)->isVisible(), n == c.image) << profile.EditionCode << n;
        QSize picture = splash.image(c.image)->size();
        EXPECT_EQ(splash.panel3D1()->size(), picture);
        EXPECT_EQ(splash.image(c.image)->pos(), QPoint(0, 0));
        // A twip is 1/1440 inch, so the margins in pixels depend on the screen. The window is the
        // picture plus this margin on both sides.
        int mx = ui::twipsToPixels(37, &splash), my = ui::twipsToPixels(50, &splash);
        EXPECT_EQ(splash.panel3D1()->pos(), QPoint(mx, my));
        EXPECT_EQ(splash.size(), QSize(picture.width() + 2 * mx, picture.height() + 2 * my));

        QLabel* line = splash.label1();
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), ui::toQt(splashVersionLine()));
        EXPECT_EQ(line->palette().color(QPalette::WindowText), c.versionColour) << profile.EditionCode;
        EXPECT_EQ(line->width(), picture.width());
        EXPECT_EQ(line->y(), picture.height() - static_cast<int>(1.2 * line->height()));
        EXPECT_TRUE(line->alignment().testFlag(Qt::AlignHCenter));
    }
}
