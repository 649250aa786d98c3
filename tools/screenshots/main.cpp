// Renders the program's windows with demo content into PNG files, one per window and state.
// Run: natalis-screenshots <folder> [name-filter]   (with QT_QPA_PLATFORM=offscreen)

#include "support/widgets/messagedialog.h"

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
