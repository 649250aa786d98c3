#include "report/templatefile.h"

#include "report/runthreadpool.h"
#include "support/codepage.h"
#include "support/text.h"
#include "support/threadannotations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace natalis {

namespace {

constexpr qint64 chunkSize = 64 * 1024;

QString cannotRead(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot read the template \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

bool isXmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Where the value of the first encoding="..." (or '...') of an XML declaration stands whose
// characters all pass `allowed`: its start and length; start -1 when there is none.
template <class Allowed>
std::pair<qsizetype, qsizetype> encodingValue(QStringView declaration, Allowed allowed) {
    const QLatin1String name("encoding");
    const qsizetype size = declaration.size();
    for (qsizetype at = declaration.indexOf(name); at >= 0;
         at = declaration.indexOf(name, at + 1)) {
        if (at == 0 || !isXmlSpace(declaration[at - 1]))
            continue;
        qsizetype i = at + name.size();
        while (i < size && isXmlSpace(declaration[i]))
            ++i;
        if (i >= size || declaration[i] != u'=')
            continue;
        ++i;
        while (i < size && isXmlSpace(declaration[i]))
            ++i;
        if (i >= size || (declaration[i] != u'"' && declaration[i] != u'\''))
            continue;
        const QChar quote = declaration[i++];
        const qsizetype start = i;
        while (i < size && declaration[i] != quote && allowed(declaration[i]))
            ++i;
        if (i < size && declaration[i] == quote)
            return {start, i - start};
    }
    return {-1, 0};
}

// The encoding named by an XML declaration at the start of ASCII-compatible bytes; empty when
// there is none.
QString declaredEncoding(const QByteArray& head) {
    if (!head.startsWith("<?xml"))
        return {};
    const qsizetype end = head.indexOf("?>");
    const QString declaration = QString::fromLatin1(head.left(end < 0 ? head.size() : end));
    const auto [start, length] = encodingValue(declaration, [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'.' || c == u'_' || c == u':' || c == u'-';
    });
    return start < 0 ? QString() : declaration.mid(start, length).toLower();
}

std::optional<TemplateEncoding> encodingOfName(const QString& name) {
    static const QStringList windows{QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                     QStringLiteral("x-cp1252")};
    static const QStringList latin1{QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"),
                                    QStringLiteral("iso_8859-1"), QStringLiteral("latin1"),
                                    QStringLiteral("l1")};
    if (windows.contains(name))
        return TemplateEncoding::Windows1252;
    if (latin1.contains(name))
        return TemplateEncoding::Latin1;
    return std::nullopt;
}

bool isUtf8Family(const QString& name) {
    return name.isEmpty() || name == QLatin1String("utf-8") || name == QLatin1String("utf8") ||
           name == QLatin1String("us-ascii") || name == QLatin1String("ascii") ||
           name == QLatin1String("utf-16") || name == QLatin1String("unicode");
}

// The length (1 to 4) of the UTF-8 sequence at `p`; 0 when the `available` bytes are the valid
// start of one that goes on; -1 when `p` begins none.
int utf8SequenceLength(const uchar* p, qsizetype available) {
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (i >= available)
            return 0;
        if (p[i] < (i == 1 ? low : 0x80) || p[i] > (i == 1 ? high : 0xBF))
            return -1;
    }
    return length;
}

} // namespace

// Walks UTF-8 bytes as they come in chunks: the runs of valid sequences, and each byte that
// belongs to none with the line (1-based) it stands on.
class Utf8Walk {
public:
    qint64 multibyte = 0; // valid sequences of more than one byte

    template <class Valid, class Invalid>
    void feed(QByteArrayView chunk, bool atEnd, Valid&& valid, Invalid&& invalid) {
        QByteArray joined;
        QByteArrayView bytes = chunk;
        if (!m_carry.isEmpty()) {
            joined = m_carry + chunk.toByteArray();
            bytes = joined;
            m_carry.clear();
        }
        const auto* p = reinterpret_cast<const uchar*>(bytes.data());
        const qsizetype n = bytes.size();
        qsizetype run = 0;
        qsizetype i = 0;
        const auto flush = [&] {
            if (i > run)
                valid(bytes.data() + run, i - run);
        };
        while (i < n) {
            const uchar b = p[i];
            if (b < 0x80) {
                if (b == '\r' || (b == '\n' && !m_pendingCR))
                    ++m_line;
                m_pendingCR = b == '\r';
                ++i;
                continue;
            }
            m_pendingCR = false;
            const int length = utf8SequenceLength(p + i, n - i);
            if (length == 0 && !atEnd) {
                flush();
                m_carry = QByteArray(bytes.data() + i, n - i);
                return;
            }
            if (length > 0) {
                ++multibyte;
                i += length;
                continue;
            }
            flush();
            invalid(b, m_line);
            run = ++i;
        }
        flush();
    }

    bool holdsPartialSequence() const { return !m_carry.isEmpty(); }

private:
    QByteArray m_carry;
    qint64 m_line = 1;
    bool m_pendingCR = false;
};

TemplateReader::~TemplateReader() = default;

QString TemplateReader::repairText(SayText say) const {
    if (m_repairedBytes == 0)
        return QString();
    const auto text = [say](const char* source, qint64 n) {
        return say("natalis::TemplateReader", source, nullptr, int(n));
    };
    QStringList lines;
    for (qint64 line : m_repairedLines)
        lines << QString::number(line);
    QString where =
        text(QT_TRANSLATE_N_NOOP("natalis::TemplateReader", "line(s) %1"), m_repairedLineCount)
            .arg(lines.join(QStringLiteral(", ")));
    if (m_repairedLineCount > m_repairedLines.size())
        where = text(QT_TRANSLATE_N_NOOP("natalis::TemplateReader", "%1 and %n more"),
                     m_repairedLineCount - m_repairedLines.size())
                    .arg(where);
    return text(QT_TRANSLATE_N_NOOP("natalis::TemplateReader",
                                    "\"%1\" is UTF-8 but %n byte(s) are no UTF-8 (%2): read as "
                                    "Windows-1252 characters, the rest as UTF-8"),
                m_repairedBytes)
        .arg(QDir::toNativeSeparators(m_fileName), where);
}

// Counts the bytes of the file that are no UTF-8 and the lines they stand on. True when it is
// UTF-8: declared so, or almost all of its characters beyond ASCII are valid UTF-8.
namespace {

// How many bytes at the end of `bytes` begin a UTF-8 sequence that goes on beyond them.
qsizetype cutSequence(const char* bytes, qsizetype size) {
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, size); ++k) {
        const uchar b = bytes[size - k];
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

} // namespace

bool TemplateReader::allUtf8() {
    QByteArray buffer(4 + chunkSize, Qt::Uninitialized);
    qsizetype carried = 0;
    for (qint64 at = m_skip;;) {
        const ssize_t got = ::pread(m_file.handle(), buffer.data() + carried, chunkSize, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = cannotRead(m_fileName, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (got == 0)
            return carried == 0;
        at += got;
        const qsizetype size = carried + got;
        const qsizetype whole = size - cutSequence(buffer.constData(), size);
        if (!QUtf8StringView(buffer.constData(), whole).isValidUtf8())
            return false;
        carried = size - whole;
        std::memmove(buffer.data(), buffer.constData() + whole, carried);
    }
}

bool TemplateReader::scanUtf8(bool declaredUtf8) {
    // Most templates are UTF-8 throughout: that is told at once, without walking the lines.
    if (allUtf8())
        return true;
    if (failed())
        return false;
    Utf8Walk walk;
    qint64 lastLine = 0;
    const auto invalid = [&](uchar, qint64 line) {
        ++m_repairedBytes;
        if (line != lastLine) {
            lastLine = line;
            ++m_repairedLineCount;
            if (m_repairedLines.size() < NamedRepairedLines)
                m_repairedLines << line;
        }
    };
    m_file.seek(m_skip);
    for (;;) {
        const QByteArray chunk = m_file.read(chunkSize);
        if (m_file.error() != QFileDevice::NoError) {
            m_error = cannotRead(m_fileName, m_file.errorString());
            return false;
        }
        walk.feed(
            chunk, chunk.isEmpty(), [](const char*, qsizetype) {}, invalid);
        if (chunk.isEmpty())
            break;
    }
    // A file with more stray bytes than UTF-8 characters is 8-bit text.
    const bool utf8 = declaredUtf8 || m_repairedBytes == 0 || walk.multibyte >= m_repairedBytes;
    if (!utf8) {
        m_repairedBytes = m_repairedLineCount = 0;
        m_repairedLines.clear();
    }
    return utf8;
}

Expected<std::unique_ptr<TemplateReader>, QString> TemplateReader::open(const QString& fileName,
                                                                        Reading reading) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return unexpected(cannotRead(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISREG(info.st_mode))
        return unexpected(cannotRead(fileName, QStringLiteral("it is not a regular file")));
    if (info.st_size > MaxTemplateSize)
        return unexpected(cannotRead(
            fileName, QStringLiteral("it is too large (%1 bytes; a template may have at most %2 "
                                     "MB)")
                          .arg(qint64(info.st_size))
                          .arg(MaxTemplateSize / (1024 * 1024))));

    std::unique_ptr<TemplateReader> reader(new TemplateReader);
    reader->m_fileName = fileName;
    reader->m_file.setFileName(fileName);
    if (!reader->m_file.open(QIODevice::ReadOnly))
        return unexpected(cannotRead(fileName, reader->m_file.errorString()));

    const QByteArray head = reader->m_file.read(4096);
    std::optional<TemplateEncoding> encoding;
    bool declaredUtf8 = false;
    if (head.startsWith("\xEF\xBB\xBF")) {
        encoding = TemplateEncoding::Utf8;
        declaredUtf8 = true;
        reader->m_skip = 3;
    } else if (head.startsWith("\xFF\xFE")) {
        encoding = TemplateEncoding::Utf16LE;
        reader->m_skip = 2;
    } else if (head.startsWith("\xFE\xFF")) {
        encoding = TemplateEncoding::Utf16BE;
        reader->m_skip = 2;
    } else if (head.startsWith(QByteArrayLiteral("<\0?\0"))) {
        encoding = TemplateEncoding::Utf16LE;
    } else if (head.startsWith(QByteArrayLiteral("\0<\0?"))) {
        encoding = TemplateEncoding::Utf16BE;
    } else {
        const QString declared = declaredEncoding(head);
        encoding = encodingOfName(declared);
        if (!encoding && !isUtf8Family(declared))
            return unexpected(cannotRead(
                fileName, QStringLiteral("its encoding \"%1\" is not one this program can read")
                              .arg(declared)));
        declaredUtf8 = declared == QLatin1String("utf-8") || declared == QLatin1String("utf8");
    }
    // UTF-8 when declared so or when its bytes are almost all UTF-8, else the host's 8-bit code
    // page; either way the bytes that are no UTF-8 are counted.
    const bool asBytes =
        reading == Reading::WholeAsBytes && (!encoding || *encoding == TemplateEncoding::Utf8);
    if (reading != Reading::Whole && (!encoding || *encoding == TemplateEncoding::Utf8)) {
        encoding = TemplateEncoding::Utf8;
    } else if (!encoding || *encoding == TemplateEncoding::Utf8) {
        if (!reader->scanUtf8(declaredUtf8)) {
            if (reader->failed())
                return unexpected(reader->m_error);
            encoding = TemplateEncoding::Windows1252;
        } else {
            encoding = TemplateEncoding::Utf8;
        }
    }
    reader->m_encoding = *encoding;
    // A second byte-order mark is no text either: the decoder takes one at the start.
    reader->m_validUtf8 =
        asBytes || (reading == Reading::Whole && *encoding == TemplateEncoding::Utf8 &&
                    reader->m_repairedBytes == 0);
    reader->m_checkUtf8 = asBytes;
    reader->m_declaredUtf8 = declaredUtf8;
    reader->m_textStart =
        reader->m_skip + (reader->m_skip == 3 && head.mid(3, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    reader->m_checkedTo = reader->m_textStart;
    if (!reader->rewind())
        return unexpected(reader->m_error);
    return reader;
}

bool TemplateReader::rewind() {
    switch (m_encoding) {
    case TemplateEncoding::Utf8:
        m_decoder = PartialCharacterDecoder(QStringDecoder::Utf8);
        break;
    case TemplateEncoding::Utf16LE:
        m_decoder = PartialCharacterDecoder(QStringDecoder::Utf16LE);
        break;
    case TemplateEncoding::Utf16BE:
        m_decoder = PartialCharacterDecoder(QStringDecoder::Utf16BE);
        break;
    default:
        m_decoder = PartialCharacterDecoder();
        break;
    }
    m_text.clear();
    m_position = 0;
    m_scanned = 0;
    m_walk.reset();
    m_atEnd = false;
    seekUtf8Line(m_textStart);
    if (!m_file.seek(m_skip)) {
        m_error = cannotRead(m_fileName, m_file.errorString());
        return false;
    }
    return true;
}

bool TemplateReader::fill() {
    const QByteArray bytes = m_file.read(chunkSize);
    if (m_file.error() != QFileDevice::NoError) {
        m_error = cannotRead(m_fileName, m_file.errorString());
        m_atEnd = true;
        return false;
    }
    // A UTF-8 file with stray bytes: each is read as a Windows-1252 character, every valid
    // sequence as UTF-8.
    if (m_encoding == TemplateEncoding::Utf8 && m_repairedBytes > 0) {
        if (bytes.isEmpty())
            m_atEnd = true;
        if (bytes.isEmpty() && !(m_walk && m_walk->holdsPartialSequence()))
            return false;
        if (!m_walk)
            m_walk = std::make_unique<Utf8Walk>();
        m_walk->feed(
            bytes, bytes.isEmpty(),
            [this](const char* data, qsizetype size) { m_text += QString::fromUtf8(data, size); },
            [this](uchar byte, qint64) { m_text += DecodeWindows1252(QByteArray(1, char(byte))); });
        return true;
    }
    if (bytes.isEmpty()) {
        m_atEnd = true;
        // The file ends in the middle of a character: it is shown, not dropped.
        if (m_decoder.isValid() && m_decoder.holdsPartialCharacter()) {
            m_decoder.resetState();
            m_text += QChar::ReplacementCharacter;
            return true;
        }
        return false;
    }
    switch (m_encoding) {
    case TemplateEncoding::Windows1252:
        m_text += DecodeWindows1252(bytes);
        break;
    case TemplateEncoding::Latin1:
        m_text += QString::fromLatin1(bytes);
        break;
    default:
        m_text += m_decoder.decode(bytes);
        break;
    }
    return true;
}

bool TemplateReader::readLine(QString& line) {
    for (;;) {
        // A long line is looked through once: the search goes on where the last one ended.
        qsizetype i = std::max(m_position, m_scanned);
        const qsizetype size = m_text.size();
        const QChar* text = m_text.constData();
        while (i < size && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        if (i < size && (text[i] == u'\n' || i + 1 < size || m_atEnd)) {
            line = m_text.mid(m_position, i - m_position);
            m_position = i + (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1);
            m_scanned = m_position;
            return true;
        }
        if (m_atEnd) {
            if (m_position >= size)
                return false;
            line = m_text.mid(m_position);
            m_position = m_scanned = size;
            return true;
        }
        // Keep only what is not returned yet, then read on.
        m_text.remove(0, m_position);
        m_scanned = i - m_position;
        m_position = 0;
        fill();
    }
}

namespace {

// Where the first CR or LF stands from `from` on; `size` when there is none. Eight bytes at a
// time: most lines are short, and a call for each of the two would cost more than the search.
qsizetype lineBreakAt(const char* bytes, qsizetype from, qsizetype size) {
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    qsizetype i = from;
    for (; size - i >= 8; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        const quint64 lf = word ^ (ones * '\n');
        const quint64 cr = word ^ (ones * '\r');
        if ((((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs)
            break;
    }
    while (i < size && bytes[i] != '\n' && bytes[i] != '\r')
        ++i;
    return i;
}

} // namespace

void TemplateReader::seekUtf8Line(qint64 offset) {
    m_bytes.resize(0);
    m_bytesOffset = offset;
    m_bytePosition = m_byteScanned = 0;
    m_lineOffset = offset;
    m_bytesAtEnd = false;
}

bool TemplateReader::fillBytes() {
    const qsizetype used = m_bytes.size();
    m_bytes.resize(used + chunkSize);
    const qint64 from = m_bytesOffset + used;
    ssize_t got = 0;
    do {
        got = ::pread(m_file.handle(), m_bytes.data() + used, chunkSize, from);
    } while (got < 0 && errno == EINTR);
    m_bytes.resize(used + std::max<ssize_t>(got, 0));
    if (got < 0)
        m_error = cannotRead(m_fileName, QString::fromLocal8Bit(std::strerror(errno)));
    if (got <= 0)
        m_bytesAtEnd = true;
    // The bytes read are checked up to a sequence that the next ones end; at the end of the file
    // there is none.
    if (m_checkUtf8 && got >= 0) {
        const char* bytes = m_bytes.constData();
        const qsizetype size = m_bytes.size();
        const qsizetype checked = m_checkedTo - m_bytesOffset;
        const qsizetype whole = got > 0 ? size - cutSequence(bytes, size) : size;
        if (whole > checked && !QUtf8StringView(bytes + checked, whole - checked).isValidUtf8()) {
            m_notUtf8 = true;
            m_validUtf8 = false;
            m_bytesAtEnd = true;
            return false;
        }
        m_checkedTo = std::max(m_checkedTo, m_bytesOffset + whole);
        // Checked to its end, the file need not be checked again.
        if (got == 0)
            m_checkUtf8 = false;
    }
    return got > 0;
}

bool TemplateReader::readAsText() {
    m_checkUtf8 = false;
    m_validUtf8 = false;
    m_notUtf8 = false;
    m_error.clear();
    m_repairedBytes = m_repairedLineCount = 0;
    m_repairedLines.clear();
    if (m_encoding == TemplateEncoding::Utf8 && !scanUtf8(m_declaredUtf8)) {
        if (failed())
            return false;
        m_encoding = TemplateEncoding::Windows1252;
    }
    return rewind();
}

bool TemplateReader::readUtf8Line(QByteArrayView& line) {
    for (;;) {
        // As readLine: a long line is looked through once.
        const qsizetype from = std::max(m_bytePosition, m_byteScanned);
        const qsizetype size = m_bytes.size();
        const char* bytes = m_bytes.constData();
        const qsizetype i = lineBreakAt(bytes, from, size);
        if (i < size && (bytes[i] == '\n' || i + 1 < size || m_bytesAtEnd)) {
            line = QByteArrayView(bytes + m_bytePosition, i - m_bytePosition);
            m_lineOffset = m_bytesOffset + m_bytePosition;
            const bool crLf = bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n';
            m_bytePosition = m_byteScanned = i + (crLf ? 2 : 1);
            return true;
        }
        if (m_bytesAtEnd) {
            if (m_bytePosition >= size)
                return false;
            line = QByteArrayView(bytes + m_bytePosition, size - m_bytePosition);
            m_lineOffset = m_bytesOffset + m_bytePosition;
            m_bytePosition = m_byteScanned = size;
            return true;
        }
        // Keep only what is not returned yet, in the room there is, then read on.
        const qsizetype rest = size - m_bytePosition;
        std::memmove(m_bytes.data(), m_bytes.constData() + m_bytePosition, rest);
        m_bytes.resize(rest);
        m_bytesOffset += m_bytePosition;
        m_byteScanned = i - m_bytePosition;
        m_bytePosition = 0;
        fillBytes();
    }
}

bool TemplateReader::readBytes(qint64 from, qint64 to,
                               const std::function<void(const char*, qsizetype)>& sink) {
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    while (from < to) {
        const ssize_t got = ::pread(m_file.handle(), chunk.data(),
                                    static_cast<size_t>(std::min<qint64>(to - from, chunkSize)),
                                    static_cast<off_t>(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            m_error = cannotRead(m_fileName, got < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                                     : QStringLiteral("it became shorter"));
            return false;
        }
        sink(chunk.constData(), got);
        from += got;
    }
    return true;
}

QString WithUtf8Declaration(const QString& line) {
    if (!line.startsWith(QLatin1String("<?xml")))
        return line;
    QString result = line;
    // Only the declaration is searched, however long the line.
    const qsizetype end = result.indexOf(QLatin1String("?>"));
    const auto [start, length] =
        encodingValue(QStringView(result).left(end < 0 ? result.size() : end),
                      [](QChar c) { return c != u'"' && c != u'\''; });
    if (start >= 0)
        result.replace(start, length, QStringLiteral("UTF-8"));
    return result;
}

namespace {

struct CheckState {
    bool failed = false;
    qint64 line = 0;
    QString message;
};

void recordError(void* user, const xmlError* error) {
    // Without user data of our own the parser passes its context; the state sits beside it.
    auto* state = static_cast<CheckState*>(static_cast<xmlParserCtxtPtr>(user)->_private);
    if (state->failed || !error || error->level < XML_ERR_ERROR)
        return;
    // Only well-formedness counts: a namespace the template leaves to its transformer is fine.
    if (error->domain == XML_FROM_NAMESPACE)
        return;
    state->failed = true;
    state->line = error->line;
    state->message = QString::fromUtf8(error->message ? error->message : "").trimmed();
}

} // namespace

struct XmlWellFormedness::Parser {
    xmlParserCtxtPtr context = nullptr;
    CheckState state;
};

// Each chunk is parsed on one of the run's threads while the next one is made; the next is
// given once that parse has ended, so memory does not grow with the template. What comes in
// smaller pieces is gathered first: a small block is parsed at its end on the caller's thread,
// where handing it over would cost more than the parse.
//
// The parser looks through all it holds unparsed at every chunk it is given (an open comment,
// CDATA section, attribute value or text keeps growing there until its end comes), so a chunk
// is never smaller than what the parser holds: the chunks grow with a long construct, and the
// check stays linear in the template's size.
struct XmlWellFormedness::Worker {
    static constexpr qsizetype handOverSize = 64 * 1024;
    QFuture<void> last;
    QByteArray gathered;
    std::atomic<qsizetype> held = 0;     // bytes the parser held unparsed after the last chunk
    std::atomic<bool> abandoned = false; // the result is no longer wanted

    // Waits for the last chunk's parse; what it did to the parser is seen here (the wait is
    // Qt's, which ThreadSanitizer does not see).
    void waitForLast() {
        last.waitForFinished();
        AcquireAfter(this);
    }
};

XmlWellFormedness::XmlWellFormedness() : m_parser(std::make_unique<Parser>()) {
    // The parser's global set-up, done before any thread uses it.
    xmlInitParser();
    // The standard handlers keep the entities a template declares in its document type, so that
    // "&nbsp;" declared there is no error; no tree is built from the elements and their text.
    static xmlSAXHandler handler = [] {
        xmlSAXHandler h;
        std::memset(&h, 0, sizeof h);
        xmlSAXVersion(&h, 2);
        h.startElementNs = nullptr;
        h.endElementNs = nullptr;
        h.startElement = nullptr;
        h.endElement = nullptr;
        h.characters = nullptr;
        h.ignorableWhitespace = nullptr;
        h.cdataBlock = nullptr;
        h.comment = nullptr;
        h.processingInstruction = nullptr;
        h.reference = nullptr;
        h.warning = nullptr;
        h.error = nullptr;
        h.fatalError = nullptr;
        h.serror = reinterpret_cast<xmlStructuredErrorFunc>(&recordError);
        return h;
    }();
    m_parser->context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (m_parser->context) {
        m_parser->context->_private = &m_parser->state;
        xmlCtxtUseOptions(m_parser->context,
                          XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOWARNING);
    }
    m_worker = std::make_unique<Worker>();
}

XmlWellFormedness::~XmlWellFormedness() {
    if (m_worker) {
        m_worker->abandoned = true;
        m_worker->waitForLast();
    }
    if (m_parser->context) {
        // The document holds no more than the declared document type.
        if (m_parser->context->myDoc)
            xmlFreeDoc(m_parser->context->myDoc);
        xmlFreeParserCtxt(m_parser->context);
    }
}

void XmlWellFormedness::takeError() {
    if (m_parser->state.failed && !m_failed) {
        m_failed = true;
        m_errorLine = m_parser->state.line;
        m_errorMessage = m_parser->state.message;
    }
}

void XmlWellFormedness::feed(const char* data, qsizetype size) {
    if (size <= 0)
        return;
    m_worker->gathered.append(data, size);
    if (m_worker->gathered.size() < std::max(Worker::handOverSize, m_worker->held.load()))
        return;
    m_worker->waitForLast();
    const auto step = [this, chunk = std::exchange(m_worker->gathered, QByteArray())] {
        if (!m_worker->abandoned)
            runStep([&] { parse(chunk.constData(), chunk.size()); });
        ReleaseAt(m_worker.get());
    };
    m_worker->last = QtConcurrent::run(&RunThreadPool(), HandOver(step));
}

bool XmlWellFormedness::finish() {
    m_worker->waitForLast();
    runStep([this] {
        if (!m_worker->gathered.isEmpty())
            parse(m_worker->gathered.constData(), m_worker->gathered.size());
        m_worker->gathered.clear();
        endInput();
    });
    return !m_failed;
}

void XmlWellFormedness::runStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        m_failed = true;
        m_errorLine = 0;
        m_errorMessage = QStringLiteral("there was not enough memory to check it");
    }
}

void XmlWellFormedness::parse(const char* data, qsizetype size) {
    if (m_failed || m_finished || !m_parser->context)
        return;
    // Whole, as far as the parser's int allows: each call looks through all it holds.
    while (size > 0 && !m_failed) {
        const int part = static_cast<int>(std::min<qsizetype>(size, 1 << 30));
        xmlParseChunk(m_parser->context, data, part, 0);
        data += part;
        size -= part;
        takeError();
    }
    const xmlParserInputPtr input = m_parser->context->input;
    m_worker->held = input && input->cur && input->end ? qsizetype(input->end - input->cur) : 0;
}

void XmlWellFormedness::endInput() {
    if (!m_parser->context) {
        m_failed = true;
        m_errorMessage = QStringLiteral("the XML parser could not be started");
        return;
    }
    if (!m_failed && !m_finished) {
        m_finished = true;
        xmlParseChunk(m_parser->context, nullptr, 0, 1);
        takeError();
        if (!m_failed && !m_parser->context->wellFormed) {
            m_failed = true;
            m_errorLine = xmlSAX2GetLineNumber(m_parser->context);
            m_errorMessage = QStringLiteral("not well-formed");
        }
    }
}

// The block's check and the digest of what stands around it.
struct TemplateWriter::Parts {
    QCryptographicHash digest{QCryptographicHash::Sha1};
    XmlWellFormedness block;
    bool inBlock = false;
    qint64 blockStart = -1;
    qint64 blockEnd = -1;
};

namespace {

// The element the block is checked in, and the stand-in for the block in the template around it.
const QByteArray blockOpen = "<natalis-block>";
const QByteArray blockClose = "</natalis-block>";
const QByteArray blockStandIn = "<natalis-block a=\"--\"/><![CDATA[]]>\r\n";

} // namespace

TemplateWriter::TemplateWriter(const QString& fileName, OwnFile own, SafeFileWriter::Links links)
    : m_toFile(!fileName.isEmpty()), m_writer(fileName, own, links) {}

TemplateWriter::~TemplateWriter() = default;

void TemplateWriter::setCheckedByParts(const QString& key) {
    m_check.reset();
    m_parts = std::make_unique<Parts>();
    m_parts->digest.addData(key.toUtf8());
    m_parts->digest.addData(QByteArrayView("\0", 1));
}

void TemplateWriter::beginBlock() {
    flushPending();
    if (!m_parts || m_parts->blockStart >= 0)
        return;
    m_parts->inBlock = true;
    m_parts->blockStart = m_written;
    // Where the block stands, so that moving it is another template.
    const qint64 at = qToLittleEndian(m_written);
    m_parts->digest.addData(QByteArrayView(reinterpret_cast<const char*>(&at), sizeof at));
    m_parts->block.feed(blockOpen.constData(), blockOpen.size());
}

void TemplateWriter::endBlock() {
    flushPending();
    if (!m_parts || !m_parts->inBlock)
        return;
    m_parts->inBlock = false;
    m_parts->blockEnd = m_written;
    m_parts->block.feed(blockClose.constData(), blockClose.size());
}

bool TemplateWriter::blockWellFormed() {
    flushPending();
    return m_parts && m_parts->blockEnd >= 0 && m_parts->block.finish();
}

QByteArray TemplateWriter::surroundingsDigest() {
    flushPending();
    return m_parts ? m_parts->digest.result() : QByteArray();
}

bool TemplateWriter::surroundingsWellFormed() {
    flushPending();
    if (!m_parts || m_parts->blockEnd < 0)
        return false;
    XmlWellFormedness check;
    return readBackInto(check, m_parts->blockStart, m_parts->blockEnd, blockStandIn) &&
           check.finish();
}

bool TemplateWriter::writtenWellFormed() {
    flushPending();
    m_check = std::make_unique<XmlWellFormedness>();
    return readBackInto(*m_check, m_written, m_written, QByteArray()) && m_check->finish();
}

// Feeds `check` with what was written, the bytes from `cutFrom` to `cutTo` replaced by `standIn`.
bool TemplateWriter::readBackInto(XmlWellFormedness& check, qint64 cutFrom, qint64 cutTo,
                                  const QByteArray& standIn) {
    const auto feed = [&check](const char* data, qsizetype size) { check.feed(data, size); };
    if (!m_toFile || !m_writer.readBack(0, cutFrom, feed))
        return false;
    check.feed(standIn.constData(), standIn.size());
    return m_writer.readBack(cutTo, m_written, feed);
}

bool TemplateWriter::open() {
    if (m_toFile && !m_writer.open())
        return false;
    m_pending = QByteArrayLiteral("\xEF\xBB\xBF");
    m_firstLine = true;
    return true;
}

void TemplateWriter::setChecked(bool checked) {
    if (checked && !m_check)
        m_check = std::make_unique<XmlWellFormedness>();
    else if (!checked)
        m_check.reset();
}

void TemplateWriter::writeLine(int tabs, const QString& line) {
    const QString declared = m_firstLine ? WithUtf8Declaration(line) : QString();
    const QString& text = m_firstLine ? declared : line;
    // The tabs, the text and the line break in one go, in room for the longest encoding.
    const qsizetype used = m_pending.size();
    m_pending.resize(used + tabs + text.size() * 3 + 2);
    char* out = m_pending.data() + used;
    std::memset(out, '\t', tabs);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    out = encoder.appendToBuffer(out + tabs, text);
    *out++ = '\r';
    *out++ = '\n';
    m_pending.truncate(out - m_pending.constData());
    m_firstLine = false;
    if (m_pending.size() >= 64 * 1024)
        flushPending();
}

namespace {

// The XML declaration at the start of a line of UTF-8 bytes (only it is looked at, however long
// the line), and the same saying UTF-8; both empty when the line has no declaration.
std::pair<QByteArrayView, QString> declarationOf(QByteArrayView line, QString* changed) {
    if (!line.startsWith("<?xml"))
        return {};
    const qsizetype end = line.indexOf("?>");
    const QByteArrayView declaration = end < 0 ? line : line.first(end);
    const QString decoded = QString::fromUtf8(declaration);
    *changed = WithUtf8Declaration(decoded);
    return {declaration, decoded};
}

} // namespace

QString Utf8LineText(QByteArrayView line) {
    // The decoder would take a byte-order mark at the start for no text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(line);
}

void TemplateWriter::writeUtf8Line(QByteArrayView line) {
    if (m_firstLine) {
        QString changed;
        const auto [declaration, decoded] = declarationOf(line, &changed);
        if (!declaration.isEmpty() && changed != decoded) {
            AppendUtf8(m_pending, changed);
            line = line.sliced(declaration.size());
        }
    }
    m_pending.append(line.data(), line.size());
    m_pending.append("\r\n", 2);
    m_firstLine = false;
    if (m_pending.size() >= 64 * 1024)
        flushPending();
}

void TemplateWriter::flushPending() {
    if (m_pending.isEmpty())
        return;
    if (m_toFile)
        m_writer.write(m_pending);
    m_written += m_pending.size();
    if (m_check)
        m_check->feed(m_pending.constData(), m_pending.size());
    if (m_parts && m_parts->inBlock)
        m_parts->block.feed(m_pending.constData(), m_pending.size());
    else if (m_parts)
        m_parts->digest.addData(m_pending);
    m_pending.resize(0); // keeps the room for the next lines
}

bool TemplateWriter::wellFormed() {
    flushPending();
    return !m_check || m_check->finish();
}

bool TemplateWriter::commit() {
    flushPending();
    return m_writer.commit();
}

} // namespace natalis
