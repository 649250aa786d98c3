#pragma once

#include "support/expected.h"

#include <QString>

#include <optional>

class QCommandLineParser;

namespace natalis {

// What --ics FILE [--ics-deaths] asks for: the calendar instead of a run.
struct CalendarRequest {
    QString fileName;
    bool deathDays = false;
};

// Adds --ics FILE and --ics-deaths to the headless face's options.
void AddCalendarOptions(QCommandLineParser& parser);

// The calendar the parsed arguments ask for: none without --ics, or the sentence that says
// which arguments do not go together (--ics without a file, with an option of a run, or
// --ics-deaths alone).
Expected<std::optional<CalendarRequest>, QString>
ReadCalendarOptions(const QCommandLineParser& parser);

} // namespace natalis
