#include "report/sections.h"
#include "support/runharness.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace natalis;
using natalis::test::RunHarness;

namespace {
QString linkCell(const QString& program) {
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
        RunHarness h;
        ProcessHeading(h.section);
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
        QCOMPARE(h.state.HeadingLines, expected);
        QVERIFY(h.state.ThisDayLines.isEmpty());
    }

    void todayAndStyleSheet_data() {
        QTest::addColumn<QString>("css");
        QTest::addColumn<bool>("firstCell");
        QTest::newRow("default name") << QStringLiteral("style-BirthDates.css") << true;
        QTest::newRow("other letter case") << QStringLiteral("Style-BirthDates.css") << false;
        QTest::newRow("path ending in the name")
            << QStringLiteral("x/style-BirthDates.css") << false;
        QTest::newRow("other sheet") << QStringLiteral("mine.css") << false;
    }

    void todayAndStyleSheet() {
        QFETCH(QString, css);
        QFETCH(bool, firstCell);
        RunHarness h(QDate(2014, 7, 5));
        h.ctx.options().CSSfile = css;
        h.ctx.options().Heading = QStringLiteral("<b>Birthdays</b> %today% (%today%) %TODAY%");
        ProcessHeading(h.section);
        const QStringList& lines = h.state.HeadingLines;
        QCOMPARE(
            lines.contains(QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader1\"></td>")),
            firstCell);
        QCOMPARE(lines.size(), firstCell ? 8 : 7);
        QVERIFY(lines.contains(
            QStringLiteral("\t\t\t\t\t\t<td class=\"BirthdatesHeader2\"><b>Birthdays</b> "
                           "5. July 2014 (5. July 2014) %TODAY%</td>")));
    }

    // A path with "&", quotes or blanks still gives well-formed markup and one argument.
    void programPathIsEscaped() {
        RunHarness h;
        h.ctx.APPinformation.ProgramDir = QStringLiteral("/home/Tom & Jerry/<bin>/");
        ProcessHeading(h.section);
        QVERIFY(h.state.HeadingLines.contains(
            linkCell(QStringLiteral("/home/Tom &amp; Jerry/&lt;bin&gt;/Natalis"))));
        QXmlStreamReader xml(QStringLiteral("<x>") + h.state.HeadingLines.join(QLatin1Char('\n')) +
                             QStringLiteral("</x>"));
        QString href;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"a")
                href = xml.attributes().value(QStringLiteral("href")).toString();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(href, QStringLiteral("CMD:RUN:\"/home/Tom & Jerry/<bin>/Natalis\" \"quiet\""));
    }
};

QTEST_GUILESS_MAIN(TestHeading)
#include "test_heading.moc"
