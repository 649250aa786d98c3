#include "app/widgets/program.h"

#include "app/commandline.h"
#include "app/context.h"
#include "app/datamodule.h"
#include "app/notices.h"
#include "app/singleinstance.h"
#include "app/widgets/mainwindow.h"
#include "calendar/widgets/exportdialog.h"
#include "data/connection.h"
#include "data/dbusdataserver.h"
#include "notify/dbusnotifications.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/messages.h"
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

#include <memory>
#include <optional>

namespace natalis {

bool HasDisplay(const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    // A platform named for all programs ("xcb" in the environment of every login, say) needs
    // its display server all the same; these draw without one.
    static const QStringList serverless{
        QStringLiteral("offscreen"), QStringLiteral("minimal"), QStringLiteral("vnc"),
        QStringLiteral("linuxfb"),   QStringLiteral("eglfs"),   QStringLiteral("vkkhrdisplay")};
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"))
                                 .section(QLatin1Char(':'), 0, 0)
                                 .section(QLatin1Char(';'), 0, 0)
                                 .trimmed();
    return serverless.contains(platform);
}

void AppInstRejected(Messages& messages, SingleInstanceGuard& guard, const QString& programName) {
    messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                     programName + QStringLiteral(" is limited to one instance!"), QString());
    guard.ActivateFirst();
}

MainWindowActions ProgramActions(Context& ctx, bool ownUpdateCheck) {
    MainWindowActions actions;
    // "Check now" in the options and the timer's check: the same check with its windows; the
    // timer's says nothing when the site cannot be reached.
    const auto checkNow = [&ctx](QWidget* parent) {
        if (!ctx.messages)
            return;
        WindowUpdateCheckFace face(parent, ctx.log);
        CheckForUpdates(ctx.APPinformation, ctx.global(), *ctx.messages, face);
    };
    actions.options = [&ctx, checkNow, ownUpdateCheck](QWidget* parent) {
        ProgramOptionsServices services(ctx.settings, *ctx.settingsIni, ctx.APPinformation,
                                        ctx.SNXinformation, *ctx.messages, *ctx.clock);
        services.log = ctx.log;
        services.ownUpdateCheck = ownUpdateCheck;
        if (ownUpdateCheck)
            services.checkForUpdates = [checkNow, parent] { checkNow(parent); };
        services.viewReleaseNotes = [&ctx, parent] {
            ShowReleaseNotes(parent, ctx.APPinformation.ReleaseNotesURL, ctx.log);
        };
        return ShowProgramOptions(parent, services);
    };
    actions.resultFiles = [&ctx](QWidget* parent) {
        ShowResultFiles(parent, ctx.APPinformation, ctx.settings, *ctx.commonIni, *ctx.messages);
    };
    actions.about = [&ctx](QWidget* parent) {
        ShowAbout(parent, ctx.APPinformation, ctx.SNXinformation,
                  QPoint(ctx.global().MainLeft, ctx.global().MainTop), ctx.log);
    };
    if (ownUpdateCheck)
        actions.checkForUpdates = [&ctx](QWidget* parent) {
            WindowUpdateCheckFace face(parent, ctx.log);
            if (!ctx.messages)
                return QString();
            return CheckForUpdatesQuietly(ctx.APPinformation, ctx.global(), *ctx.messages, face);
        };
    actions.exportCalendar = [&ctx](QWidget* parent) {
        ExportCalendar(parent, ctx.calendarSource(), ctx.messages);
    };
    actions.viewHtml = [&ctx](QWidget* parent, const QString& file) {
        if (!ctx.commonIni || !ctx.messages)
            return;
        TFrmHTMLviewer viewer(parent, CallBackInformation{file, QFileInfo(file).size()},
                              ctx.settings, *ctx.commonIni, *ctx.messages);
        viewer.exec();
    };
    return actions;
}

void SetWindowRunEnd(TFrmMain& window, Context& ctx, DBusNotifications& notifications,
                     bool notify) {
    // The notification this window answers; other programs' are none of its business.
    auto shown = std::make_shared<std::optional<quint32>>();
    MainWindowActions actions = window.Actions();
    actions.runFinished = [&ctx, &notifications, notify, shown](GridSink& grid) {
        RunEndServices runEnd = FaceRunEnd(ctx, &notifications, notify, ctx.QuietMode);
        runEnd.sent = [shown](quint32 id) { *shown = id; };
        AtRunEnd(ctx, runEnd, grid);
    };
    window.SetActions(std::move(actions));
    QObject::connect(&notifications, &DBusNotifications::actionInvoked, &window,
                     [&window, shown](quint32 id, const QString& action) {
                         if (*shown == id && action == ShowAction)
                             window.ShowApplication();
                     });
}

int RunWindowed(int& argc, char** argv, const QStringList& arguments, bool ownUpdateCheck) {
    // Only the first argument carries keywords; --no-notify may stand anywhere.
    QStringList plainArguments = arguments;
    const bool noNotify = plainArguments.removeAll(QStringLiteral("--no-notify")) > 0;
    const Keywords keywords = ReadKeywords(plainArguments.value(1));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Natalis"));
    QApplication::setApplicationVersion(QStringLiteral(NATALIS_VERSION));
    // The program ends when its main window has closed, hidden or not.
    QApplication::setQuitOnLastWindowClosed(false);

    Context ctx;
    ctx.QuietMode = keywords.QuietMode;
    ctx.ServerMode = keywords.ServerMode;
    WindowMessages messages;
    DataModule dataModule(ctx);
    dataModule.setMessages(&messages);
    messages.SetLog(&dataModule.log());
    messages.SetCaption(ctx.APPinformation.Name);

    SingleInstanceGuard guard(ctx.APPinformation.Name);
    if (!guard.TryToBeFirst()) {
        AppInstRejected(messages, guard, ctx.APPinformation.Name);
        return 0;
    }
    dataModule.setDataServer(std::make_unique<DBusDataServer>(
        DataServerNames::ForHost(HostProductName(ctx.APPinformation.IsVideoVariant()))));

    int status = 0;
    {
        DBusNotifications notifications; // outlives the window, which sends through it
        TFrmMain window(ctx);
        messages.SetParentWindow(&window);
        window.SetActions(ProgramActions(ctx, ownUpdateCheck));
        SetWindowRunEnd(window, ctx, notifications, !noNotify);
        QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                         &TFrmMain::ShowApplication);
        QObject::connect(&window, &TFrmMain::programClosed, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        window.FormCreate();
        // Said once the settings have switched the log on or off.
        if (!guard.Notice().isEmpty())
            ctx.WriteToLog(QStringLiteral("SingleInstanceGuard"), guard.Notice());
        window.ShowAsStarted();
        status = app.exec();
        if (ctx.StartupIncomplete)
            status = 1;
        messages.SetParentWindow(nullptr);
    }
    return status;
}

} // namespace natalis
