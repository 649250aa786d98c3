#pragma once

#include <QDateTime>
#include <QString>

namespace natalis {

// A program named with a capital "V" at the end (NatalisV) serves the video host.
inline bool IsVideoVariantName(const QString& programName) {
    return programName.endsWith(QLatin1Char('V'), Qt::CaseSensitive);
}

// The host this program serves: "Vidarch" for the video variant, else "Sonarch". Its data
// server is <host>.Dataserver and its executable the lower-case host name.
inline QString HostProductName(bool videoVariant) {
    return videoVariant ? QStringLiteral("Vidarch") : QStringLiteral("Sonarch");
}

// What the program knows about itself: name, version, folders, file names, system facts.
struct AppInformation {
    QString Name = QStringLiteral("Natalis");
    QString WebName;
    QString Copyright;
    QString Data;
    QString PrinterSettings;
    QString ResDir;
    QString TmpDir;
    QString TempDir;
    QString TmpServerDir;
    QString Computername;
    QString WinVersion;
    QString UserName;
    QString ProdName;
    QString Version;
    qint64 VersionN = 0;
    QDateTime VersionDate; // invalid when the executable's time cannot be read
    QString LogFilename;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    QString AGversion = QStringLiteral("Unknown");
    QString iTunesVersion = QStringLiteral("Unknown");
    QString iTunesMusicFolder = QStringLiteral("Unknown");
    QString BASSversion = QStringLiteral("Unknown");
    QString AudioDevice = QStringLiteral("Unknown");
    QString JetVersion = QStringLiteral("Unknown");
    QString ReleaseNotesURL;
    QString INFfileURL;
    QString INFfileName;
    bool IsVideoVariant() const { return IsVideoVariantName(Name); }
    // Where the program's own data lie: "templates/" (its style sheet) and "img/" (pictures);
    // beside the executable in the build tree, under share/natalis/ when installed.
    QString ProgramDir;
    // The program's own file as it was started (".exe" and all; a link keeps its name).
    QString ProgramFile;
};

// What is known about the host program.
struct HostInformation {
    bool Running = false;
    QString FullPathname;
    bool NewInstance = false;
    QString Status = QStringLiteral("Not connected");
    QString Version = QStringLiteral("Unknown");
    qint64 VersionN = 0;
    qint64 ReqVersion = 9000000;
    QString TemplateFolder;
    QString Dir;
    QString DBname;
};

} // namespace natalis
