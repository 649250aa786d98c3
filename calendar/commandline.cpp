/*
 * Registers --ics FILE and --ics-deaths and turns the parsed arguments into an optional calendar
 * request, or into a sentence saying which arguments do not go together.
 */
#include "calendar/commandline.h"

#include <QCommandLineParser>

namespace natalis {

void AddCalendarOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("ics"),
                      QStringLiteral("Instead of a run, write the birthdays of the collection as "
                                     "an iCalendar file."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("ics-deaths"),
                      QStringLiteral("With --ics, add the death and disbanding days.")});
}

Expected<std::optional<CalendarRequest>, QString>
ReadCalendarOptions(const QCommandLineParser& parser) {
    // Without --ics no calendar is asked for, but --ics-deaths alone is an error.
    if (!parser.isSet(QStringLiteral("ics"))) {
        if (parser.isSet(QStringLiteral("ics-deaths")))
            return unexpected(QStringLiteral("--ics-deaths goes with --ics FILE."));
        return std::optional<CalendarRequest>();
    }
    const QString fileName = parser.value(QStringLiteral("ics"));
    // Catches a value given but empty, such as --ics "".
    if (fileName.isEmpty())
        return unexpected(QStringLiteral("--ics needs a file name."));
    // Each of these options belongs to a run; the first one found, in this order, is named in the
    // error.
    for (const char* runOnly : {"templates", "result", "server"})
        if (parser.isSet(QLatin1String(runOnly)))
            return unexpected(
                QStringLiteral("--%1 belongs to a run; --ics writes only the calendar.")
                    .arg(QLatin1String(runOnly)));
    return std::optional<CalendarRequest>(
        CalendarRequest{fileName, parser.isSet(QStringLiteral("ics-deaths"))});
}

} // namespace natalis
