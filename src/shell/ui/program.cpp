#include "shell/ui/program.h"

#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <clocale>

#include "platform/clock.h"
#include "platform/http.h"
#include "platform/protect.h"
#include "platform/ui/keychain_protect.h"
#include "platform/ui/qt_ui.h"
#include "session/session.h"
#include "shell/ui/frm_main.h"

namespace zb::ui {

void prepareProcess() {
    // Numbers and dates in files are always written with the period and the
    // program's own formats; nothing may depend on the user's locale.
    qputenv("LC_NUMERIC", "C");
    // The browser engine's sandbox cannot run as root (as in CI); for every
    // other user it stays on.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

int runProgram(Edition edition, int argc, char** argv) {
    prepareProcess();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    QtUi ui;
    platform::SystemClock clock;
    platform::CurlHttp http;
    KeychainProtect protect;
    Session session(edition, platform::Services{ui, clock, http, protect});

    FrmMain window(session, ui);
    window.show();
    return app.exec();
}

}  // namespace zb::ui
