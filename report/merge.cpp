#include "report/merge.h"

#include "report/gridline.h"
#include "support/files.h"
#include "support/logfile.h"
#include "support/markup.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringMatcher>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.MergeIndexXsl");

// A line for the grid, in the program's language, and for the log, in English.
using SaidText = std::function<QString(SayText)>;
void report(GridSink& grid, LogFile* log, const QString& marker, const SaidText& text) {
    grid.AddGridLine(-1, text(QCoreApplication::translate), {}, {}, {}, marker);
    if (log)
        log->WriteToLog(proName, text(EnglishText));
}
const QString anchorText = QStringLiteral("<!-- Database information -->");

QString cannotWrite(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QByteArray knownDigest(const QString& recordFile) {
    QFile file(recordFile);
    if (recordFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QByteArray::fromHex(file.read(64).trimmed());
}

// A record that can be lost: one not written leaves the template to be checked again.
void rememberDigest(const QString& recordFile, const QByteArray& digest) {
    if (!recordFile.isEmpty())
        (void)WriteFileSafely(recordFile, digest.toHex() + '\n');
}

// Where some bytes next occur in a template read as bytes: searched for in what the reader has
// read ahead, so that the lines before that place are passed over without a search of their own.
// The search goes by their rarest byte in markup, the first that is no letter, digit, space or
// one of < > / = " ' -.
class NextOccurrence {
public:
    explicit NextOccurrence(QByteArray bytes) : m_bytes(std::move(bytes)) {
        static const QByteArray common = " \t<>/=\"'-";
        for (qsizetype i = 0; i < m_bytes.size(); ++i) {
            const uchar c = m_bytes[i];
            if (!std::isalnum(c) && !common.contains(char(c))) {
                m_key = i;
                break;
            }
        }
    }
    // Whether they occur in the line last read, `size` bytes at `offset`.
    bool inLine(const TemplateReader& reader, qint64 offset, qsizetype size) {
        const qsizetype n = m_bytes.size();
        if (offset > m_next || offset >= m_searchedTo) {
            const QByteArrayView ahead = reader.readAhead(offset);
            // One that begins nearer the end than its length is looked for again with what
            // follows.
            m_searchedTo = offset + ahead.size() - n + 1;
            m_next = m_searchedTo;
            const char* p = ahead.data() + m_key;
            const char* const end = ahead.data() + ahead.size() - (n - m_key - 1);
            while (p < end &&
                   (p = static_cast<const char*>(std::memchr(p, m_bytes[m_key], end - p)))) {
                if (std::memcmp(p - m_key, m_bytes.constData(), n) == 0) {
                    m_next = offset + (p - m_key - ahead.data());
                    break;
                }
                ++p;
            }
        }
        return m_next < m_searchedTo && m_next + n <= offset + size;
    }

private:
    QByteArray m_bytes;
    qsizetype m_key = 0;
    qint64 m_next = -1;
    qint64 m_searchedTo = 0;
};

// A line of a UTF-8 template as its bytes, `offset` in the file, from a reader that reads on.
class BytesLine {
public:
    BytesLine(QByteArrayView bytes, qint64 offset, const TemplateReader& reader)
        : m_bytes(bytes), m_offset(offset), m_reader(reader) {}
    QByteArrayView bytes() const { return m_bytes; }
    bool holds(NextOccurrence& next) const {
        return next.inLine(m_reader, m_offset, m_bytes.size());
    }
    // Whether it holds a character beyond ASCII whose folded case is an ASCII letter: the long
    // s U+017F or the Kelvin sign U+212A.
    bool foldsIntoAscii() const {
        const auto holds = [this](QByteArrayView sequence) {
            const char* p = m_bytes.data();
            const char* const end = p + m_bytes.size();
            while ((p = static_cast<const char*>(std::memchr(p, sequence[0], end - p)))) {
                if (QByteArrayView(p, end - p).startsWith(sequence))
                    return true;
                ++p;
            }
            return false;
        };
        return holds("\xC5\xBF") || holds("\xE2\x84\xAA");
    }

private:
    QByteArrayView m_bytes;
    qint64 m_offset;
    const TemplateReader& m_reader;
};

// A marker looked for in a template's lines, as text or as UTF-8 bytes: the whole line or a
// part of it, letters in either case. Bytes are compared as bytes where that gives what comparing
// the text would: for a marker in ASCII, in lines without a character that folds into ASCII;
// else the line is compared as text.
class MarkerMatch {
public:
    enum Kind { WholeLine, Within };
    MarkerMatch(const QString& marker, Kind kind)
        : m_marker(marker), m_matcher(marker, Qt::CaseInsensitive), m_kind(kind),
          m_ascii(std::all_of(marker.begin(), marker.end(),
                              [](QChar c) { return c.unicode() < 0x80; })),
          m_lower(marker.toLatin1().toLower()) {
        // Its start up to the first letter is looked for as it is.
        m_plain = m_lower.size();
        for (qsizetype i = 0; i < m_lower.size(); ++i) {
            if (m_lower[i] >= 'a' && m_lower[i] <= 'z') {
                m_plain = i;
                break;
            }
        }
        if (m_ascii && m_plain > 0)
            m_start.emplace(m_lower.first(m_plain));
    }

    bool matches(const QString& line) const {
        if (m_marker.isEmpty())
            return false;
        if (m_kind == WholeLine)
            return line.size() == m_marker.size() &&
                   line.compare(m_marker, Qt::CaseInsensitive) == 0;
        return m_matcher.indexIn(line) >= 0;
    }

    bool matches(const BytesLine& line) {
        if (m_marker.isEmpty())
            return false;
        const QByteArrayView bytes = line.bytes();
        if (!m_ascii)
            return matches(Utf8LineText(bytes));
        // Only letters fold into letters: the marker's start before its first letter stands in
        // a line that holds it as it is.
        const qsizetype n = m_lower.size();
        if (m_kind == WholeLine) {
            if (bytes.size() == n)
                return equalAt(bytes.data());
            // A character that folds into an ASCII letter takes more bytes than the letter.
            return bytes.size() > n && startsAsMarker(bytes) && line.foldsIntoAscii() &&
                   matches(Utf8LineText(bytes));
        }
        if (m_start && !line.holds(*m_start))
            return false;
        return within(bytes) || (line.foldsIntoAscii() && matches(Utf8LineText(bytes)));
    }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

    bool startsAsMarker(QByteArrayView line) const {
        for (qsizetype k = 0; k < m_plain; ++k)
            if (line[k] != m_lower[k])
                return false;
        return true;
    }

    bool equalAt(const char* p) const {
        for (qsizetype k = 0; k < m_lower.size(); ++k)
            if (lower(p[k]) != m_lower[k])
                return false;
        return true;
    }

    bool within(QByteArrayView line) const {
        const qsizetype n = m_lower.size();
        if (line.size() < n)
            return false;
        const char* p = line.data();
        const char* const last = p + line.size() - n; // the last place the marker can begin
        for (; p <= last; ++p) {
            if (m_plain > 0) {
                p = static_cast<const char*>(
                    ::memmem(p, last - p + m_plain, m_lower.constData(), m_plain));
                if (!p)
                    return false;
            } else if (lower(*p) != m_lower[0]) {
                continue;
            }
            if (equalAt(p))
                return true;
        }
        return false;
    }

    QString m_marker;
    QStringMatcher m_matcher;
    Kind m_kind;
    bool m_ascii;
    QByteArray m_lower;
    qsizetype m_plain = 0;                 // how many bytes of it come before its first letter
    std::optional<NextOccurrence> m_start; // those bytes
};

} // namespace

QString MarkerLine(const QString& marker) {
    QString line = marker;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

Expected<MergePlan, QString> PlanMerge(const MergeTarget& target) {
    auto opened = TemplateReader::open(target.indexXslFile, TemplateReader::Reading::WholeAsBytes);
    if (!opened)
        return unexpected(opened.error());
    MergePlan plan;
    plan.reader = std::move(*opened);
    plan.stamp = StampOfFile(target.indexXslFile);

    // The backup is the template's own bytes as they stood; it is put in place only when the
    // merge is done. Whatever stands at its name is replaced, a link included.
    plan.backup = std::make_unique<SafeFileWriter>(target.indexBackupFile, OwnFile::TemplateBackup,
                                                   SafeFileWriter::Links::Replace);
    if (!plan.backup->open())
        return unexpected(cannotWrite(target.indexBackupFile, plan.backup->errorString()));

    MarkerMatch startMarker(MarkerLine(target.startInsert), MarkerMatch::WholeLine);
    MarkerMatch endMarker(MarkerLine(target.endInsert), MarkerMatch::Within);
    MarkerMatch anchorMarker(anchorText, MarkerMatch::Within);
    qint64 start = -1;
    qint64 end = -1;
    qint64 anchor = -1;
    QList<qint64> startLines; // every start marker line
    CSSlinkScan linkScan(target.linkStyleSheet);
    // The block is the one between the first end marker and the nearest start marker above it:
    // a start marker left alone further up (by a hand edit, say) never takes the lines below it
    // with it. The end marker counts only below a start marker, so that markers which can be
    // mistaken for each other still pair up.
    const auto look = [&](const auto& line, qint64 i) {
        if (start >= 0 && end < 0 && endMarker.matches(line)) {
            end = i;
        } else if (startMarker.matches(line)) {
            startLines << i;
            if (end < 0)
                start = i;
        }
        if (anchor < 0 && anchorMarker.matches(line))
            anchor = i;
    };
    TemplateReader& reader = *plan.reader;
    // A template that turns out not to be UTF-8 throughout is read again as text.
    const auto readAgainAsText = [&] {
        start = end = anchor = -1;
        startLines.clear();
        linkScan = CSSlinkScan(target.linkStyleSheet);
        return reader.readAsText();
    };
    if (reader.readsBytes()) {
        // UTF-8 throughout: the lines are looked at as the bytes they are.
        qint64 anchorOffset = 0;
        QByteArrayView line;
        for (qint64 i = 0; reader.readUtf8Line(line); ++i) {
            if (linkScan.wantsMore())
                linkScan.addLine(Utf8LineText(line));
            look(BytesLine(line, reader.lineOffset(), reader), i);
            if (end == i)
                plan.resumeOffset = reader.nextLineOffset();
            if (anchor == i)
                anchorOffset = reader.lineOffset();
        }
        if (start < 0 || end < 0)
            plan.resumeOffset = anchorOffset;
        if (reader.notUtf8() && !readAgainAsText())
            return unexpected(reader.errorString());
    }
    if (!reader.readsBytes()) {
        QString line;
        for (qint64 i = 0; reader.readLine(line); ++i) {
            if (linkScan.wantsMore())
                linkScan.addLine(line);
            look(line, i);
        }
    }
    if (reader.failed())
        return unexpected(reader.errorString());

    if (start >= 0 && end >= 0) {
        plan.found = true;
        plan.start = start;
        plan.end = end;
        startLines.removeOne(start);
    } else if (anchor >= 0) {
        plan.found = true;
        plan.start = anchor;
        plan.end = anchor - 1;
    }
    for (qint64 stray : std::as_const(startLines))
        plan.strayStartLines << stray + 1;
    // The link goes with the block when the block lies below the head.
    if (plan.found) {
        CSSlinkEdit link = linkScan.finish();
        if (link.needed() && plan.start >= link.headLines)
            plan.link = std::move(link);
    }
    return plan;
}

void ReportMergePlan(const MergePlan& plan, const MergeTarget& target, GridSink& grid,
                     LogFile* log) {
    const auto warn = [&](const SaidText& text) {
        report(grid, log, QStringLiteral("Warning"), text);
    };
    if (plan.reader && !plan.reader->repairText(EnglishText).isEmpty())
        warn([&](SayText say) { return plan.reader->repairText(say) + QLatin1Char('.'); });
    // Where nothing is written, the hint on the markers says more.
    if (plan.found && !plan.strayStartLines.isEmpty()) {
        QStringList lines;
        for (qint64 line : plan.strayStartLines)
            lines << QString::number(line);
        warn([&](SayText say) {
            return say("natalis::Merge",
                       QT_TRANSLATE_N_NOOP("natalis::Merge",
                                           "The start marker \"%1\" on line(s) %2 of \"%3\" begins "
                                           "no block: it is left as it is."),
                       nullptr, int(lines.size()))
                .arg(MarkerLine(target.startInsert), lines.join(QStringLiteral(", ")),
                     QDir::toNativeSeparators(target.indexXslFile));
        });
    }
}

BlockWriter::BlockWriter(MergePlan& plan, const MergeTarget& target)
    : m_plan(plan), m_target(target), m_writer(target.indexXslFile, OwnFile::Template) {}

Expected<void, QString> BlockWriter::begin() {
    if (!m_plan.found)
        return {};
    if (!m_plan.reader->rewind())
        return unexpected(m_plan.reader->errorString());
    m_writer.setCheckedByParts(m_target.indexXslFile);
    if (!m_writer.open())
        return unexpected(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    m_open = true;
    TemplateReader& reader = *m_plan.reader;
    const bool bytes = reader.readsBytes();
    QString line;
    QByteArrayView bytesLine;
    const auto next = [&] {
        return bytes ? reader.readUtf8Line(bytesLine) : reader.readLine(line);
    };
    qint64 i = 0;
    if (m_plan.link.needed()) {
        for (const QString& headLine : std::as_const(m_plan.link.linkedHead))
            m_writer.writeLine(headLine);
        for (; i < m_plan.link.headLines && next(); ++i) {
        }
    }
    for (; i < m_plan.start && next(); ++i) {
        if (bytes)
            m_writer.writeUtf8Line(bytesLine);
        else
            m_writer.writeLine(line);
    }
    m_writer.beginBlock();
    m_writer.writeLine(MarkerLine(m_target.startInsert));
    return {};
}

void BlockWriter::add(int tabs, const QString& line) {
    // A character XML cannot carry would make the whole page unreadable for the host.
    if (m_open)
        m_writer.writeLine(tabs, HasNonXmlCharacters(line) ? WithoutNonXmlCharacters(line) : line);
}

Expected<MergeOutcome, QString> BlockWriter::finish() {
    if (!m_plan.found) {
        m_plan.backup->discard();
        return MergeOutcome{MergeStatus::NoInsertionPoint, 0, {}, false};
    }
    m_writer.writeLine(MarkerLine(m_target.endInsert));
    m_writer.endBlock();
    TemplateReader& reader = *m_plan.reader;
    if (reader.readsBytes()) {
        // The lines after the block, found where the reading of the plan left them.
        reader.seekUtf8Line(m_plan.resumeOffset);
        QByteArrayView line;
        while (reader.readUtf8Line(line))
            m_writer.writeUtf8Line(line);
    } else {
        QString line;
        qint64 i = m_plan.start;
        while (i <= m_plan.end && reader.readLine(line))
            ++i;
        while (reader.readLine(line))
            m_writer.writeLine(line);
    }
    const auto giveUp = [&](const QString& reason) {
        m_writer.discard();
        m_plan.backup->discard();
        return unexpected(reason);
    };
    if (m_plan.reader->failed())
        return giveUp(m_plan.reader->errorString());
    if (m_writer.failed())
        return giveUp(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    if (StampOfFile(m_target.indexXslFile) != m_plan.stamp)
        return giveUp(QStringLiteral("\"%1\" was changed by another program during the run; it "
                                     "is left as that program wrote it.")
                          .arg(QDir::toNativeSeparators(m_target.indexXslFile)));
    // A well-formed template must stay well-formed; one that was broken before is not ours to
    // guard. Whether it was is asked only when the new one is not, which is rare.
    if (!newTemplateWellFormed() && templateWasWellFormed()) {
        m_writer.discard();
        m_plan.backup->discard();
        return MergeOutcome{MergeStatus::WouldBreak, m_writer.errorLine(), m_writer.errorMessage(),
                            false};
    }
    // The backup first: when it cannot be written, index.xsl stays as it was. It is the
    // template's bytes, never written anew: where it can, the template's own file, kept under
    // the backup's name when the new index.xsl takes its place.
    const bool backedUp = m_plan.backup->commitCopyOf(reader.handle());
    if (!backedUp)
        return giveUp(cannotWrite(m_target.indexBackupFile, m_plan.backup->errorString()));
    if (!m_writer.commit()) {
        // Still the same file as index.xsl, the backup would change with it.
        if (m_plan.backup->linked())
            GiveOwnFile(m_target.indexBackupFile, OwnFile::TemplateBackup);
        return unexpected(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    }
    if (!m_surroundingsChecked.isEmpty())
        rememberDigest(m_target.checkedTemplateFile, m_surroundingsChecked);
    MergeOutcome written;
    written.linked = m_plan.link.needed();
    return written;
}

// The new block on its own, and the template around it unless it is the one last found
// well-formed; when either is not well-formed, the whole new file (which also tells where).
bool BlockWriter::newTemplateWellFormed() {
    if (m_writer.blockWellFormed()) {
        const QByteArray digest = m_writer.surroundingsDigest();
        if (!digest.isEmpty() && digest == knownDigest(m_target.checkedTemplateFile))
            return true;
        if (m_writer.surroundingsWellFormed()) {
            m_surroundingsChecked = digest;
            return true;
        }
    }
    return m_writer.writtenWellFormed();
}

bool BlockWriter::templateWasWellFormed() {
    if (!m_plan.reader->rewind())
        return true;
    TemplateWriter check;
    check.setChecked(true);
    check.open();
    QString line;
    while (m_plan.reader->readLine(line))
        check.writeLine(line);
    return check.wellFormed();
}

bool ReportMergeOutcome(const MergeOutcome& outcome, GridSink& grid, LogFile* log) {
    switch (outcome.status) {
    case MergeStatus::Written:
        return true;
    case MergeStatus::NoInsertionPoint:
        report(grid, log, QStringLiteral("Error"), [](SayText say) {
            return say("natalis::Merge",
                       QT_TRANSLATE_NOOP("natalis::Merge", "Could not find insertion point!"),
                       nullptr, -1);
        });
        return false;
    case MergeStatus::WouldBreak:
        // The message is libxml2's, in English.
        report(grid, log, QStringLiteral("Error"), [&](SayText say) {
            return say("natalis::Merge",
                       QT_TRANSLATE_NOOP("natalis::Merge", "Not written: the new block would "
                                                           "break the template at line %1 (%2)"),
                       nullptr, -1)
                .arg(QString::number(outcome.line), outcome.message);
        });
        return false;
    }
    return false;
}

Expected<MergeOutcome, QString> MergeIndexXsl(MergePlan& plan, const MergeTarget& target,
                                              const std::function<void(SectionLines&)>& writeBlock,
                                              GridSink& grid, LogFile* log) {
    BlockWriter writer(plan, target);
    if (const auto begun = writer.begin(); !begun)
        return unexpected(begun.error());
    writeBlock(writer);
    if (log)
        log->WriteToLog(proName, QStringLiteral("Enter"));
    const auto outcome = writer.finish();
    if (!outcome)
        return unexpected(outcome.error());
    if (outcome->linked)
        LogCSSlinkWritten(log, plan.link.state, target.linkStyleSheet);
    ReportMergeOutcome(*outcome, grid, log);
    return *outcome;
}

} // namespace natalis
