#include "viewing/aboutinfo.h"

#include <QLocale>

namespace natalis {

QString OperatingSystemNote(const QString& version) {
    // The kernel's release, the last word, on a line of its own: a narrow window breaks the
    // distribution's name between its words, never the release at its hyphens.
    const qsizetype blank = version.trimmed().lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return version;
    return version.left(blank) + QLatin1Char('\n') + version.mid(blank + 1);
}

QList<AboutRow> AboutRows(const AppInformation& app, const HostInformation& host) {
    QString hostState = host.Status;
    if (host.Version != QLatin1String("Unknown"))
        hostState += QStringLiteral(" (") + host.Version + QLatin1Char(')');
    const QString database = host.DBname.isEmpty() ? QStringLiteral("Unknown") : host.DBname;
    return {
        {QStringLiteral("ComputerName"), app.Computername, QString()},
        {QStringLiteral("UserName"), app.UserName, QString()},
        // The row names what it shows here: the distribution and the kernel.
        {QStringLiteral("OperatingSystem"), OperatingSystemNote(app.WinVersion), app.WinVersion},
        {QStringLiteral("JetEngine"), app.JetVersion, QString()},
        {HostProductName(app.IsVideoVariant()), hostState, QString()},
        {QStringLiteral("Current Database"), database, database},
    };
}

QString AboutCaption(const AppInformation& app) {
    return QStringLiteral("About ") + app.Name;
}

QString AboutProgramName(const AppInformation& app) {
    return app.ProdName.isEmpty() ? app.Name : app.ProdName;
}

QString AboutVersionText(const AppInformation& app) {
    QString text = QStringLiteral("Version ") + app.Version;
    if (app.VersionDate.isValid())
        text += QStringLiteral(" of ") +
                QLocale::system().toString(app.VersionDate.date(), QStringLiteral("d MMMM yyyy"));
    return text;
}

QString AboutHostPlate(const AppInformation& app) {
    return QStringLiteral("Only for use with ") + HostProductName(app.IsVideoVariant());
}

} // namespace natalis
