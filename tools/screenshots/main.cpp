// Renders the program's windows with demo content into PNG files, one per window and state.
// Run: natalis-screenshots <folder> [name-filter]   (with QT_QPA_PLATFORM=offscreen)

#include "app/session.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/program.h"
#include "app/widgets/splash.h"
#include "calendar/collectioncalendar.h"
#include "calendar/widgets/exportdialog.h"
#include "cli/consolemessages.h"
#include "report/resultfile.h"
#include "settings/information.h"
#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"
#include "support/messagedialog.h"
#include "support/translations.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/messagedialog.h"
#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"
#include "viewing/widgets/aboutwindow.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/resultfileswindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace natalis;

namespace {
// Lets the pending paints and layouts happen before a picture is taken.
void settle() {
    QEventLoop loop;
    // A zero-delay single-shot timer quits the local loop on the loop's first pass. Events already
    // queued, such as paints and layout requests, are handled before it returns.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// One picture. name is the base name of the PNG file and the text the filter is matched against.
// make builds a new top-level widget that the caller owns, shows and closes.
struct Shot {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> messageWindow(int kind, const QString& btn1, const QString& btn2,
                                       const QString& text1, const QString& text2) {
    // Every message window gets the same fixed title. kind is one of the Msg constants used in
    // shots(), and btn2 is left empty where a message has one button.
    return std::make_unique<MessageDialogWindow>(
        MessageRequest::Make(kind, 0, btn1, btn2, text1, text2, QStringLiteral("Natalis")));
}

// What the program says of a settings file with a value it cannot read, a misspelt name and a
// broken line, found as the program's start-up finds them, in the program's language.
QStringList settingsFaults() {
    // The folder is static, so it and the file in it stay until the program exits.
    static QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral(".config/QEL")));
    const QString file = dir.filePath(QStringLiteral(".config/QEL/Natalis.ini"));
    QFile ini(file);
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nDaysAhead=seven\nShowHeadng=1\n[WindowPosition\n");
    ini.close();
    IniSettingsStore store(file);
    QStringList faults;
    // The handler captures faults and store by reference, so it is only valid while this function
    // runs. Each unreadable value is described together with the store's location.
    store.SetUnreadableValueHandler([&faults, &store](const UnreadableValue& value) {
        faults << DescribeUnreadableValue(value, store.Location());
    });
    SettingsRecords records;
    // A fixed date keeps the reading the same whatever day the tool is run.
    ReadStartupSettings(store, records, QDate(2024, 6, 14));
    // Lines whose names are not known program settings, such as the misspelt one, are added after
    // the unreadable values.
    faults << store.StrayLines([](const QString& section, const QString& name) {
        return IsKnownSetting(SettingsKey::Program, section, name);
    });
    return faults;
}

// The options dialog over demo settings, one shot per page. The settings file lies in a
// throwaway folder; nothing is saved.
QList<Shot> optionsShots() {
    struct Demo {
        // Members are initialised in declaration order, so dir exists before store builds its path
        // from it. The constructor body runs once every member is ready.
        QTemporaryDir dir;
        IniSettingsStore store{dir.filePath(QStringLiteral("QEL/Natalis.ini"))};
        SettingsRecords records;
        AppInformation app;
        HostInformation host;
        ConsoleMessages messages{false};
        FixedClock clock{QDate(2024, 6, 14)};
        Demo() {
            ReadStartupSettings(store, records, clock.today()); // the defaults: no file yet
            records.program.DefaultDBname =
                QStringLiteral("/home/ann/Music/Sonarch/Collection.mdb");
            records.program.NextCheck = QDateTime(QDate(2024, 6, 21), QTime(0, 0));
            records.LogMode = true;
            records.global.MainLeft = 20;
            records.global.MainTop = 20;
            app.Name = QStringLiteral("Natalis");
            app.LogFilename =
                QStringLiteral("/home/ann/Documents/QELdatafiles/Natalis/QELlogfile.txt");
            host.TemplateFolder = QStringLiteral("/home/ann/Music/Sonarch/Templates/");
            host.Dir = QStringLiteral("/home/ann/Music/Sonarch/");
        }
    };
    // demo is static because the shot lambdas run after this function returns and use it by name.
    // It is built on the first call and shared by every options shot.
    static Demo demo;
    QList<Shot> list;
    const QStringList pages = {"options",  "thisday", "formedfilter", "forthcoming",
                               "language", "log",     "webupdate"};
    // Each shot selects its page by its index in this list, so the list must follow the dialog's
    // page order. Index 6, used below, is "webupdate".
    for (int page = 0; page < pages.size(); ++page) {
        list.append({QStringLiteral("options-") + pages[page], [page] {
                         ProgramOptionsServices services(demo.records, demo.store, demo.app,
                                                         demo.host, demo.messages, demo.clock);
                         // The callbacks are empty, so a button that uses them does nothing while
                         // the picture is taken.
                         services.checkForUpdates = [] {};
                         services.viewReleaseNotes = [] {};
                         auto dialog = std::make_unique<TFrmProgramOptions>(services);
                         dialog->show(); // shows the first page; then the wanted one
                         dialog->pageControl()->setCurrentIndex(page);
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
    }
    // The page as the program from the Debian package shows it.
    list.append({QStringLiteral("options-webupdate-packaged"), [] {
                     ProgramOptionsServices services(demo.records, demo.store, demo.app, demo.host,
                                                     demo.messages, demo.clock);
                     // With ownUpdateCheck turned off, the same page is shown in its packaged
                     // form. checkForUpdates is left as the services provide it.
                     services.ownUpdateCheck = false;
                     services.viewReleaseNotes = [] {};
                     auto dialog = std::make_unique<TFrmProgramOptions>(services);
                     dialog->show();
                     dialog->pageControl()->setCurrentIndex(6);
                     return std::unique_ptr<QWidget>(std::move(dialog));
                 }});
    return list;
}

// The result files browser, the HTML viewer (rendered and as source) and its options over a
// result folder of demo runs in a temporary folder.
struct ViewerDemo {
    QTemporaryDir dir;
    AppInformation app;
    SettingsRecords settings;
    std::unique_ptr<IniSettingsStore> commonIni;
    WindowMessages messages;

    static ViewerDemo& get() {
        // The demo is built on the first call only. Its folder and result files therefore exist
        // only when a viewer shot is made, and every viewer shot shares them.
        static ViewerDemo demo;
        return demo;
    }
    ViewerDemo() {
        // ResDir ends with a slash because file() appends names to it directly.
        app.ResDir = dir.filePath(QStringLiteral("ResultFiles/"));
        // A fixed screen size is handed to the windows in place of the real screen's size.
        app.ScreenWidth = 1366;
        app.ScreenHeight = 768;
        QDir().mkpath(app.ResDir);
        // The defaults, read from settings files that are not there yet.
        commonIni = std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("Common.ini")));
        IniSettingsStore programIni(dir.filePath(QStringLiteral("Natalis.ini")));
        ReadStartupSettings(programIni, settings, QDate(2024, 6, 15));
        ReadHTMLviewerSettings(*commonIni, settings);
        settings.global.ResultSearch = QStringLiteral("result*.htm");
        settings.global.MainLeft = 60;
        settings.global.MainTop = 40;
        // This builds one grid row. The main text is read as UTF-8 and the other columns as
        // Latin-1, and every optional column defaults to empty.
        const auto line = [](int number, const char* text, const char* born = "",
                             const char* died = "", const char* type = "", const char* error = "") {
            return GridLine{number,
                            QString::fromUtf8(text),
                            QString::fromLatin1(born),
                            QString::fromLatin1(died),
                            QString::fromLatin1(type),
                            QString::fromLatin1(error)};
        };
        const std::vector<GridLine> lines = {
            line(0, "Quiet operation started"),
            line(0, "Checking ThisDayInHistory (4)"),
            line(118, "Ann Smith", "19500615", "", "Singer"),
            line(245, "The Night Owls", "19720615", "19890615", "Band"),
            line(377, "Carl Berg", "19301102", "20010615", "Composer"),
            line(412, "Maria Lind", "19610615", "", "Conductor"),
            line(0, "Checking ForthComingBirthdays (2)"),
            line(503, "Jonas Berglund", "19840617", "", "Singer"),
            line(-1, "Could not find insertion point!", "", "", "", "Error"),
            line(0, "Index.xsl updated!"),
        };
        // These are four files with the same rows but different names and modification times, so
        // the browser has several dated entries to list.
        const std::pair<const char*, QDateTime> files[] = {
            {"result 20240615 081502", QDateTime(QDate(2024, 6, 15), QTime(8, 15, 40))},
            {"result 20240614 190233", QDateTime(QDate(2024, 6, 14), QTime(19, 2, 51))},
            {"result 20240601 120000", QDateTime(QDate(2024, 6, 1), QTime(12, 0, 21))},
            {"result summer concert", QDateTime(QDate(2024, 5, 30), QTime(21, 44, 9))},
        };
        for (const auto& [name, time] : files) {
            const QString path = file(QString::fromLatin1(name));
            // The file is written first and then reopened, because setFileTime needs an open file.
            // Setting the time after the write keeps the write from replacing it.
            SaveResultFile(path, GridLines(lines));
            QFile f(path);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(time, QFileDevice::FileModificationTime);
        }
    }
    // Example: "result 20240615 081502" becomes ResDir + "result 20240615 081502.htm".
    QString file(const QString& name) const { return app.ResDir + name + QStringLiteral(".htm"); }
};

std::unique_ptr<QWidget> viewerWindow(bool source) {
    ViewerDemo& d = ViewerDemo::get();
    const QString file = d.file(QStringLiteral("result 20240615 081502"));
    // The viewer is given the file's path together with its size as read from disk.
    auto viewer =
        std::make_unique<TFrmHTMLviewer>(nullptr, CallBackInformation{file, QFileInfo(file).size()},
                                         d.settings, *d.commonIni, d.messages);
    viewer->show();
    // For the source picture, the window is shown first and then its source action is triggered,
    // just as a user would switch views.
    if (source)
        viewer->sourceAction()->trigger();
    return viewer;
}

QList<Shot> viewerShots() {
    return {
        {QStringLiteral("result-files"),
         [] {
             ViewerDemo& d = ViewerDemo::get();
             return std::make_unique<TfrmViewResultFiles>(nullptr, d.app, d.settings, *d.commonIni,
                                                          d.messages);
         }},
        {QStringLiteral("html-viewer"), [] { return viewerWindow(false); }},
        {QStringLiteral("html-viewer-source"), [] { return viewerWindow(true); }},
        {QStringLiteral("html-viewer-options"),
         [] {
             ViewerDemo& d = ViewerDemo::get();
             // The viewer settings are read again from the common store, so the dialog starts from
             // what the store holds. Any change an earlier shot made to d.settings is replaced.
             ReadHTMLviewerSettings(*d.commonIni, d.settings);
             return std::make_unique<TfrmHTMLviewerOptions>(nullptr, d.settings, *d.commonIni,
                                                            d.messages);
         }},
    };
}

// The about window, the release notes window and the update's progress window.
QList<Shot> aboutAndUpdateShots() {
    AppInformation app;
    // app and host are captured by value in the lambdas below, so they stay valid after this
    // function returns.
    app.Name = app.ProdName = QStringLiteral("Natalis");
    // The release the build makes.
    app.Version = QStringLiteral(NATALIS_VERSION);
    // The release date is parsed as an ISO date and paired with midnight.
    app.VersionDate = QDateTime(
        QDate::fromString(QStringLiteral(NATALIS_RELEASE_DATE), Qt::ISODate), QTime(0, 0));
    app.Copyright = QStringLiteral("Copyright (C) 2026 QEL");
    app.Computername = QStringLiteral("studio");
    app.UserName = QStringLiteral("ann");
    app.WinVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64");
    app.JetVersion = QStringLiteral("4.0");
    HostInformation host;
    host.Status = QStringLiteral("Connected to RunningInstance");
    host.Version = QStringLiteral("9.2.1");
    host.DBname = QStringLiteral("/home/ann/Music/Sonarch/Collection of Ann and Bob.mdb");
    const QString notesUrl =
        QStringLiteral("https://www.qel.example/download/Natalis-ReleaseNotes.htm");
    return {
        {QStringLiteral("about"),
         [app, host] { return std::make_unique<TFrmAbout>(app, host, QPoint(0, 0), nullptr); }},
        {QStringLiteral("about-video-not-connected"),
         [app] {
             // This variant uses a copy of app with a different name and an unknown engine
             // version, plus a default HostInformation with nothing connected.
             AppInformation video = app;
             video.Name = video.ProdName = QStringLiteral("NatalisV");
             video.JetVersion = QStringLiteral("Unknown");
             return std::make_unique<TFrmAbout>(video, HostInformation(), QPoint(0, 0), nullptr);
         }},
        {QStringLiteral("release-notes"),
         [notesUrl] {
             // Both release-notes windows are shown before their content is set, the same order
             // the options and viewer shots use.
             auto window = std::make_unique<TFrmUpdateInfo>(notesUrl, nullptr);
             window->show();
             window->ShowPage(
                 {QStringLiteral(
                      "<h1 style='color:#1F2F6F'>Natalis 1.1</h1>"
                      "<p><i>Released 2 May 2026</i></p><h3>New</h3><ul>"
                      "<li>Bands get their own wording: formed and disbanded.</li>"
                      "<li>The forthcoming birthdays can look up to 30 days ahead.</li>"
                      "<li>A check for updates every few days, with these notes.</li></ul>"
                      "<h3>Mended</h3><ul><li>A collection without any dates no longer ends "
                      "the run with an error.</li><li>Names with an ampersand show correctly on "
                      "the start page.</li></ul><h2 style='color:#1F2F6F'>Natalis 1.0</h2>"
                      "<p>The first version.</p><p><a href='history.htm'>Earlier "
                      "versions</a></p>"),
                  true});
             return window;
         }},
        {QStringLiteral("release-notes-failed"),
         [notesUrl] {
             auto window = std::make_unique<TFrmUpdateInfo>(notesUrl, nullptr);
             window->show();
             window->ShowFailure(QStringLiteral("The server answered 404 Not Found for ") +
                                 notesUrl + QLatin1Char('.'));
             return window;
         }},
        {QStringLiteral("download-progress"),
         [] {
             DownloadTarget target;
             target.address = QStringLiteral("https://www.qel.example/download/Natalis-1.1.tar.gz");
             target.fileName = QStringLiteral("Natalis-1.1.tar.gz");
             target.server = QStringLiteral("www.qel.example");
             target.folder = QStringLiteral("/home/ann/Documents");
             target.file = target.folder + QStringLiteral("/Natalis-1.1.tar.gz");
             // The cancel callback is empty, and SetProgress is given fixed figures, so the window
             // shows a download part of the way through.
             auto window = std::make_unique<DownloadProgressWindow>(target, [] {});
             DownloadProgress progress;
             progress.received = 1258291;
             progress.total = 2831155;
             progress.elapsedMs = 5400;
             progress.bytesPerSecond = 235520;
             progress.secondsLeft = 7;
             window->SetProgress(progress);
             return window;
         }},
    };
}

QList<Shot> shots() {
    // The bold markup and the CR LF are part of the first text of the information message.
    const QString updates = QStringLiteral("<B>Checking for updates</B>\r\n");
    QList<Shot> all = {
        {QStringLiteral("message-warning"),
         [] {
             return messageWindow(MsgWarning, QStringLiteral("OK"), QString(),
                                  QStringLiteral("The database holds no artists or persons."),
                                  QStringLiteral("Both sections stay empty."));
         }},
        {QStringLiteral("message-question"),
         [] {
             return messageWindow(
                 MsgQuestion, QStringLiteral("Yes"), QStringLiteral("No"),
                 QStringLiteral("/opt/natalis/templates/style-BirthDates.css (15/06/2024 10:00) "
                                "will replace \r\n/home/ann/Sonarch/Templates/"
                                "style-BirthDates.css (14/06/2024 09:59)"),
                 QStringLiteral("Is this what you want?"));
         }},
        {QStringLiteral("message-error"),
         [] {
             return messageWindow(MsgError, QStringLiteral("Continue"), QString(),
                                  QStringLiteral("Error: Permission denied"),
                                  QStringLiteral("Failed to write to logfile."));
         }},
        {QStringLiteral("message-settings"),
         [] {
             return messageWindow(MsgWarning, QStringLiteral("OK"), QString(),
                                  QStringLiteral("Some settings could not be used."),
                                  MessageLines(settingsFaults()));
         }},
        {QStringLiteral("message-information"),
         [updates] {
             return messageWindow(MsgInformation, QStringLiteral("OK"), QString(), updates,
                                  QStringLiteral("No new version is available!"));
         }},
    };
    all += {
        {QStringLiteral("calendar-export"),
         [] {
             // A folder of the user's calendars, not the machine's own files.
             static QTemporaryDir home;
             const QString documents = home.filePath(QStringLiteral("Documents"));
             QDir().mkpath(documents + QStringLiteral("/Concerts"));
             // Opening each file for writing creates it empty. The temporary QFile closes it when
             // it is destroyed at the end of the statement.
             for (const char* name : {"Family.ics", "Jazz birthdays.ics", "Holidays.ics"})
                 QFile(documents + QLatin1Char('/') + QLatin1String(name))
                     .open(QIODevice::WriteOnly);
             std::unique_ptr<QWidget> dialog = CalendarFileDialog(
                 nullptr, documents + QStringLiteral("/Collection birthdays.ics"));
             // The dialog's size comes from SizeOnScreen for a requested 760 by 460.
             dialog->resize(SizeOnScreen(*dialog, QSize(760, 460)));
             return dialog;
         }},
        {QStringLiteral("calendar-exported"),
         [] {
             // The counts agree: 611 birthdays plus 25 skipped make the 636 rows read.
             CalendarExportResult result;
             result.rowsRead = 636;
             result.birthdays = 611;
             result.skipped = 25;
             return messageWindow(
                 MsgInformation, QStringLiteral("OK"), QString(),
                 QStringLiteral("The calendar has been exported."),
                 CalendarExportedText(
                     result, QStringLiteral("/home/ann/Documents/Collection birthdays.ics")));
         }},
    };
    // Files are written in this list's order: messages, calendar, options, viewer, then about and
    // update.
    all += optionsShots();
    all += viewerShots();
    all += aboutAndUpdateShots();
    return all;
}

bool save(QWidget& window, const QDir& out, const QString& name) {
    // The window is shown and allowed to paint, then grabbed and written to out as name.png. The
    // path is printed to standard output, and a failed write is reported on standard error and
    // returns false.
    window.show();
    settle();
    const QString file = out.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The splash of the start-up.
bool splashShot(const QDir& out) {
    TFrmSplash splash;
    splash.setContent(QStringLiteral("Natalis"),
                      QStringLiteral("<P align=\"center\">Connecting to Sonarch<BR>Please "
                                     "wait.....</P>"));
    // The splash is a stack object saved on the spot, so it needs no Shot entry.
    return save(splash, out, QStringLiteral("splash"));
}

// The demo collection and its template folder, copied into `work`.
void copyDemoCollection(const QTemporaryDir& work) {
    // The demo database and every file in its template folder are copied into work, so the run
    // below changes only the copies.
    const QString demo = QStringLiteral(NATALIS_BINARY_DIR "/demo/");
    QDir().mkpath(work.filePath(QStringLiteral("Templates")));
    QFile::copy(demo + QStringLiteral("Collection.mdb"),
                work.filePath(QStringLiteral("Collection.mdb")));
    for (const QString& name : QDir(demo + QStringLiteral("Templates")).entryList(QDir::Files))
        QFile::copy(demo + QStringLiteral("Templates/") + name,
                    work.filePath(QStringLiteral("Templates/") + name));
}

// The button's hint as the hint window shows it.
bool hintShot(QWidget& button, const QDir& out, const QString& name) {
    // The button's tooltip is shown just below its lower-left corner, and events are processed so
    // the tip label exists. It is then found among the top-level widgets by the class name
    // QTipLabel; with several visible, the last one wins.
    QToolTip::showText(button.mapToGlobal(QPoint(0, button.height())), button.toolTip(), &button);
    QApplication::processEvents();
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    if (!tip || !save(*tip, out, name))
        return false;
    // The hint is hidden after a successful save so it does not cover later pictures.
    QToolTip::hideText();
    return true;
}

// The program in `work` on 1 March 2024, with no host running.
SessionSetup demoSetup(const QTemporaryDir& work) {
    // Everything the session would take from the machine is fixed here: folders inside work, a
    // 1366 by 768 screen, a clock stopped at 09:30, and a process lookup that returns an empty
    // path for every name.
    SessionSetup setup;
    setup.executablePath = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");
    setup.documentsFolder = work.filePath(QStringLiteral("Documents"));
    setup.configFolder = work.filePath(QStringLiteral("config"));
    setup.screenSize = QSize(1366, 768);
    setup.clock = std::make_unique<FixedClock>(QDate(2024, 3, 1), QTime(9, 30));
    setup.runningProcessPath = [](const QString&) { return QString(); };
    return setup;
}

// The main window on a copy of the demo collection: just started, and after a run on 1 March
// 2024; and the splash of the start-up. Returns the number of files written, -1 on failure.
int mainWindowShots(const QDir& out, const QString& filter) {
    // An empty filter wants every shot; otherwise a name is wanted when it contains the filter.
    const auto wanted = [&](const QString& name) {
        return filter.isEmpty() || name.contains(filter);
    };
    int written = 0;
    if (wanted(QStringLiteral("splash"))) {
        if (!splashShot(out))
            return -1;
        ++written;
    }
    const QString fresh = QStringLiteral("main-window-start");
    const QString afterRun = QStringLiteral("main-window");
    const QString hint = QStringLiteral("main-window-hint");
    // When none of the three main-window shots is wanted, the function returns before copying the
    // demo or starting a session.
    if (!wanted(fresh) && !wanted(hint) && !wanted(afterRun))
        return written;

    // A value the caller already set is kept; otherwise the path inside the build folder is used.
    if (qEnvironmentVariableIsEmpty("NATALIS_MDBREADER"))
        qputenv("NATALIS_MDBREADER", NATALIS_BINARY_DIR "/natalis-mdbreader");
    QTemporaryDir work;
    copyDemoCollection(work);

    // The first start shows no message at all: each one said is counted, and fails the shot.
    struct CountedMessages : ConsoleMessages {
        CountedMessages() : ConsoleMessages(false) {}
        int said = 0;
        // Each message is counted and then handed on to the console messages unchanged.
        bool Present(const MessageRequest& request) override {
            ++said;
            return ConsoleMessages::Present(request);
        }
    } messages;
    Session ctx(messages, demoSetup(work));
    TFrmMain window(ctx);
    window.SetActions(ProgramActions(ctx));
    const GivenCollection given{work.filePath(QStringLiteral("Collection.mdb")),
                                work.filePath(QStringLiteral("Templates"))};
    std::optional<bool> started;
    // The connection is made before FormCreate, so a startupEnded signal sent during the start-up
    // is still caught. The loop below waits for it.
    QObject::connect(&window, &TFrmMain::startupEnded, &window,
                     [&started](bool ok) { started = ok; });
    window.FormCreate(&given);
    while (!started)
        settle();
    if (!*started) {
        // Both texts of the start-up failure are printed before the shot is given up.
        std::fprintf(stderr, "the main window did not start: %s %s\n",
                     qPrintable(window.StartupFailed()->text1),
                     qPrintable(window.StartupFailed()->text2));
        return -1;
    }
    window.ShowAsStarted();
    if (wanted(fresh)) {
        // As a user sees it once the first start's update check has had its turn.
        QElapsedTimer waited;
        waited.start();
        // The wait lasts at least 300 ms and at most 2500 ms, and ends early once the update-check
        // timer is no longer active. If the timer stops at 1200 ms, the picture is taken at about
        // 1200 ms; if it never runs, at 300 ms.
        while (waited.elapsed() < 2500 &&
               (window.timCheckUpdates().isActive() || waited.elapsed() < 300))
            settle();
        // Any message since the session began counts, including any shown during the start-up.
        if (messages.said > 0) {
            std::fprintf(stderr, "the first start showed %d message(s)\n", messages.said);
            return -1;
        }
        if (!save(window, out, fresh))
            return -1;
        ++written;
    }
    // A toolbar button's hint with its keyboard shortcut, as the hint window shows it.
    if (wanted(hint)) {
        if (!hintShot(*window.btnPrint, out, hint))
            return -1;
        ++written;
    }
    if (wanted(afterRun)) {
        QEventLoop running;
        // The connection is made before the click, so the runFinished signal cannot be missed. The
        // local loop then runs until the run ends.
        QObject::connect(&window, &TFrmMain::runFinished, &running, &QEventLoop::quit);
        window.btnExecute->click();
        running.exec();
        if (!save(window, out, afterRun))
            return -1;
        ++written;
    }
    // The window is closed here; the session, messages and temporary folder are destroyed when the
    // function returns.
    window.close();
    return written;
}

// The X screen as it stands, cut to what differs from its background (a notification server's
// window), with a margin: the shot of a desktop notification.
int screenShot(const QString& file) {
    // The function returns a process exit code: 0 once the cut image is saved, and 1 otherwise.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QImage image = screen->grabWindow(0).toImage();
    // The bottom-left pixel is taken as the background colour.
    const QRgb background = image.pixel(0, image.height() - 1);
    QRect shown;
    // Every pixel is compared, and uniting one-pixel rectangles grows the bounding box of all that
    // differs.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                shown |= QRect(x, y, 1, 1);
    if (shown.isEmpty()) {
        std::fprintf(stderr, "nothing on the screen\n");
        return 1;
    }
    // A 12-pixel margin is added and clipped to the image. Pixels from (1000,20) to (1300,120)
    // give a cut from (988,8) to (1312,132).
    const QImage cut = image.copy(shown.adjusted(-12, -12, 12, 12) & image.rect());
    return cut.save(file) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object must exist before translations are installed or any widget is made.
    QApplication app(argc, argv);
    // In the desktop's language (LANGUAGE=de), as the program shows its windows.
    InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"));
    // Screen mode is checked first and takes exactly one argument, the output file.
    if (argc == 3 && qstrcmp(argv[1], "--screen") == 0)
        return screenShot(QString::fromLocal8Bit(argv[2]));
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: natalis-screenshots <folder> [name-filter]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder, including any missing parents.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QString filter = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    int written = 0;
    // Each shot is made, saved and closed before the next one. unique_ptr destroys the window at
    // the end of each pass.
    for (const Shot& shot : shots()) {
        if (!filter.isEmpty() && !shot.name.contains(filter))
            continue;
        std::unique_ptr<QWidget> window = shot.make();
        if (!save(*window, out, shot.name))
            return 1;
        window->close();
        ++written;
    }
    // The main-window shots come after the listed ones, and any failure there ends the run with 1.
    const int windows = mainWindowShots(out, filter);
    if (windows < 0)
        return 1;
    written += windows;
    // The exit code is 1 when nothing was written, for example when the filter matches no name.
    return written > 0 ? 0 : 1;
}
