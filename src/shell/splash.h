#pragma once
// What the splash decides for the run, and the version texts it and the
// about box show.

#include <string>

#include "season/edition_profile.h"
#include "shell/shell_state.h"

namespace zb {

inline constexpr const char* kProgramVersion = "26.00";

// The legal notice of the splash's version line and the about box.
std::string legalNotice();
// "V26.00" + two blanks + the legal notice.
std::string splashVersionLine();
// "Release 26.00".
std::string aboutRelease();

// The splash picture per sport: pro hockey borrows the pro basketball one.
enum class SplashPicture { None = 0, ProBasketball = 1, CollegeFootball = 2, ProFootball = 3, CollegeBasketball = 4 };

struct SplashLook {
    SplashPicture picture = SplashPicture::None;
    bool whiteVersionLine = false;
};

SplashLook splashLook(int16_t sportCode);

// JuiceFactor 1.1 everywhere; JuiceOption on in pro hockey only.
void setRunValues(ShellState& shell, const EditionProfile& profile);

}  // namespace zb
