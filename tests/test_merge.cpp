#include "report/merge.h"
#include "report/templatefile.h"
#include "support/runharness.h"

#include "support/testfiles.h"
#include "support/translations.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace natalis;
using natalis::test::RunHarness;

namespace {
const QString begin = QStringLiteral("<!-- Begin Natalis -->");
const QString end = QStringLiteral("<!-- End Natalis -->");
const QString anchor = QStringLiteral("<!-- Database information -->");

MergeTarget targetOf(const RunHarness& h) {
    return {h.session.program().indexXslFile,
            h.session.program().indexBackupFile,
            h.session.options().StartInsert,
            h.session.options().EndInsert,
            QString(),
            h.session.runContext().checkedTemplateFile};
}

// Merges the given heading, and one line for each section when asked, with the switches of
// the harness's options.
Expected<bool, QString> merge(RunHarness& h, const QStringList& heading, bool sections = false) {
    const MergeTarget target = targetOf(h);
    auto plan = PlanMerge(target);
    if (!plan)
        return unexpected(plan.error());
    ReportMergePlan(*plan, target, h.grid, nullptr);
    const bool thisDay = h.session.options().ShowThisday;
    const bool forthcoming = h.session.options().ShowForth;
    const auto outcome = MergeIndexXsl(
        *plan, target,
        [&](SectionLines& block) {
            if (thisDay) {
                for (const QString& line : heading)
                    block.AddSectionLine(0, line);
                if (sections)
                    block.AddSectionLine(0, QStringLiteral("\t\t\t\t<p>this day</p>"));
            }
            if (forthcoming && sections)
                block.AddSectionLine(0, QStringLiteral("\t\t\t\t<p>forthcoming</p>"));
        },
        h.grid);
    if (!outcome)
        return unexpected(outcome.error());
    return outcome->status == MergeStatus::Written;
}

// Gives each section one line and merges, as the run does.
void merge(RunHarness& h) {
    const auto merged = merge(h, QStringList{QStringLiteral("\t\t\t\t<p>heading</p>")}, true);
    QVERIFY2(merged, qPrintable(merged ? QString() : merged.error()));
}

QStringList block(bool thisDay = true, bool forth = true) {
    QStringList lines{begin};
    if (thisDay)
        lines << QStringLiteral("\t\t\t\t<p>heading</p>")
              << QStringLiteral("\t\t\t\t<p>this day</p>");
    if (forth)
        lines << QStringLiteral("\t\t\t\t<p>forthcoming</p>");
    return lines << end;
}

QByteArray utf8WithCrLf(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
} // namespace

class TestMerge : public QObject {
    Q_OBJECT
private slots:
    void blockGoesBeforeAnchorThenIsReplaced() {
        RunHarness h;
        const QStringList host{QStringLiteral("<root>"), anchor, QStringLiteral("</root>")};
        h.writeTemplate(host);
        const QByteArray original = h.templateBytes();
        merge(h);
        const QStringList once = QStringList{QStringLiteral("<root>")} + block() +
                                 QStringList{anchor, QStringLiteral("</root>")};
        QCOMPARE(h.templateBytes(), utf8WithCrLf(once));
        // The backup is the template's own bytes.
        QCOMPARE(h.backupBytes(), original);

        // A second run replaces the block between the markers: still exactly one block.
        merge(h);
        QCOMPARE(h.templateBytes(), utf8WithCrLf(once));
        QCOMPARE(h.backupBytes(), utf8WithCrLf(once));
        QVERIFY(h.grid.lines().empty());
    }

    void markersAndSwitches_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("startInsert");
        QTest::addColumn<QString>("endInsert");
        QTest::addColumn<bool>("thisDay");
        QTest::addColumn<bool>("forth");
        QTest::addColumn<QStringList>("after");
        const QString old = QStringLiteral("<p>old</p>");
        const QString x = QStringLiteral("<x>");
        const QString xEnd = QStringLiteral("</x>");

        QTest::newRow("indented start marker is not found")
            << QStringList{x, QStringLiteral("  ") + begin, old, end, anchor, xEnd} << begin << end
            << true << true
            << QStringList{x, QStringLiteral("  ") + begin, old, end} + block() +
                   QStringList{anchor, xEnd};
        QTest::newRow("end marker in other case with text around")
            << QStringList{x,      begin, old, QStringLiteral("  <!-- END natalis --> tail"),
                           anchor, xEnd}
            << begin << end << true << true << QStringList{x} + block() + QStringList{anchor, xEnd};
        QTest::newRow("start marker in other case")
            << QStringList{x, begin.toUpper(), old, end, xEnd} << begin << end << true << true
            << QStringList{x} + block() + QStringList{xEnd};
        QTest::newRow("both sections off") << QStringList{x, begin, old, end, xEnd} << begin << end
                                           << false << false << QStringList{x, begin, end, xEnd};
        QTest::newRow("heading only with the this-day section")
            << QStringList{x, begin, end, xEnd} << begin << end << false << true
            << QStringList{x} + block(false, true) + QStringList{xEnd};
        QTest::newRow("only the end marker")
            << QStringList{x, old, end, anchor, xEnd} << begin << end << true << true
            << QStringList{x, old, end} + block() + QStringList{anchor, xEnd};
        QTest::newRow("only the start marker")
            << QStringList{x, begin, old, anchor, xEnd} << begin << end << true << true
            << QStringList{x, begin, old} + block() + QStringList{anchor, xEnd};
        QTest::newRow("empty end marker is never found")
            << QStringList{x, begin, QString(), anchor, xEnd} << begin << QString() << false
            << false << QStringList{x, begin, QString(), begin, QString(), anchor, xEnd};
        // An empty start marker would match the first empty line and swallow what follows.
        QTest::newRow("empty start marker counts as not found")
            << QStringList{x, QString(), old, end, anchor, xEnd} << QString() << end << false
            << false << QStringList{x, QString(), old, end, QString(), end, anchor, xEnd};
        QTest::newRow("end marker above the start marker counts as not found")
            << QStringList{x, end, old, begin, anchor, xEnd} << begin << end << false << false
            << QStringList{x, end, old, begin, begin, end, anchor, xEnd};
    }

    void markersAndSwitches() {
        QFETCH(QStringList, before);
        QFETCH(QString, startInsert);
        QFETCH(QString, endInsert);
        QFETCH(bool, thisDay);
        QFETCH(bool, forth);
        QFETCH(QStringList, after);
        RunHarness h;
        h.session.options().StartInsert = startInsert;
        h.session.options().EndInsert = endInsert;
        h.session.options().ShowThisday = thisDay;
        h.session.options().ShowForth = forth;
        h.writeTemplate(before);
        merge(h);
        QCOMPARE(h.templateLines(), after);
        // At most the warning that a start marker is left alone.
        QVERIFY(h.grid.lines().size() <= 1);
        for (const GridLine& line : h.grid.lines())
            QVERIFY2(line.ErrorText == QLatin1String("Warning") &&
                         line.Text.contains(QLatin1String("begins no block")),
                     qPrintable(line.Text));
    }

    void noInsertionPointWritesNothing() {
        RunHarness h;
        const QByteArray original("<x>\n<!-- Begin Natalis -->\n</x>\n");
        h.writeTemplate(original);
        merge(h);
        QCOMPARE(h.templateBytes(), original);
        QVERIFY(!QFile::exists(h.session.program().indexBackupFile));
        QCOMPARE(h.grid.lines().size(), size_t(1));
        const GridLine& line = h.grid.lines().front();
        QCOMPARE(line.Number, -1);
        QCOMPARE(line.Text, QStringLiteral("Could not find insertion point!"));
        QCOMPARE(line.ErrorText, QStringLiteral("Error"));
    }

    void blockThatBreaksTheXmlIsNotWritten() {
        RunHarness h;
        h.writeTemplate(test::hostTemplateLines());
        const QByteArray original = h.templateBytes();
        QVERIFY(merge(h, QStringList{QStringLiteral("\t\t\t\t<td>Tom & Jerry</td>")}));
        QCOMPARE(h.templateBytes(), original);
        QVERIFY(!QFile::exists(h.session.program().indexBackupFile));
        QCOMPARE(h.grid.lines().size(), size_t(1));
        const GridLine& line = h.grid.lines().front();
        QCOMPARE(line.Number, -1);
        QCOMPARE(line.ErrorText, QStringLiteral("Error"));
        QVERIFY2(line.Text.contains(QStringLiteral("would break the template at line 6")),
                 qPrintable(line.Text));

        // An entity the template declares for itself is well-formed use, and still guarded.
        RunHarness declared;
        declared.writeTemplate(
            QStringList{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                        QStringLiteral("<!DOCTYPE xsl:stylesheet [<!ENTITY nbsp \"&#160;\">]>"),
                        QStringLiteral("<xsl:stylesheet version=\"1.0\" "
                                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"),
                        QStringLiteral("<xsl:template match=\"/\"><p>a&nbsp;b</p>"), anchor,
                        QStringLiteral("</xsl:template></xsl:stylesheet>")});
        const QByteArray declaredOriginal = declared.templateBytes();
        QVERIFY(merge(declared, QStringList{QStringLiteral("\t\t\t\t<td>R & B</td>")}));
        QCOMPARE(declared.templateBytes(), declaredOriginal);
        QCOMPARE(declared.grid.lines().size(), size_t(1));
        QVERIFY(merge(declared, QStringList{QStringLiteral("\t\t\t\t<td>R&nbsp;B</td>")}));
        QVERIFY(declared.templateBytes().contains("R&nbsp;B"));

        // A template that was no well-formed XML before is not ours to guard: it is merged.
        RunHarness broken;
        broken.writeTemplate(QStringList{QStringLiteral("<p>&nbsp;"), anchor});
        QVERIFY(merge(broken, QStringList{QStringLiteral("a & b")}));
        QVERIFY(broken.grid.lines().empty());
        QCOMPARE(broken.templateLines().size(), 5);
    }

    // The template around the block is checked once for as long as it stays as the program
    // wrote it; a broken block is still never written, and a template changed since, even to
    // the same size and time, is checked again.
    void theTemplateAroundTheBlockIsCheckedAgainWhenChanged() {
        RunHarness h;
        const QByteArray padding = "<!--          -->";
        QStringList lines = test::hostTemplateLines();
        lines.insert(lines.indexOf(anchor) + 1, QString::fromLatin1(padding));
        lines.insert(lines.indexOf(anchor), QString::fromLatin1(padding));
        h.writeTemplate(lines);
        // Written or not, or why the merge failed.
        const auto writes = [&h](const QString& heading) {
            const auto merged = merge(h, QStringList{heading});
            return merged ? QVariant(*merged) : QVariant(merged.error());
        };
        QCOMPARE(writes(QStringLiteral("<p>x</p>")), QVariant(true));
        QVERIFY(QFile::exists(h.session.runContext().checkedTemplateFile));
        const QByteArray merged = h.templateBytes();
        QCOMPARE(writes(QStringLiteral("<td>Tom & Jerry</td>")), QVariant(false));
        QCOMPARE(h.templateBytes(), merged);

        // The block now stands in a CDATA section, where a CDATA section of the block would end
        // it: the same size, the same time, and only a check around the block can tell.
        QByteArray changed = merged;
        changed.replace(changed.indexOf(padding), padding.size(), "<![CDATA[        ");
        changed.replace(changed.indexOf(padding), padding.size(), "]]>              ");
        QCOMPARE(changed.size(), merged.size());
        const QString file = h.session.program().indexXslFile;
        const QDateTime time = QFileInfo(file).lastModified();
        QVERIFY(test::WriteBytes(file, changed));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
        }
        const QString cdata = QStringLiteral("<p><![CDATA[x]]></p>");
        QCOMPARE(writes(cdata), QVariant(false));
        QCOMPARE(h.templateBytes(), changed);
        QVERIFY2(h.grid.lines().back().Text.contains(QStringLiteral("would break the template")),
                 qPrintable(h.grid.lines().back().Text));
        // Where the template was as the program wrote it, the same block is sound.
        QVERIFY(test::WriteBytes(file, merged));
        QCOMPARE(writes(cdata), QVariant(true));
    }

    // A block of many write chunks is checked to its last line, while it is being written.
    void aLongBlockIsCheckedToItsEnd() {
        QStringList block;
        for (int i = 0; i < 40000; ++i)
            block << QStringLiteral("\t\t\t\t<td class=\"ThisdayNames\">Artist number %1</td>")
                         .arg(i);
        RunHarness sound;
        sound.writeTemplate(test::hostTemplateLines());
        QVERIFY(merge(sound, block));
        QVERIFY(sound.grid.lines().empty());
        QVERIFY(sound.templateBytes().contains("Artist number 39999</td>"));

        block.back() = QStringLiteral("\t\t\t\t<td>Tom & Jerry</td>");
        RunHarness broken;
        broken.writeTemplate(test::hostTemplateLines());
        const QByteArray original = broken.templateBytes();
        QVERIFY(merge(broken, block));
        QCOMPARE(broken.templateBytes(), original);
        QCOMPARE(broken.grid.lines().size(), size_t(1));
        const QString text = broken.grid.lines().front().Text;
        QVERIFY2(text.contains(QStringLiteral("would break the template at line 40005")),
                 qPrintable(text));
    }

    void templateEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Bj\u00f6rk \u20ac\r\n") + anchor;
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("UTF-8 without mark") << text.toUtf8();
        QTest::newRow("Windows-1252") << QByteArray("Bj\xF6rk \x80\r\n") + anchor.toLatin1();
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (QChar c : text) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            le.append(lo).append(hi);
            be.append(hi).append(lo);
        }
        QTest::newRow("UTF-16 LE") << le;
        QTest::newRow("UTF-16 BE") << be;
    }

    void templateEncodings() {
        QFETCH(QByteArray, bytes);
        RunHarness h;
        h.writeTemplate(bytes);
        QCOMPARE(h.templateLines(), (QStringList{QStringLiteral("Bj\u00f6rk \u20ac"), anchor}));
        merge(h);
        // The backup keeps the old bytes, in their own encoding.
        QCOMPARE(h.backupBytes(), bytes);
    }

    void lineBreaksOfEveryKind() {
        RunHarness h;
        h.writeTemplate(QByteArray("a\r\nb\nc\rd\r\n\r\n"));
        QCOMPARE(h.templateLines(), (QStringList{"a", "b", "c", "d", ""}));
        h.writeTemplate(QByteArray());
        QCOMPARE(h.templateLines(), QStringList());
    }

    // A file cut in the middle of a character keeps what can be kept of its last line.
    void endInTheMiddleOfACharacter() {
        RunHarness h;
        h.writeTemplate(anchor.toLatin1() + "\r\ncaf\xC3");
        QCOMPARE(h.templateLines(), (QStringList{anchor, QStringLiteral("caf\u00c3")}));
        h.writeTemplate("\xEF\xBB\xBF" + anchor.toUtf8() + "\r\ncaf\xC3");
        QCOMPARE(h.templateLines(), (QStringList{anchor, QStringLiteral("caf\u00c3")}));
    }

    void fileErrorsEndTheRunAndLoseNothing() {
        RunHarness h;
        QVERIFY(!TemplateReader::open(h.path("missing.xsl")));

        // The backup cannot be written: index.xsl stays as it was.
        h.writeTemplate(QStringList{anchor});
        const QByteArray original = h.templateBytes();
        QVERIFY(QDir().mkpath(
            h.session.program().indexBackupFile)); // a folder where the file should be
        QVERIFY(!merge(h, {}));
        QCOMPARE(h.templateBytes(), original);
    }
};

// The merge of templates a hostile user or an odd editor leaves behind.
class TestMergeHostile : public QObject {
    Q_OBJECT
private slots:
    // A template is read by its byte-order mark, else its declaration, else UTF-8 when valid,
    // else Windows-1252; it is written as UTF-8 with the declaration saying so, never twice
    // encoded.
    void declaredEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        const auto declared = [](const char* encoding) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
        };
        const QByteArray body = "<x>Bj\xF6rk \xE9t\xE9\n<!-- Database information -->\n</x>\n";
        QTest::newRow("windows-1252") << declared("windows-1252") + body;
        QTest::newRow("ISO-8859-1") << declared("ISO-8859-1") + body;
        // UTF-16 with and without a byte-order mark, declared as such.
        const QString text = QString::fromLatin1(declared("UTF-16") + body);
        QByteArray le("\xFF\xFE"), be;
        for (QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-16 LE with mark") << le;
        QTest::newRow("UTF-16 BE without mark") << be;
    }
    void declaredEncodings() {
        QFETCH(QByteArray, bytes);
        RunHarness h;
        h.writeTemplate(bytes);
        merge(h);
        const QByteArray written = h.templateBytes();
        QVERIFY(written.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        QVERIFY(written.contains("<x>Bj\xC3\xB6rk \xC3\xA9t\xC3\xA9\r\n"));
        QCOMPARE(h.backupBytes(), bytes);
        // The host's own parser reads the result as the text it was.
        XmlWellFormedness check;
        check.feed(written.constData(), written.size());
        QVERIFY2(check.finish(), qPrintable(check.errorMessage()));
    }

    // A construct of megabytes, given in small pieces as a merge writes it, is checked through
    // to its end: a fault inside it or after it is found, and on its line.
    void longConstructsAreCheckedToTheirEnd_data() {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::addColumn<QByteArray>("brokenClose"); // the construct ends in a fault
        QTest::newRow("comment") << QByteArray("<!--") << QByteArray("-->") << QByteArray("--x-->");
        QTest::newRow("CDATA") << QByteArray("<![CDATA[") << QByteArray("]]>")
                               << QByteArray("]]>]]>");
        QTest::newRow("attribute value")
            << QByteArray("<p title=\"") << QByteArray("\"/>") << QByteArray("<\"/>");
        QTest::newRow("text") << QByteArray("<p>") << QByteArray("</p>") << QByteArray("&</p>");
    }
    void longConstructsAreCheckedToTheirEnd() {
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QFETCH(QByteArray, brokenClose);
        const QByteArray body(3 << 20, 'x');
        const auto check = [&](const QByteArray& end, const QByteArray& after) {
            const QByteArray bytes = "<?xml version=\"1.0\"?>\r\n<root>" + open + body + end +
                                     "\r\n" + after + "\r\n</root>\r\n";
            XmlWellFormedness checked;
            for (qsizetype at = 0; at < bytes.size(); at += 4096)
                checked.feed(bytes.constData() + at, std::min<qsizetype>(4096, bytes.size() - at));
            // The line of the fault; 0 when well-formed.
            return checked.finish() ? qint64(0) : checked.errorLine();
        };
        QCOMPARE(check(close, "<p/>"), 0);
        QCOMPARE(check(close, "<p>a & b</p>"), 3);
        QCOMPARE(check(brokenClose, "<p/>"), 2);
        QVERIFY(check(QByteArray(), "<p/>") != 0); // never closed
    }

    void unknownDeclaredEncodingIsRefused() {
        RunHarness h;
        const QByteArray original = "<?xml version=\"1.0\" encoding=\"x-unheard-of\"?>\n<x>\n" +
                                    anchor.toUtf8() + "\n</x>\n";
        h.writeTemplate(original);
        const auto merged = merge(h, {});
        QVERIFY(!merged);
        QVERIFY2(merged.error().contains(QStringLiteral("x-unheard-of")),
                 qPrintable(merged.error()));
        QCOMPARE(h.templateBytes(), original);
    }

    // Markers that can be mistaken for each other still pair up: a second merge replaces the
    // block instead of adding one.
    void markersThatLookAlike_data() {
        QTest::addColumn<QString>("startInsert");
        QTest::addColumn<QString>("endInsert");
        QTest::newRow("equal") << QStringLiteral("<!-- Natalis -->")
                               << QStringLiteral("<!-- Natalis -->");
        QTest::newRow("end inside start")
            << QStringLiteral("<!-- Begin Natalis End -->") << QStringLiteral("End");
        QTest::newRow("start with a line break")
            << QStringLiteral("<!-- Begin\nNatalis -->") << QStringLiteral("<!-- End Natalis -->");
    }
    void markersThatLookAlike() {
        QFETCH(QString, startInsert);
        QFETCH(QString, endInsert);
        RunHarness h;
        h.session.options().StartInsert = startInsert;
        h.session.options().EndInsert = endInsert;
        h.writeTemplate(QStringList{QStringLiteral("<x>"), anchor, QStringLiteral("</x>")});
        merge(h);
        const QByteArray once = h.templateBytes();
        merge(h);
        merge(h);
        QCOMPARE(h.templateBytes(), once);
    }

    // A link in the backup's place is replaced itself; the file it points to is left alone.
    void backupNeverWritesThroughALink() {
        RunHarness h;
        const QString elsewhere = h.path(QStringLiteral("precious.txt"));
        QVERIFY(test::WriteBytes(elsewhere, "keep me"));
        QVERIFY(QFile::link(elsewhere, h.session.program().indexBackupFile));
        h.writeTemplate(QStringList{QStringLiteral("<x>"), anchor, QStringLiteral("</x>")});
        merge(h);
        QCOMPARE(test::ReadBytes(elsewhere), QByteArray("keep me"));
        QVERIFY(!QFileInfo(h.session.program().indexBackupFile).isSymLink());
        QVERIFY(h.backupBytes().contains("<x>"));
    }

    // A UTF-8 template is looked through as the bytes it is: what the merge keeps of it, in the
    // new file and in the backup, is what reading it as text gives, whatever its line breaks,
    // byte-order marks and declaration; markers match as text does, letters in either case.
    void utf8TemplatesKeepEveryLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("markers"); // start and end; empty: the usual ones
        QTest::addColumn<QStringList>("merged");  // the lines after the merge
        const QByteArray mark("\xEF\xBB\xBF");
        const QStringList x{QStringLiteral("<x>")};
        const QStringList closing{QStringLiteral("</x>")};
        QTest::newRow("LF, lone CR, no last break")
            << ("<x>\n" + begin.toUtf8() + "\r<p>old</p>\r\n" + end.toUtf8() + "\n</x>")
            << QStringList() << x + block() + closing;
        QTest::newRow("two byte-order marks")
            << mark + mark + "<x>\r\n" + anchor.toUtf8() + "\r\n</x>\r\n"
            << QStringList() << x + block() + QStringList{anchor} + closing;
        QTest::newRow("byte-order mark starting a line")
            << mark + "<x>\r\n" + mark + "<p>\r\n" + anchor.toUtf8() + "\r\n</x>\r\n"
            << QStringList()
            << x + QStringList{QStringLiteral("\ufeff<p>")} + block() + QStringList{anchor} +
                   closing;
        QTest::newRow("declaration in other words")
            << QByteArray("<?xml version=\"1.0\" encoding=\"us-ascii\"?>\r\n<x>\r\n" +
                          anchor.toUtf8() + "\r\n</x>\r\n")
            << QStringList()
            << QStringList{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                           QStringLiteral("<x>")} +
                   block() + QStringList{anchor} + closing;
        // The long s and the Kelvin sign fold into ASCII letters; the marker lines are the same
        // length as text, longer as bytes.
        QTest::newRow("letters folding into ASCII")
            << mark +
                   "<x>\r\n<!-- BEGIN NATALI\xC5\xBF -->\r\n<p>old</p>\r\n<!-- end natali\xC5\xBF"
                   " -->\r\n</x>\r\n"
            << QStringList() << x + block() + closing;
        QTest::newRow("Kelvin sign")
            << mark + "<x>\r\n<!-- \xE2\x84\xAA"
                      "ick -->\r\n<p>old</p>\r\n<p>kack \xE2\x84\xAA"
                      "ACK</p>\r\n</x>\r\n"
            << QStringList{QStringLiteral("<!-- kick -->"), QStringLiteral("kack kack")}
            << x +
                   QStringList{
                       QStringLiteral("<!-- kick -->"), QStringLiteral("\t\t\t\t<p>heading</p>"),
                       QStringLiteral("\t\t\t\t<p>this day</p>"),
                       QStringLiteral("\t\t\t\t<p>forthcoming</p>"), QStringLiteral("kack kack")} +
                   closing;
        QTest::newRow("markers beyond ASCII")
            << mark + "<x>\r\n<!-- D\xC3\x89"
                      "BUT -->\r\n<p>old</p>\r\n<!-- \xC3\xA9nd -->\r\n</x>\r\n"
            << QStringList{QStringLiteral("<!-- D\u00e9but -->"),
                           QStringLiteral("<!-- \u00c9ND -->")}
            << x +
                   QStringList{QStringLiteral("<!-- D\u00e9but -->"),
                               QStringLiteral("\t\t\t\t<p>heading</p>"),
                               QStringLiteral("\t\t\t\t<p>this day</p>"),
                               QStringLiteral("\t\t\t\t<p>forthcoming</p>"),
                               QStringLiteral("<!-- \u00c9ND -->")} +
                   closing;
        // The reading goes by 64 KiB: the end marker begins a few bytes before the first such
        // part ends, after a long line of letters beyond ASCII.
        const QByteArray head = mark + "<x>\r\n" + begin.toUtf8() + "\r\n<p>";
        const qsizetype body = 65536 - head.size() - 6;
        const QByteArray letters =
            QByteArray(body % 2, 'a') + QByteArray("\xC3\xA9").repeated(body / 2);
        QTest::newRow("marker across a read")
            << head + letters + "</p>\r\n" + end.toUtf8() + "\r\n</x>\r\n"
            << QStringList() << x + block() + closing;
        // Written as this program writes it up to a stray byte further down: read as text.
        QTest::newRow("a stray byte below")
            << mark + "<x>\r\n" + anchor.toUtf8() + "\r\n<p>caf\xE9</p>\r\n</x>\r\n"
            << QStringList()
            << x + block() + QStringList{anchor, QStringLiteral("<p>caf\u00e9</p>")} + closing;
        QTest::newRow("as this program writes it")
            << utf8WithCrLf(x + block() + QStringList{anchor} + closing) << QStringList()
            << x + block() + QStringList{anchor} + closing;
    }
    void utf8TemplatesKeepEveryLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, markers);
        QFETCH(QStringList, merged);
        RunHarness h;
        if (!markers.isEmpty()) {
            h.session.options().StartInsert = markers[0];
            h.session.options().EndInsert = markers[1];
        }
        h.writeTemplate(bytes);
        merge(h);
        QCOMPARE(h.templateLines(), merged);
        QCOMPARE(h.templateBytes(), utf8WithCrLf(merged));
        QCOMPARE(h.backupBytes(), bytes);
    }

    // The backup of a template this program wrote is the old file itself, no longer written
    // again; it stays a file of its own that later writes of index.xsl leave alone, even when
    // the template had another name too, and a link at its name is replaced, not followed.
    void theBackupIsAFileOfItsOwn() {
        RunHarness h;
        const QString index = h.session.program().indexXslFile;
        const QString backup = h.session.program().indexBackupFile;
        const QString elsewhere = h.path(QStringLiteral("precious.txt"));
        QVERIFY(test::WriteBytes(elsewhere, "keep me"));
        QVERIFY(QFile::link(elsewhere, backup));
        const QByteArray old =
            utf8WithCrLf({QStringLiteral("<x>"), anchor, QStringLiteral("</x>")});
        h.writeTemplate(old);
        const auto fileOf = [](const QString& name) {
            struct stat info {};
            ::lstat(QFile::encodeName(name).constData(), &info);
            return info;
        };
        const auto checkSeparate = [&](const QByteArray& expected) {
            QCOMPARE(h.backupBytes(), expected);
            QVERIFY(!QFileInfo(backup).isSymLink());
            QCOMPARE(fileOf(backup).st_nlink, nlink_t(1));
            QVERIFY(fileOf(backup).st_ino != fileOf(index).st_ino);
            QVERIFY(test::WriteBytes(index, "changed in place"));
            QCOMPARE(h.backupBytes(), expected);
        };
        merge(h);
        QCOMPARE(test::ReadBytes(elsewhere), QByteArray("keep me"));
        checkSeparate(old);

        // A template with a second name: the backup is a copy, the other name keeps the old file.
        const QString mine = h.path(QStringLiteral("mine.xsl"));
        h.writeTemplate(old);
        QCOMPARE(::link(QFile::encodeName(index).constData(), QFile::encodeName(mine).constData()),
                 0);
        merge(h);
        QVERIFY(h.templateBytes().contains("<p>heading</p>"));
        QCOMPARE(test::ReadBytes(mine), old);
        QVERIFY(fileOf(backup).st_ino != fileOf(mine).st_ino);
        checkSeparate(old);
    }

    // Special files in the template's place end in a clear error at once: no hang, no
    // allocation without end.
    void specialFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void specialFilesAreRefused() {
        QFETCH(QString, kind);
        RunHarness h;
        const QByteArray path = QFile::encodeName(h.session.program().indexXslFile);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), h.session.program().indexXslFile));
        else
            QVERIFY(QDir().mkpath(h.session.program().indexXslFile));
        const auto merged = merge(h, {});
        QVERIFY(!merged);
        QVERIFY2(merged.error().contains(QStringLiteral("not a regular file")),
                 qPrintable(merged.error()));
    }

    // What a writer killed before its rename left behind is removed by the next run.
    // A lone start marker above the user's own lines (a hand edit) never takes them with it:
    // the block is the one between the end marker and the nearest start marker above it. The
    // lone marker stays and is reported, run after run.
    void aLoneStartMarkerEatsNothing() {
        RunHarness h;
        const QStringList host{QStringLiteral("<root>"), begin, QStringLiteral("<p>mine</p>"),
                               anchor, QStringLiteral("</root>")};
        h.writeTemplate(host);
        const QStringList once =
            QStringList{QStringLiteral("<root>"), begin, QStringLiteral("<p>mine</p>")} + block() +
            QStringList{anchor, QStringLiteral("</root>")};
        for (int run = 1; run <= 3; ++run) {
            merge(h);
            QCOMPARE(h.templateLines(), once);
            // One warning a run.
            QCOMPARE(h.grid.lines().size(), size_t(run));
            const GridLine& warning = h.grid.lines().back();
            QCOMPARE(warning.ErrorText, QStringLiteral("Warning"));
            QVERIFY2(warning.Text.startsWith(QStringLiteral("The start marker \"") + begin +
                                             QStringLiteral("\" on line 2 of")),
                     qPrintable(warning.Text));
        }
        QVERIFY(QString::fromUtf8(h.backupBytes()).contains(QStringLiteral("<p>mine</p>")));
    }

    // One stray 8-bit byte in a UTF-8 template (declared, marked or neither) is read as the
    // Windows-1252 character it is; every other character stays as it was, and the repair is
    // reported with its lines. A template mostly in 8-bit text is still read as such.
    void strayBytesInUtf8AreRepairedAlone_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("neither") << QByteArray();
        QTest::newRow("declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF");
    }
    void strayBytesInUtf8AreRepairedAlone() {
        QFETCH(QByteArray, head);
        RunHarness h;
        const int headLines = head.contains('\n') ? 1 : 0;
        h.writeTemplate(head +
                        "<x>\n<p>Gr\xC3\xB6\xC3\x9F"
                        "e \xE2\x82\xAC</p>\n<p>caf\xE9</p>\n"
                        "<p>na\xEFve \xE0 la</p>\n" +
                        anchor.toUtf8() + "\n</x>\n");
        merge(h);
        const QString written = QString::fromUtf8(h.templateBytes());
        QVERIFY2(written.contains(QStringLiteral("<p>Gr\u00f6\u00dfe \u20ac</p>")) &&
                     written.contains(QStringLiteral("<p>caf\u00e9</p>")) &&
                     written.contains(QStringLiteral("<p>na\u00efve \u00e0 la</p>")),
                 qPrintable(written));
        QCOMPARE(h.grid.lines().size(), size_t(1));
        const GridLine& warning = h.grid.lines().front();
        QCOMPARE(warning.ErrorText, QStringLiteral("Warning"));
        QVERIFY2(warning.Text.contains(QStringLiteral("is UTF-8 but 3 bytes are no UTF-8 (lines "
                                                      "%1, %2)")
                                           .arg(3 + headLines)
                                           .arg(4 + headLines)),
                 qPrintable(warning.Text));

        // Mostly 8-bit text: read as Windows-1252 throughout, nothing to report.
        RunHarness latin;
        latin.writeTemplate("<x>\n<p>Gr\xF6\xDF"
                            "e caf\xE9 \x80</p>\n" +
                            anchor.toUtf8() + "\n</x>\n");
        merge(latin);
        QVERIFY(QString::fromUtf8(latin.templateBytes())
                    .contains(QStringLiteral("<p>Gr\u00f6\u00dfe caf\u00e9 \u20ac</p>")));
        QVERIFY(latin.grid.lines().empty());
    }

    // A template past the size limit is refused with the limit named; nothing is written.
    void aTemplateTooLargeIsRefused() {
        RunHarness h;
        h.writeTemplate(QStringList{anchor});
        QFile file(h.session.program().indexXslFile);
        QVERIFY(file.resize(TemplateReader::MaxTemplateSize + 1)); // sparse: no disk taken
        const auto merged = merge(h, {});
        QVERIFY(!merged);
        QVERIFY2(merged.error().contains(QStringLiteral("it is too large (67108865 bytes; a "
                                                        "template may have at most 64 MB)")),
                 qPrintable(merged.error()));
        QVERIFY(!QFileInfo::exists(h.session.program().indexBackupFile));
    }

    // What killed writes of index.xsl and its backup left goes with the next run's writes; the
    // user's own files stay.
    void staleTemporaryFilesAreRemoved() {
        RunHarness h;
        h.writeTemplate(test::hostTemplateLines());
        const QString folder = h.templateFolder();
        const QStringList stale{QStringLiteral(".index.xsl.natalis-part"),
                                QStringLiteral(".index-backup.xsl.natalis-part")};
        for (const QString& name : stale)
            QVERIFY(test::WriteBytes(folder + name, "half"));
        // The user's own copies stay, whatever they are called.
        const QStringList mine{QStringLiteral("notes.txt"), QStringLiteral("index.xsl.backup"),
                               QStringLiteral("index.xsl.Ab12Cd")};
        for (const QString& name : mine)
            QVERIFY(test::WriteBytes(folder + name, "mine"));
        h.session.options().ShowThisday = h.session.options().ShowForth = false;
        QVERIFY(h.run());
        for (const QString& name : stale)
            QVERIFY2(!QFile::exists(folder + name), qPrintable(name));
        for (const QString& name : mine)
            QVERIFY2(QFile::exists(folder + name), qPrintable(name));
        QVERIFY(QDir(folder)
                    .entryList({QStringLiteral("*natalis-part")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The grid's English lines with their plural forms ("on line 2", "3 bytes are").
    InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {});
    TestMerge merge;
    TestMergeHostile hostile;
    return QTest::qExec(&merge, argc, argv) | QTest::qExec(&hostile, argc, argv);
}
#include "test_merge.moc"
