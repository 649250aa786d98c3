/*
 * Reads the name-value version information in a program file's ".fileversion" section and converts
 * versions between dotted text and one number. FileVersionInfo has ReadExecutableSection fetch the
 * section and turns each outcome into either the parsed table or a reason in plain words.
 * FileVersionInfoIfAny and FileVersionText build on FileVersionInfo. RunningVersionInfo prefers
 * the table linked into the running program. VersionToNumber and FormatVersion give each of the
 * last three parts two decimal digits.
 */
#include "support/fileversion.h"

#include "platform/executablesection.h"
#include "support/text.h"

#include <QFileInfo>

#include <algorithm>

// Defined by the version information each program is built with; absent from a test or a tool.
extern "C" __attribute__((weak)) const char* natalisBuiltInVersionInfo(std::size_t* size);

namespace natalis {

namespace {

constexpr char versionSection[] = ".fileversion";

// "Name=value" texts separated by NUL.
QHash<QString, QString> parseVersionInfo(const QByteArray& section) {
    QHash<QString, QString> info;
    for (const QByteArray& entry : section.split('\0')) {
        // Only the first '=' splits an entry, so "A=b=c" gives A the value "b=c". An entry without
        // '=', or with an empty name, is skipped; this includes the empty piece after the final
        // NUL. A repeated name keeps its last value.
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            info.insert(QString::fromUtf8(entry.left(equals)),
                        QString::fromUtf8(entry.mid(equals + 1)));
    }
    return info;
}

} // namespace

Expected<QHash<QString, QString>, QString> FileVersionInfo(const QString& path) {
    using Outcome = ExecutableSection::Outcome;
    const ExecutableSection section = ReadExecutableSection(path, versionSection);
    switch (section.outcome) {
    case Outcome::Found:
        return parseVersionInfo(section.contents);
    case Outcome::Absent:
        return unexpected(QStringLiteral("The file \"%1\" has no version information.").arg(path));
    case Outcome::Unreadable:
        return unexpected(
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, section.reason));
    case Outcome::NotAProgram:
        return unexpected(QStringLiteral("The file \"%1\" is not a program file.").arg(path));
    case Outcome::Damaged:
        break;
    }
    return unexpected(
        QStringLiteral("The file \"%1\" is damaged: its section table cannot be read.").arg(path));
}

QHash<QString, QString> FileVersionInfoIfAny(const QString& path) {
    auto info = FileVersionInfo(path);
    return info ? std::move(*info) : QHash<QString, QString>();
}

QHash<QString, QString> RunningVersionInfo(const QString& executable) {
    // A weak function with no definition linked in has a null address, so this test needs no call.
    // When it is null, the program's file on disk is read instead.
    if (!natalisBuiltInVersionInfo)
        return FileVersionInfoIfAny(executable);
    std::size_t size = 0;
    const char* data = natalisBuiltInVersionInfo(&size);
    // fromRawData does not copy, but the strings are made while parsing, so the returned hash does
    // not depend on the built-in data afterwards.
    return parseVersionInfo(QByteArray::fromRawData(data, qsizetype(size)));
}

Expected<QString, QString> FileVersionText(const QString& path) {
    const auto info = FileVersionInfo(path);
    if (!info)
        return unexpected(info.error());
    const auto it = info->constFind(QStringLiteral("FileVersion"));
    if (it == info->constEnd())
        return unexpected(
            QStringLiteral("The file \"%1\" has no version number in its version information.")
                .arg(path));
    return *it;
}

qint64 VersionToNumber(const QString& text) {
    const auto part = [&](int field) -> qint64 {
        return ExtractField(text, QStringLiteral("."), field, true).toInt();
    };
    return part(1) * 1000000 + part(2) * 10000 + part(3) * 100 + part(4);
}

QString FormatVersion(qint64 number, int parts) {
    number = std::max<qint64>(number, 0);
    const QString a = QString::number(number / 1000000);
    const QString b = QLatin1Char('.') + QString::number(number / 10000 % 100);
    QString c = QLatin1Char('.') + QString::number(number / 100 % 100);
    QString d = QLatin1Char('.') + QString::number(number % 100);
    // Each of the last two parts is left out on its own when it is zero.
    if (c == QLatin1String(".0"))
        c.clear();
    if (d == QLatin1String(".0"))
        d.clear();
    // Any count other than 1, 2 or 3, including zero and negatives, gives all four parts.
    switch (parts) {
    case 1:
        return a;
    case 2:
        return a + b;
    case 3:
        return a + b + c;
    default:
        return a + b + c + d;
    }
}

QDateTime FileWriteTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QDateTime();
    return info.lastModified().toLocalTime();
}

} // namespace natalis
