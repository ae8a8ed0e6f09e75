#pragma once
// frmPrinting: the notice shown while a print job runs; it centres itself
// at every show.

#include "widgets/ui/notice_window.h"

namespace zb::ui {

class FrmPrinting : public NoticeWindow {
public:
    explicit FrmPrinting(QWidget* parent = nullptr) : NoticeWindow("Printing...", true, parent) {}
};

}  // namespace zb::ui
