/*
 * Converts between Windows-1252 bytes and Qt strings, and checks bytes for well-formed UTF-8.
 * Bytes below 0x80 and from 0xA0 up equal their code points, so only the 32 bytes from 0x80 to
 * 0x9F need the table, which both directions read.
 */
#include "support/codepage.h"

#include <QStringDecoder>

#include <array>

namespace natalis {

namespace {
// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls as Windows does.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A byte from 0x80 to 0x9F takes the table entry at b - 0x80; any other byte is its own
        // code point.
        text += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // These code points are their own byte and need no lookup.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        char out = '?';
        // Anything else is searched for in the table; its index plus 0x80 is the byte, and a
        // character not found stays "?".
        for (size_t i = 0; i < high.size(); ++i)
            if (high[i] == u)
                out = static_cast<char>(0x80 + i);
        bytes += out;
    }
    return bytes;
}

bool IsValidUtf8(const QByteArray& bytes) {
    // Stateless: no state is kept for a later call, so the error flag covers exactly these bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace natalis
