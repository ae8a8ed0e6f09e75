#pragma once
// frmHello: the start-up splash. Its load picks the edition's picture and
// version line colour, sets the run values of the shell, shows itself and
// hands over to the start-up, staying on screen until the start-up
// removes it.

#include <QWidget>
#include <array>
#include <functional>

#include "season/edition_profile.h"
#include "shell/shell_state.h"

class QFrame;
class QLabel;

namespace zb::ui {

class SplashPictureWidget;

class FrmHello : public QWidget {
    Q_OBJECT
public:
    FrmHello(const EditionProfile& profile, ShellState& shell, QWidget* parent = nullptr);

    // The load handler; mainEntry runs last, with the splash on screen.
    void load(const std::function<void()>& mainEntry);

    QFrame* panel3D1() const { return panel3D1_; }
    // Image1 .. Image4.
    SplashPictureWidget* image(int n) const { return images_[static_cast<size_t>(n - 1)]; }
    QLabel* label1() const { return label1_; }

private:
    const EditionProfile& profile_;
    ShellState& shell_;
    QFrame* panel3D1_;
    std::array<SplashPictureWidget*, 4> images_;
    QLabel* label1_;
};

}  // namespace zb::ui
