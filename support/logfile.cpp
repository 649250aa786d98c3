/*
 * Writes trace lines to a UTF-8 log file and reports failed writes through Messages. LogTimestamp
 * and LogLine build each line. WriteToLog appends it under a mutex through AppendToFile and sends
 * a failure to the application's thread. enabled() reads the live switch only on the owning thread
 * and caches it for other threads. For that reason, takeLogMode must run there before a run's
 * thread logs.
 */
#include "support/logfile.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "support/clock.h"
#include "support/messages.h"
#include "support/messagetext.h"
#include "support/safefile.h"
#include "support/threadannotations.h"

namespace natalis {

namespace {

// The separator between hours and minutes in the locale's time format; ":" when it has none or
// when it is a word (as "HH 'h' mm").
QString timeSeparator(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != QLatin1Char('h') && format[i] != QLatin1Char('H'))
        ++i;
    while (i < format.size() && (format[i] == QLatin1Char('h') || format[i] == QLatin1Char('H')))
        ++i;
    QString separator;
    // For "HH:mm" this collects ":", and for "h.mm AP" it collects ".". With no hour or no
    // following 'm', it takes whatever remains; for "HH" that is nothing, so the result is ":".
    while (i < format.size() && format[i] != QLatin1Char('m'))
        separator += format[i++];
    separator.remove(QLatin1Char('\''));
    for (const QChar c : separator) {
        if (c.isLetter())
            return QStringLiteral(":");
    }
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

} // namespace

QString LogTimestamp(const QDateTime& at, const QLocale& locale) {
    const QTime t = at.time();
    const QString sep = timeSeparator(locale);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The date follows the locale, but the time is always 24-hour with two-digit fields.
    // Milliseconds get three digits: 7 h 5 min 9 s 5 ms gives "07:05:09.005".
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') + two(t.hour()) +
           sep + two(t.minute()) + sep + two(t.second()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
}

QString LogLine(const QString& timestamp, const QString& proName, const QString& logText) {
    return timestamp.leftJustified(LogTimestampWidth) + proName.leftJustified(LogProNameWidth) +
           QStringLiteral(" - ") + logText.leftJustified(LogTextWidth);
}

LogFile::LogFile(const bool& logMode, const Clock& clock)
    : m_logMode(logMode), m_seenLogMode(logMode), m_clock(clock) {}

bool LogFile::enabled() const {
    // With no thread handed over, the application's thread owns the switch. With no application
    // either, every thread reads the live value.
    const QThread* owner = m_settingsThread;
    if (!owner) {
        const QCoreApplication* app = QCoreApplication::instance();
        owner = app ? app->thread() : nullptr;
    }
    if (owner && QThread::currentThread() != owner)
        return m_seenLogMode;
    // Each read on the owning thread refreshes the copy that other threads go by.
    m_seenLogMode = m_logMode;
    return m_logMode;
}

void LogFile::WriteToLog(const QString& proName, const QString& logText) {
    // While a failure is being reported, the dialog's own log line must not try again.
    if (!enabled() || m_fileName.isEmpty() || m_reporting)
        return;

    // The line is formatted before the lock is taken and ends in CR LF.
    const QByteArray line =
        (LogLine(LogTimestamp(m_clock.now(), m_locale), proName, logText) + QStringLiteral("\r\n"))
            .toUtf8();
    // A run writes from its own thread while the window writes from its own: one line at a time.
    const auto appended = [&] {
        const QMutexLocker lock(&m_writing);
        return AppendToFile(m_fileName, line, QByteArrayLiteral("\xEF\xBB\xBF"), OwnFile::Log);
    }();
    if (appended || !m_messages)
        return;
    const QString reason = appended.error();
    // Messages are shown on the program's main thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The lambda captures this, so the LogFile must still exist when the application's thread
        // runs it.
        QMetaObject::invokeMethod(app, HandOver([this, reason] { reportFailure(reason); }),
                                  Qt::QueuedConnection);
        return;
    }
    reportFailure(reason);
}

void LogFile::reportFailure(const QString& reason) {
    // exchange sets the flag and returns the old value, so a second failure while the dialog is up
    // returns here.
    if (!m_messages || m_reporting.exchange(true))
        return;

    m_messages->ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                        MessageText(ErrorMessage, {reason}),
                        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                         "Failed to write to logfile.")));
    // The flag is cleared once the dialog is answered, so a later failure is reported again.
    m_reporting = false;
}

} // namespace natalis
