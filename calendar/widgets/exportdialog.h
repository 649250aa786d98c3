#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QProgressDialog;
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
// ChooseCalendarFile), then writes the calendar of the open collection on a thread of the run's
// pool while a progress dialog (named "calendarExportProgress") counts the rows and offers
// Cancel, and says what it wrote or why it could not, through `messages` (none: silent). A
// cancelled export says nothing and leaves no file. `done` is called with true when the file
// was written. Returns the progress dialog, which deletes itself when the export has ended, or
// null when no file was chosen.
QProgressDialog* ExportCalendar(QWidget* parent, const CollectionCalendarSource& source,
                                Messages* messages,
                                const CalendarFileChooser& chooseFile = ChooseCalendarFile,
                                std::function<void(bool written)> done = {});

} // namespace natalis
