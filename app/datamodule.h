#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace natalis {

struct Context;
class Clock;
class CollectionDatabase;
class DataServer;
class IniSettingsStore;
class LogFile;
class Messages;
class SettingsStore;

// Where the data module finds the program and the user's folders. Every empty field means the
// running system's own answer; tests fill them to work in throwaway folders.
struct DataModuleSetup {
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
};

// The maker's web site built into the program; NATALIS_SITE_URL replaces it.
QString DefaultSiteUrl();

// The shared services of the program and what it knows about itself. Creating it fills the
// context's program information and working folders and opens the two settings stores; setting
// the data server looks for a running host; destroying it empties the host's temporary folder
// and, when the host was running at start, tells its data server that this program is done.
// The context must outlive the data module.
class DataModule {
public:
    explicit DataModule(Context& ctx, DataModuleSetup setup = {});
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // Where the log reports a failing write and every other message goes.
    void setMessages(Messages* messages);
    // The host's data server component; the data module owns it from now on. Set before the
    // program connects to the host: whether the host was running at start is asked of it.
    void setDataServer(std::unique_ptr<DataServer> dataServer);

    // The start-up reading of the settings: "LogMode" first, then the obsolete values removed,
    // then every stored value.
    void ReadStartupSettings();

    const Clock& clock() const { return *m_clock; }
    LogFile& log() { return *m_log; }
    CollectionDatabase& database() { return *m_database; }
    IniSettingsStore& settingsIni() { return *m_settingsIni; }
    IniSettingsStore& commonIni() { return *m_commonIni; }
    // True when the program serves the video host: its name ends in a capital "V".
    bool IsVideoVariant() const;

private:
    void DataModuleCreate(DataModuleSetup& setup);
    void DataModuleDestroy();

    Context& m_ctx;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<LogFile> m_log;
    std::unique_ptr<CollectionDatabase> m_database;
    std::unique_ptr<IniSettingsStore> m_settingsIni;
    std::unique_ptr<IniSettingsStore> m_commonIni;
    std::unique_ptr<DataServer> m_dataServer;
    bool m_askServerForRunningHost = false;
};

} // namespace natalis
