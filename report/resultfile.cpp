/*
 * Writes the grid as one HTML page through a SafeFileWriter that puts the file in place only on
 * commit. ResultFileWriter writes the page's head and header row, one escaped row per line, then
 * its end. ResultFileStream drives that writer from its own thread: add queues lines under a
 * mutex, and the thread swaps them out and writes them. Only a stream that was ended commits; one
 * merely finished, as in its destructor, leaves no file.
 */
#include "report/resultfile.h"

#include "support/text.h"

namespace natalis {

ResultFileWriter::ResultFileWriter(const QString& fileName) : m_writer(fileName) {}

bool ResultFileWriter::open(const QString& title) {
    if (!m_writer.open())
        return false;
    QString head =
        QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n");
    head += QStringLiteral("<title>%1</title>\r\n").arg(title.toHtmlEscaped());
    head += QStringLiteral("</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"1\" "
                           "cellpadding=\"1\">\r\n<tr>");
    for (int c = 0; c < GridColumnCount; ++c)
        head += QStringLiteral("<th>%1</th>").arg(GridHeaderText(c).toHtmlEscaped());
    head += QStringLiteral("</tr>\r\n");
    m_writer.writeUtf8(head);
    return !m_writer.failed();
}

void ResultFileWriter::add(const GridLine& line) {
    // One row's text, in a buffer kept from row to row.
    QString& row = m_row;
    // resize(0) keeps the buffer's room, so later rows of similar length allocate nothing.
    row.resize(0);
    row += u"<tr>";
    for (int c = 0; c < GridColumnCount; ++c) {
        row += u"<td>";
        AppendHtmlEscaped(row, line.cellText(c));
        row += u"</td>";
    }
    row += u"</tr>\r\n";
    m_writer.writeUtf8(row);
}

bool ResultFileWriter::commit() {
    m_writer.writeUtf8(u"</table>\r\n</body>\r\n</html>\r\n");
    return m_writer.commit();
}

ResultFileStream::ResultFileStream(const QString& fileName)
    : m_fileName(fileName), m_writer(fileName), m_thread([this] { write(); }) {}

ResultFileStream::~ResultFileStream() {
    // The writer removes its temporary file when it was not committed.
    finish();
}

void ResultFileStream::add(std::span<const GridLine> lines) {
    if (lines.empty())
        return;
    {
        const std::lock_guard lock(m_mutex);
        // Once end or finish has run, the lines are dropped, and because this return comes first
        // they are not counted in m_added either.
        if (m_finishing)
            return;
        m_waiting.insert(m_waiting.end(), lines.begin(), lines.end());
    }
    m_added += qint64(lines.size());
    m_wake.notify_one();
}

void ResultFileStream::write() {
    // A file that cannot be created takes no lines; commit says why.
    const bool opened = m_writer.open(m_fileName);
    std::vector<GridLine> lines;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Queued lines end the wait even while finishing, so every line added before end is
            // written; the thread leaves only once the queue is empty.
            m_wake.wait(lock, [this] { return m_finishing || !m_waiting.empty(); });
            if (m_waiting.empty()) {
                if (m_ending)
                    m_committed = opened && m_writer.commit();
                return;
            }
            // The swap empties the queue so the lock is free while the lines are written; the
            // cleared vector returns at the next swap, so the two buffers keep trading their room.
            lines.swap(m_waiting);
        }
        if (opened)
            for (const GridLine& line : lines)
                m_writer.add(line);
        lines.clear();
    }
}

void ResultFileStream::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_one();
    // After a first finish the thread is no longer joinable, so commit followed by the destructor
    // joins it only once.
    if (m_thread.joinable())
        m_thread.join();
}

void ResultFileStream::end() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_finishing)
            return;
        m_finishing = m_ending = true;
    }
    m_wake.notify_one();
}

Expected<void, QString> ResultFileStream::commit() {
    end();
    finish();
    if (!m_committed) {
        const QString reason = m_writer.errorString();
        // A commit that failed or never ran may leave errorString empty; the caller still gets a
        // reason.
        return unexpected(reason.isEmpty() ? QStringLiteral("it was not written whole") : reason);
    }
    return {};
}

Expected<void, QString> SaveResultFile(const QString& fileName, const GridLines& lines) {
    ResultFileWriter writer(fileName);
    if (writer.open(fileName)) {
        for (const GridLine& line : lines)
            writer.add(line);
        if (writer.commit())
            return {};
    }
    return unexpected(writer.errorString());
}

} // namespace natalis
