/*
 * Checks the start page's heading block, which RenderHeading writes as a list of lines from the
 * program options, the day's date text and the program path. Options come from the first-start
 * settings for 15 April 2014, then single fields are changed per test. The tests cover the default
 * block, substitution of %today% and the first header cell's dependence on the style sheet's name,
 * escaping of the program path into well-formed markup, and the doubling of braces, which is
 * checked by running xsltproc on a sheet that embeds the lines.
 */
#include "report/heading.h"
#include "report/run.h"
#include "settings/options.h"
#include "support/dates.h"
#include "support/firststart.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace natalis;
using natalis::test::FirstStartSettings;
namespace {
// The heading on `today` with these options, from the program /opt/natalis/Natalis unless given.
QStringList heading(const ProgramOptions& options, const QDate& today = QDate(2014, 4, 15),
                    const QString& program = QStringLiteral("/opt/natalis/Natalis")) {
    // The lines are collected in a fresh list, so the result holds only this heading's lines.
    SectionLineList lines;
    RenderHeading(options, FormatTodayText(today), program, lines);
    return lines.lines;
}

ProgramOptions defaults() {
    // The fixed date keeps the first-start settings the same on every run of the tests.
    SettingsRecords records = FirstStartSettings(QDate(2014, 4, 15));
    return records.program;
}

QString linkCell(const QString& program) {
    // Builds the expected update cell: the program path between &quot; entities, then the argument
    // "quiet", so a test only varies the path.
    return QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader3\"><a href=\"CMD:RUN:&quot;") +
           program +
           QStringLiteral("&quot; &quot;quiet&quot;\"><img src=\"QEL-img-clickToUpdate.png\" "
                          "style=\"border-style:none\"></img></a></td>");
}
} // namespace

class TestHeading : public QObject {
    Q_OBJECT
private slots:
    void defaultBlock() {
        const QStringList expected{
            QStringLiteral("\t\t\t\t<table class=\"ThisDayTable\">"),
            QStringLiteral("\t\t\t\t\t<tr>"),
            QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader1\"></td>"),
            QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader2\">BirthDates</td>"),
            linkCell(QStringLiteral("/opt/natalis/Natalis")),
            QStringLiteral("\t\t\t\t\t\t</tr>"),
            QStringLiteral("\t\t\t\t</table>"),
            QStringLiteral("\t\t\t\t<p class=\"vertical_space\"></p>"),
        };
        // With the defaults the block has eight lines, among them the empty first header cell and
        // the closing spacer paragraph.
        QCOMPARE(heading(defaults()), expected);
    }

    void todayAndStyleSheet_data() {
        QTest::addColumn<QString>("css");
        QTest::addColumn<bool>("firstCell");
        QTest::newRow("default name") << QStringLiteral("style-BirthDates.css") << true;
        // Only the exact default name keeps the first cell; a change of case, a folder before the
        // name or another sheet drops it.
        QTest::newRow("other letter case") << QStringLiteral("Style-BirthDates.css") << false;
        QTest::newRow("path ending in the name")
            << QStringLiteral("x/style-BirthDates.css") << false;
        QTest::newRow("other sheet") << QStringLiteral("mine.css") << false;
    }

    void todayAndStyleSheet() {
        QFETCH(QString, css);
        QFETCH(bool, firstCell);
        ProgramOptions options = defaults();
        options.CSSfile = css;
        // Both lowercase %today% are replaced, while %TODAY% is expected to stay literal, so the
        // placeholder is matched case-sensitively.
        options.Heading = QStringLiteral("<b>Birthdays</b> %today% (%today%) %TODAY%");
        const QStringList lines = heading(options, QDate(2014, 7, 5));
        QCOMPARE(
            lines.contains(QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader1\"></td>")),
            firstCell);
        // Seven lines when the first cell is left out, eight with it.
        QCOMPARE(lines.size(), firstCell ? 8 : 7);
        QVERIFY(lines.contains(
            QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader2\"><b>Birthdays</b> "
                           "5. July 2014 (5. July 2014) %TODAY%</td>")));
    }

    // A path with "&", quotes or blanks still gives well-formed markup and one argument.
    void programPathIsEscaped() {
        const QStringList lines = heading(defaults(), QDate(2014, 4, 15),
                                          QStringLiteral("/home/Tom & Jerry/<bin>/Natalis"));
        QVERIFY(
            lines.contains(linkCell(QStringLiteral("/home/Tom &amp; Jerry/&lt;bin&gt;/Natalis"))));
        // The block has two top-level elements (table and p), so a wrapping root element is needed
        // for the reader to parse it.
        QXmlStreamReader xml(QStringLiteral("<x>") + lines.join(QLatin1Char('\n')) +
                             QStringLiteral("</x>"));
        QString href;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"a")
                href = xml.attributes().value(QStringLiteral("href")).toString();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // After parsing, the entities are decoded: the href holds real quotes, "&" and "<" again.
        QCOMPARE(href, QStringLiteral("CMD:RUN:\"/home/Tom & Jerry/<bin>/Natalis\" \"quiet\""));
    }

    // The link stands in an attribute of the host's style sheet, where "{...}" is an expression
    // of the transformer: the braces of the path are doubled, and the transformed page names the
    // program's real path.
    void bracesInThePathSurviveTheTransform() {
        const QString program = QStringLiteral("/opt/prog{1+1}/Natalis");
        const QStringList lines = heading(defaults(), QDate(2014, 4, 15), program);
        // Doubled braces in an XSLT attribute value template stand for literal braces, so the
        // transformer does not evaluate 1+1.
        QVERIFY(lines.contains(linkCell(QStringLiteral("/opt/prog{{1+1}}/Natalis"))));

        QTemporaryDir dir;
        QFile sheet(dir.filePath(QStringLiteral("index.xsl")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("<xsl:stylesheet version=\"1.0\" "
                    "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                    "<xsl:output method=\"xml\"/>"
                    "<xsl:template match=\"/\"><html><body>\n");
        sheet.write(lines.join(QLatin1Char('\n')).toUtf8());
        sheet.write("\n</body></html></xsl:template></xsl:stylesheet>\n");
        sheet.close();
        QFile data(dir.filePath(QStringLiteral("data.xml")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        // The sheet's template matches the root, so any input document does; an empty element is
        // enough.
        data.write("<data/>");
        data.close();
        QProcess xsltproc;
        // xsltproc must be found on PATH, or waitForFinished fails.
        xsltproc.start(QStringLiteral("xsltproc"), {sheet.fileName(), data.fileName()});
        QVERIFY(xsltproc.waitForFinished());
        QCOMPARE(xsltproc.exitCode(), 0);
        const QString page = QString::fromUtf8(xsltproc.readAllStandardOutput());
        // In the serialized page the quotes appear as &quot; inside the attribute and the path
        // keeps its single braces.
        QVERIFY2(page.contains(QStringLiteral("CMD:RUN:&quot;/opt/prog{1+1}/Natalis&quot;")),
                 qPrintable(page));
    }
};

// A GUI-less main is enough, since only strings and processes are used.
QTEST_GUILESS_MAIN(TestHeading)
#include "support/dates.h"
#include "test_heading.moc"
