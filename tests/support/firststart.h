#pragma once

#include "settings/options.h"
#include "settings/settingsstore.h"

#include <QDate>
#include <QTemporaryDir>

namespace natalis::test {

// The settings of a first start: read as the program reads them, from settings files that are
// not there yet, so that every value is its default.
inline SettingsRecords FirstStartSettings(const QDate& today) {
    QTemporaryDir dir;
    IniSettingsStore program(dir.filePath(QStringLiteral("Natalis.ini")));
    IniSettingsStore common(dir.filePath(QStringLiteral("Common.ini")));
    SettingsRecords records;
    ReadStartupSettings(program, records, today);
    ReadHTMLviewerSettings(common, records);
    return records;
}

} // namespace natalis::test
