/*
 * Reads the bytes of one named section from an ELF file by mapping the whole file and walking its
 * section header table. ReadExecutableSection checks the magic, byte order and class, then calls
 * the 32- or 64-bit instantiation of sectionContents. That function byte-swaps the fields it uses
 * when the file's order differs from the host's, finds the section-name string table, and compares
 * each header's name with the wanted one. Every offset and size is checked against the mapped
 * length before it is read, and a header that fails such a check makes the result Damaged.
 */
#include "platform/executablesection.h"

#include <QFile>
#include <QSysInfo>
#include <QtEndian>

#include <elf.h>

#include <cstring>
#include <optional>

namespace natalis {

namespace {

template <class T> void toHostOrder(T& value, bool swap) {
    if (swap)
        value = qbswap(value);
}

// Copies a structure out of the mapped file; nullopt when it does not lie wholly inside it.
template <class T> std::optional<T> readAt(const uchar* data, quint64 size, quint64 offset) {
    // Written as size - offset rather than offset + sizeof(T), so that a huge offset cannot wrap
    // around and pass the check.
    if (offset > size || size - offset < sizeof(T))
        return std::nullopt;
    T value;
    // memcpy is used because the mapped bytes need not be aligned for T.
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

// The named section of an ELF file of either class.
template <class Ehdr, class Shdr>
ExecutableSection sectionContents(const uchar* data, quint64 size, bool swap, const char* wanted) {
    using Outcome = ExecutableSection::Outcome;
    const auto malformed = [] { return ExecutableSection{Outcome::Damaged, {}, {}}; };
    auto ehdr = readAt<Ehdr>(data, size, 0);
    if (!ehdr)
        return malformed();
    // Only the four fields that are used later are put into host order.
    toHostOrder(ehdr->e_shoff, swap);
    toHostOrder(ehdr->e_shentsize, swap);
    toHostOrder(ehdr->e_shnum, swap);
    toHostOrder(ehdr->e_shstrndx, swap);
    if (ehdr->e_shoff == 0)
        return ExecutableSection{}; // no section table at all
    // The table's stride is e_shentsize. It may be larger than Shdr, but it must not be smaller,
    // or each read would take bytes of the next entry.
    if (ehdr->e_shentsize < sizeof(Shdr))
        return malformed();

    // nullopt when the header does not lie wholly inside the file.
    const auto header = [&](quint64 index) -> std::optional<SectionHeader> {
        const quint64 offset = quint64(ehdr->e_shoff) + index * ehdr->e_shentsize;
        // A wrapped sum is smaller than the table's start, which catches an index * stride that
        // overflowed.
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
            // sh_offset and sh_size are 32 bits in ELF32. They are swapped at their own width
            // before widening: swapping the 32-bit value 0x00000010 gives 0x10000000, while
            // swapping it widened would give a value in the upper half.
            h.offset = sizeof(shdr->sh_offset) == 8 ? qbswap(quint64(shdr->sh_offset))
                                                    : qbswap(quint32(shdr->sh_offset));
            h.size = sizeof(shdr->sh_size) == 8 ? qbswap(quint64(shdr->sh_size))
                                                : qbswap(quint32(shdr->sh_size));
        }
        return h;
    };
    // nullopt when the section's bytes do not lie wholly inside the file.
    const auto contents = [&](const SectionHeader& h) -> std::optional<QByteArray> {
        // A SHT_NOBITS section takes no bytes in the file, so it has no contents to copy.
        if (h.type == SHT_NOBITS || h.offset > size || size - h.offset < h.size)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(data + h.offset), qsizetype(h.size));
    };

    // Very large tables keep their real count and name-table index in the first header.
    quint64 count = ehdr->e_shnum;
    quint64 namesIndex = ehdr->e_shstrndx;
    // In ELF, a count of 0 or a name index of SHN_XINDEX means that the real value is in header
    // 0's sh_size or sh_link.
    if (count == 0 || namesIndex == SHN_XINDEX) {
        const std::optional<SectionHeader> first = header(0);
        if (!first)
            return malformed();
        if (count == 0)
            count = first->size;
        if (namesIndex == SHN_XINDEX)
            namesIndex = first->link;
    }
    // A count larger than the file could hold in headers is rejected before the loop, so the loop
    // cannot run over billions of entries.
    if (count == 0 || count > size / sizeof(Shdr) || namesIndex >= count)
        return malformed();

    const std::optional<SectionHeader> namesHeader = header(namesIndex);
    const std::optional<QByteArray> names = namesHeader ? contents(*namesHeader) : std::nullopt;
    if (!names)
        return malformed();
    for (quint64 i = 0; i < count; ++i) {
        const std::optional<SectionHeader> h = header(i);
        // The name is an offset into the string table and must lie inside it.
        if (!h || h->name >= quint64(names->size()))
            return malformed();
        // The name runs up to the next NUL; a string table without a terminator after the name
        // counts as damaged.
        const qsizetype end = names->indexOf('\0', h->name);
        if (end < 0)
            return malformed();
        // The first header whose name matches wins. Comparing with the const char* compares up to
        // the wanted name's terminator.
        if (names->mid(h->name, end - h->name) == wanted) {
            std::optional<QByteArray> section = contents(*h);
            if (!section)
                return malformed();
            return ExecutableSection{Outcome::Found, std::move(*section), {}};
        }
    }
    // No header matched: the default result, Absent with no contents.
    return ExecutableSection{};
}

} // namespace

ExecutableSection ReadExecutableSection(const QString& path, const char* name) {
    using Outcome = ExecutableSection::Outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ExecutableSection{Outcome::Unreadable, {}, file.errorString()};
    const quint64 size = quint64(file.size());
    // A file shorter than the identification bytes is not mapped, so it comes out as not a
    // program. The QByteArray made in contents copies the section's bytes, so the result outlives
    // the mapping.
    const uchar* data = size >= EI_NIDENT ? file.map(0, qint64(size)) : nullptr;
    const ExecutableSection notAProgram{Outcome::NotAProgram, {}, {}};
    if (!data || std::memcmp(data, ELFMAG, SELFMAG) != 0)
        return notAProgram;

    const bool bigEndian = data[EI_DATA] == ELFDATA2MSB;
    if (!bigEndian && data[EI_DATA] != ELFDATA2LSB)
        return notAProgram;
    // Fields are swapped only when the file's byte order differs from the host's.
    const bool swap = bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian);
    if (data[EI_CLASS] == ELFCLASS64)
        return sectionContents<Elf64_Ehdr, Elf64_Shdr>(data, size, swap, name);
    if (data[EI_CLASS] == ELFCLASS32)
        return sectionContents<Elf32_Ehdr, Elf32_Shdr>(data, size, swap, name);
    return notAProgram;
}

} // namespace natalis
