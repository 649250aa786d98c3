#include "report/sections.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/runharness.h"

#include <QtTest>

using namespace natalis;

namespace {
const QString annLink = QStringLiteral("<a href=\"ArtistPerson.xsl?id=7\">Ann</a>");
QString noteworthy(const QString& year) {
    return QStringLiteral("<span class=\"ThisDayNoteworthyDate\">") + year +
           QStringLiteral("</span>");
}
QString wrapped(const QString& word) {
    return QStringLiteral("<span class=\"ThisDayBornDiedText\">") + word +
           QStringLiteral("</span>");
}
} // namespace

class TestThisDay : public QObject {
    Q_OBJECT
private slots:
    // The wording of one row, on 15 April 2014 with the default layouts unless said otherwise.
    void rowText_data() {
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("untabled"); // after the annLink and a blank
        QTest::addColumn<QString>("tabled");
        const QDate day(2014, 4, 15);

        QTest::newRow("born today, alive") << "19500415"
                                           << "" << false << day << "age 64, born 1950"
                                           << "age 64, born 1950";
        QTest::newRow("born today, died since")
            << "19500415"
            << "20000301" << false << day
            << wrapped("&#160;born") + " " + noteworthy("&#160;1950") + ", died at age 50 in 2000"
            << wrapped("born") + " " + noteworthy("&#160;1950") + ", died at age 50 in 2000";
        QTest::newRow("died today before the birthday")
            << "19200610"
            << "20000415" << false << day
            << "born 1920, " + wrapped("died") + " at age 79 in " + noteworthy("2000")
            << "born 1920, " + wrapped("died") + " at age 79 in " + noteworthy("2000");
        QTest::newRow("died today, no birth date")
            << ""
            << "20000415" << false << day << "died at age ? in 2000"
            << "died at age ? in 2000";
        QTest::newRow("year 0000") << "00000415"
                                   << "" << false << day << "age ?, born year ?"
                                   << "age ?, born year ?";
        QTest::newRow("born this year") << "20140415"
                                        << "" << false << day << "age ?, born 2014"
                                        << "age ?, born 2014";
        QTest::newRow("born and died on this day")
            << "19500415"
            << "20000415" << false << day
            << "born 1950, " + wrapped("died") + " at age 50 in " + noteworthy("2000")
            << "born 1950, " + wrapped("died") + " at age 50 in " + noteworthy("2000");
        QTest::newRow("born today, death year unknown")
            << "19500415"
            << "00000301" << false << day << "age 64, born 1950"
            << "age 64, born 1950";
        // A death today without its year: "year ?" plainly, and no age worked from year 0.
        QTest::newRow("died today, year 0000")
            << "19500601"
            << "00000415" << false << day << "born 1950, " + wrapped("died") + " at age ? in year ?"
            << "born 1950, " + wrapped("died") + " at age ? in year ?";
        QTest::newRow("parts that are not numbers") << "19x50415"
                                                    << "" << false << day << "age ?, born year ?"
                                                    << "age ?, born year ?";
        QTest::newRow("group formed today") << "19700415"
                                            << "" << true << day << "formed in 1970"
                                            << "formed in 1970";
        QTest::newRow("group formed today, disbanded since")
            << "19700415"
            << "19900101" << true << day
            << wrapped("&#160;formed") + " in " + noteworthy("&#160;1970") +
                   ", disbanded in 1990 after 20 years"
            << wrapped("formed") + " in " + noteworthy("&#160;1970") +
                   ", disbanded in 1990 after 20 years";
        QTest::newRow("group disbanded today")
            << "19700501"
            << "19900415" << true << day
            << "formed in 1970, " + wrapped("disbanded") + " in " + noteworthy("1990") +
                   " after 19 years"
            << "formed in 1970, " + wrapped("disbanded") + " in " + noteworthy("1990") +
                   " after 19 years";
        QTest::newRow("group disbanded today, formation unknown")
            << ""
            << "19900415" << true << day << "disbanded in 1990"
            << "disbanded in 1990";
        // 29 February is remembered on 28 February of a common year, not of a leap year.
        QTest::newRow("leap-day birth in a common year")
            << "19520229"
            << "" << false << QDate(2014, 2, 28) << "age 62, born 1952"
            << "age 62, born 1952";
        QTest::newRow("leap-day death in a common year")
            << "19200101"
            << "19800229" << false << QDate(2014, 2, 28)
            << "born 1920, " + wrapped("died") + " at age 60 in " + noteworthy("1980")
            << "born 1920, " + wrapped("died") + " at age 60 in " + noteworthy("1980");
    }

    void rowText() {
        QFETCH(QString, date1);
        QFETCH(QString, date2);
        QFETCH(bool, group);
        QFETCH(QDate, today);
        QFETCH(QString, untabled);
        QFETCH(QString, tabled);
        SettingsRecords settings;
        applyDefaults(settings, today);
        ProgramOptions& options = settings.program;
        const ThisDayRow row{7, QStringLiteral("Ann"), date1, date2, group};
        options.ShowThisDayTabled = false;
        QCOMPARE(ThisDayRowText(options, row, today), annLink + QLatin1Char(' ') + untabled);
        options.ShowThisDayTabled = true;
        QCOMPARE(ThisDayRowText(options, row, today), tabled);
    }

    void placeholdersInOrder() {
        SettingsRecords settings;
        const QDate today(2014, 4, 15);
        applyDefaults(settings, today);
        ProgramOptions& options = settings.program;
        options.ShowThisDayTabled = false;
        // A value holding a later placeholder is replaced again; an earlier one stays.
        options.Born = QStringLiteral("%name%|%year%|%dyear%|%borntext%|%AGE%");
        options.BornText = QStringLiteral("b(%formedtext%)(%year%)");
        options.FormedText = QStringLiteral("f(%borntext%)");
        const ThisDayRow row{7, QStringLiteral("Tom & <Jerry> \"%age%\""),
                             QStringLiteral("19500415"), QString(), false};
        QCOMPARE(ThisDayRowText(options, row, today),
                 QStringLiteral("<a href=\"ArtistPerson.xsl?id=7\">Tom &amp; &lt;Jerry&gt; "
                                "&quot;64&quot;</a>|1950||b(f(%borntext%))(%year%)|%AGE%"));
        // The tabled text loses the blanks and control characters the missing name leaves.
        options.ShowThisDayTabled = true;
        options.Born = QStringLiteral(" \t%name% age %age%\r\n ");
        QCOMPARE(ThisDayRowText(options, row, today), QStringLiteral("age 64"));
    }
};

QTEST_GUILESS_MAIN(TestThisDay)
#include "test_thisday.moc"
