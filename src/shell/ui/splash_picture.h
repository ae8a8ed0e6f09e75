#pragma once
// One of the splash pictures, drawn rather than loaded: a backdrop, the
// sport's ball and the product word.

#include <QWidget>

#include "shell/splash.h"

namespace zb::ui {

class SplashPictureWidget : public QWidget {
public:
    SplashPictureWidget(SplashPicture picture, QWidget* parent);

    SplashPicture picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashPicture picture_;
};

}  // namespace zb::ui
