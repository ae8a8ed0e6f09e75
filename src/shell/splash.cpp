/*
 * Supplies the version texts, the splash picture for a sport code and the juice values a run
 * starts with.
 */
#include "shell/splash.h"

namespace zb {

std::string legalNotice() { return "Copyright \xA9 Zembra. All rights reserved."; }

std::string splashVersionLine() { return std::string("V") + kProgramVersion + "  " + legalNotice(); }

std::string aboutRelease() { return std::string("Release ") + kProgramVersion; }

// An unknown code gets the defaults: no picture and no white version line.
SplashLook splashLook(int16_t sportCode) {
    switch (sportCode) {
        case 1: return {SplashPicture::ProBasketball, false};
        case 2: return {SplashPicture::CollegeFootball, true};
        case 3: return {SplashPicture::ProFootball, true};
        case 4: return {SplashPicture::CollegeBasketball, false};
        case 5: return {SplashPicture::ProBasketball, false};
        default: return {};
    }
}

void setRunValues(ShellState& shell, const EditionProfile& profile) {
    shell.JuiceOption = profile.SportCode == 5 ? -1 : 0;
    // Overwrites whatever factor the juice picker had set.
    shell.JuiceFactor = 1.1f;
}

}  // namespace zb
