#pragma once
// The pro football program as it starts on a fresh copy of the sample
// data: the main window wired as the program wires it, the download
// reminder answered No, the window shown.

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "modal.h"
#include "platform/ui/qt_ui.h"
#include "season/file_io.h"
#include "session/session.h"
#include "shell/startup.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_yes_no.h"
#include "shell/ui/program.h"

namespace zb::test {

struct SampleProgram {
    SampleProgram()
        : session(Edition::PF, platform::Services{qtUi, fake.clock, fake.http, fake.protect}),
          window(session, qtUi),
          splash(session.profile, session.shell) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", drive.path(),
                              std::filesystem::copy_options::recursive);
        session.season.DriveRoot = drive.path();
        writeFileAtomic(drive.path() + "STATS/PFV_last_download.txt", "11/1/2021 10:00:00 AM\r\n");
        ui::wireProgram(session, qtUi, window, &splash);
        onModal<ui::FrmYesNo>([](ui::FrmYesNo& box) { box.command2()->click(); });
        splash.load([&] { main_entry(session); });
        QApplication::processEvents();
    }

    TempFolder drive;
    ui::QtUi qtUi;
    FakeServices fake;
    Session session;
    ui::FrmMain window;
    ui::FrmHello splash;
};

}  // namespace zb::test
