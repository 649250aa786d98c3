#pragma once

#include "calendar/collectioncalendar.h"
#include "report/run.h"
#include "settings/information.h"
#include "settings/options.h"
#include "support/clock.h"
#include "support/safefile.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace natalis {

class CollectionDatabase;
class DataServer;
class IniSettingsStore;
class LogFile;
class MessageDialog;
class Messages;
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
    ReaderStopped,          // the database reader stopped unexpectedly (killed by a signal)
    SettingsUnreadable,     // the settings file is there but cannot be read
    TemplateUnreadable,     // index.xsl cannot be read or written
};

// A start-up that stopped: why, and the two texts each face says in its own way.
struct StartupFailure {
    StartupStop reason = StartupStop::None;
    QString text1;
    QString text2;
};

// A start-up that came through: the template a run writes and its backup (empty when the
// start-up only opened the collection), whether the start-up added (or replaced) the style-sheet
// link in index.xsl, and what it found and mended on its way (a template's stray bytes).
struct StartedProgram {
    StartedProgram() = default;
    StartedProgram(QString indexXsl, QString indexBackup)
        : indexXslFile(std::move(indexXsl)), indexBackupFile(std::move(indexBackup)) {}

    QString indexXslFile;
    QString indexBackupFile;
    bool templateLinked = false;
    // The style sheet whose missing link the run writes with its block (the headless start-up
    // leaves it to the run); empty when no link is due.
    QString linkStyleSheet;
    QStringList warnings;
};

// Where the session finds the program and the user's folders, and what it is started for.
// Every empty field means the running system's own answer; tests fill them to work in
// throwaway folders.
struct SessionSetup {
    // The program as it was started (a link keeps its own name); its data are looked for by the
    // file it leads to.
    QString executablePath;
    QString documentsFolder; // the user's documents folder
    QString configFolder;    // the user's configuration folder ($XDG_CONFIG_HOME)
    QString siteUrl;         // the maker's web site: $NATALIS_SITE_URL, else the built-in one
    // The screen's size; unset means the primary screen's where the program has a display,
    // else 0 x 0.
    std::optional<QSize> screenSize;
    std::unique_ptr<Clock> clock; // the system clock when none is given
    // Full path of the host's executable when the host is running, or empty, asked with the
    // host's executable name. Unset: the data server, once it is set, says whether a host
    // offers it already (on the bus: its name has an owner) and which program that is.
    std::function<QString(const QString&)> runningProcessPath;
    // How long the database reader may go without progress before it is taken for hung.
    int readerTimeoutMs = 20000;
    bool quietMode = false;  // started from the tray ("quiet")
    bool serverMode = false; // pages for the host's data server ("server")
    // The host's data server on the session bus; tests give their own with setDataServer.
    bool hostDataServer = false;
};

// The maker's web site built into the program; NATALIS_SITE_URL replaces it.
QString DefaultSiteUrl();

// One run of the program, as both faces and the tests have it: the services it owns (clock,
// log, the two settings stores, the collection database, the host's data server), what the
// program knows about itself and the host, its settings and its flags. Creating it fills the
// program information and working folders, opens the settings stores and tells the messages
// where to log; setting the data server looks for a running host; destroying it empties the host's
// temporary folder and, when the host was running at start, tells its data server to quit.
class Session {
public:
    explicit Session(MessageDialog& messages, SessionSetup setup = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SettingsRecords settings;
    AppInformation APPinformation;
    HostInformation SNXinformation;
    bool QuietMode = false;
    bool ServerMode = false;
    // The template folder a start-up that stopped had put the style sheet and pictures into
    // (while the reader opened the file); empty when it wrote nothing there.
    QString TemplateFilesInstalled;
    // Every stored setting that could not be read, described, in the order they were read;
    // each was replaced by its default.
    QStringList UnreadableSettings;

    const Clock& clock() const { return *m_clock; }
    LogFile& log() const { return *m_log; }
    CollectionDatabase& database() const { return *m_database; }
    // Both are null without a home folder (the start-up then stops before reading them).
    IniSettingsStore* settingsIni() const { return m_settingsIni.get(); } // the program's own
    IniSettingsStore* commonIni() const { return m_commonIni.get(); }     // shared by the maker's
    DataServer* dataServer() const { return m_dataServer.get(); }
    Messages& messages() const;
    // The host's data server component; the session owns it from now on. Set before the
    // program connects to the host: whether the host was running at start is asked of it.
    void setDataServer(std::unique_ptr<DataServer> dataServer);

    // Set when the session cannot be used for a start-up (no home folder).
    const std::optional<StartupFailure>& creationFailure() const { return m_creationFailure; }

    // Protects one of the run's own files from every other writer while the session lives.
    void protectFile(const QString& fileName, OwnFile kind, const QString& description = {});

    // The start-up is complete once the face has done its own steps too.
    void setStarted(StartedProgram program);
    bool StartupComplete() const { return m_started.has_value(); }
    // The template files of the completed start-up; empty before.
    StartedProgram program() const { return m_started.value_or(StartedProgram()); }

    ProgramOptions& options() { return settings.program; }
    const ProgramOptions& options() const { return settings.program; }
    GlobalOptions& global() { return settings.global; }
    const GlobalOptions& global() const { return settings.global; }
    bool LogMode() const { return settings.LogMode; }
    bool IsVideoVariant() const { return APPinformation.IsVideoVariant(); }

    // Writes a log line when LogMode is on.
    void WriteToLog(const QString& proName, const QString& logText) const;

    // What a run is given: the options, the services, the files of the template folder.
    RunContext runContext() const;
    // What the calendar export of the open collection is given.
    CollectionCalendarSource calendarSource() const;

private:
    void locateProgram(const QString& executable, const QString& givenSite);
    void openSettingsStores(const QString& configFolder);
    void makeWorkingFolders(const QString& givenDocuments);
    // `running`: the executable is the program of this process.
    void describeProgram(const QString& executable, bool running, const QString& site,
                         const QSize& screen);
    void findHost(const std::function<QString(const QString&)>& runningProcessPath);

    MessageDialog& m_messages;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<LogFile> m_log;
    std::unique_ptr<CollectionDatabase> m_database;
    std::unique_ptr<IniSettingsStore> m_settingsIni;
    std::unique_ptr<IniSettingsStore> m_commonIni;
    std::unique_ptr<DataServer> m_dataServer;
    std::optional<StartupFailure> m_creationFailure;
    std::optional<StartedProgram> m_started;
    std::vector<std::unique_ptr<ProtectedFile>> m_protected;
    bool m_askServerForRunningHost = false;
};

} // namespace natalis
