#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

struct Run;

// The steps a run calls, in the order it calls them. Each fills its list of the run and writes
// its grid lines; database and file errors are thrown as natalis::Error.

// The heading block, into HeadingLines.
void ProcessHeading(Run& run);
// The "This day in history" section over the this-day rows, into ThisDayLines.
void ProcessThisDayArtists(Run& run);
// The forthcoming birthdays, one entry each into ForthcomingEntries.
void ProcessForthArtist(Run& run);
// The forthcoming section from ForthcomingEntries, as a table or as lines, into ForthcomingLines.
void CreateBirthTextTabled(Run& run);
void CreateBirthText(Run& run);

// The lines of the host's template, decoded by its byte-order mark (else UTF-8 when valid, else
// Windows-1252). Throws FileError when it cannot be read.
QStringList LoadTemplateLines(const QString& fileName);
// Writes the lines as UTF-8 with byte-order mark and CR LF after every line, whole or not at
// all. Throws FileError when it cannot be written.
void WriteTemplateLines(const QString& fileName, const QStringList& lines);
// Writes the block between the markers of IndexXslFile, after a backup. Returns false when it
// wrote nothing and said why in the grid.
bool MergeIndexXsl(Run& run);

} // namespace natalis
