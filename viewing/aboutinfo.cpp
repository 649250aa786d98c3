#include "viewing/aboutinfo.h"

#include <QCoreApplication>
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

// The host's states as the session and the connection name them, for the translators.
[[maybe_unused]] const char* const HostStates[] = {
    QT_TRANSLATE_NOOP("natalis::TFrmAbout", "Not connected"),
    QT_TRANSLATE_NOOP("natalis::TFrmAbout", "Connected to RunningInstance"),
    QT_TRANSLATE_NOOP("natalis::TFrmAbout", "Connected to NewInstance"),
};

QList<AboutRow> AboutRows(const AppInformation& app, const HostInformation& host) {
    QString hostState = QCoreApplication::translate("natalis::TFrmAbout", host.Status.toUtf8());
    if (host.Version != QLatin1String("Unknown"))
        hostState += QStringLiteral(" (") + host.Version + QLatin1Char(')');
    const QString unknown = QCoreApplication::translate("natalis::TFrmAbout", "Unknown");
    const QString database = host.DBname.isEmpty() ? unknown : host.DBname;
    // No database opened yet: the engine's version is not known, said in the user's language.
    const QString jetVersion =
        app.JetVersion == QLatin1String("Unknown") ? unknown : app.JetVersion;
    return {
        {QCoreApplication::translate("natalis::TFrmAbout", "ComputerName"), app.Computername,
         QString()},
        {QCoreApplication::translate("natalis::TFrmAbout", "UserName"), app.UserName, QString()},
        // The row names what it shows here: the distribution and the kernel.
        {QCoreApplication::translate("natalis::TFrmAbout", "OperatingSystem"),
         OperatingSystemNote(app.WinVersion), app.WinVersion},
        {QCoreApplication::translate("natalis::TFrmAbout", "JetEngine"), jetVersion, QString()},
        {HostProductName(app.IsVideoVariant()), hostState, QString()},
        {QCoreApplication::translate("natalis::TFrmAbout", "Current Database"), database, database},
    };
}

QString AboutCaption(const AppInformation& app) {
    return QCoreApplication::translate("natalis::TFrmAbout", "About %1").arg(app.Name);
}

QString AboutProgramName(const AppInformation& app) {
    return app.ProdName.isEmpty() ? app.Name : app.ProdName;
}

QString AboutVersionText(const AppInformation& app) {
    if (!app.VersionDate.isValid())
        return QCoreApplication::translate("natalis::TFrmAbout", "Version %1").arg(app.Version);
    return QCoreApplication::translate("natalis::TFrmAbout", "Version %1 of %2")
        .arg(app.Version,
             QLocale::system().toString(app.VersionDate.date(), QStringLiteral("d MMMM yyyy")));
}

QString AboutHostPlate(const AppInformation& app) {
    return QCoreApplication::translate("natalis::TFrmAbout", "Only for use with %1")
        .arg(HostProductName(app.IsVideoVariant()));
}

} // namespace natalis
