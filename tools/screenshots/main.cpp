// Renders the program's windows with demo content into PNG files, one per window and state.
// Run: natalis-screenshots <folder> [name-filter]   (with QT_QPA_PLATFORM=offscreen)

#include "support/widgets/downloadprogresswindow.h"
#include "support/widgets/messagedialog.h"
#include "support/widgets/releasenoteswindow.h"
#include "viewers/aboutwindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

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

// The about window, the release notes window and the update's progress window.
QList<Shot> aboutAndUpdateShots() {
    AppInformation app;
    app.Name = app.ProdName = QStringLiteral("Natalis");
    app.Version = QStringLiteral("1.0");
    app.VersionDate = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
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
             AppInformation video = app;
             video.Name = video.ProdName = QStringLiteral("NatalisV");
             video.JetVersion = QStringLiteral("Unknown");
             return std::make_unique<TFrmAbout>(video, HostInformation(), QPoint(0, 0), nullptr);
         }},
        {QStringLiteral("release-notes"),
         [notesUrl] {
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
    for (const Shot& shot : shots() + aboutAndUpdateShots()) {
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
    return written > 0 ? 0 : 1;
}
