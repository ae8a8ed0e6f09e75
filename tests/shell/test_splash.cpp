/*
 * Checks what the shell derives from an edition or a sport number: the juice values set for a run,
 * the splash picture with its version line colour, and the version texts.
 */
#include <gtest/gtest.h>

#include "shell/splash.h"

using namespace zb;

TEST(Splash, RunValuesPerEdition) {
    const std::pair<Edition, int16_t> cases[] = {
        {Edition::PF, 0}, {Edition::CF, 0}, {Edition::CB, 0}, {Edition::PB, 0}, {Edition::PH, -1},
    };
    for (const auto& [edition, juiceOption] : cases) {
        ShellState shell;
        shell.JuiceFactor = 2.0f;  // whatever an earlier run left
        // Starts from the value not expected, -1 where 0 is due and 0 where -1 is due, so a
        // setRunValues that left the field alone would fail.
        shell.JuiceOption = static_cast<int16_t>(-1 - juiceOption);
        setRunValues(shell, FMS_Constants(edition));
        EXPECT_EQ(shell.JuiceOption, juiceOption) << FMS_Constants(edition).EditionCode;
        EXPECT_EQ(shell.JuiceFactor, 1.1f);
    }
}

TEST(Splash, PictureAndVersionLineColourBySport) {
    struct Case {
        int16_t sport;
        SplashPicture picture;
        bool white;
    };
    // Sport 5 shares the picture of sport 1, and 0 has none. Only the two football pictures take a
    // white version line.
    const Case cases[] = {
        {1, SplashPicture::ProBasketball, false},   {2, SplashPicture::CollegeFootball, true},
        {3, SplashPicture::ProFootball, true},      {4, SplashPicture::CollegeBasketball, false},
        {5, SplashPicture::ProBasketball, false},   {0, SplashPicture::None, false},
    };
    for (const auto& c : cases) {
        SplashLook look = splashLook(c.sport);
        EXPECT_EQ(look.picture, c.picture) << c.sport;
        EXPECT_EQ(look.whiteVersionLine, c.white) << c.sport;
    }
}

TEST(Splash, VersionTexts) {
    EXPECT_EQ(splashVersionLine(), "V26.00  " + legalNotice());
    EXPECT_EQ(aboutRelease(), "Release 26.00");
    EXPECT_NE(legalNotice().find('\xA9'), std::string::npos);
}
