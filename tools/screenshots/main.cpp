// Renders the program's windows with demo content into PNG files, one per window and state.
// Run: natalis-screenshots <folder> [name-filter]   (with QT_QPA_PLATFORM=offscreen)

#include "app/context.h"
#include "app/datamodule.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/splash.h"
#include "support/clock.h"
#include "support/consolemessages.h"
#include "support/widgets/messagedialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

using namespace natalis;

namespace {

struct Shot {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> messageWindow(int kind, const QString& btn1, const QString& btn2,
                                       const QString& text1, const QString& text2) {
    return std::make_unique<MessageDialogWindow>(
        MessageRequest::Make(kind, 0, btn1, btn2, text1, text2, QStringLiteral("Natalis")));
}

QList<Shot> shots() {
    const QString updates = QStringLiteral("<B>Checking for updates</B>\r\n");
    return {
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
        {QStringLiteral("message-information"),
         [updates] {
             return messageWindow(MsgInformation, QStringLiteral("OK"), QString(), updates,
                                  QStringLiteral("No new version is available!"));
         }},
    };
}

bool save(QWidget& window, const QDir& out, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString file = out.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The main window on a copy of the demo collection: just started, and after a run on 1 March
// 2024; and the splash of the start-up. Returns the number of files written, -1 on failure.
int mainWindowShots(const QDir& out, const QString& filter) {
    const auto wanted = [&](const QString& name) {
        return filter.isEmpty() || name.contains(filter);
    };
    int written = 0;
    if (wanted(QStringLiteral("splash"))) {
        TFrmSplash splash;
        splash.setContent(QStringLiteral("Natalis"),
                          QStringLiteral("<P align=\"center\">Connecting to Sonarch<BR>Please "
                                         "wait.....</P>"));
        if (!save(splash, out, QStringLiteral("splash")))
            return -1;
        ++written;
    }
    const QString fresh = QStringLiteral("main-window-start");
    const QString afterRun = QStringLiteral("main-window");
    if (!wanted(fresh) && !wanted(afterRun))
        return written;

    if (qEnvironmentVariableIsEmpty("NATALIS_MDBREADER"))
        qputenv("NATALIS_MDBREADER", NATALIS_BINARY_DIR "/natalis-mdbreader");
    QTemporaryDir work;
    const QString demo = QStringLiteral(NATALIS_BINARY_DIR "/demo/");
    QDir().mkpath(work.filePath(QStringLiteral("Templates")));
    QFile::copy(demo + QStringLiteral("Collection.mdb"),
                work.filePath(QStringLiteral("Collection.mdb")));
    for (const QString& name : QDir(demo + QStringLiteral("Templates")).entryList(QDir::Files))
        QFile::copy(demo + QStringLiteral("Templates/") + name,
                    work.filePath(QStringLiteral("Templates/") + name));

    Context ctx;
    ConsoleMessages messages(false);
    DataModuleSetup setup;
    setup.executablePath = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");
    setup.documentsFolder = work.filePath(QStringLiteral("Documents"));
    setup.configFolder = work.filePath(QStringLiteral("config"));
    setup.screenSize = QSize(1366, 768);
    setup.clock = std::make_unique<FixedClock>(QDate(2024, 3, 1), QTime(9, 30));
    setup.runningProcessPath = [](const QString&) { return QString(); };
    DataModule dataModule(ctx, std::move(setup));
    dataModule.setMessages(&messages);
    TFrmMain window(ctx);
    const GivenCollection given{work.filePath(QStringLiteral("Collection.mdb")),
                                work.filePath(QStringLiteral("Templates"))};
    if (!window.FormCreate(&given)) {
        std::fprintf(stderr, "the main window did not start: %s %s\n",
                     qPrintable(ctx.StartupErrorText1), qPrintable(ctx.StartupErrorText2));
        return -1;
    }
    window.ShowAsStarted();
    if (wanted(fresh)) {
        if (!save(window, out, fresh))
            return -1;
        ++written;
    }
    if (wanted(afterRun)) {
        window.btnExecute->click();
        if (!save(window, out, afterRun))
            return -1;
        ++written;
    }
    window.close();
    return written;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: natalis-screenshots <folder> [name-filter]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QString filter = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    int written = 0;
    for (const Shot& shot : shots()) {
        if (!filter.isEmpty() && !shot.name.contains(filter))
            continue;
        std::unique_ptr<QWidget> window = shot.make();
        window->show();
        QApplication::processEvents();
        const QString file = out.filePath(shot.name + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        window->close();
        std::printf("%s\n", qPrintable(file));
        ++written;
    }
    const int windows = mainWindowShots(out, filter);
    if (windows < 0)
        return 1;
    written += windows;
    return written > 0 ? 0 : 1;
}
