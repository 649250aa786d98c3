#pragma once

#include "calendar/collectioncalendar.h"
#include "report/run.h"
#include "settings/information.h"
#include "settings/options.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace natalis {

class Clock;
class Messages;
class LogFile;
class DataServer;
class CollectionDatabase;
class SettingsStore;

// Why the start-up stopped, so that a face can say what to do next.
enum class StartupStop {
    None,
    NoHome,                 // no home folder for the settings and files
    HostUnreachable,        // no session bus, or the host neither runs nor can be started
    HostTooOld,             // the host is older than the program needs
    HostRefused,            // the host's data server failed an operation
    NoDefaultDatabase,      // a newly started host, and no DefaultDBname to give it
    NoDatabaseChosen,       // the user cancelled the choice of a default database
    DefaultDatabaseMissing, // DefaultDBname names a file that is not there
    NoDatabaseOpen,         // the host has no collection open
    NoTemplateFolder,       // the template folder is not there
    DatabaseMissing,        // the collection file is not there
    NoReader,               // the database reader program cannot be started
    DatabaseUnreadable,     // the collection is damaged or not a database
    TemplateUnreadable,     // index.xsl cannot be read or written
};

// The program's state and services as the faces (window, headless) and the start-up see them.
// The layers below are given only what they need. The services are owned elsewhere (the data
// module, a test) and outlive the context.
struct Context {
    SettingsRecords settings;
    AppInformation APPinformation;
    HostInformation SNXinformation;

    bool QuietMode = false;
    bool ServerMode = false;
    bool StartupIncomplete = false;
    QString StartupErrorText1;
    QString StartupErrorText2;
    StartupStop StartupStopped = StartupStop::None;
    // Every stored setting that could not be read, described, in the order they were read;
    // each was replaced by its default.
    QStringList UnreadableSettings;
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
    // Sets both start-up error texts and the reason, and logs the texts joined by "/".
    void failStartup(const QString& proName, StartupStop reason, const QString& text1,
                     const QString& text2);
    void failStartup(const QString& proName, const QString& text1, const QString& text2) {
        failStartup(proName, StartupStop::None, text1, text2);
    }

    // What a run is given: the options, the services, the files of the template folder.
    RunContext runContext() const;
    // What the calendar export of the open collection is given.
    CollectionCalendarSource calendarSource() const;
};

} // namespace natalis
