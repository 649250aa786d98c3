#pragma once

#include "support/expected.h"
#include "support/safefile.h"
#include "support/translations.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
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
// mark, else by the encoding its XML declaration names, else as UTF-8 when its bytes are almost
// all UTF-8, else in the host's 8-bit code page (Windows-1252). In a UTF-8 file every valid
// sequence is kept and only the bytes that belong to none are read as Windows-1252 (one stray
// byte must not turn every other character into two); how many there were and on which lines
// is told. Only a regular file (after resolving links) of at most MaxTemplateSize bytes is
// accepted, so that a FIFO or a device in its place cannot block or exhaust the program.
// Reading is linear in the size of the file, however long its lines.
class Utf8Walk;

class TemplateReader {
public:
    ~TemplateReader();
    static constexpr qint64 MaxTemplateSize = qint64(64) * 1024 * 1024;
    // How many of the lines with repaired bytes are named.
    static constexpr int NamedRepairedLines = 10;

    // How much open reads: the whole file, to tell UTF-8 from 8-bit text and find every stray
    // byte; or only its start (byte-order mark, XML declaration), for a look at its first lines
    // where an 8-bit file read as UTF-8 does no harm. WholeAsBytes: only its start, for a file
    // that readUtf8Line then reads whole, where it may be UTF-8: the lines are checked as they
    // are read, and readUtf8Line stops at bytes that are no UTF-8 (notUtf8); readAsText then
    // reads the file as Whole does.
    enum class Reading { Whole, Start, WholeAsBytes };
    // Fails with a sentence that names the file.
    static Expected<std::unique_ptr<TemplateReader>, QString>
    open(const QString& fileName, Reading reading = Reading::Whole);

    TemplateEncoding encoding() const { return m_encoding; }
    // The next line without its line break; false at the end. A line break ends the line before
    // it; CR LF, LF and CR all count as one.
    bool readLine(QString& line);
    // Starts again from the first line.
    bool rewind();

    // A UTF-8 file in which every byte is UTF-8 (the whole file was read by open): its lines can
    // be taken as the bytes they are, without decoding them (readUtf8Line).
    bool readsBytes() const { return m_validUtf8; }
    // Where the text begins in the file: after the byte-order mark, if any.
    qint64 textOffset() const { return m_textStart; }
    // The next line's bytes without its line break, valid until the next call; false at the end.
    // Only when readsBytes: the lines are those readLine gives, as UTF-8. Reading lines as text
    // and as bytes does not mix: each starts from rewind.
    bool readUtf8Line(QByteArrayView& line);
    // Where the line last read by readUtf8Line begins in the file, and where the next one does.
    qint64 lineOffset() const { return m_lineOffset; }
    qint64 nextLineOffset() const { return m_bytesOffset + m_bytePosition; }
    // The bytes read ahead from `offset` on, which lies at or after where that line begins.
    QByteArrayView readAhead(qint64 offset) const {
        return QByteArrayView(m_bytes).sliced(offset - m_bytesOffset);
    }
    // Reads on with readUtf8Line from `offset`, where a line began (nextLineOffset).
    void seekUtf8Line(qint64 offset);
    // True when readUtf8Line stopped at bytes that are no UTF-8.
    bool notUtf8() const { return m_notUtf8; }
    // Reads the file as text from its first line on, as Reading::Whole does; false when it
    // cannot be read (errorString says why).
    bool readAsText();
    // The bytes of the file from `from` to `to` (exclusive), in chunks given to `sink`; false
    // when they cannot be read.
    bool readBytes(qint64 from, qint64 to, const std::function<void(const char*, qsizetype)>& sink);
    // The file as it is open, to keep its bytes under another name.
    int handle() const { return m_file.handle(); }
    // False when reading failed (errorString says why).
    bool failed() const { return !m_error.isEmpty(); }
    const QString& errorString() const { return m_error; }

    // The repair in a sentence naming the file, in the program's language or in English with
    // EnglishText; empty when nothing was repaired.
    QString repairText(SayText say = QCoreApplication::translate) const;

private:
    TemplateReader() = default;
    bool fill();
    bool scanUtf8(bool declaredUtf8);
    bool allUtf8();

    QString m_fileName;
    QFile m_file;
    TemplateEncoding m_encoding = TemplateEncoding::Utf8;
    qsizetype m_skip = 0; // the byte-order mark
    PartialCharacterDecoder m_decoder;
    QString m_text; // decoded, not yet returned
    qsizetype m_position = 0;
    qsizetype m_scanned = 0;          // m_text before this holds no line break of the current line
    std::unique_ptr<Utf8Walk> m_walk; // decodes a UTF-8 file with stray bytes
    qint64 m_repairedBytes = 0;
    QList<qint64> m_repairedLines;
    qint64 m_repairedLineCount = 0;
    bool m_atEnd = false;
    bool m_pendingCR = false;
    QString m_error;

    // Reading as bytes.
    bool fillBytes();
    bool m_validUtf8 = false;
    qint64 m_textStart = 0;   // where the text begins: after the byte-order mark (or two)
    QByteArray m_bytes;       // read, not yet returned
    qint64 m_bytesOffset = 0; // where m_bytes begins in the file
    qsizetype m_bytePosition = 0;
    qsizetype m_byteScanned = 0;
    qint64 m_lineOffset = 0;
    bool m_bytesAtEnd = false;
    // Checking the bytes as they are read (Reading::WholeAsBytes).
    bool m_checkUtf8 = false;
    bool m_declaredUtf8 = false;
    qint64 m_checkedTo = 0; // the bytes before this are UTF-8
    bool m_notUtf8 = false;
};

// The line with the encoding of an XML declaration ("<?xml ... encoding="..."?>") changed to
// UTF-8; other lines are returned as they are.
QString WithUtf8Declaration(const QString& line);

// A line of UTF-8 bytes as text; a byte-order mark at its start stays.
QString Utf8LineText(QByteArrayView line);

// Checks bytes for well-formed XML as they are written, without building a document. The
// parsing runs on the run's threads (RunThreadPool), so that a long template is checked while
// the next lines are made; at most a few chunks wait for it, so memory does not grow with the
// template, only with a long construct (a comment, say) that the parser holds until its end.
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
    // One step of the check, on the pool or the caller's thread; the step's top is where running
    // out of memory ends the check as not well-formed.
    void runStep(const std::function<void()>& step);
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
//
// A template with a block can be checked by its parts instead: the block (the lines between
// beginBlock and endBlock) on its own inside an element as it is written, and the template
// around it, with a stand-in element for the block, read back only when its digest (of the
// bytes around the block and where the block stands) is not one known to be well-formed. When
// both are well-formed, so is the whole: the stand-in is an element that breaks the template
// wherever an element could not stand (in a comment, a CDATA section, an attribute value, the
// document type or outside the root element).
class TemplateWriter {
public:
    explicit TemplateWriter(const QString& fileName = QString(), OwnFile own = OwnFile::None,
                            SafeFileWriter::Links links = SafeFileWriter::Links::Follow);
    ~TemplateWriter();
    bool open();
    void setChecked(bool checked);
    // Checks by parts (instead of setChecked); `key` (the file's name) goes into the digest.
    void setCheckedByParts(const QString& key);
    void beginBlock();
    void endBlock();
    // After the last line: whether the block on its own is well-formed.
    bool blockWellFormed();
    // After the last line: the digest of the template around the block.
    QByteArray surroundingsDigest();
    // After the last line: whether the template around the block, with the stand-in, is
    // well-formed (read back from what was written).
    bool surroundingsWellFormed();
    // After the last line: whether the whole file is well-formed, read back from what was
    // written; errorLine and errorMessage then say where it is not.
    bool writtenWellFormed();
    // `line` after `tabs` tab characters.
    void writeLine(int tabs, const QString& line);
    void writeLine(const QString& line) { writeLine(0, line); }
    // A line of UTF-8 text, as TemplateReader::readUtf8Line gives it.
    void writeUtf8Line(QByteArrayView line);
    // True when what was written is well-formed XML (or was not checked).
    bool wellFormed();
    qint64 errorLine() const { return m_check ? m_check->errorLine() : 0; }
    QString errorMessage() const { return m_check ? m_check->errorMessage() : QString(); }
    bool commit();
    // Commits the bytes of the template open at `source` (TemplateReader::handle) in place of
    // what was written; for a template as this writer writes it, which then need not be written
    // again.
    bool commitCopyOf(int source) { return m_writer.commitCopyOf(source); }
    // Whether that commit put a link to the template's file in place (SafeFileWriter::linked).
    bool linked() const { return m_writer.linked(); }
    void discard() { m_writer.discard(); }
    bool failed() const { return m_writer.failed(); }
    QString errorString() const { return m_writer.errorString(); }

private:
    void flushPending();

    struct Parts;
    bool readBackInto(XmlWellFormedness& check, qint64 cutFrom, qint64 cutTo,
                      const QByteArray& standIn);

    bool m_toFile;
    SafeFileWriter m_writer;
    std::unique_ptr<XmlWellFormedness> m_check;
    std::unique_ptr<Parts> m_parts;
    QByteArray m_pending;
    qint64 m_written = 0; // bytes given to the file so far
    bool m_firstLine = true;
};

} // namespace natalis
