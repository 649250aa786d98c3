#pragma once

#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QString>

#include <atomic>

class QThread;

namespace natalis {

class Clock;
class Messages;

// The optional trace log: one fixed-width line per call, appended to a UTF-8 file that is opened
// and closed on every call.
class LogFile {
public:
    // logMode is read on every call on the program's main thread, where the options change it:
    // nothing is written or created while it is off. Other threads (a run's) go by the switch
    // as the main thread last saw it, never by the live value.
    LogFile(const bool& logMode, const Clock& clock);

    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }
    // Where a failing write is reported; none means failures are silent.
    void SetMessages(Messages* messages) { m_messages = messages; }

    void WriteToLog(const QString& proName, const QString& logText);
    // Whether log lines are written now (LogMode).
    bool enabled() const;
    // On the thread that owns the settings: the switch as it stands becomes what other threads
    // go by (at a run's start).
    void takeLogMode() const { (void)enabled(); }
    // The thread that reads and writes the settings, and so may read the switch itself: the
    // application's (nullptr), or the start-up's while it reads the settings.
    void handSettingsTo(const QThread* thread) { m_settingsThread = thread; }

private:
    void reportFailure(const QString& reason);

    const bool& m_logMode;
    mutable std::atomic<bool> m_seenLogMode;
    std::atomic<const QThread*> m_settingsThread = nullptr;
    QMutex m_writing;
    const Clock& m_clock;
    Messages* m_messages = nullptr;
    QString m_fileName;
    QLocale m_locale; // the timestamps' date format and time separator: the system's
    // A failure is being reported (on the application's thread): lines meanwhile, from any
    // thread, are left out, the dialog's own among them.
    std::atomic<bool> m_reporting = false;
};

// Field widths of a log line; a longer text is written whole and pushes the rest right.
constexpr int LogTimestampWidth = 24;
constexpr int LogProNameWidth = 30;
constexpr int LogTextWidth = 100;

// The locale's short date, a blank, then hh:mm:ss.zzz with the locale's time separator.
QString LogTimestamp(const QDateTime& at, const QLocale& locale);
// One line without its line end.
QString LogLine(const QString& timestamp, const QString& proName, const QString& logText);

} // namespace natalis
