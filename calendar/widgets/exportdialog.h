#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace natalis {

class Messages;
struct CalendarExportResult;
struct CollectionCalendarSource;

// What the user chose in the save dialog of "Export calendar…".
struct CalendarFileChoice {
    QString fileName; // empty: cancelled
    bool deathDays = false;
};

// Shows the save dialog; `suggested` is the file it starts with.
using CalendarFileChooser =
    std::function<CalendarFileChoice(QWidget* parent, const QString& suggested)>;

// The save dialog of the export: an iCalendar file name and a box for the death and disbanding
// days (named "deathDays").
std::unique_ptr<QFileDialog> CalendarFileDialog(QWidget* parent, const QString& suggested);
// Shows that dialog and returns what was chosen.
CalendarFileChoice ChooseCalendarFile(QWidget* parent, const QString& suggested);

// The body of the message after a successful export: the summary's lines as message markup.
QString CalendarExportedText(const CalendarExportResult& result, const QString& fileName);

// The main window's command "Export calendar…": asks for the file (with `chooseFile`, by default
// ChooseCalendarFile), writes the calendar of the open collection and says what it wrote or why
// it could not, through `messages` (none: silent). True when the file was written.
bool ExportCalendar(QWidget* parent, const CollectionCalendarSource& source, Messages* messages,
                    const CalendarFileChooser& chooseFile = ChooseCalendarFile);

} // namespace natalis
