/*
 * Tests the reading of version information: version texts to numbers and back, the name=value
 * pairs read from one named section of ELF files built here in both classes and byte orders, the
 * error text for files without sound information, file write times, and the executable path of a
 * running process. buildElf assembles each test file byte by byte, and writeFile puts it in a
 * temporary folder. patch then overwrites single header fields, so each bad case differs from a
 * good file in one place. natalisBuiltInVersionInfo gives this test program the in-memory block
 * that RunningVersionInfo is expected to return.
 */
#include "platform/processes.h"
#include "support/fileversion.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <elf.h>

#include <cstddef>
#include <cstring>

using namespace natalis;

// Version information built into this test program, as each of our programs has its own.
extern "C" const char* natalisBuiltInVersionInfo(std::size_t* size) {
    // Pairs are separated by '\0'. sizeof info - 1 drops only the literal's own terminator, so the
    // size counts through the NUL after "Natalis".
    static const char info[] = "FileVersion=10.52.3.1\0ProductName=Natalis\0";
    *size = sizeof info - 1;
    return info;
}

namespace {

// A minimal ELF file of either class and byte order: the null section, the section-name table
// and one section holding `payload`. Layout: file header, names, payload, section headers.
template <class Ehdr, class Shdr>
QByteArray buildElf(bool bigEndian, const QByteArray& payload,
                    const QByteArray& sectionName = ".fileversion") {
    // Fields need swapping only when the wanted byte order differs from the host's. For example, a
    // big-endian file built on a little-endian host swaps every multi-byte field.
    const bool swap = bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian);
    // qbswap works on the value's own type, so each field is cast to its declared width before it
    // is passed in, as the lines below do.
    const auto order = [swap](auto value) { return swap ? qbswap(value) : value; };
    // The leading NUL makes offset 0 the empty name, ".shstrtab" start at 1 and the section name
    // at 11. These are the sh_name values given to fill below.
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + sectionName + '\0';
    const quint64 namesOffset = sizeof(Ehdr);
    const quint64 payloadOffset = namesOffset + names.size();
    // Section headers come last, after the payload, so the offset of every section stays below
    // e_shoff.
    const quint64 headersOffset = payloadOffset + payload.size();

    Ehdr ehdr{};
    std::memcpy(ehdr.e_ident, ELFMAG, SELFMAG);
    // The class follows from the header type, so the same template builds 32- and 64-bit files.
    ehdr.e_ident[EI_CLASS] = sizeof(Ehdr) == sizeof(Elf64_Ehdr) ? ELFCLASS64 : ELFCLASS32;
    ehdr.e_ident[EI_DATA] = bigEndian ? ELFDATA2MSB : ELFDATA2LSB;
    ehdr.e_ident[EI_VERSION] = EV_CURRENT;
    // For 32-bit headers the cast narrows the 64-bit offset; the small test files fit.
    ehdr.e_shoff = order(decltype(ehdr.e_shoff)(headersOffset));
    ehdr.e_shentsize = order(decltype(ehdr.e_shentsize)(sizeof(Shdr)));
    ehdr.e_shnum = order(decltype(ehdr.e_shnum)(3));
    // Section 1 holds the names; section 0 stays the zeroed null section.
    ehdr.e_shstrndx = order(decltype(ehdr.e_shstrndx)(1));

    Shdr sections[3]{};
    const auto fill = [&](Shdr& s, quint32 name, quint32 type, quint64 offset, quint64 size) {
        s.sh_name = order(decltype(s.sh_name)(name));
        s.sh_type = order(decltype(s.sh_type)(type));
        s.sh_offset = order(decltype(s.sh_offset)(offset));
        s.sh_size = order(decltype(s.sh_size)(size));
    };
    // The names table starts right after the file header, and the payload section right after the
    // names.
    fill(sections[1], 1, SHT_STRTAB, namesOffset, names.size());
    fill(sections[2], 11, SHT_PROGBITS, payloadOffset, payload.size());

    // Copies the header's bytes as they lie in memory, with the fields already in the file's
    // order.
    QByteArray file(reinterpret_cast<const char*>(&ehdr), sizeof ehdr);
    file += names + payload;
    file.append(reinterpret_cast<const char*>(sections), sizeof sections);
    return file;
}

// The last text, "junk", has no '=', and "Note=a=b" has its value hold a second '='. sizeof takes
// in the literal's terminator, so "junk" is NUL-ended too.
constexpr char payloadTexts[] = "FileVersion=10.52.3.1\0ProductName=Natalis\0"
                                "LegalCopyright=Copyright (C) QEL\0Note=a=b\0junk";
const QByteArray versionPayload(payloadTexts, sizeof payloadTexts);

// Returns an empty path when the file cannot be opened or is written short.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Writes sizeof(T) bytes in host byte order with no bounds check, so offset plus sizeof(T) must
// lie inside bytes.
template <class T> void patch(QByteArray& bytes, quint64 offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

class TestFileVersion : public QObject {
    Q_OBJECT
private slots:
    void versionNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        QTest::newRow("four parts") << "10.52.0.0" << qint64(10520000);
        QTest::newRow("two parts") << "10.52" << qint64(10520000);
        QTest::newRow("non-numeric part") << "x.1" << qint64(10000);
        QTest::newRow("spaces around parts") << " 9 . 24 " << qint64(9240000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("all four") << "10.52.3.1" << qint64(10520301);
    }
    void versionNumbers() {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        QCOMPARE(VersionToNumber(text), number);
    }

    // Zero parts after the second are left out wherever they sit (10520001 gives "10.52.1"). The
    // first two parts always show (0 gives "0.0"), and parts caps how many are used (10520301 with
    // 3 gives "10.52.3").
    void versionTexts_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 parts") << qint64(10520000) << 2 << "10.52";
        QTest::newRow("zeros left out") << qint64(10520000) << 4 << "10.52";
        QTest::newRow("all parts") << qint64(10520301) << 4 << "10.52.3.1";
        QTest::newRow("zero third part only") << qint64(10520001) << 4 << "10.52.1";
        QTest::newRow("one digit major") << qint64(1020000) << 2 << "1.2";
        QTest::newRow("zero minor kept") << qint64(10000000) << 4 << "10.0";
        QTest::newRow("one part") << qint64(9240000) << 1 << "9";
        QTest::newRow("three parts") << qint64(10520301) << 3 << "10.52.3";
        QTest::newRow("no version") << qint64(0) << 4 << "0.0";
        QTest::newRow("three digit major") << qint64(123040000) << 2 << "123.4";
    }
    void versionTexts() {
        QFETCH(qint64, number);
        QFETCH(int, parts);
        QFETCH(QString, text);
        QCOMPARE(FormatVersion(number, parts), text);
    }

    void readsOurOwnExecutable() {
        const QString binary = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");
        const QString version = FileVersionText(binary).value();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                     .match(version)
                     .hasMatch(),
                 qPrintable(version));
        QVERIFY(VersionToNumber(version) > 0);
        const auto info = FileVersionInfo(binary).value();
        QCOMPARE(info.value(QStringLiteral("ProductName")), QStringLiteral("Natalis"));
        QVERIFY(info.value(QStringLiteral("LegalCopyright")).contains(QLatin1String("QEL")));
    }

    // The running program's own comes from its memory: its file is not read (here there is
    // none), and a file named otherwise is still read.
    void runningProgramsOwnFromMemory() {
        // The values match the block returned by natalisBuiltInVersionInfo above, although no file
        // exists at this path.
        const auto info = RunningVersionInfo(QStringLiteral("/no/such/folder/Natalis"));
        QCOMPARE(info.value(QStringLiteral("FileVersion")), QStringLiteral("10.52.3.1"));
        QCOMPARE(info.value(QStringLiteral("ProductName")), QStringLiteral("Natalis"));
        QCOMPARE(FileVersionInfo(QStringLiteral(NATALIS_BINARY_DIR "/Natalis"))
                     ->value(QStringLiteral("ProductName")),
                 QStringLiteral("Natalis"));
    }

    void readsEveryClassAndByteOrder() {
        QTemporaryDir dir;
        const QList<std::pair<QString, QByteArray>> files = {
            {"64le", buildElf<Elf64_Ehdr, Elf64_Shdr>(false, versionPayload)},
            {"64be", buildElf<Elf64_Ehdr, Elf64_Shdr>(true, versionPayload)},
            {"32le", buildElf<Elf32_Ehdr, Elf32_Shdr>(false, versionPayload)},
            {"32be", buildElf<Elf32_Ehdr, Elf32_Shdr>(true, versionPayload)},
        };
        // All four variants must give the same pairs, so the reader has to honour both EI_CLASS
        // and EI_DATA.
        for (const auto& [name, bytes] : files) {
            const QString path = writeFile(dir, name, bytes);
            QCOMPARE(FileVersionText(path).value(), QStringLiteral("10.52.3.1"));
            const auto info = FileVersionInfo(path).value();
            QCOMPARE(info.value(QStringLiteral("LegalCopyright")),
                     QStringLiteral("Copyright (C) QEL"));
            QCOMPARE(info.value(QStringLiteral("Note")), QStringLiteral("a=b"));
            // "junk" has no '=', so it makes no key.
            QVERIFY(!info.contains(QStringLiteral("junk")));
        }
    }

    // Every file that does not carry sound version information ends in the reason, never in
    // a crash or a read beyond the file.
    void rejectsFilesWithoutSoundVersionInfo_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = buildElf<Elf64_Ehdr, Elf64_Shdr>(false, versionPayload);
        // Offset of the section header table, which in a good file fills the last 3 *
        // sizeof(Elf64_Shdr) bytes.
        const quint64 headers = good.size() - 3 * sizeof(Elf64_Shdr);

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("FileVersion=1.0.0.0\n");
        QTest::newRow("header only") << good.left(sizeof(Elf64_Ehdr));
        // Cutting 10 bytes leaves the last section header incomplete.
        QTest::newRow("section table cut off") << good.left(good.size() - 10);
        QTest::newRow("other section name")
            << buildElf<Elf64_Ehdr, Elf64_Shdr>(false, versionPayload, ".comment");
        QTest::newRow("no version number")
            << buildElf<Elf64_Ehdr, Elf64_Shdr>(false, QByteArray("ProductName=Natalis\0", 20));

        QByteArray unknownClass = good;
        // 7 is neither ELFCLASS32 nor ELFCLASS64.
        unknownClass[EI_CLASS] = 7;
        QTest::newRow("unknown class") << unknownClass;

        QByteArray badNamesIndex = good;
        // Names index 9 with only 3 sections in the table.
        patch<Elf64_Half>(badNamesIndex, offsetof(Elf64_Ehdr, e_shstrndx), 9);
        QTest::newRow("names index beyond table") << badNamesIndex;

        QByteArray hugeTable = good;
        // The offset lies 9 below the largest value, so adding the 192-byte table overflows 64
        // bits.
        patch<Elf64_Off>(hugeTable, offsetof(Elf64_Ehdr, e_shoff), ~Elf64_Off(0) - 8);
        QTest::newRow("table offset overflows") << hugeTable;

        QByteArray payloadOutside = good;
        // Section 2's payload offset becomes 2^40, far past the end of the file.
        patch<Elf64_Off>(payloadOutside,
                         headers + 2 * sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_offset),
                         Elf64_Off(1) << 40);
        QTest::newRow("section beyond the file") << payloadOutside;

        QByteArray unterminatedName = good;
        // Section 2's name offset 5000 points past the end of the names table.
        patch<Elf64_Word>(unterminatedName,
                          headers + 2 * sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_name), 5000);
        QTest::newRow("name beyond the name table") << unterminatedName;
    }
    void rejectsFilesWithoutSoundVersionInfo() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("file"), bytes);
        // The result tests false and carries an error text that starts with the quoted path.
        const auto version = FileVersionText(path);
        QVERIFY(!version);
        QVERIFY2(version.error().startsWith(QStringLiteral("The file \"%1\" ").arg(path)),
                 qPrintable(version.error()));
    }

    void missingFile() {
        const auto version = FileVersionText(QStringLiteral("/nonexistent/x"));
        QVERIFY(!version);
        QVERIFY(version.error().startsWith(
            QStringLiteral("The file \"/nonexistent/x\" cannot be read: ")));
        // A missing file gives an invalid QDateTime.
        QVERIFY(!FileWriteTime(QStringLiteral("/nonexistent/x")).isValid());
    }

    void writeTimeIsLocal() {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("f"), "x");
        // No time spec is given, so when is local time; the read-back must come back as the same
        // local value.
        const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 6));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(FileWriteTime(path), when);
        QCOMPARE(FileWriteTime(path).timeSpec(), Qt::LocalTime);
    }

    // The executable of a running process, also once its file is gone; nothing for a process
    // that has ended.
    void executableOfAProcess() {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("some host"));
        // The copy's name holds a space. Running from the temporary folder lets its file be
        // removed while the process runs.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess process;
        process.start(program, {QStringLiteral("30")});
        QVERIFY(process.waitForStarted());
        const qint64 pid = process.processId();
        // ProcessExecutable is expected to give the canonical path.
        const QString expected = QFileInfo(program).canonicalFilePath();
        QCOMPARE(ProcessExecutable(pid), expected);
        QVERIFY(QFile::remove(program));
        // After the file is removed, the same path is still returned.
        QCOMPARE(ProcessExecutable(pid), expected);
        // With a second argument naming a path that does not exist, nothing is found.
        QCOMPARE(ProcessExecutable(pid, dir.filePath(QStringLiteral("noproc"))), QString());
        process.kill();
        process.waitForFinished();
        // Once the process is killed and reaped, its pid yields an empty string.
        QCOMPARE(ProcessExecutable(pid), QString());
    }
};

QTEST_GUILESS_MAIN(TestFileVersion)
#include "test_fileversion.moc"
