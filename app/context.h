#pragma once

#include "report/run.h"
#include "settings/information.h"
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

    // What a run is given: the options, the services, the files of the template folder.
    RunContext runContext() const;
};

} // namespace natalis
