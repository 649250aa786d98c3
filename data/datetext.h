#pragma once

#include <QString>

namespace natalis {

// The number in characters [from, from + length) of a date text YYYYMMDD, or `fallback` when
// that piece is missing or not a plain decimal number.
inline int DateTextPiece(const QString& date, qsizetype from, qsizetype length, int fallback = 0) {
    const QStringView piece = QStringView(date).mid(from, length);
    if (piece.isEmpty())
        return fallback;
    for (const QChar c : piece)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fallback;
    return piece.toInt();
}

} // namespace natalis
