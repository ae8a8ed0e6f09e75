#pragma once
// A program started on a fresh copy of the sample data the way a user
// starts it, with its stats downloaded today and the question about
// untested formulas answered No.

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>

#include "app/ui/program.h"
#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "modal.h"
#include "season/file_io.h"
#include "session/session.h"
#include "shell/startup.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/frm_main.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/qt_ui.h"

namespace zb::test {

inline bool copySample(const std::string& root) {
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", root,
                          std::filesystem::copy_options::recursive);
    return true;
}

struct SampleProgram {
    // `prepare` may change the drive's files before the start.
    explicit SampleProgram(Edition edition, const std::function<void(const std::string& root)>& prepare = {})
        : session(edition, platform::Services{qtUi, fake.clock, fake.http, fake.protect}),
          window(session, qtUi),
          splash(session.profile, session.shell) {
        session.season.DriveRoot = drive.path();
        if (prepare) prepare(drive.path());
        writeFileAtomic(drive.path() + "STATS/" + session.profile.EditionCode + "_last_download.txt",
                        "11/1/2021 10:00:00 AM\r\n");
        ui::wireProgram(session, qtUi, window, &splash);
        onModal<ui::FrmYesNo>([](ui::FrmYesNo& box) { box.command2()->click(); });
        splash.load([this] { main_entry(session); });
        QApplication::processEvents();
    }

    TempFolder drive;
    bool copied = copySample(drive.path());
    ui::QtUi qtUi;
    FakeServices fake;
    Session session;
    ui::FrmMain window;
    ui::FrmHello splash;
};

}  // namespace zb::test
