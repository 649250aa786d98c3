/*
 * Exercises the program's text, date, markup, shell and file routines with Qt Test. Each private
 * slot is one test, and a slot with a `_data` partner runs once per table row, reading the row's
 * columns by name with QFETCH. The helpers in the anonymous namespace write and read files, and
 * turn a file operation's result into an empty string on success so that a QCOMPARE both checks
 * success and prints the error sentence. Each file test works in its own QTemporaryDir, which is
 * deleted when the test returns, so tests share no files.
 */
#include "platform/system.h"
#include "report/tagscan.h"
#include "support/dates.h"
#include "support/files.h"
#include "support/markup.h"
#include "support/safefile.h"
#include "support/shell.h"
#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace natalis;

namespace {

// What a file operation said: nothing when it succeeded, else its sentence.
QString said(const Expected<void, QString>& done) {
    // Uses Expected's conversion to bool and reads error() only when the operation failed, so an
    // empty result can only mean success.
    return done ? QString() : done.error();
}

// Creates the parent folders first, because QFile::open does not create missing folders. A failed
// QVERIFY2 here returns from this helper only, so the calling test goes on to its own checks.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    // No explicit close is needed: the QFile destructor flushes and closes when the helper
    // returns.
    f.write(content);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An absent or unreadable file reads as the marker text. A missing file therefore never
    // compares equal to an empty file or to expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Wraps a path in double quotes, as the routines' error sentences quote each path they name.
QString q(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A folder nobody may create files in: a read-only folder for an ordinary user; for root, who
// passes every permission check, the sysfs root, which refuses new files even to root.
QString unwritableFolder(QTemporaryDir& dir) {
    // An ordinary user gets a folder with only owner read and execute. Its entries can be listed,
    // but nothing can be created inside it.
    if (geteuid() != 0) {
        const QString path = dir.filePath(QStringLiteral("readonly"));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }
    // Root passes permission bits, so a real refusal is looked for instead: a failed create under
    // /sys, with an error set, proves that /sys refuses new files.
    QFile probe(QStringLiteral("/sys/natalis-probe"));
    if (!probe.open(QIODevice::WriteOnly) && probe.error() != QFile::NoError)
        return QStringLiteral("/sys");
    // The probe was created, so /sys accepts files here. The probe is removed, and the empty
    // result tells the caller to skip.
    probe.remove();
    return QString();
}

} // namespace

// Stands in for the desktop's opener of web addresses.
class TestFileUtils : public QObject {
    Q_OBJECT
private slots:
    // Fields are numbered from 1. Rows check counts past the last field, an empty field between
    // two separators, text without a separator, and a trailing separator. They also check trimming
    // of blanks and control characters, case-sensitive matching, and separators longer than one
    // character.
    void extractField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("expected");
        const QString a = QStringLiteral("a¤b¤c");
        QTest::newRow("field 1") << a << "¤" << 1 << false << "a";
        QTest::newRow("field 2") << a << "¤" << 2 << false << "b";
        QTest::newRow("last field") << a << "¤" << 3 << false << "c";
        QTest::newRow("beyond last") << a << "¤" << 4 << false << "";
        QTest::newRow("far beyond") << a << "¤" << 255 << false << "";
        QTest::newRow("empty between") << "a¤¤c"
                                       << "¤" << 2 << false << "";
        QTest::newRow("empty text") << ""
                                    << "¤" << 1 << false << "";
        QTest::newRow("no separator") << "whole"
                                      << "," << 1 << false << "whole";
        QTest::newRow("trailing separator adds none") << "a,b,"
                                                      << "," << 3 << false << "";
        QTest::newRow("command line 1") << "QUIET , SERVER"
                                        << "," << 1 << true << "QUIET";
        QTest::newRow("command line 2") << "QUIET , SERVER"
                                        << "," << 2 << true << "SERVER";
        QTest::newRow("command line 3") << "QUIET , SERVER"
                                        << "," << 3 << true << "";
        QTest::newRow("untrimmed") << "QUIET , SERVER"
                                   << "," << 2 << false << " SERVER";
        QTest::newRow("trim controls") << "x,\t y \r\n"
                                       << "," << 2 << true << "y";
        // Only the lower-case x splits, giving the fields "aXb" and "c", so field 2 is "c".
        QTest::newRow("case-sensitive separator") << "aXbxc"
                                                  << "x" << 2 << false << "c";
        // The three-character separator splits "1<->2<->3" into 1, 2 and 3, so field 2 is "2".
        QTest::newRow("long separator") << "1<->2<->3"
                                        << "<->" << 2 << false << "2";
    }
    void extractField() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, n);
        QFETCH(bool, trim);
        QFETCH(QString, expected);
        // QFETCH must name each column with the type given to addColumn, or the test aborts at run
        // time.
        QCOMPARE(ExtractField(text, separator, n, trim), expected);
    }

    // CompletedYears counts whole years from the first date to the second. The count is negative
    // when the second date is earlier. For a leap-day start, the last day of February of the next
    // year completes no year, but the first of March completes one.
    void completedYears_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<int>("years");
        const QDate born(1931, 6, 15);
        // The years differ by 59, but one day before the anniversary only 58 whole years are
        // complete.
        QTest::newRow("day before") << born << QDate(1990, 6, 14) << 58;
        QTest::newRow("birthday") << born << QDate(1990, 6, 15) << 59;
        QTest::newRow("month after") << born << QDate(1990, 7, 20) << 59;
        QTest::newRow("month before") << born << QDate(1990, 5, 31) << 58;
        QTest::newRow("same day") << born << born << 0;
        // With the dates swapped, the same span counts as minus 59.
        QTest::newRow("second first") << QDate(1990, 6, 15) << born << -59;
        QTest::newRow("leap day") << QDate(2000, 2, 29) << QDate(2001, 2, 28) << 0;
        QTest::newRow("leap day, March") << QDate(2000, 2, 29) << QDate(2001, 3, 1) << 1;
    }
    void completedYears() {
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(int, years);
        QCOMPARE(CompletedYears(first, second), years);
    }

    // Each known code maps to one fixed sentence, and the sentences are compared exactly, spelling
    // included. Any other code gives "Errorcode: " followed by the number. The aborted flag puts
    // "Aborted! " in front of whatever the code gives, even for success.
    void shellOpErrorText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << 0 << false << "";
        QTest::newRow("2") << 2 << false << "File/Folder not found";
        QTest::newRow("3") << 3 << false << "Path not found";
        QTest::newRow("5") << 5 << false << "Access denied";
        QTest::newRow("113") << 113 << false << "Source & destination files are the same file";
        QTest::newRow("117") << 117 << false << "Operation cancelled!";
        QTest::newRow("124") << 124 << false << "Invalide source/destination path";
        QTest::newRow("1223") << 1223 << false << "Operation canceled";
        QTest::newRow("other") << 28 << false << "Errorcode: 28";
        QTest::newRow("aborted success") << 0 << true << "Aborted! ";
        QTest::newRow("aborted error") << 5 << true << "Aborted! Access denied";
    }
    void shellOpErrorText() {
        QFETCH(int, code);
        QFETCH(bool, aborted);
        QFETCH(QString, text);
        QCOMPARE(ShellOpErrorText(code, aborted), text);
    }

    // Codes 0, 12 and 32 share "Unknown error", while 33 gives an empty string.
    void shellOpenErrorText() {
        QCOMPARE(ShellOpenErrorText(2), QStringLiteral("File not found"));
        QCOMPARE(ShellOpenErrorText(31),
                 QStringLiteral("No application associated with the given filename extension"));
        QCOMPARE(ShellOpenErrorText(32), QStringLiteral("Unknown error"));
        QCOMPARE(ShellOpenErrorText(0), QStringLiteral("Unknown error"));
        QCOMPARE(ShellOpenErrorText(12), QStringLiteral("Unknown error"));
        QCOMPARE(ShellOpenErrorText(33), QString());
    }

    // Positions are 1-based, and 0 means not found. A start of 0 searches the whole text like 1. A
    // start past the end, an empty needle or an empty text all give 0.
    void posFrom_data() {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<int>("pos");
        QTest::newRow("first") << "b"
                               << "abcabc" << 1 << false << 2;
        QTest::newRow("from 0 is whole") << "b"
                                         << "abcabc" << 0 << false << 2;
        QTest::newRow("from after first") << "b"
                                          << "abcabc" << 3 << false << 5;
        QTest::newRow("from at hit") << "b"
                                     << "abcabc" << 5 << false << 5;
        QTest::newRow("past end") << "b"
                                  << "abcabc" << 7 << false << 0;
        QTest::newRow("far past end") << "b"
                                      << "abcabc" << 99 << false << 0;
        QTest::newRow("case-sensitive miss") << "B"
                                             << "abc" << 1 << false << 0;
        QTest::newRow("ignore case") << "B"
                                     << "abc" << 1 << true << 2;
        // Ignoring case does not expand the sharp s, so "STRASSE" is not found in "Straße".
        QTest::newRow("ignore case, German") << "STRASSE"
                                             << "Straße x" << 1 << true << 0;
        // Each umlaut counts as one position, so "<LINK" starts at 5 and "LINK" at 6, in the
        // original text.
        QTest::newRow("ignore case keeps positions") << "link"
                                                     << "äöü <LINK" << 1 << true << 6;
        QTest::newRow("empty sub") << ""
                                   << "abc" << 1 << false << 0;
        QTest::newRow("empty text") << "a"
                                    << "" << 1 << false << 0;
    }
    void posFrom() {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, ignoreCase);
        QFETCH(int, pos);
        QCOMPARE(PosFrom(sub, text, from, ignoreCase), pos);
    }

    // The opening text is matched without regard to case, and a tag runs from its opening text
    // through its closing text. Start is the 1-based position of the opening "<", ClosePos is the
    // position of the closing text, and from is left one past the close.
    void findTag() {
        const QString text = QStringLiteral("<head>\r\n<link rel=\"a\">\r\n<LINK href='b'/>x");
        int from = 1;
        FoundTag t = FindTag(text, QStringLiteral("<LINK "), QStringLiteral(">"), QString(), from);
        QCOMPARE(t.Tag, QStringLiteral("<link rel=\"a\">"));
        // The text before the tag, "<head>" and a CR LF, is 8 characters long, so the tag starts
        // at 9.
        QCOMPARE(t.Start, 9);
        // A tag of 14 characters starting at 9 ends at 9 + 14 - 1 = 22, which makes from 23.
        QCOMPARE(t.ClosePos, 22);
        QCOMPARE(t.Length, 14);
        QCOMPARE(from, 23);
        t = FindTag(text, QStringLiteral("<LINK "), QStringLiteral(">"), QString(), from);
        QCOMPARE(t.Tag, QStringLiteral("<LINK href='b'/>"));
        // The CR LF takes positions 23 and 24, and the 16-character second tag runs from 25 to 40,
        // so from becomes 41.
        QCOMPARE(from, 41);
        t = FindTag(text, QStringLiteral("<LINK "), QStringLiteral(">"), QString(), from);
        QVERIFY(t.Tag.isEmpty());
        QCOMPARE(t.Length, 0);
        QCOMPARE(from, 41); // nothing opened: unchanged

        // The second closing text is used when the first is missing.
        from = 1;
        t = FindTag(QStringLiteral("a <!-- b -- c"), QStringLiteral("<!--"), QStringLiteral("-->"),
                    QStringLiteral("--"), from);
        // No "-->" follows, so the "--" at positions 10 and 11 closes a tag of 9 characters from
        // position 3, and from becomes 12.
        QCOMPARE(t.Tag, QStringLiteral("<!-- b --"));
        QCOMPARE(from, 12);

        // Opened but never closed: from stays after the opening text.
        from = 1;
        t = FindTag(QStringLiteral("xx<link rel"), QStringLiteral("<link "), QStringLiteral(">"),
                    QString(), from);
        QVERIFY(t.Tag.isEmpty());
        // The opening text starts at 3 and is 6 characters long, so from becomes 3 + 6 = 9.
        QCOMPARE(from, 9);
    }

    // The attribute name is matched without regard to case, and the value may be in single or
    // double quotes, with blanks allowed around the equals sign. fromAfter is one past the closing
    // quote when a value is found. Otherwise it is one past whatever was consumed: just past the
    // name when no equals sign follows, past the equals sign when no quote follows, or past an
    // unclosed quote. It stays 1 when the attribute is absent.
    void getTagAttribute_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("fromAfter");
        QTest::newRow("double quotes") << "<link rel=\"stylesheet\" href=\"style.css\">"
                                       << "style.css" << 40;
        // href covers positions 7 to 10, the quote is at 12, and "my.css" runs from 13 to 18. The
        // closing quote is at 19, so from becomes 20.
        QTest::newRow("single quotes") << "<link href='my.css' />"
                                       << "my.css" << 20;
        QTest::newRow("upper case name") << "<LINK HREF=\"a.css\">"
                                         << "a.css" << 19;
        QTest::newRow("empty value") << "<link HREF=\"\">"
                                     << "" << 14;
        QTest::newRow("blanks around equals") << "<link href = \"a.css\">"
                                              << "a.css" << 21;
        QTest::newRow("single quotes before a double-quoted attribute")
            << "<link href='a.css' title=\"b\">"
            << "a.css" << 19;
        QTest::newRow("no equals") << "<link href>"
                                   << "" << 11;
        QTest::newRow("no quotes") << "<link href=a.css>"
                                   << "" << 12;
        QTest::newRow("unclosed") << "<link href=\"a.css>"
                                  << "" << 13;
        QTest::newRow("no such attribute") << "<link rel=\"x\">"
                                           << "" << 1;
    }
    void getTagAttribute() {
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(int, fromAfter);
        int from = 1;
        const TagAttribute a =
            GetTagAttribute(tag, QStringLiteral("href"), QStringLiteral("="), from);
        QCOMPARE(a.Value, value);
        QCOMPARE(from, fromAfter);
        // ValueStart is the 1-based position of the value's first character. ValueEnd - ValueStart
        // is its length, so ValueEnd is the position of the closing quote. Rows without a located
        // value skip this check.
        if (a.ValueStart > 0)
            QCOMPARE(tag.mid(a.ValueStart - 1, a.ValueEnd - a.ValueStart), value);
    }

    // AddQuotes adds a quote only at an end that lacks one, and an empty text yields a single
    // quote character. FileNameWithoutExt drops only the last extension and ignores dots in folder
    // names, and it gives an empty string when there is no extension. IsValidFileName rejects an
    // empty name and each listed character.
    void smallTextRoutines() {
        QCOMPARE(AddQuotes(QStringLiteral("a b")), QStringLiteral("\"a b\""));
        QCOMPARE(AddQuotes(QStringLiteral("\"a b\"")), QStringLiteral("\"a b\""));
        QCOMPARE(AddQuotes(QStringLiteral("\"a b")), QStringLiteral("\"a b\""));
        QCOMPARE(AddQuotes(QString()), QStringLiteral("\""));
        QCOMPARE(AddQuotes(QStringLiteral("x"), QStringLiteral("'")), QStringLiteral("'x'"));

        QCOMPARE(FileNameWithoutExt(QStringLiteral("/home/u/ResultFiles/result 1.htm")),
                 QStringLiteral("result 1"));
        QCOMPARE(FileNameWithoutExt(QStringLiteral("/a.b/archive.tar.gz")),
                 QStringLiteral("archive.tar"));
        QCOMPARE(FileNameWithoutExt(QStringLiteral("/a.b/README")), QString());

        QVERIFY(!IsValidFileName(QString()));
        QVERIFY(!IsValidFileName(QStringLiteral("a/b")));
        // Each forbidden character is tried on its own, and the failure message names it.
        for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
            QVERIFY2(!IsValidFileName(QStringLiteral("a") + c), qPrintable(QString(c)));
        QVERIFY(IsValidFileName(QStringLiteral("result 20240615 101500.htm")));
    }

    // One text after another at the end of what is there; an unpaired surrogate becomes the
    // replacement character, so that the bytes stay valid UTF-8.
    void appendUtf8() {
        // The bytes already in the buffer must stay in front. The empty string at the end of the
        // list must add nothing.
        QByteArray out("head ");
        for (const QString& text :
             {QStringLiteral("plain "), QStringLiteral("Bj\u00F6rk \u6771 \U0001F3B5 "),
              QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("y") + QChar(0xDC00),
              QString()})
            AppendUtf8(out, text);
        QCOMPARE(out, QByteArray("head plain Bj\xC3\xB6rk \xE6\x9D\xB1 \xF0\x9F\x8E\xB5 "
                                 "\xEF\xBF\xBDxy\xEF\xBF\xBD"));
    }

    // Escaped as Qt escapes, appended to what is there: the result file and the links rely on it.
    void appendHtmlEscaped() {
        // Each text is checked against QString::toHtmlEscaped on the same text. The "&amp;" in the
        // input shows that an existing entity is escaped again, not kept.
        for (const QString& text :
             {QString(), QStringLiteral("plain"), QStringLiteral("A & B <x> \"q\" 'a' &amp;"),
              QStringLiteral("&"), QStringLiteral("Bj\u00F6rk>"), QStringLiteral("\"<&>\"")}) {
            QString out = QStringLiteral("head ");
            AppendHtmlEscaped(out, text);
            QCOMPARE(out, QStringLiteral("head ") + text.toHtmlEscaped());
        }
    }

    // Characters XML cannot carry are found wherever they stand in a long text, and only they
    // are left out; tabs, line breaks and surrogate pairs stay.
    void nonXmlCharacters_data() {
        // The 36-character run makes the texts long, and each row puts the bad character somewhere
        // else: first, in the middle, at the end, as a lone surrogate, or after a valid pair.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString run = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"); // 36
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("long plain") << run + run << run + run;
        QTest::newRow("tab and breaks")
            << run + QStringLiteral("\t\r\n") + run << run + QStringLiteral("\t\r\n") + run;
        QTest::newRow("pair") << run + QStringLiteral("\U0001F3B5") + run
                              << run + QStringLiteral("\U0001F3B5") + run;
        QTest::newRow("first") << QChar(0x1) + run << run;
        QTest::newRow("second block") << run.left(17) + QChar(0x1F) + run << run.left(17) + run;
        QTest::newRow("tail") << run + run.left(3) + QChar(0xFFFE) << run + run.left(3);
        QTest::newRow("lone surrogate")
            << run.left(20) + QChar(0xDC00) + run.left(20) << run.left(20) + run.left(20);
        QTest::newRow("FFFF after a pair") << run + QStringLiteral("\U0001F3B5") + QChar(0xFFFF)
                                           << run + QStringLiteral("\U0001F3B5");
    }
    void nonXmlCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        // Any row whose kept text differs from its input holds a character XML cannot carry, so
        // the flag is expected exactly then.
        QCOMPARE(HasNonXmlCharacters(text), text != kept);
        QCOMPARE(WithoutNonXmlCharacters(text), kept);
    }

    // Only non-empty answers are required, since the values depend on the machine. Passing true to
    // DocumentsFolder adds exactly one trailing delimiter to the same path.
    void systemQueries() {
        QVERIFY(!OSVersionText().isEmpty());
        QVERIFY(!LocalComputerName().isEmpty());
        QVERIFY(!LocalUserName().isEmpty());
        QVERIFY(DocumentsFolder(true).endsWith(QLatin1Char('/')));
        QCOMPARE(DocumentsFolder(true), DocumentsFolder(false) + QLatin1Char('/'));
    }

    // DoesFileExist is false for a folder, a missing path and an empty path. DoesFolderExist
    // accepts a trailing delimiter and is false for a regular file.
    void existence() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("f.txt")), "x");
        QVERIFY(DoesFileExist(dir.filePath(QStringLiteral("f.txt"))));
        QVERIFY(!DoesFileExist(dir.path()));
        QVERIFY(!DoesFileExist(dir.filePath(QStringLiteral("none"))));
        QVERIFY(!DoesFileExist(QString()));
        QVERIFY(DoesFolderExist(dir.path()));
        QVERIFY(DoesFolderExist(dir.path() + QLatin1Char('/')));
        QVERIFY(!DoesFolderExist(dir.filePath(QStringLiteral("f.txt"))));
        QVERIFY(!DoesFolderExist(QString()));
    }

    // With overwrite set, a same-named file is replaced and subfolders are copied, while files
    // only in the destination stay. The listing includes hidden entries, so any leftover temporary
    // file would show up.
    void copyFolderCopiesEverything() {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("img"));
        const QString dst = dir.filePath(QStringLiteral("templates/deeper"));
        writeFile(src + QStringLiteral("/update.png"), "new");
        writeFile(src + QStringLiteral("/sub/inner.gif"), "inner");
        // The old content is longer than the new, so a copy that wrote over it in place without
        // truncating would leave its tail behind.
        writeFile(dst + QStringLiteral("/update.png"), "old picture, longer");
        writeFile(dst + QStringLiteral("/keep.txt"), "keep");

        QCOMPARE(said(CopyFolder(src + QLatin1Char('/'), dst + QLatin1Char('/'), true)), QString());
        QCOMPARE(readFile(dst + QStringLiteral("/update.png")), QByteArray("new"));
        QCOMPARE(readFile(dst + QStringLiteral("/sub/inner.gif")), QByteArray("inner"));
        QCOMPARE(readFile(dst + QStringLiteral("/keep.txt")), QByteArray("keep"));
        // QDir sorts by name by default, which gives the fixed order compared here.
        QCOMPARE(QDir(dst).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"keep.txt", "sub", "update.png"}));

        // A destination that does not exist yet is created, with its parents.
        const QString fresh = dir.filePath(QStringLiteral("a/b/c"));
        // The flag cleared here refuses only a destination that already exists. A missing one is
        // created, parents included.
        QCOMPARE(said(CopyFolder(src, fresh, false)), QString());
        QCOMPARE(readFile(fresh + QStringLiteral("/sub/inner.gif")), QByteArray("inner"));
    }

    // Errors read "Copy of folder", the quoted source, " to ", the quoted destination, then "
    // failed. Error: " and the same sentence ShellOpErrorText gives.
    void copyFolderErrors() {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("img"));
        const QString dst = dir.filePath(QStringLiteral("dst"));
        writeFile(src + QStringLiteral("/a.png"), "a");
        QDir().mkpath(dst);

        // The destination was passed with a trailing delimiter, but the sentence quotes it without
        // one, and nothing is copied.
        QCOMPARE(said(CopyFolder(src, dst + QLatin1Char('/'), false)),
                 QStringLiteral("The folder ") + q(dst) + QStringLiteral(" already exists"));
        QVERIFY(!QFile::exists(dst + QStringLiteral("/a.png")));

        const QString missing = dir.filePath(QStringLiteral("missing"));
        QCOMPARE(said(CopyFolder(missing, dst, true)),
                 QStringLiteral("Copy of folder ") + q(missing) + QStringLiteral(" to ") + q(dst) +
                     QStringLiteral(" failed. Error: File/Folder not found"));

        // Copying a folder into itself would never end.
        QCOMPARE(said(CopyFolder(src, src + QStringLiteral("/inner"), true)),
                 QStringLiteral("Copy of folder ") + q(src) + QStringLiteral(" to ") +
                     q(src + QStringLiteral("/inner")) +
                     QStringLiteral(" failed. Error: Invalide source/destination path"));
        // Only the end of the sentence is compared, since the paths in front are already covered
        // above.
        QCOMPARE(
            said(CopyFolder(src, src, true))
                .endsWith(QStringLiteral("Error: Source & destination files are the same file")),
            true);

        // A destination below a regular file.
        writeFile(dir.filePath(QStringLiteral("plain")), "p");
        const QString underFile = dir.filePath(QStringLiteral("plain/x"));
        // section keeps the text after the first "Error: ", so only the error kind is compared and
        // the paths are not.
        QCOMPARE(said(CopyFolder(src, underFile, true)).section(QStringLiteral("Error: "), 1),
                 QStringLiteral("Path not found"));

        // Without leave to create folders, a missing destination is not made.
        QCOMPARE(said(CopyFolder(src, dir.filePath(QStringLiteral("new")), true, ShellSilent))
                     .section(QStringLiteral("Error: "), 1),
                 QStringLiteral("Path not found"));
        // Checks that the refusal left no folder behind, not only that an error was reported.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("new"))));
    }

    void deleteFolderContent() {
        QTemporaryDir dir;
        const QString tmp = dir.filePath(QStringLiteral("Temp"));
        writeFile(tmp + QStringLiteral("/a.txt"), "a");
        writeFile(tmp + QStringLiteral("/.hidden"), "h");
        writeFile(tmp + QStringLiteral("/sub/b.txt"), "b");
        QCOMPARE(said(DeleteFolderContent(tmp + QLatin1Char('/'))), QString());
        QVERIFY(QFileInfo(tmp).isDir());
        QVERIFY(QDir(tmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(said(DeleteFolderContent(tmp)), QString()); // already empty

        const QString missing = dir.filePath(QStringLiteral("none"));
        QCOMPARE(said(DeleteFolderContent(missing)),
                 QStringLiteral("Delete of folder content ") + q(missing + QStringLiteral("/*")) +
                     QStringLiteral(" failed. Error: Path not found"));
        // An unset folder, or the root, is refused rather than emptied.
        QCOMPARE(said(DeleteFolderContent(QString())),
                 QStringLiteral("Delete of folder content \"/*\" failed. Error: Invalide "
                                "source/destination path"));
        // Only a refusal is required for the root; its wording is not pinned.
        QVERIFY(!said(DeleteFolderContent(QStringLiteral("/"))).isEmpty());
    }

    // A destination ending in a delimiter, or naming an existing folder, receives the file under
    // its own name. A folder named with a trailing delimiter is created when missing.
    void copySingleFile() {
        QTemporaryDir dir;
        const QString css = dir.filePath(QStringLiteral("prog/style-BirthDates.css"));
        writeFile(css, "body {}");
        const QString templates = dir.filePath(QStringLiteral("Templates"));
        QDir().mkpath(templates);

        // Into a folder, with or without the trailing delimiter.
        QCOMPARE(said(CopySingleFile(css, templates + QLatin1Char('/'))), QString());
        QCOMPARE(readFile(templates + QStringLiteral("/style-BirthDates.css")),
                 QByteArray("body {}"));
        // Onto an existing file: replaced whole, no leftovers beside it.
        writeFile(css, "body { color: red; }");
        QCOMPARE(said(CopySingleFile(css, templates + QStringLiteral("/style-BirthDates.css"))),
                 QString());
        QCOMPARE(readFile(templates + QStringLiteral("/style-BirthDates.css")),
                 QByteArray("body { color: red; }"));
        // Hidden files are listed too, so any temporary part left by the replace would fail the
        // comparison.
        QCOMPARE(QDir(templates).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"style-BirthDates.css"});
        // A new folder named with a trailing delimiter is created.
        QCOMPARE(said(CopySingleFile(css, dir.filePath(QStringLiteral("new/")))), QString());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("new/style-BirthDates.css"))));

        const QString missing = dir.filePath(QStringLiteral("none.css"));
        QCOMPARE(said(CopySingleFile(missing, templates)),
                 QStringLiteral("Copy of file ") + q(missing) + QStringLiteral(" to ") +
                     q(templates) + QStringLiteral(" failed. Error: File/Folder not found"));
        QCOMPARE(said(CopySingleFile(css, css)).section(QStringLiteral("Error: "), 1),
                 QStringLiteral("Source & destination files are the same file"));
        // The destination lies below a regular file, so its folder cannot exist.
        QCOMPARE(said(CopySingleFile(css, css + QStringLiteral("/x.css")))
                     .section(QStringLiteral("Error: "), 1),
                 QStringLiteral("Path not found"));
    }

    // The copy must fail with "Access denied" and leave no hidden part file in the folder. The
    // test is skipped when running as root and /sys accepted the probe.
    void copyIntoUnwritableFolder() {
        QTemporaryDir dir;
        const QString folder = unwritableFolder(dir);
        if (folder.isEmpty())
            QSKIP("no folder here refuses new files");
        const QString css = dir.filePath(QStringLiteral("a.css"));
        writeFile(css, "x");
        QCOMPARE(said(CopySingleFile(css, folder + QStringLiteral("/a.css"))),
                 QStringLiteral("Copy of file ") + q(css) + QStringLiteral(" to ") +
                     q(folder + QStringLiteral("/a.css")) +
                     QStringLiteral(" failed. Error: Access denied"));
        QVERIFY(QDir(folder)
                    .entryList({QStringLiteral("*.natalis-part")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
    }

    // A write removes what killed earlier writes of the same file left, by their names, and
    // touches nothing else; a part another writer still holds is left to it.
    void writeRemovesPartsOfKilledWrites() {
        // Stale parts are placed both at the plain part name and at a name with a middle piece.
        // Another file's part, a part whose middle piece has a different form, and a backup all
        // sit beside them and must survive.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Natalis.ini"));
        const QStringList killed{QStringLiteral(".Natalis.ini.natalis-part"),
                                 QStringLiteral(".Natalis.ini.Ab3dE6gH.natalis-part")};
        const QStringList kept{QStringLiteral(".other.ini.natalis-part"),
                               QStringLiteral(".Natalis.ini.x.natalis-part"),
                               QStringLiteral("Natalis.ini.bak")};
        for (const QString& name : killed + kept)
            writeFile(dir.filePath(name), "half of a killed write");
        QVERIFY(WriteFileSafely(file, "[Options]\n"));
        QCOMPARE(readFile(file), QByteArray("[Options]\n"));
        for (const QString& name : killed)
            QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        // The surviving files are removed so that the count of parts below sees only the two
        // writers' own.
        for (const QString& name : kept)
            QFile::remove(dir.filePath(name));

        // Two writes of one file at once, each under a name of its own: each writes whole, the
        // later commit wins, and neither leaves anything behind.
        const auto parts = [&] {
            // The pattern begins with a dot, so the target file itself never matches and only
            // hidden parts are counted.
            return QDir(dir.path())
                .entryList({QStringLiteral(".Natalis.ini*")}, QDir::Files | QDir::Hidden);
        };
        // Opening a writer creates its hidden part straight away, before commit, which is what the
        // count checks.
        SafeFileWriter first(file);
        QVERIFY(first.open());
        first.write("first\n");
        const QStringList firstPart = parts();
        QCOMPARE(firstPart.size(), 1);
        SafeFileWriter second(file);
        QVERIFY(second.open());
        second.write("second\n");
        QCOMPARE(parts().size(), 2);
        QVERIFY(parts().contains(firstPart.value(0)));
        // The second writer commits first, then the first, so the content that remains is from the
        // last commit, not the first open.
        QVERIFY(second.commit());
        QCOMPARE(readFile(file), QByteArray("second\n"));
        QVERIFY(first.commit());
        QCOMPARE(readFile(file), QByteArray("first\n"));
        // After both commits no part remains, so each commit removed its own part.
        QCOMPARE(parts(), QStringList());
    }

    // A link planted at a temporary name the writer might use is never followed: the file it
    // leads to stays as it was, and the link too.
    void plantedLinksAreNeverFollowed() {
        // Links from both temporary names lead to the victim. After the write, the victim holds
        // its old bytes and both names are still links, so the writer neither wrote through them
        // nor removed them.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("birthdays.ics"));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        writeFile(victim, "mine");
        const QStringList planted{QStringLiteral(".birthdays.ics.natalis-part"),
                                  QStringLiteral(".birthdays.ics.natalis-new")};
        for (const QString& name : planted)
            QVERIFY(QFile::link(victim, dir.filePath(name)));
        QVERIFY(WriteFileSafely(file, "calendar"));
        QCOMPARE(readFile(file), QByteArray("calendar"));
        QCOMPARE(readFile(victim), QByteArray("mine"));
        for (const QString& name : planted)
            QVERIFY2(QFileInfo(dir.filePath(name)).isSymLink(), qPrintable(name));
    }

    // The run's own files are written by their own writers alone: any other is refused before
    // anything is written, whether it names the file, a link to it or a second name of it, or
    // the file is not there yet; the refusal says what the file is.
    void protectedFilesAreRefusedToOtherWriters_data() {
        // Each row reaches the protected file another way: its own name, a symbolic link, a hard
        // link, a path through a linked folder, or a name whose file does not exist yet.
        QTest::addColumn<QString>("how");
        QTest::newRow("the name") << QStringLiteral("name");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("a second name") << QStringLiteral("hard link");
        QTest::newRow("a link to the folder") << QStringLiteral("folder link");
        QTest::newRow("not there yet") << QStringLiteral("missing");
    }
    // While the ProtectedFile lives, each kind of writer must refuse with EPERM. The message
    // starts "it is the collection database" and names the file whatever path was used, and
    // neither the file nor its folder changes. A write passing OwnFile::Collection is allowed.
    void protectedFilesAreRefusedToOtherWriters() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("real/c.mdb"));
        if (how != QLatin1String("missing"))
            writeFile(own, "collection");
        // In the missing case writeFile never ran, so the folder has to be made here for the links
        // and the later writes.
        QDir().mkpath(dir.filePath(QStringLiteral("real")));
        QString named = own;
        if (how == QLatin1String("link")) {
            named = dir.filePath(QStringLiteral("link.mdb"));
            QVERIFY(QFile::link(own, named));
        } else if (how == QLatin1String("hard link")) {
            named = dir.filePath(QStringLiteral("second.mdb"));
            // POSIX link returns 0 when the second name was made.
            QCOMPARE(
                ::link(QFile::encodeName(own).constData(), QFile::encodeName(named).constData()),
                0);
        } else if (how == QLatin1String("folder link")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")),
                                dir.filePath(QStringLiteral("via"))));
            named = dir.filePath(QStringLiteral("via/c.mdb"));
        }
        // In the missing case this is the missing-file marker, so the later comparison also proves
        // that no file was created.
        const QByteArray before = readFile(own);
        const QStringList filesBefore =
            QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden);
        {
            // The protection lasts only for this block. Its end destroys the ProtectedFile, which
            // is why the write after the block is accepted.
            const ProtectedFile collection(own, OwnFile::Collection);
            SafeFileWriter writer(named);
            QVERIFY(!writer.open());
            QVERIFY2(
                writer.errorString().startsWith(QStringLiteral("it is the collection database")),
                qPrintable(writer.errorString()));
            QCOMPARE(writer.errorCode(), EPERM);
            const auto written = WriteFileSafely(named, "<!DOCTYPE html>");
            QVERIFY(!written);
            QVERIFY(!AppendToFile(named, "line\n"));
            // CopyFileSafely reports a number, not a sentence: a folder given as source yields
            // EISDIR.
            QCOMPARE(CopyFileSafely(dir.filePath(QStringLiteral("real")), named).error(), EISDIR);
            writeFile(dir.filePath(QStringLiteral("source")), "other bytes");
            QCOMPARE(CopyFileSafely(dir.filePath(QStringLiteral("source")), named).error(), EPERM);
            QVERIFY(said(CopySingleFile(dir.filePath(QStringLiteral("source")), named))
                        .contains(QStringLiteral("it is the collection database")));
            QCOMPARE(readFile(own), before);
            QCOMPARE(
                QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
                filesBefore);
            // The file is named in the refusal, whatever name reached it.
            QVERIFY2(writer.errorString().contains(QFileInfo(own).fileName()),
                     qPrintable(writer.errorString()));
            // A writer of its own kind writes it.
            QVERIFY(WriteFileSafely(own, "new collection", OwnFile::Collection));
            QCOMPARE(readFile(own), QByteArray("new collection"));
        }
        // Protected no more.
        QVERIFY(WriteFileSafely(named, "anything"));
    }

    // A name that shares its file with another (a hard link) gets a file of its own with the
    // same bytes and last-write time, which writing the other name leaves alone; a file with
    // one name stays the file it is.
    void aSharedFileIsGivenItsOwn() {
        // GiveOwnFile gives a name that shares its file a new file with the same bytes and
        // modification time, so later writes through the other name do not reach it. A name that
        // already stands alone keeps its inode.
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("index.xsl"));
        const QString name = dir.filePath(QStringLiteral("index-backup.xsl"));
        writeFile(shared, "old");
        const QDateTime written(QDate(2020, 5, 4), QTime(3, 2, 1));
        {
            QFile file(shared);
            // The file is opened for writing because setFileTime needs an open file. The fixed
            // time lets the copy's time be compared exactly.
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        QCOMPARE(::link(QFile::encodeName(shared).constData(), QFile::encodeName(name).constData()),
                 0);
        // The stat buffer starts zeroed, so a failed stat reads as inode 0.
        const auto inode = [](const QString& path) {
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            return info.st_ino;
        };
        QVERIFY(GiveOwnFile(name));
        QVERIFY(inode(name) != inode(shared));
        writeFile(shared, "new");
        QCOMPARE(readFile(name), QByteArray("old"));
        QCOMPARE(QFileInfo(name).lastModified(), written);
        const auto alone = inode(name);
        QVERIFY(GiveOwnFile(name));
        QCOMPARE(inode(name), alone);
    }

    // A copy onto a file that already holds the same bytes writes nothing (the file stays the
    // same file) and only takes the source's last-write time; other bytes of the same size are
    // copied.
    void copyLeavesAnIdenticalFileAlone() {
        // Both versions of the source are seven bytes long, so a differing size cannot be what
        // triggers the second copy: the bytes themselves are compared.
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("img/update.png"));
        const QString destination = dir.filePath(QStringLiteral("Templates/update.png"));
        writeFile(source, "picture");
        writeFile(destination, "picture");
        // The destination is made three days older, so a later time match can only come from the
        // copy.
        const QDateTime older = QDateTime::currentDateTime().addDays(-3);
        {
            QFile f(destination);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(older, QFileDevice::FileModificationTime));
        }
        const auto inode = [](const QString& path) {
            struct stat info {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
        };
        const ino_t before = inode(destination);
        // The same inode afterwards shows the file was kept, not replaced by a new one.
        QVERIFY(CopyFileSafely(source, destination));
        QCOMPARE(inode(destination), before);
        QCOMPARE(QFileInfo(destination).lastModified(), QFileInfo(source).lastModified());

        writeFile(source, "PICTURE");
        QVERIFY(CopyFileSafely(source, destination));
        QCOMPARE(readFile(destination), QByteArray("PICTURE"));
        // Different bytes lead to a replacement, seen as a new inode.
        QVERIFY(inode(destination) != before);
    }

    // Every writer refuses a FIFO, a device node or a folder where its file should be, before
    // it writes anything, and leaves it what it was; a link to a regular file is written through.
    void writersReplaceOnlyRegularFiles() {
        // Each node is tried with all three writers, and lstat must report the same type
        // afterwards. A folder is refused with the system text for EISDIR, and any other node with
        // a sentence ending ", not a regular file; nothing was written to it". A name beside the
        // FIFO, and a symbolic link to a regular file, are both written normally.
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        const QString device = dir.filePath(QStringLiteral("device"));
        const QString folder = dir.filePath(QStringLiteral("folder"));
        const QString source = dir.filePath(QStringLiteral("source.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QDir().mkpath(folder));
        writeFile(source, "source");
        QStringList nodes{fifo, folder};
        // A private node like the null device; only root may make one.
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            nodes << device;
        // lstat reports the node itself, not what a link points to, and masking with S_IFMT keeps
        // only its type. A failed lstat gives 0.
        const auto kind = [](const QString& path) {
            struct stat info {};
            return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT
                                                                            : 0u;
        };
        // std::as_const stops the range loop from detaching the shared QStringList.
        for (const QString& node : std::as_const(nodes)) {
            const mode_t before = kind(node);
            const auto written = WriteFileSafely(node, "text");
            QVERIFY(!written);
            QVERIFY2(node == folder ? written.error() == SystemErrorText(EISDIR)
                                    : written.error().endsWith(QLatin1String(
                                          ", not a regular file; nothing was written to it")),
                     qPrintable(written.error()));
            QVERIFY(!AppendToFile(node, "line\n"));
            QVERIFY(!CopyFileSafely(source, node));
            QCOMPARE(kind(node), before);
        }
        // A new name next to the FIFO is written normally, so the refusals came from the nodes,
        // not from the folder.
        QVERIFY(WriteFileSafely(fifo + QStringLiteral("-new"), "new"));

        const QString target = dir.filePath(QStringLiteral("target.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        writeFile(target, "old");
        QVERIFY(QFile::link(target, link));
        QVERIFY(WriteFileSafely(link, "new"));
        QCOMPARE(readFile(target), QByteArray("new"));
        // The target got the new bytes and the link is still a link, so the write went through the
        // link without replacing it.
        QVERIFY(QFileInfo(link).isSymLink());
        // The skip comes last, so every check above has already run; it only marks the device case
        // as not covered.
        if (!nodes.contains(device))
            QSKIP("No device node can be made here (needs root); the FIFO and folder were "
                  "refused.");
    }

    // A second delete of the same file reports "File/Folder not found". A folder with content is
    // refused and its content stays.
    void deleteSingleFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("result 1.htm"));
        writeFile(file, "x");
        QCOMPARE(said(DeleteSingleFile(file)), QString());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(said(DeleteSingleFile(file)),
                 QStringLiteral("Delete of file ") + q(file) +
                     QStringLiteral(" failed. Error: File/Folder not found"));
        // A folder with content is not a file: it stays.
        writeFile(dir.filePath(QStringLiteral("sub/x")), "x");
        QVERIFY(!said(DeleteSingleFile(dir.filePath(QStringLiteral("sub")))).isEmpty());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/x"))));
    }

    // A missing file reports "File not found", a missing folder "Path not found", and an empty
    // path "File not found". Web addresses go to the opener set with SetDesktopOpener. The verb
    // "print" on an address, or an opener that returns false, reports that no application is
    // associated.
    void shellOpen() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!ShellOpen(QStringLiteral("open"), dir.filePath(QStringLiteral("none.htm")),
                           ShellShowNormal, &error));
        QCOMPARE(error, QStringLiteral("File not found"));
        QVERIFY(!ShellOpen(QStringLiteral("open"), dir.filePath(QStringLiteral("no/none.htm")),
                           ShellShowNormal, &error));
        QCOMPARE(error, QStringLiteral("Path not found"));
        QVERIFY(!ShellOpen(QStringLiteral("open"), QString(), ShellShowNormal, &error));
        QCOMPARE(error, QStringLiteral("File not found"));

        // Addresses go to the desktop's opener.
        QUrl opened;
        // The opener records the address it was given and reports success, so the test can see
        // which address arrived.
        SetDesktopOpener([&opened](const QUrl& url) {
            opened = url;
            return true;
        });
        QVERIFY(ShellOpen(QStringLiteral("open"), QStringLiteral("https://www.example.org/natalis"),
                          ShellShowNormal, &error));
        QCOMPARE(error, QString());
        QCOMPARE(opened, QUrl(QStringLiteral("https://www.example.org/natalis")));
        QVERIFY(!ShellOpen(QStringLiteral("print"), QStringLiteral("https://www.example.org"),
                           ShellShowNormal, &error));
        QCOMPARE(error,
                 QStringLiteral("No application associated with the given filename extension"));
        // An opener that fails is the desktop having no program for it.
        SetDesktopOpener([](const QUrl&) { return false; });
        QVERIFY(!ShellOpen(QStringLiteral("open"), QStringLiteral("https://www.example.org"),
                           ShellShowNormal, &error));
        QCOMPARE(error,
                 QStringLiteral("No application associated with the given filename extension"));
        // The first opener captured a local variable by reference. Clearing the opener stops any
        // later call from reaching it after this test returns.
        SetDesktopOpener({});
    }
};

// Builds main around a QCoreApplication without a GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFileUtils)
#include "test_fileutils.moc"
