// The calendar export: collections written by our Jet writer, exported through the reader program
// and read back by an independent iCalendar parser (Debian's python3-icalendar with
// python3-recurring-ical-events, through tests/scripts/read_ics.py).
#include "calendar/calendarexport.h"
#include "calendar/collectioncalendar.h"
#include "calendar/widgets/exportdialog.h"
#include "settings/options.h"
#include "support/collectionfixture.h"
#include "support/firststart.h"
#include "support/safefile.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "support/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace natalis;
using natalis::test::FirstStartSettings;

namespace {

// Debian's interpreter, where the Debian packages of the parser live.
const QString python = QStringLiteral("/usr/bin/python3");
const QString reader = QStringLiteral(NATALIS_TESTS_DIR "/scripts/read_ics.py");
const QDateTime stamp(QDate(2024, 5, 6), QTime(10, 30), Qt::UTC);

test::PersonRow person(int id, const QString& name, std::optional<QString> date1,
                       std::optional<QString> date2 = std::nullopt, std::optional<int> type = 1,
                       bool artist = false) {
    return {id, name, name.toLower(), artist, date1, date2, type};
}

struct ReadBack {
    QStringList problems;
    QJsonObject calendar;
    QHash<QString, QJsonObject> byUid;
    QList<QJsonObject> events;
    QJsonObject event(int id, const char* which = "date1") const {
        return byUid.value(
            QStringLiteral("natalis-sonarch-artistperson-%1-%2").arg(id).arg(QLatin1String(which)));
    }
};

// The file as the independent parser reads it, with the occurrences of 2023 and 2024.
ReadBack readBack(const QString& file) {
    QProcess parser;
    parser.start(python, {reader, file, QStringLiteral("2023"), QStringLiteral("2024")});
    if (!parser.waitForFinished(120000) || parser.exitStatus() != QProcess::NormalExit ||
        parser.exitCode() != 0)
        qFatal("The iCalendar parser failed (scripts/install-deps.sh installs it): %s",
               parser.readAllStandardError().constData());
    const QJsonObject json = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    ReadBack result;
    for (const QJsonValue& p : json.value(QStringLiteral("problems")).toArray())
        result.problems << p.toString();
    result.calendar = json.value(QStringLiteral("calendar")).toObject();
    for (const QJsonValue& e : json.value(QStringLiteral("events")).toArray()) {
        result.events << e.toObject();
        result.byUid.insert(e[QStringLiteral("uid")].toString(), e.toObject());
    }
    return result;
}

QStringList texts(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& v : array.toArray())
        list << v.toString();
    return list;
}

} // namespace

class TestCalendarExport : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    SettingsRecords m_settings;
    CollectionDatabase m_db;

    QString path(const QString& name) const { return m_dir->filePath(name); }

    void open(const std::vector<test::PersonRow>& persons,
              const std::vector<test::TypeRow>& types = test::defaultTypes()) {
        const QString file = test::writeCollection(m_dir->path(), persons, types);
        const auto opened = m_db.open(file);
        QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().detail));
    }

    Expected<CalendarExportResult, QString> exportTo(const QString& file, bool deathDays = false) {
        CalendarSettings settings;
        settings.fileName = file;
        settings.deathDays = deathDays;
        settings.productId = QStringLiteral("-//QEL//Natalis 1.0.0.0//EN");
        settings.calendarName = QStringLiteral("Birthdays (Collection)");
        settings.stamp = stamp;
        return ExportCalendar(m_db, m_settings.program, settings);
    }

    // Exports and reads back, failing the test on any failure or broken text rule.
    ReadBack exported(bool deathDays = false, CalendarExportResult* counts = nullptr) {
        const QString file = path(QStringLiteral("birthdays.ics"));
        const auto result = exportTo(file, deathDays);
        if (!result)
            qFatal("export failed: %s", qPrintable(result.error()));
        if (counts)
            *counts = *result;
        ReadBack back = readBack(file);
        if (!back.problems.isEmpty())
            qFatal("%s", qPrintable(back.problems.join(QLatin1Char('\n'))));
        return back;
    }

private slots:
    // English, as the program speaks it without a translation: with its plural forms.
    void initTestCase() {
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {});
    }

    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = FirstStartSettings(QDate(2024, 5, 6));
        m_db.close();
    }

    // Names come back exactly, however they would break a line of the file: the escaped
    // characters, quotes, letters of other scripts, and texts long enough to be folded at every
    // possible place in a UTF-8 character.
    void namesComeBackExactly() {
        const QStringList names = {
            QStringLiteral("Crosby, Stills, Nash & Young"),
            QStringLiteral("Earth; Wind & Fire"),
            QStringLiteral("Back\\slash"),
            QStringLiteral("\"Weird Al\" Yankovic's 'band'"),
            QStringLiteral("Björk Guðmundsdóttir"),
            QStringLiteral("坂本龍一"),
            QStringLiteral("Ωmega Ünïcødé"),
            QStringLiteral("Line one\nline two"),
            QString(255, QChar(0x00e9)),                      // two octets each
            QStringLiteral("a") + QString(84, QChar(0x4e2d)), // three octets each
            QStringLiteral("ab") + QString(84, QChar(0x4e2d)),
            QStringLiteral(",;.").repeated(85),
        };
        std::vector<test::PersonRow> rows{
            person(100, QStringLiteral("C:\\new, old"), QStringLiteral("19500415")),
            person(101, QStringLiteral("Two \\\\ backslashes"), QStringLiteral("19500415"))};
        for (int i = 0; i < names.size(); ++i)
            rows.push_back(person(i + 1, names[i], QStringLiteral("19500415")));
        // The type's name stands in the description, escaped as the names are.
        auto types = test::defaultTypes();
        types[0].type = QStringLiteral("Composer, arranger; \"producer\" ♪");
        open(rows, types);

        const ReadBack back = exported();
        // The parser takes the escapes away twice, so that an escaped backslash before an "n" or
        // another backslash comes back wrong: the file has them right.
        const QByteArray bytes = test::ReadBytes(path(QStringLiteral("birthdays.ics")));
        QVERIFY(bytes.contains("\r\nSUMMARY:Born: C:\\\\new\\, old\r\n"));
        QVERIFY(bytes.contains("\r\nSUMMARY:Born: Two \\\\\\\\ backslashes\r\n"));
        QCOMPARE(back.events.size(), names.size() + 2);
        for (int i = 0; i < names.size(); ++i) {
            const QJsonObject event = back.event(i + 1);
            QCOMPARE(event[QStringLiteral("summary")].toString(),
                     QStringLiteral("Born: ") + names[i]);
            QCOMPARE(event[QStringLiteral("description")].toString(),
                     QStringLiteral("Composer, arranger; \"producer\" ♪\nborn 1950"));
        }
    }

    // Characters of four octets come from the settings only (the database library reads
    // none): the calendar's name folds without splitting one, wherever the folds fall.
    void foldsNeverSplitACharacter() {
        open({person(1, QStringLiteral("A"), QStringLiteral("19500415"))});
        for (const QString& start : {QStringLiteral("x"), QStringLiteral("xy"),
                                     QStringLiteral("xyz"), QStringLiteral("wxyz")}) {
            const QString name = start + QStringLiteral("🎸").repeated(70);
            CalendarSettings settings;
            settings.fileName = path(QStringLiteral("named.ics"));
            settings.calendarName = name;
            settings.stamp = stamp;
            QVERIFY(ExportCalendar(m_db, m_settings.program, settings));
            const ReadBack back = readBack(settings.fileName);
            QVERIFY2(back.problems.isEmpty(), qPrintable(back.problems.join(QLatin1Char('\n'))));
            QCOMPARE(back.calendar[QStringLiteral("name")].toString(), name);
        }
    }

    // The calendar's own lines, and what every event carries.
    void calendarAndEventLines() {
        open({person(17, QStringLiteral("Alice"), QStringLiteral("19500415"))});
        const QString file = path(QStringLiteral("birthdays.ics"));
        QVERIFY(exportTo(file));
        const QByteArray bytes = test::ReadBytes(file);
        QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
        QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(bytes.contains("\r\nDTSTART;VALUE=DATE:19500415\r\n"));
        QVERIFY(bytes.contains("\r\nDTSTAMP:20240506T103000Z\r\n"));
        QVERIFY(bytes.contains("\r\nRRULE:FREQ=YEARLY\r\n"));

        const ReadBack back = readBack(file);
        QVERIFY2(back.problems.isEmpty(), qPrintable(back.problems.join(QLatin1Char('\n'))));
        QCOMPARE(back.calendar[QStringLiteral("version")].toString(), QStringLiteral("2.0"));
        QCOMPARE(back.calendar[QStringLiteral("prodid")].toString(),
                 QStringLiteral("-//QEL//Natalis 1.0.0.0//EN"));
        QCOMPARE(back.calendar[QStringLiteral("name")].toString(),
                 QStringLiteral("Birthdays (Collection)"));
        const QJsonObject event = back.event(17);
        QVERIFY(event[QStringLiteral("all_day")].toBool());
        QCOMPARE(event[QStringLiteral("dtstart")].toString(), QStringLiteral("1950-04-15"));
        QCOMPARE(event[QStringLiteral("dtend")].toString(), QStringLiteral("1950-04-16"));
        QCOMPARE(event[QStringLiteral("dtstamp")].toString(),
                 QStringLiteral("2024-05-06T10:30:00+00:00"));
        QCOMPARE(texts(event[QStringLiteral("occurrences")]),
                 QStringList({QStringLiteral("2023-04-15"), QStringLiteral("2024-04-15")}));
    }

    // A 29 February comes back on the last day of February; a year not given gets a start year
    // that is a leap year, and no year or age in the text.
    void leapDaysAndYearsNotGiven() {
        open({person(1, QStringLiteral("Leap"), QStringLiteral("19800229")),
              person(2, QStringLiteral("Leap, no year"), QStringLiteral("00000229")),
              person(3, QStringLiteral("No year"), QStringLiteral("00000415"),
                     QStringLiteral("20000101")),
              person(4, QStringLiteral("Feb 28"), QStringLiteral("19790228"))});
        const ReadBack back = exported();
        const QJsonObject leap = back.event(1);
        QCOMPARE(leap[QStringLiteral("dtstart")].toString(), QStringLiteral("1980-02-29"));
        QVERIFY(leap[QStringLiteral("rrule")].toString().contains(QStringLiteral("BYMONTHDAY=-1")));
        QCOMPARE(texts(leap[QStringLiteral("occurrences")]),
                 QStringList({QStringLiteral("2023-02-28"), QStringLiteral("2024-02-29")}));
        const QJsonObject leapNoYear = back.event(2);
        QCOMPARE(leapNoYear[QStringLiteral("dtstart")].toString(), QStringLiteral("1904-02-29"));
        QCOMPARE(texts(leapNoYear[QStringLiteral("occurrences")]),
                 QStringList({QStringLiteral("2023-02-28"), QStringLiteral("2024-02-29")}));
        const QJsonObject noYear = back.event(3);
        QCOMPARE(noYear[QStringLiteral("dtstart")].toString(), QStringLiteral("1904-04-15"));
        QCOMPARE(noYear[QStringLiteral("description")].toString(),
                 QStringLiteral("Composer\ndied 2000"));
        QCOMPARE(texts(back.event(4)[QStringLiteral("occurrences")]),
                 QStringList({QStringLiteral("2023-02-28"), QStringLiteral("2024-02-28")}));
    }

    // Rows whose first date is no calendar date have no event and are counted.
    void partialDatesSkippedAndCounted() {
        open({person(1, QStringLiteral("Year only"), QStringLiteral("19500000")),
              person(2, QStringLiteral("No day"), QStringLiteral("19500400")),
              person(3, QStringLiteral("Nothing"), QStringLiteral("00000000")),
              person(4, QStringLiteral("Empty"), QStringLiteral("")),
              person(5, QStringLiteral("Null"), std::nullopt),
              person(6, QStringLiteral("Letters"), QStringLiteral("1950AB15")),
              person(7, QStringLiteral("30 February"), QStringLiteral("19500230")),
              person(8, QStringLiteral("Short"), QStringLiteral("1950")),
              person(9, QStringLiteral("29 February, common year"), QStringLiteral("19500229")),
              person(10, QStringLiteral("Month 13"), QStringLiteral("19501301")),
              person(11, QStringLiteral("Kept"), QStringLiteral("19500415"))});
        CalendarExportResult counts;
        const ReadBack back = exported(false, &counts);
        QCOMPARE(counts.rowsRead, 11);
        QCOMPARE(counts.skipped, 10);
        QCOMPARE(counts.birthdays, 1);
        QCOMPARE(back.events.size(), 1);
        QVERIFY(!back.event(11).isEmpty());
        QCOMPARE(CalendarExportSummary(counts, QStringLiteral("f.ics")),
                 QStringList({QStringLiteral("1 birthday written to \"f.ics\"."),
                              QStringLiteral("10 rows were left out: the first date has no month "
                                             "or day, or is no date.")}));
    }

    // A UID follows the record number, not the name, the wording or the order: a second export
    // of a changed collection updates the events instead of adding new ones.
    void uidsStableAcrossExports() {
        open({person(5, QStringLiteral("Alice"), QStringLiteral("19500415")),
              person(9, QStringLiteral("Bob"), QStringLiteral("19600101"))});
        const ReadBack first = exported(true);
        m_db.close();
        open({person(12, QStringLiteral("Carl"), QStringLiteral("19700707")),
              person(9, QStringLiteral("Bob Dylan"), QStringLiteral("19600101"), std::nullopt, 3),
              person(5, QStringLiteral("Alice"), QStringLiteral("19500415"))});
        m_settings.program.BornText = QStringLiteral("geboren");
        const ReadBack second = exported(true);

        QSet<QString> uids;
        for (const QJsonObject& e : second.events)
            uids << e[QStringLiteral("uid")].toString();
        QCOMPARE(uids.size(), second.events.size()); // unique
        for (const QJsonObject& e : first.events)
            QVERIFY(uids.contains(e[QStringLiteral("uid")].toString()));
        QCOMPARE(second.event(9)[QStringLiteral("summary")].toString(),
                 QStringLiteral("Formed: Bob Dylan"));
        QCOMPARE(second.event(5)[QStringLiteral("summary")].toString(),
                 QStringLiteral("Geboren: Alice"));
        QVERIFY(!second.event(12).isEmpty());
    }

    // Persons and groups are told apart as the this-day section does, with the user's words.
    void groupsAndWords_data() {
        QTest::addColumn<bool>("useColour");
        QTest::addColumn<QString>("formedLayout");
        QTest::addColumn<QStringList>("summaries"); // of the rows of types 1, 2, 3, 4, none

        const QStringList byNotes = {"Born: Composer", "Born: Singer", "Formed: Band",
                                     "Formed: Orchestra", "Born: No type"};
        QTest::newRow("notes") << false << QString() << byNotes;
        QTest::newRow("colour") << true << QString()
                                << QStringList{"Formed: Composer", "Born: Singer", "Formed: Band",
                                               "Formed: Orchestra", "Born: No type"};
        QTest::newRow("group wording off")
            << false << QStringLiteral(" ")
            << QStringList{"Born: Composer", "Born: Singer", "Born: Band", "Born: Orchestra",
                           "Born: No type"};
    }
    void groupsAndWords() {
        QFETCH(bool, useColour);
        QFETCH(QString, formedLayout);
        QFETCH(QStringList, summaries);
        open({person(1, QStringLiteral("Composer"), QStringLiteral("19500101"), std::nullopt, 1),
              person(2, QStringLiteral("Singer"), QStringLiteral("19500102"), std::nullopt, 2),
              person(3, QStringLiteral("Band"), QStringLiteral("19500103"), std::nullopt, 3),
              person(4, QStringLiteral("Orchestra"), QStringLiteral("19500104"), std::nullopt, 4),
              person(5, QStringLiteral("No type"), QStringLiteral("19500105"), std::nullopt, -1,
                     true)});
        m_settings.program.FormedUseColor = useColour;
        if (!formedLayout.isNull())
            m_settings.program.Formed = formedLayout;
        const ReadBack back = exported();
        for (int id = 1; id <= 5; ++id)
            QCOMPARE(back.event(id)[QStringLiteral("summary")].toString(), summaries[id - 1]);
        // A row without a type says what the Artist flag says.
        QCOMPARE(back.event(5)[QStringLiteral("description")].toString(),
                 QStringLiteral("Artist\nborn 1950"));
    }

    // With the switch, death and disbanding days become events of their own; the years and the
    // age at death stand in the description of both.
    void deathDays() {
        m_settings.program.DiedText = QStringLiteral("passed away");
        open({person(1, QStringLiteral("Ann"), QStringLiteral("19310615"),
                     QStringLiteral("19900614")),
              person(2, QStringLiteral("The Band"), QStringLiteral("19620101"),
                     QStringLiteral("19700229"), 3),
              person(3, QStringLiteral("Year of death only"), QStringLiteral("19310615"),
                     QStringLiteral("19900000")),
              person(4, QStringLiteral("Unknown birth"), QStringLiteral(""),
                     QStringLiteral("00001224")),
              person(5, QStringLiteral("Alive"), QStringLiteral("19800101"), QStringLiteral(""))});
        CalendarExportResult counts;
        const ReadBack back = exported(true, &counts);
        QCOMPARE(counts.birthdays, 4);
        QCOMPARE(counts.deathDays, 2);
        QCOMPARE(counts.skipped, 1);          // row 4's first date
        QCOMPARE(counts.skippedDeathDays, 2); // 29 February 1970, and a year alone
        QCOMPARE(back.events.size(), 6);

        const QJsonObject died = back.event(1, "date2");
        QCOMPARE(died[QStringLiteral("summary")].toString(), QStringLiteral("Passed away: Ann"));
        QCOMPARE(died[QStringLiteral("dtstart")].toString(), QStringLiteral("1990-06-14"));
        QCOMPARE(died[QStringLiteral("description")].toString(),
                 QStringLiteral("Composer\nborn 1931, passed away 1990 at age 58"));
        QCOMPARE(back.event(1)[QStringLiteral("description")].toString(),
                 died[QStringLiteral("description")].toString());
        QCOMPARE(back.event(2)[QStringLiteral("description")].toString(),
                 QStringLiteral("Band\nformed 1962, disbanded 1970"));
        // A year of death alone counts from 1 January.
        QCOMPARE(back.event(3)[QStringLiteral("description")].toString(),
                 QStringLiteral("Composer\nborn 1931, passed away 1990 at age 58"));
        const QJsonObject unknownBirth = back.event(4, "date2");
        QCOMPARE(unknownBirth[QStringLiteral("dtstart")].toString(), QStringLiteral("1904-12-24"));
        QCOMPARE(unknownBirth[QStringLiteral("description")].toString(),
                 QStringLiteral("Composer"));
        QVERIFY(back.event(5, "date2").isEmpty());
        // The birthday of one who died, or of a group that disbanded, tells the end.
        QCOMPARE(back.event(1)[QStringLiteral("summary")].toString(),
                 QStringLiteral("Born: Ann (passed away 1990)"));
        QCOMPARE(back.event(2)[QStringLiteral("summary")].toString(),
                 QStringLiteral("Formed: The Band (disbanded 1970)"));
        QCOMPARE(back.event(5)[QStringLiteral("summary")].toString(),
                 QStringLiteral("Born: Alive"));

        // Without the switch, no event of a second date.
        const ReadBack births = exported(false);
        QCOMPARE(births.events.size(), 4);
    }

    // Failures say why and leave the old file as it was.
    void failuresKeepTheOldFile() {
        const QString file = path(QStringLiteral("birthdays.ics"));
        QVERIFY(test::WriteBytes(file, "the old calendar"));

        // A collection without the second dates.
        test::CollectionOptions withoutDate2;
        withoutDate2.omitColumns = {QStringLiteral("Date2")};
        const QString lacking = test::writeCollection(
            m_dir->path(), {person(1, QStringLiteral("A"), QStringLiteral("19500101"))},
            test::defaultTypes(), withoutDate2);
        QVERIFY(m_db.open(lacking));
        auto result = exportTo(file);
        QVERIFY(!result);
        QCOMPARE(result.error(),
                 QStringLiteral("The table \"ArtistPerson\" has no column \"Date2\"."));
        QCOMPARE(test::ReadBytes(file), QByteArray("the old calendar"));

        // A file that became damaged after it was opened.
        open({person(1, QStringLiteral("A"), QStringLiteral("19500101"))});
        QFile collection(m_db.fileName());
        QVERIFY(collection.open(QIODevice::ReadWrite));
        QVERIFY(collection.resize(4096 * 3));
        collection.close();
        result = exportTo(file);
        QVERIFY(!result);
        QVERIFY2(
            result.error().startsWith(QStringLiteral("The collection database cannot be read.")),
            qPrintable(result.error()));
        QCOMPARE(test::ReadBytes(file), QByteArray("the old calendar"));

        // A folder that is not there; the collection itself.
        open({person(1, QStringLiteral("A"), QStringLiteral("19500101"))});
        result = exportTo(path(QStringLiteral("no such folder/birthdays.ics")));
        QVERIFY(!result);
        QVERIFY2(result.error().contains(QStringLiteral("No such file or directory")),
                 qPrintable(result.error()));
        const QByteArray before = test::ReadBytes(m_db.fileName());
        result = exportTo(m_db.fileName());
        QVERIFY(!result);
        QVERIFY2(result.error().contains(QStringLiteral("it is the collection database")),
                 qPrintable(result.error()));
        QCOMPARE(test::ReadBytes(m_db.fileName()), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // The calendar file of the runs is written under a temporary name of its own: what stands
    // at a name another run or an earlier version would use (a link planted there, another
    // run's file in the making) is neither followed nor taken, and another writer of the same
    // file at the same time still puts its file in place.
    void theCalendarFileLeavesOtherWritersAlone_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link planted at a temporary name") << true;
        QTest::newRow("another run's file in the making") << false;
    }
    void theCalendarFileLeavesOtherWritersAlone() {
        QFETCH(bool, link);
        open({person(1, QStringLiteral("Ann"), QStringLiteral("19310615"))});
        const QString file = path(QStringLiteral("birthdays.ics"));
        const QString victim = path(QStringLiteral("victim"));
        QVERIFY(test::WriteBytes(file, "the old calendar"));
        QVERIFY(test::WriteBytes(victim, "mine"));
        // (A part nobody holds under the writer's own pattern is a killed write's, and goes.)
        QStringList planted{QStringLiteral(".birthdays.ics.natalis-new")};
        if (link)
            planted << QStringLiteral(".birthdays.ics.natalis-part");
        for (const QString& name : std::as_const(planted)) {
            if (link)
                QVERIFY(QFile::link(victim, path(name)));
            else
                QVERIFY(test::WriteBytes(path(name), "another run's calendar"));
        }
        SafeFileWriter other(file);
        QVERIFY(other.open());
        other.write("another writer's calendar");

        m_settings.program.CalendarFile = file;
        CollectionCalendarSource source;
        source.database = &m_db;
        source.options = &m_settings.program;
        const auto updated = UpdateCalendarFile(source);
        QVERIFY2(updated && *updated, qPrintable(updated ? QString() : updated.error()));
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(test::ReadBytes(file).startsWith("BEGIN:VCALENDAR\r\n"));
        QCOMPARE(test::ReadBytes(victim), QByteArray("mine"));
        for (const QString& name : std::as_const(planted)) {
            QCOMPARE(QFileInfo(path(name)).isSymLink(), link);
            QCOMPARE(test::ReadBytes(path(name)),
                     link ? QByteArray("mine") : QByteArray("another run's calendar"));
        }
        QVERIFY(other.commit());
        QCOMPARE(test::ReadBytes(file), QByteArray("another writer's calendar"));
    }

    // The main window's command, asynchronous: it returns at once, the window's thread turns
    // while the file is written, and the user is told what it holds; a cancelled chooser writes
    // nothing; a file that cannot be written is an error message.
    void windowCommand() {
        open({person(1, QStringLiteral("Ann"), QStringLiteral("19310615"),
                     QStringLiteral("19900614")),
              person(2, QStringLiteral("Bo"), QStringLiteral("19310600"))});
        CollectionCalendarSource source;
        source.options = &m_settings.program;
        source.database = &m_db;
        ScriptedMessages messages;
        const QString file = path(QStringLiteral("chosen.ics"));
        QString suggested;
        std::optional<bool> written;
        const auto finished = [&](bool w) { written = w; };
        QPointer<QProgressDialog> dialog = ExportCalendar(
            nullptr, source, &messages,
            [&](QWidget*, const QString& s) {
                suggested = s;
                return CalendarFileChoice{file, true};
            },
            finished);
        QVERIFY(dialog);
        QVERIFY(!written); // the export goes on after the command has returned
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 60000);
        QVERIFY(*written);
        QTRY_VERIFY(!dialog);
        QVERIFY(suggested.endsWith(QStringLiteral(".ics")));
        QCOMPARE(messages.calls.size(), 1);
        QCOMPARE(messages.last().MsgType, int(MsgInformation));
        QVERIFY(messages.last().Text2.contains(QStringLiteral("1 birthday and 1 death day")));
        QVERIFY(messages.last().Text2.contains(QStringLiteral("1 row was left out")));
        QCOMPARE(readBack(file).events.size(), 2);

        written.reset();
        QVERIFY(!ExportCalendar(
            nullptr, source, &messages,
            [](QWidget*, const QString&) { return CalendarFileChoice{}; }, finished));
        QCOMPARE(written, std::optional<bool>(false));
        QCOMPARE(messages.calls.size(), 1);

        written.reset();
        QVERIFY(ExportCalendar(
            nullptr, source, &messages,
            [&](QWidget*, const QString&) {
                return CalendarFileChoice{path(QStringLiteral("missing/x.ics")), false};
            },
            finished));
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 60000);
        QVERIFY(!*written);
        QCOMPARE(messages.last().MsgType, int(MsgError));
    }

    // Cancel stops the export without a file, a temporary file or a message; an old file of
    // that name stays as it was.
    void windowExportCancelled() {
        std::vector<test::PersonRow> persons;
        for (int id = 1; id <= 20000; ++id)
            persons.push_back(person(id, QStringLiteral("Person %1").arg(id),
                                     QStringLiteral("1950%1%2")
                                         .arg(id % 12 + 1, 2, 10, QLatin1Char('0'))
                                         .arg(id % 28 + 1, 2, 10, QLatin1Char('0'))));
        open(persons);
        CollectionCalendarSource source;
        source.options = &m_settings.program;
        source.database = &m_db;
        ScriptedMessages messages;
        const QString file = path(QStringLiteral("cancelled.ics"));
        test::WriteBytes(file, "the old calendar");
        const QStringList before = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);

        std::optional<bool> written;
        QPointer<QProgressDialog> dialog = ExportCalendar(
            nullptr, source, &messages,
            [&](QWidget*, const QString&) {
                return CalendarFileChoice{file, false};
            },
            [&](bool w) { written = w; });
        QVERIFY(dialog);
        QVERIFY(!written);
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(dialog->labelText(), QStringLiteral("Cancelling…"));
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 60000);
        QVERIFY(!*written);
        QTRY_VERIFY(!dialog);
        QVERIFY(messages.calls.isEmpty());
        QCOMPARE(test::ReadBytes(file), QByteArray("the old calendar"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // The save dialog: a file name and the box for the death days.
    void saveDialog() {
        const QString file = path(QStringLiteral("typed.ics"));
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("deathDays"));
            if (box)
                box->setChecked(true);
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        });
        const CalendarFileChoice choice =
            ChooseCalendarFile(nullptr, path(QStringLiteral("suggested.ics")));
        QVERIFY(sawDialog);
        QCOMPARE(choice.fileName, file);
        QVERIFY(choice.deathDays);
    }
};

QTEST_MAIN(TestCalendarExport)
#include "test_calendarexport.moc"
