#pragma once

#include <QByteArray>
#include <QString>

namespace natalis {

// The host's 8-bit code page, Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);
// Characters the code page lacks become "?".
QByteArray EncodeWindows1252(const QString& text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const QByteArray& bytes);

} // namespace natalis
