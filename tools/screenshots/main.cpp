// Renders the program's windows with demo content into PNG files, one per window and state.
// Run: natalis-screenshots <folder> [name-filter]   (with QT_QPA_PLATFORM=offscreen)

#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"
#include "support/consolemessages.h"
#include "support/widgets/messagedialog.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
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

// The options dialog over demo settings, one shot per page. The settings file lies in a
// throwaway folder; nothing is saved.
QList<Shot> optionsShots() {
    struct Demo {
        QTemporaryDir dir;
        IniSettingsStore store{dir.filePath(QStringLiteral("QEL/Natalis.ini"))};
        SettingsRecords records;
        AppInformation app;
        HostInformation host;
        ConsoleMessages messages{false};
        FixedClock clock{QDate(2024, 6, 14)};
        Demo() {
            applyDefaults(records, clock.today());
            records.program.DefaultDBname =
                QStringLiteral("/home/ann/Music/Sonarch/Collection.mdb");
            records.program.NextCheck = QDateTime(QDate(2024, 6, 21), QTime(0, 0));
            records.LogMode = true;
            records.global.MainLeft = 20;
            records.global.MainTop = 20;
            app.LogFilename =
                QStringLiteral("/home/ann/Documents/QELdatafiles/Natalis/QELlogfile.txt");
            host.TemplateFolder = QStringLiteral("/home/ann/Music/Sonarch/Templates/");
            host.Dir = QStringLiteral("/home/ann/Music/Sonarch/");
        }
    };
    static Demo demo;
    QList<Shot> list;
    const QStringList pages = {"options",  "thisday", "formedfilter", "forthcoming",
                               "language", "log",     "webupdate"};
    for (int page = 0; page < pages.size(); ++page) {
        list.append({QStringLiteral("options-") + pages[page], [page] {
                         ProgramOptionsServices services(demo.records, demo.store, demo.app,
                                                         demo.host, demo.messages, demo.clock);
                         services.checkForUpdates = [] {};
                         services.viewReleaseNotes = [] {};
                         auto dialog = std::make_unique<TFrmProgramOptions>(services);
                         dialog->show(); // shows the first page; then the wanted one
                         dialog->pageControl()->setCurrentIndex(page);
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
    }
    return list;
}

QList<Shot> shots() {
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
        {QStringLiteral("message-information"),
         [updates] {
             return messageWindow(MsgInformation, QStringLiteral("OK"), QString(), updates,
                                  QStringLiteral("No new version is available!"));
         }},
    };
    all += optionsShots();
    return all;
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
    return written > 0 ? 0 : 1;
}
