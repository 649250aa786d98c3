#include "support/logfile.h"

#include "support/clock.h"

#include <QFile>

namespace natalis {

LogFile::LogFile(const bool& logMode, const Clock& clock) : m_logMode(logMode), m_clock(clock) {}

// Placeholder until the fixed-width log lands: one plain line per call.
void LogFile::WriteToLog(const QString& proName, const QString& logText) {
    if (!m_logMode || m_fileName.isEmpty())
        return;
    QFile file(m_fileName);
    if (file.open(QIODevice::Append))
        file.write((m_clock.now().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + proName +
                    QStringLiteral(" - ") + logText + QStringLiteral("\r\n"))
                       .toUtf8());
}

} // namespace natalis
