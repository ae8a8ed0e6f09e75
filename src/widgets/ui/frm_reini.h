#pragma once
// frmReini: the notice shown while the program starts over.

#include "widgets/ui/notice_window.h"

namespace zb::ui {

class FrmReini : public NoticeWindow {
public:
    explicit FrmReini(QWidget* parent = nullptr)
        : NoticeWindow("Zembra is starting over, please wait....", false, parent) {}
};

}  // namespace zb::ui
