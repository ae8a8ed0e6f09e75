#include "app/ui/program.h"

#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <clocale>

#include "app/ui/program_windows.h"
#include "consensus/consensus_views.h"
#include "consensus/ui/consensus_windows.h"
#include "editions/edition_views.h"
#include "entry/ui/schedule_windows.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/ui/keychain_protect.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/save_wait_notice.h"
#include "shell/startup.h"
#include "shell/ui/desktop_output.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/online_windows.h"
#include "tools/ui/tool_windows.h"
#include "trends/trend_registration.h"
#include "trends/ui/seeker_windows.h"
#include "trends/ui/trend_windows.h"
#include "tuning/ui/tuning_windows.h"
#include "tuning/ui/wizard_windows.h"
#include "views/view_registration.h"
#include "widgets/ui/qt_ui.h"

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

void wireProgram(Session& session, QtUi& ui, FrmMain& window, QWidget* splash) {
    session.season.AppDir = fromQt(QCoreApplication::applicationDirPath()) + "/";
    session.window = &window;
    session.shell.hooks.closeSplash = [splash] {
        if (splash) splash->close();
    };
    session.shell.hooks.unloadWindows = [&window] { window.hide(); };
    session.shell.hooks.chooseFileToOpen = [&window](const std::string& title, const std::string& folder,
                                                     const std::string& filter) {
        // Files copied from Windows often carry upper-case names.
        const QString pattern = toQt(filter);
        return fromQt(QFileDialog::getOpenFileName(&window, toQt(title), toQt(folder), pattern + " " + pattern.toUpper()));
    };
    registerProgramWindows(session, window);
    registerConsensusWindows(session, window);
    registerScheduleWindows(session, window);
    registerToolWindows(session, window);
    registerSeekerWindows(session, window);
    registerTuningWindows(session, window);
    registerWizardWindows(session, window);
    ui.setParentWindow(&window);
    new OnlineWindows(session, &window);
    installDesktopOutput(session, &window, window.ctHtml1());
    registerPredictionViews(session);
    registerStatisticsViews(session);
    registerConsensusViews(session);
    registerEditionViews(session);
    registerTrends(session);
    registerTrendWindows(session, window);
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
    // Every save of the window's thread that waits for another program's
    // shows it.
    const SaveWaitNotice saveWaits(session);

    // The main window exists, hidden, before the splash hands over.
    FrmMain window(session, ui);
    FrmHello splash(session.profile, session.shell);
    wireProgram(session, ui, window, &splash);
    splash.load([&] { main_entry(session); });
    if (ui.ended()) return 1;
    return app.exec();
}

}  // namespace zb::ui
