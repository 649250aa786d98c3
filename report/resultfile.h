#pragma once

#include "report/gridline.h"
#include "support/safefile.h"

#include <QString>

#include <vector>

namespace natalis {

// The grid as an HTML result file: one table, the header row first, written as the lines come
// and committed whole or not at all.
class ResultFileWriter {
public:
    explicit ResultFileWriter(const QString& fileName);
    // Creates the temporary file and writes the page's head; `title` names the page.
    bool open(const QString& title);
    void add(const GridLine& line);
    // Ends the page and puts the file in place; false with errorString() when it was not.
    bool commit();
    void discard() { m_writer.discard(); }
    QString errorString() const { return m_writer.errorString(); }

private:
    SafeFileWriter m_writer;
    QString m_row;
};

// Writes the lines as a result file; fails with the system's reason.
Expected<void, QString> SaveResultFile(const QString& fileName, const std::vector<GridLine>& lines);

} // namespace natalis
