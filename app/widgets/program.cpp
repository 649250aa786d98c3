/*
 * Starts the desktop program and wires its main window together. RunWindowed removes --no-notify
 * and reads keywords from the first remaining argument. It then builds the QApplication, the
 * Session and a single-instance guard; a second start shows an error and activates the first
 * instance. Otherwise it builds the notifications object and the main window, gives the window the
 * callbacks from ProgramActions and the run-end work from SetWindowRunEnd, and runs the event loop
 * until programClosed queues a quit. Every callback holds the Session by reference, so the Session
 * is declared in RunWindowed's outer scope, and the window lives only in the inner block.
 */
#include "app/widgets/program.h"

#include "app/commandline.h"
#include "app/notices.h"
#include "app/programfiles.h"
#include "app/session.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/singleinstance.h"
#include "calendar/widgets/exportdialog.h"
#include "data/connection.h"
#include "data/dbusdataserver.h"
#include "notify/dbusnotifications.h"
#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/messages.h"
#include "support/widgets/firstpaint.h"
#include "support/widgets/fontsahead.h"
#include "support/widgets/messagedialog.h"
#include "update/updates.h"
#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"
#include "update/widgets/updatecheckwindows.h"
#include "viewing/widgets/aboutwindow.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/resultfileswindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <atomic>
#include <memory>

namespace natalis {

void AppInstRejected(Messages& messages, SingleInstanceGuard& guard, const QString& programName) {
    // No parent window is set on the messages yet, because the main window is never built on this
    // path.
    messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                     QCoreApplication::translate("natalis::MessageDialogWindow",
                                                 "%1 is limited to one instance!")
                         .arg(programName),
                     QString());
    guard.ActivateFirst();
}

// Every callback captures the session by reference, so the session must outlive whatever holds the
// returned actions. Without ownUpdateCheck, actions.checkForUpdates stays empty.
MainWindowActions ProgramActions(Session& session, bool ownUpdateCheck) {
    MainWindowActions actions;
    // "Check now" in the options and the timer's check: the same check with its windows; the
    // timer's says nothing when the site cannot be reached.
    const auto checkNow = [&session](QWidget* parent) {
        // Each call makes a fresh WindowUpdateCheckFace, bound to the parent that is passed in at
        // that moment.
        CheckForUpdates(session.APPinformation, session.global(), session.messages(),
                        std::make_shared<WindowUpdateCheckFace>(parent, &session.log()), parent);
    };
    actions.options = [&session, checkNow, ownUpdateCheck](QWidget* parent) {
        ProgramOptionsServices services(session.settings, *session.settingsIni(),
                                        session.APPinformation, session.SNXinformation,
                                        session.messages(), session.clock());
        services.log = &session.log();
        services.ownUpdateCheck = ownUpdateCheck;
        // Without our own check, the options dialog gets no check callback at all.
        if (ownUpdateCheck)
            services.checkForUpdates = [checkNow, parent] { checkNow(parent); };
        services.viewReleaseNotes = [&session, parent] {
            ShowReleaseNotes(parent, session.APPinformation.ReleaseNotesURL, &session.log());
        };
        return ShowProgramOptions(parent, services);
    };
    actions.resultFiles = [&session](QWidget* parent) {
        ShowResultFiles(parent, session.APPinformation, session.settings, *session.commonIni(),
                        session.messages());
    };
    actions.about = [&session](QWidget* parent) {
        ShowAbout(parent, session.APPinformation, session.SNXinformation,
                  QPoint(session.global().MainLeft, session.global().MainTop), &session.log());
    };
    if (ownUpdateCheck)
        actions.checkForUpdates = [&session](QWidget* parent,
                                             std::function<void(const QString&)> done) {
            CheckForUpdatesQuietly(session.APPinformation, session.global(), session.messages(),
                                   std::make_shared<WindowUpdateCheckFace>(parent, &session.log()),
                                   parent, std::move(done));
        };
    actions.exportCalendar = [&session](QWidget* parent) {
        ExportCalendar(parent, session.calendarSource(), &session.messages());
    };
    actions.viewHtml = [&session](QWidget* parent, const QString& file) {
        // The viewer dereferences commonIni(), so when there is none the call does nothing.
        if (!session.commonIni())
            return;
        TFrmHTMLviewer viewer(parent, CallBackInformation{file, QFileInfo(file).size()},
                              session.settings, *session.commonIni(), session.messages());
        // A modal dialog's own loop: the windows under it go on painting and answering.
        viewer.exec();
    };
    return actions;
}

void SetWindowRunEnd(TFrmMain& window, Session& session, DBusNotifications& notifications,
                     bool notify) {
    // The notification this window answers; other programs' are none of its business. The run's
    // thread sets it, the window's reads it (0: none; servers number notifications from 1).
    auto shown = std::make_shared<std::atomic<quint32>>(0);
    // Copies the actions already set and adds runFinished. Because SetActions replaces them all,
    // this must run after SetActions(ProgramActions(...)), or runFinished would be lost.
    MainWindowActions actions = window.Actions();
    actions.runFinished = [&session, &notifications, notify, shown] {
        // Taken here, on the window's thread; the slow part reads only these copies.
        RunEndServices runEnd = FaceRunEnd(session, &notifications, notify, session.QuietMode);
        runEnd.sent = [shown](quint32 id) { *shown = id; };
        // The snapshot and runEnd are copied on the window's thread, and result carries the slow
        // part's outcome on to store.
        auto snapshot = std::make_shared<const RunEndSnapshot>(TakeRunEndSnapshot(session));
        auto result = std::make_shared<RunEndResult>();
        RunEndWork work;
        work.slow = [snapshot, result, runEnd](GridSink& grid) {
            *result = AfterRun(*snapshot, runEnd, grid);
        };
        work.store = [&session, result](GridSink& grid) { StoreRunEnd(session, *result, grid); };
        return work;
    };
    window.SetActions(std::move(actions));
    QObject::connect(&notifications, &DBusNotifications::actionInvoked, &window,
                     [&window, shown](quint32 id, const QString& action) {
                         // Id 0 never matches, since it means nothing was sent. Only the latest
                         // sent id counts, so Show on an older notification does nothing once a
                         // newer one has replaced it.
                         if (id != 0 && shown->load() == id && action == ShowAction)
                             window.ShowApplication();
                     });
}

int RunWindowed(int& argc, char** argv, const QStringList& arguments, bool ownUpdateCheck) {
    // Only the first argument carries keywords; --no-notify may stand anywhere.
    QStringList plainArguments = arguments;
    // removeAll returns how many copies it removed. For example, "prog --no-notify /q" becomes
    // "prog /q", and value(1) is then "/q"; with no arguments, value(1) is an empty string.
    const bool noNotify = plainArguments.removeAll(QStringLiteral("--no-notify")) > 0;
    const Keywords keywords = ReadKeywords(plainArguments.value(1));

    ReportStartStep("windows");
    FontsAhead fonts;
    // FontsAhead is created before the application and told afterwards; the fonts are awaited
    // before the first dialog or window is built.
    QApplication app(argc, argv);
    fonts.applicationMade();
    ReportStartStep("application");
    QApplication::setApplicationName(QStringLiteral("Natalis"));
    QApplication::setApplicationVersion(QStringLiteral(NATALIS_VERSION));
    InstallProgramTranslations();
    // The program ends when its main window has closed, hidden or not.
    QApplication::setQuitOnLastWindowClosed(false);

    WindowMessages messages;
    SessionSetup setup;
    // With no primary screen, screenSize keeps its default value.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setup.screenSize = screen->size();
    setup.quietMode = keywords.QuietMode;
    setup.serverMode = keywords.ServerMode;
    setup.hostDataServer = true;
    Session session(messages, std::move(setup));

    SingleInstanceGuard guard(session.APPinformation.Name);
    // A second instance ends with status 0 after handing over to the first.
    if (!guard.TryToBeFirst()) {
        fonts.waitUntilRead();
        AppInstRejected(messages, guard, session.APPinformation.Name);
        return 0;
    }
    int status = 0;
    {
        // The inner block destroys the window before the notifications, and both before the
        // session.
        DBusNotifications notifications; // outlives the window, which sends through it
        fonts.waitUntilRead();
        ReportStartStep("session");
        TFrmMain window(session, nullptr, TFrmMain::StartupBegins::WhileBuilding);
        ReportStartStep("window");
        ReportFirstPaint(window);
        messages.SetParentWindow(&window);
        window.SetActions(ProgramActions(session, ownUpdateCheck));
        SetWindowRunEnd(window, session, notifications, !noNotify);
        QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                         &TFrmMain::ShowApplication);
        // Queued, so the quit happens only after the window's signal handling has returned.
        QObject::connect(&window, &TFrmMain::programClosed, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        QObject::connect(&window, &TFrmMain::startupEnded, &window, [&session, &guard, &window] {
            ReportStartStep("started");
            // Said once the settings have switched the log on or off.
            if (!guard.Notice().isEmpty())
                session.WriteToLog(QStringLiteral("SingleInstanceGuard"), guard.Notice());
            window.ShowAsStarted();
        });
        status = app.exec();
        // A loop that ended before startup completed, for example because the window was closed
        // during startup, turns status 0 into 1.
        if (!session.StartupComplete())
            status = 1;
        // Cleared while the window still exists, so the messages never keep a pointer to a
        // destroyed window.
        messages.SetParentWindow(nullptr);
    }
    return status;
}

} // namespace natalis
