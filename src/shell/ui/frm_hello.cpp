/*
 * Builds the start-up splash and runs the start-up from inside its own load. The constructor only
 * creates the panel, the four picture widgets and the version label, with pictures and label
 * hidden. load picks the picture by sport code, sizes the window around it, shows the splash and
 * calls the given function last. Profile and shell are held by reference, so both must outlive the
 * window.
 */
#include "shell/ui/frm_hello.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

#include "platform/ui/text_codec.h"
#include "shell/splash.h"
#include "shell/ui/splash_picture.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
constexpr int kMarginLeftTwips = 37;
constexpr int kMarginTopTwips = 50;
}  // namespace

FrmHello::FrmHello(const EditionProfile& profile, ShellState& shell, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen), profile_(profile), shell_(shell) {
    setWindowTitle("Zembra");
    panel3D1_ = new QFrame(this);
    panel3D1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // load finds a widget at the picture's enum value minus one, so this order has to match the
    // enum's.
    const SplashPicture pictures[4] = {SplashPicture::ProBasketball, SplashPicture::CollegeFootball,
                                       SplashPicture::ProFootball, SplashPicture::CollegeBasketball};
    for (size_t i = 0; i < 4; ++i) {
        images_[i] = new SplashPictureWidget(pictures[i], panel3D1_);
        images_[i]->hide();
    }
    label1_ = new QLabel(panel3D1_);
    label1_->hide();
}

void FrmHello::load(const std::function<void()>& mainEntry) {
    SplashLook look = splashLook(profile_.SportCode);
    SplashPictureWidget* chosen =
        look.picture == SplashPicture::None ? nullptr : images_[static_cast<size_t>(look.picture) - 1];

    // A picture that cannot be chosen leaves the panel at its design size.
    QSize panelSize = chosen ? chosen->size() : images_[2]->size();
    panel3D1_->resize(panelSize);
    setRunValues(shell_, profile_);

    int marginX = twipsToPixels(kMarginLeftTwips, this);
    int marginY = twipsToPixels(kMarginTopTwips, this);
    panel3D1_->move(marginX, marginY);
    setFixedSize(2 * marginX + panelSize.width(), 2 * marginY + panelSize.height());

    for (auto* image : images_) {
        image->move(0, 0);
        image->hide();
    }
    if (chosen) {
        chosen->raise();
        chosen->show();
    }

    label1_->setText(toQt(splashVersionLine()));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    label1_->setAutoFillBackground(false);
    QPalette palette = label1_->palette();
    palette.setColor(QPalette::WindowText, look.whiteVersionLine ? Qt::white : Qt::black);
    label1_->setPalette(palette);
    int labelHeight = label1_->sizeHint().height();
    // The label ends a fifth of its height above the panel's bottom: in a panel 300 high, a label
    // 20 high starts at 300 - 24 = 276 and ends at 296.
    label1_->setGeometry(0, panelSize.height() - static_cast<int>(1.2 * labelHeight), panelSize.width(), labelHeight);
    label1_->show();
    label1_->raise();

    centreOnScreen(*this);
    show();
    // mainEntry runs before control returns to the event loop, so pending events are handled here
    // to get the splash painted first.
    QCoreApplication::processEvents();
    if (mainEntry) mainEntry();
}

}  // namespace zb::ui
