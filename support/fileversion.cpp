#include "support/fileversion.h"

#include "support/text.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <optional>

// Defined by the version information each program is built with; absent from a test or a tool.
extern "C" __attribute__((weak)) const char* natalisBuiltInVersionInfo(std::size_t* size);

namespace natalis {

namespace {

constexpr char versionSection[] = ".fileversion";

template <class T> void toHostOrder(T& value, bool swap) {
    if (swap)
        value = qbswap(value);
}

// Copies a structure out of the mapped file; nullopt when it does not lie wholly inside it.
template <class T> std::optional<T> readAt(const uchar* data, quint64 size, quint64 offset) {
    if (offset > size || size - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, data + offset, sizeof(T));
    return value;
}

struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint32 link = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

// The contents of the named section of an ELF file of either class, or nullopt when the file
// has no such section; the reason in plain words when the headers do not describe a sound file.
template <class Ehdr, class Shdr>
Expected<std::optional<QByteArray>, QString> sectionContents(const uchar* data, quint64 size,
                                                             bool swap, const char* wanted,
                                                             const QString& path) {
    const auto malformed = [&] {
        return unexpected(QStringLiteral("The file \"%1\" is damaged: its section table cannot "
                                         "be read.")
                              .arg(path));
    };
    auto ehdr = readAt<Ehdr>(data, size, 0);
    if (!ehdr)
        return malformed();
    toHostOrder(ehdr->e_shoff, swap);
    toHostOrder(ehdr->e_shentsize, swap);
    toHostOrder(ehdr->e_shnum, swap);
    toHostOrder(ehdr->e_shstrndx, swap);
    if (ehdr->e_shoff == 0)
        return std::optional<QByteArray>(); // no section table at all
    if (ehdr->e_shentsize < sizeof(Shdr))
        return malformed();

    // nullopt when the header does not lie wholly inside the file.
    const auto header = [&](quint64 index) -> std::optional<SectionHeader> {
        const quint64 offset = quint64(ehdr->e_shoff) + index * ehdr->e_shentsize;
        if (offset < ehdr->e_shoff) // overflow
            return std::nullopt;
        auto shdr = readAt<Shdr>(data, size, offset);
        if (!shdr)
            return std::nullopt;
        SectionHeader h;
        h.name = shdr->sh_name;
        h.type = shdr->sh_type;
        h.link = shdr->sh_link;
        h.offset = shdr->sh_offset;
        h.size = shdr->sh_size;
        toHostOrder(h.name, swap);
        toHostOrder(h.type, swap);
        toHostOrder(h.link, swap);
        if (swap) {
            h.offset = sizeof(shdr->sh_offset) == 8 ? qbswap(quint64(shdr->sh_offset))
                                                    : qbswap(quint32(shdr->sh_offset));
            h.size = sizeof(shdr->sh_size) == 8 ? qbswap(quint64(shdr->sh_size))
                                                : qbswap(quint32(shdr->sh_size));
        }
        return h;
    };
    // nullopt when the section's bytes do not lie wholly inside the file.
    const auto contents = [&](const SectionHeader& h) -> std::optional<QByteArray> {
        if (h.type == SHT_NOBITS || h.offset > size || size - h.offset < h.size)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(data + h.offset), qsizetype(h.size));
    };

    // Very large tables keep their real count and name-table index in the first header.
    quint64 count = ehdr->e_shnum;
    quint64 namesIndex = ehdr->e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        const std::optional<SectionHeader> first = header(0);
        if (!first)
            return malformed();
        if (count == 0)
            count = first->size;
        if (namesIndex == SHN_XINDEX)
            namesIndex = first->link;
    }
    if (count == 0 || count > size / sizeof(Shdr) || namesIndex >= count)
        return malformed();

    const std::optional<SectionHeader> namesHeader = header(namesIndex);
    const std::optional<QByteArray> names = namesHeader ? contents(*namesHeader) : std::nullopt;
    if (!names)
        return malformed();
    for (quint64 i = 0; i < count; ++i) {
        const std::optional<SectionHeader> h = header(i);
        if (!h || h->name >= quint64(names->size()))
            return malformed();
        const qsizetype end = names->indexOf('\0', h->name);
        if (end < 0)
            return malformed();
        if (names->mid(h->name, end - h->name) == wanted) {
            std::optional<QByteArray> section = contents(*h);
            if (!section)
                return malformed();
            return section;
        }
    }
    return std::optional<QByteArray>();
}

// "Name=value" texts separated by NUL.
QHash<QString, QString> parseVersionInfo(const QByteArray& section) {
    QHash<QString, QString> info;
    for (const QByteArray& entry : section.split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            info.insert(QString::fromUtf8(entry.left(equals)),
                        QString::fromUtf8(entry.mid(equals + 1)));
    }
    return info;
}

} // namespace

Expected<QHash<QString, QString>, QString> FileVersionInfo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unexpected(
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    const quint64 size = quint64(file.size());
    const uchar* data = size >= EI_NIDENT ? file.map(0, qint64(size)) : nullptr;
    const auto notAProgram = [&] {
        return unexpected(QStringLiteral("The file \"%1\" is not a program file.").arg(path));
    };
    if (!data || std::memcmp(data, ELFMAG, SELFMAG) != 0)
        return notAProgram();

    const bool bigEndian = data[EI_DATA] == ELFDATA2MSB;
    if (!bigEndian && data[EI_DATA] != ELFDATA2LSB)
        return notAProgram();
    const bool swap = bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian);

    Expected<std::optional<QByteArray>, QString> section = std::optional<QByteArray>();
    if (data[EI_CLASS] == ELFCLASS64)
        section = sectionContents<Elf64_Ehdr, Elf64_Shdr>(data, size, swap, versionSection, path);
    else if (data[EI_CLASS] == ELFCLASS32)
        section = sectionContents<Elf32_Ehdr, Elf32_Shdr>(data, size, swap, versionSection, path);
    else
        return notAProgram();
    if (!section)
        return unexpected(section.error());
    if (!*section)
        return unexpected(QStringLiteral("The file \"%1\" has no version information.").arg(path));

    return parseVersionInfo(**section);
}

QHash<QString, QString> FileVersionInfoIfAny(const QString& path) {
    auto info = FileVersionInfo(path);
    return info ? std::move(*info) : QHash<QString, QString>();
}

QHash<QString, QString> RunningVersionInfo(const QString& executable) {
    if (!natalisBuiltInVersionInfo)
        return FileVersionInfoIfAny(executable);
    std::size_t size = 0;
    const char* data = natalisBuiltInVersionInfo(&size);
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
