// Result files as real runs leave them, for the tests of the windows that show them.
#pragma once

#include "collectionfixture.h"
#include "firststart.h"
#include "runharness.h"
#include "settings/information.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace natalis::test {

// Runs the program once over a collection of `people` persons born on the run's day (Person 1,
// Person 2, ...) and saves the grid as the result file `fileName`, as the main window does.
inline bool WriteRunResultFile(const QString& fileName, int people = 3) {
    RunHarness h;
    std::vector<PersonRow> rows;
    for (int i = 1; i <= people; ++i) {
        const QString name = QStringLiteral("Person %1").arg(i);
        rows.push_back({i, name, name, false,
                        QStringLiteral("19%1").arg(10 + i % 90, 2, 10, QLatin1Char('0')) +
                            QStringLiteral("0415"),
                        std::nullopt, 2});
    }
    if (!h.openDatabase(writeCollection(h.dir.path(), rows)))
        return false;
    h.writeTemplate(hostTemplateLines());
    return h.run() && h.grid.saveAsHtml(fileName);
}

// What the result files window and the HTML viewer open: a result file of a run in the folder's
// ResultFiles/, the settings that find it and the Common.ini beside it.
struct ResultFilesSetup {
    ResultFilesSetup(AppInformation application, const QString& folder)
        : app(std::move(application)), settings(FirstStartSettings(QDate(2024, 3, 1))),
          commonIni(folder + QStringLiteral("/Common.ini")) {
        app.ResDir = folder + QStringLiteral("/ResultFiles/");
        QDir().mkpath(app.ResDir);
        result = app.ResDir + QStringLiteral("result 20240301 103015.htm");
        settings.global.ResultSearch = QStringLiteral("result*.htm");
        written = WriteRunResultFile(result);
    }
    AppInformation app;
    SettingsRecords settings;
    IniSettingsStore commonIni;
    QString result;
    bool written = false;
};

// Pads a page with a comment at its end to exactly `size` bytes; false when it is larger.
inline bool PadFileTo(const QString& fileName, qint64 size) {
    QFile file(fileName);
    const qint64 now = file.size();
    const qint64 frame = 9; // "<!--" "-->" CR LF
    if (now + frame > size || !file.open(QIODevice::Append))
        return now == size;
    const QByteArray padding = "<!--" + QByteArray(size - now - frame, ' ') + "-->\r\n";
    return file.write(padding) == padding.size() && file.flush() &&
           QFileInfo(fileName).size() == size;
}

} // namespace natalis::test
