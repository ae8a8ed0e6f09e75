#pragma once
// What the application shell keeps for the whole run. The view state and
// the busy flags of the shell join it as they arrive.

#include <cstdint>
#include <functional>
#include <string>

namespace zb {

struct ShellState {
    // Lost bets against the spread weigh this much in net units
    // (wins - JuiceFactor * losses). The juice dialog may change it.
    float JuiceFactor = 1.1f;
    // -1 when the main window offers its juice tool, else 0.
    int16_t JuiceOption = 0;

    // The number of the view on screen: -1 none, 1..43 (30: a web page).
    int16_t CurrentView = -1;
    // 1 offense, 2 defense: which side the statistics views show.
    int16_t OffDefChoice = 1;

    // Set while the load must be repeated (start-up runs it again).
    int16_t ReloadRequested = 0;
    // Set when the next clean-up restarts the program instead of ending it.
    int16_t RestartRequested = 0;
    // Set while a restart or the shutdown runs.
    int16_t CleanupActive = 0;

    // The main window's caption, and the font tags that open page text.
    std::string MainTitle;
    std::string HtmlFontNormal, HtmlSmall, HtmlFontLarge;

    // The data folder last accepted in the data folder search this run.
    std::string AcceptedDataDir;

    // What start-up and shutdown ask of the windows of the program; empty
    // while a window does not exist (headless runs and tests).
    struct WindowHooks {
        std::function<void()> loadHiddenDialogs;   // the dialogs loaded hidden at start
        std::function<void()> closeSplash;
        std::function<void()> showDownloadDialog;  // modal
        std::function<int32_t()> showFindFiles;    // modal; its DialogResult
        std::function<void()> unloadWindows;       // at shutdown
    } hooks;
};

}  // namespace zb
