#pragma once

#include "settings/information.h"

#include <QList>
#include <QString>

namespace natalis {

// One row of the about window: a caption, the value below it, and the row's hint (empty for
// none).
struct AboutRow {
    QString caption;
    QString note;
    QString hint;
};

// The operating system's name and kernel release ("Debian GNU/Linux 12 (bookworm)
// 6.1.0-18-amd64") as the About window shows it: the release on a line of its own.
QString OperatingSystemNote(const QString& version);
// The about window's six rows: computer, user, operating system, database engine, the host's
// connection state with its version, and the database in use.
QList<AboutRow> AboutRows(const AppInformation& app, const HostInformation& host);

// "About " and the program name.
QString AboutCaption(const AppInformation& app);
// The product name from the version information; the program name when there is none.
QString AboutProgramName(const AppInformation& app);
// "Version 1.0", followed by the executable's date when it is known.
QString AboutVersionText(const AppInformation& app);
// "Only for use with Sonarch" (Vidarch for the video variant).
QString AboutHostPlate(const AppInformation& app);

} // namespace natalis
