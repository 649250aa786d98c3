#pragma once

#include <QString>

namespace natalis {

class Clock;
class Messages;

// The optional trace log: one fixed-width line per call, appended and closed at once.
class LogFile {
public:
    // logMode is read on every call: nothing is written or created while it is off.
    LogFile(const bool& logMode, const Clock& clock);

    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }
    // Where a failing write is reported; none means failures are silent.
    void SetMessages(Messages* messages) { m_messages = messages; }

    void WriteToLog(const QString& proName, const QString& logText);

private:
    const bool& m_logMode;
    const Clock& m_clock;
    Messages* m_messages = nullptr;
    QString m_fileName;
    bool m_reporting = false;
};

} // namespace natalis
