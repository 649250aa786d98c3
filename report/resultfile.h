#pragma once

#include "report/gridline.h"
#include "support/safefile.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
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

// A result file written on a thread of its own as lines are added, so that keeping it at the end
// costs only the page's end: the lines were formatted and written meanwhile. Everything added is
// in the file, in its order. Destroyed uncommitted, it leaves no file behind.
class ResultFileStream {
public:
    explicit ResultFileStream(const QString& fileName);
    ~ResultFileStream();
    ResultFileStream(const ResultFileStream&) = delete;
    ResultFileStream& operator=(const ResultFileStream&) = delete;

    void add(const GridLine& line) { add(std::span(&line, 1)); }
    void add(std::span<const GridLine> lines);
    void add(const GridLines& lines) {
        for (const std::vector<GridLine>& batch : lines.batches())
            add(std::span(batch));
    }
    // Lines added so far.
    qint64 lineCount() const { return m_added; }
    const QString& fileName() const { return m_fileName; }
    // No more lines: once every line is written the page is ended and the file put in place, on
    // the stream's thread, while the caller goes on. Lines added later are not in the file and
    // not counted.
    void end();
    // Ends the file (unless end() did), waits for it and says how it went: a failure with the
    // system's reason, and the old file stays.
    Expected<void, QString> commit();

private:
    void write();
    // Stops the thread once it has done what it was given.
    void finish();

    QString m_fileName;
    ResultFileWriter m_writer;
    qint64 m_added = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<GridLine> m_waiting;
    bool m_finishing = false;
    bool m_ending = false;
    bool m_committed = false;
    std::thread m_thread;
};

// Writes the lines as a result file; fails with the system's reason.
Expected<void, QString> SaveResultFile(const QString& fileName, const GridLines& lines);

} // namespace natalis
