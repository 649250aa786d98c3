#pragma once

#include "settings/options.h"

#include <QDateTime>
#include <QString>

namespace natalis {

class Clock;
class Messages;
class LogFile;
class DataServer;
class CollectionDatabase;
class SettingsStore;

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
    // A program named with a capital "V" at the end (NatalisV) serves the video host.
    bool IsVideoVariant() const { return Name.endsWith(QLatin1Char('V'), Qt::CaseSensitive); }
    // Where the program's own files lie: "templates/" (its style sheet) and "img/" (pictures).
    QString ProgramDir;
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

// The program-wide state and services that every part of the core reaches through one object.
// The services are owned elsewhere (the data module, a test) and outlive the context.
struct Context {
    SettingsRecords settings;
    AppInformation APPinformation;
    HostInformation SNXinformation;

    bool QuietMode = false;
    bool ServerMode = false;
    bool StartupIncomplete = false;
    QString StartupErrorText1;
    QString StartupErrorText2;
    QString IndexXslFile;
    QString IndexBackupFile;

    const Clock* clock = nullptr;
    Messages* messages = nullptr;
    LogFile* log = nullptr;
    DataServer* dataServer = nullptr;
    CollectionDatabase* database = nullptr;
    SettingsStore* settingsIni = nullptr; // the program's own key
    SettingsStore* commonIni = nullptr;   // the maker's key shared by its programs

    ProgramOptions& options() { return settings.program; }
    const ProgramOptions& options() const { return settings.program; }
    GlobalOptions& global() { return settings.global; }
    const GlobalOptions& global() const { return settings.global; }
    bool LogMode() const { return settings.LogMode; }

    // Writes a log line when LogMode is on; does nothing without a log.
    void WriteToLog(const QString& proName, const QString& logText) const;
    // Sets both start-up error texts and logs them joined by "/".
    void FailStartup(const QString& proName, const QString& text1, const QString& text2);
};

} // namespace natalis
