#pragma once

#include "support/expected.h"
#include "support/safefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace natalis {

// A decoder that can tell whether it holds the first bytes of a character whose rest has not
// come, as at the end of a file cut in the middle of a character.
class PartialCharacterDecoder : public QStringDecoder {
public:
    using QStringDecoder::QStringDecoder;
    bool holdsPartialCharacter() const { return state.remainingChars > 0; }
};

// How a template's bytes become text.
enum class TemplateEncoding { Utf8, Utf16LE, Utf16BE, Windows1252, Latin1 };

// The host's start-page template, read line by line without holding the file: by its byte-order
// mark, else by the encoding its XML declaration names, else as UTF-8 when it is valid UTF-8,
// else in the host's 8-bit code page (Windows-1252). Only a regular file (after resolving links)
// of at most MaxTemplateSize bytes is accepted, so that a FIFO or a device in its place cannot
// block or exhaust the program.
class TemplateReader {
public:
    static constexpr qint64 MaxTemplateSize = qint64(512) * 1024 * 1024;

    // Fails with a sentence that names the file.
    static Expected<std::unique_ptr<TemplateReader>, QString> open(const QString& fileName);

    TemplateEncoding encoding() const { return m_encoding; }
    // The next line without its line break; false at the end. A line break ends the line before
    // it; CR LF, LF and CR all count as one.
    bool readLine(QString& line);
    // Starts again from the first line.
    bool rewind();
    // False when reading failed (errorString says why).
    bool failed() const { return !m_error.isEmpty(); }
    const QString& errorString() const { return m_error; }

private:
    TemplateReader() = default;
    bool fill();

    QString m_fileName;
    QFile m_file;
    TemplateEncoding m_encoding = TemplateEncoding::Utf8;
    qsizetype m_skip = 0; // the byte-order mark
    PartialCharacterDecoder m_decoder;
    QString m_text; // decoded, not yet returned
    qsizetype m_position = 0;
    bool m_atEnd = false;
    bool m_pendingCR = false;
    QString m_error;
};

// The line with the encoding of an XML declaration ("<?xml ... encoding="..."?>") changed to
// UTF-8; other lines are returned as they are.
QString WithUtf8Declaration(const QString& line);

// Checks bytes for well-formed XML as they are written, without building a document. The
// parsing runs on the run's threads (RunThreadPool), so that a long template is checked while
// the next lines are made; at most a few chunks wait for it, so memory does not grow with the
// template.
class XmlWellFormedness {
public:
    XmlWellFormedness();
    ~XmlWellFormedness();
    XmlWellFormedness(const XmlWellFormedness&) = delete;
    XmlWellFormedness& operator=(const XmlWellFormedness&) = delete;

    void feed(const char* data, qsizetype size);
    // Ends the input and waits for the check; true when it was well-formed.
    bool finish();
    // Where and why it is not, after finish: the 1-based line and the parser's message.
    qint64 errorLine() const { return m_errorLine; }
    const QString& errorMessage() const { return m_errorMessage; }

    struct Parser;
    struct Worker;

private:
    void parse(const char* data, qsizetype size);
    void endInput();
    void takeError();
    void outOfMemory();
    std::unique_ptr<Parser> m_parser;
    std::unique_ptr<Worker> m_worker;
    bool m_failed = false;
    bool m_finished = false;
    qint64 m_errorLine = 0;
    QString m_errorMessage;
};

// Writes a template as the host reads it: UTF-8 with byte-order mark and CR LF after every
// line, the XML declaration saying UTF-8, through a SafeFileWriter; optionally checked for
// well-formed XML on the way. Without a file name it only checks.
class TemplateWriter {
public:
    explicit TemplateWriter(const QString& fileName = QString(),
                            SafeFileWriter::Links links = SafeFileWriter::Links::Follow);
    bool open();
    void setChecked(bool checked);
    // `line` after `tabs` tab characters.
    void writeLine(int tabs, const QString& line);
    void writeLine(const QString& line) { writeLine(0, line); }
    // True when what was written is well-formed XML (or was not checked).
    bool wellFormed();
    qint64 errorLine() const { return m_check ? m_check->errorLine() : 0; }
    QString errorMessage() const { return m_check ? m_check->errorMessage() : QString(); }
    bool commit();
    void discard() { m_writer.discard(); }
    bool failed() const { return m_writer.failed(); }
    QString errorString() const { return m_writer.errorString(); }

private:
    void flushPending();

    bool m_toFile;
    SafeFileWriter m_writer;
    std::unique_ptr<XmlWellFormedness> m_check;
    QByteArray m_pending;
    bool m_firstLine = true;
};

} // namespace natalis
