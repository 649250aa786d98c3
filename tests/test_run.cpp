// The whole run through its view: the order of grid lines and captions, the switches, abort,
// errors that end a run, the quiet ending and the host refresh.
#include "data/database.h"
#include "report/sectionlines.h"
#include "support/collectionfixture.h"
#include "support/fakedataserver.h"
#include "support/runharness.h"
#include "support/testfiles.h"
#include "support/translations.h"

#include <QFile>
#include <QtTest>

using namespace natalis;
using namespace natalis::test;

namespace {

// On 15 April 2014: Alice born today, Bob died today, Carl's birthday in two days.
std::vector<test::PersonRow> threePeople() {
    // The order of these rows is the order recordNames reports, so with every section on a run
    // lists Alice, Bob and Carl; the this-day section reads two of them and the forthcoming
    // section one, which is where the "(2)" and "(1)" in the expected lines come from.
    return {{1, "Alice", "Alice", false, "19500415", std::nullopt, 2},
            {2, "Bob", "Bob", false, "19200301", "20000415", 2},
            {3, "Carl", "Carl", false, "19600417", std::nullopt, 1}};
}

// Status and error lines only: what the run itself says, without the artists' lines.
QStringList statusLines(const ResultsGrid& grid) {
    // Walks the grid in order and keeps the Error lines as well as plain status lines, since only
    // Record lines are dropped; tests can therefore compare whole sequences, including where a "No
    // artists/persons found" line falls.
    QStringList texts;
    for (const GridLine& line : grid.lines())
        if (line.kind() != GridLine::Kind::Record)
            texts << line.Text;
    return texts;
}

// Keeps the grid's order, so names from a second run follow those of the first rather than merging
// with them.
QStringList recordNames(const ResultsGrid& grid) {
    QStringList names;
    for (const GridLine& line : grid.lines())
        if (line.kind() == GridLine::Kind::Record)
            names << line.Text;
    return names;
}

} // namespace

// Each test builds its own RunHarness, with a database written into the harness's directory and a
// template. run() returns whether the run succeeded, and the harness's view records captions, info
// values and the state of the controls for the checks that follow.
class TestRun : public QObject {
    Q_OBJECT
private slots:
    // One row per combination of switches. The update line closes every row, even "all off",
    // because the merge into the template runs whatever the sections do. The quiet row opens with
    // "Quiet operation started" but has no finished line; quietRunClosesOnlyFromTheTray shows that
    // line comes only with the tray visible.
    void sectionsFollowTheirSwitches_data() {
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("thisDay");
        QTest::addColumn<bool>("forth");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("captions");

        const QString thisDay = QStringLiteral("Checking ThisDayInHistory (2)");
        const QString forth = QStringLiteral("Checking ForthComingBirthdays (1)");
        const QString updated = QStringLiteral("Index.xsl updated!");
        const QStringList thisDayCaptions = {QStringLiteral("Reading 2 artists/persons"),
                                             QStringLiteral("Finished reading 2 artists/persons")};
        const QStringList forthCaptions = {QStringLiteral("Reading 1 artists/persons"),
                                           QStringLiteral("Finished reading 1 artists/persons")};
        // Captions come in pairs per section, a reading caption and a finished one, and the two
        // sections' pairs are concatenated in run order.
        QTest::newRow("all on") << true << true << true << false
                                << QStringList{thisDay, forth, updated}
                                << thisDayCaptions + forthCaptions;
        QTest::newRow("all on, quiet")
            << true << true << true << true
            << QStringList{QStringLiteral("Quiet operation started"), thisDay, forth, updated}
            << thisDayCaptions + forthCaptions;
        QTest::newRow("this day only")
            << false << true << false << false << QStringList{thisDay, updated} << thisDayCaptions;
        QTest::newRow("forthcoming only")
            << false << false << true << false << QStringList{forth, updated} << forthCaptions;
        // With both sections off no caption is shown at all, not even an empty one.
        QTest::newRow("all off") << false << false << false << false << QStringList{updated}
                                 << QStringList{};
    }

    void sectionsFollowTheirSwitches() {
        QFETCH(bool, heading);
        QFETCH(bool, thisDay);
        QFETCH(bool, forth);
        QFETCH(bool, quiet);
        QFETCH(QStringList, status);
        QFETCH(QStringList, captions);

        // The switches below are set after the template is written and before run(); ShowThisday
        // and ShowForth sit in the options, while QuietMode belongs to the session.
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        ProgramOptions& o = h.session.options();
        o.ShowHeading = heading;
        o.ShowThisday = thisDay;
        o.ShowForth = forth;
        h.session.QuietMode = quiet;

        QVERIFY(h.run());
        QCOMPARE(statusLines(h.grid), status);
        QCOMPARE(h.view.captions, captions);
        QStringList expectedNames;
        if (thisDay)
            expectedNames << QStringLiteral("Alice") << QStringLiteral("Bob");
        if (forth)
            expectedNames << QStringLiteral("Carl");
        QCOMPARE(recordNames(h.grid), expectedNames);
        // Whatever the switches, a finished run must hand the controls back, hide Abort and leave
        // the driver idle.
        QVERIFY(h.view.controlsEnabled);
        QVERIFY(!h.view.abortVisible);
        QVERIFY(!h.driver.isRunning());

        // The block between the markers is there even with every section off.
        const QString page = QString::fromUtf8(h.templateBytes());
        QVERIFY(page.contains(h.session.options().StartInsert));
        QVERIFY(page.contains(h.session.options().EndInsert));
        // A section's names reach the page only when that section ran, so Alice appears exactly
        // when thisDay is on and Carl exactly when forth is on.
        QCOMPARE(page.contains(QStringLiteral("Alice")), thisDay);
        QCOMPARE(page.contains(QStringLiteral("Carl")), forth);
        // Every run leaves a non-empty backup file, even the run with all sections off.
        QVERIFY(h.backupBytes().size() > 0);
    }

    void aSecondRunAppendsAndStartsItsCountersAgain() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        QVERIFY(h.run());
        // Counts the grid after the first run, so that the doubling check below shows the second
        // run adds exactly as many lines again and replaces none.
        const int first = static_cast<int>(h.grid.lines().size());
        QVERIFY(h.run());
        QCOMPARE(static_cast<int>(h.grid.lines().size()), 2 * first);
        QCOMPARE(recordNames(h.grid),
                 (QStringList{"Alice", "Bob", "Carl", "Alice", "Bob", "Carl"}));
        // The info values match a single run, 3, 2 and 1, not the sums over both runs (6, 4 and
        // 2), which shows the counters start again at zero.
        QCOMPARE(h.view.info[2], QStringLiteral("3"));
        QCOMPARE(h.view.info[3], QStringLiteral("2"));
        QCOMPARE(h.view.info[4], QStringLiteral("1"));
        // One block between the markers, however often the run writes it.
        QCOMPARE(QString::fromUtf8(h.templateBytes()).count(h.session.options().StartInsert), 1);
    }

    void aCountOfNoneIsReportedAndTheSectionStillRuns() {
        RunHarness h;
        // Dora's birthday, 1 January, falls neither on the run day nor within the default window
        // ahead, so both sections count zero.
        QVERIFY(h.openDatabase(writeCollection(
            h.dir.path(), {{1, "Dora", "Dora", false, "19500101", std::nullopt, 1}})));
        h.writeTemplate(hostTemplateLines());
        QVERIFY(h.run());
        QCOMPARE(statusLines(h.grid),
                 (QStringList{"Checking ThisDayInHistory (0)", "No artists/persons found",
                              "Checking ForthComingBirthdays (0)", "No artists/persons found",
                              "Index.xsl updated!"}));
        // Index 1 is the first "No artists/persons found" line, directly after the this-day check;
        // it is an Error line, which is why statusLines keeps it.
        QCOMPARE(h.grid.lines()[1].kind(), GridLine::Kind::Error);
        const QString page = QString::fromUtf8(h.templateBytes());
        // The page still receives each section's empty-result message, so a section with no people
        // still writes its part of the block.
        QVERIFY(page.contains(h.session.options().MsgNoAPthisDay));
        QVERIFY(page.contains(h.session.options().MsgNoRecords));
    }

    void abortStopsOnlyTheSectionInProgress_data() {
        QTest::addColumn<QString>("abortAt");
        QTest::addColumn<QStringList>("names");
        // abortAt names the caption during which Abort is pressed; names holds the other section's
        // people, the only ones that should reach the grid.
        QTest::newRow("this day") << QStringLiteral("Reading 2 artists/persons")
                                  << QStringList{QStringLiteral("Carl")};
        QTest::newRow("forthcoming") << QStringLiteral("Reading 1 artists/persons")
                                     << QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")};
    }

    void abortStopsOnlyTheSectionInProgress() {
        QFETCH(QString, abortAt);
        QFETCH(QStringList, names);
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        // Abort is pressed as soon as the section's Abort button shows, before its first row.
        h.view.onAbortShown = [&] {
            // The caption is matched because the hook fires for each section's Abort button; only
            // the chosen section is stopped, and the other one runs in full.
            if (h.view.caption == abortAt)
                h.driver.abort();
        };
        QVERIFY(h.run());
        QCOMPARE(recordNames(h.grid), names);
        QVERIFY(statusLines(h.grid).contains(QStringLiteral("Process aborted by user")));
        // The aborted section's caption stays; the next steps still run.
        QVERIFY(h.view.captions.contains(QStringLiteral("Process aborted by user")));
        // Derives the aborted section's closing caption, for example "Reading 2 artists/persons"
        // becomes "Finished reading 2 artists/persons", which must never have been shown.
        QString finished = abortAt;
        finished.replace(QStringLiteral("Reading"), QStringLiteral("Finished reading"));
        QVERIFY(!h.view.captions.contains(finished));
        // The update line still comes last, so the merge runs after an abort and the run as a
        // whole succeeds.
        QCOMPARE(statusLines(h.grid).last(), QStringLiteral("Index.xsl updated!"));
        QVERIFY(!h.view.abortVisible);
    }

    void anErrorEndsTheRunAndLosesNothing_data() {
        QTest::addColumn<bool>("missingTemplate");
        QTest::addColumn<QString>("cause");
        // Leaving out the Date2 column makes reading fail; the second row writes no template, so
        // the merge has nothing to open.
        QTest::newRow("column missing") << false << QStringLiteral("Date2");
        QTest::newRow("template missing") << true << QStringLiteral("index.xsl");
    }

    void anErrorEndsTheRunAndLosesNothing() {
        QFETCH(bool, missingTemplate);
        QFETCH(QString, cause);
        RunHarness h;
        CollectionOptions options;
        if (!missingTemplate)
            options.omitColumns << QStringLiteral("Date2");
        QVERIFY(
            h.openDatabase(writeCollection(h.dir.path(), threePeople(), defaultTypes(), options)));
        if (!missingTemplate)
            h.writeTemplate(hostTemplateLines());
        // Snapshots the template only when one exists, so the comparison after the failed run can
        // prove its bytes are unchanged.
        const QByteArray before = missingTemplate ? QByteArray() : h.templateBytes();
        // A quiet run with the tray visible would close itself on success (see
        // quietRunClosesOnlyFromTheTray); here the failure has to be shown and the window kept
        // open instead.
        h.session.QuietMode = true;
        h.view.trayVisible = true;
        auto& host = h.useDataServer(std::make_unique<test::FakeDataServer>());
        // The host is marked as running, which on success would lead to a refresh; the empty
        // host.calls below shows a failed run skips it.
        h.session.SNXinformation.Running = true;

        QVERIFY(!h.run());
        // The run's final grid line carries the failure: number -1, a "Run stopped: " prefix, the
        // cause (the column or the file name) and the English error marker.
        const GridLine& last = h.grid.lines().back();
        QCOMPARE(last.Number, -1);
        QVERIFY2(last.Text.startsWith(QStringLiteral("Run stopped: ")), qPrintable(last.Text));
        QVERIFY2(last.Text.contains(cause), qPrintable(last.Text));
        QCOMPARE(last.ErrorText, QStringLiteral("Error"));
        QVERIFY(!statusLines(h.grid).contains(QStringLiteral("Index.xsl updated!")));
        // Nothing written, the controls back, and a quiet run shows its failure instead of closing.
        QCOMPARE(missingTemplate ? QByteArray() : h.templateBytes(), before);
        // No backup file is left either, so a failed run writes nothing at all to disk for the
        // page.
        QVERIFY(!QFile::exists(h.session.program().indexBackupFile));
        QVERIFY(h.view.controlsEnabled);
        QVERIFY(!h.driver.isRunning());
        QVERIFY(h.view.failureShown);
        QVERIFY(!h.view.closed);
        QVERIFY(host.calls.isEmpty());
    }

    void aMergeWithoutInsertionPointClaimsNoUpdate() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        // A one-line template with neither marker, so the merge has nowhere to put the block.
        h.writeTemplate(QStringList{QStringLiteral("<html/>")});
        QVERIFY(!h.run());
        QCOMPARE(statusLines(h.grid).last(), QStringLiteral("Could not find insertion point!"));
        // The expected bytes are exactly what writeTemplate stored, newline included, so a failed
        // merge neither rewrites nor truncates the file.
        QCOMPARE(h.templateBytes(), QByteArray("<html/>\n"));
    }

    void quietRunClosesOnlyFromTheTray_data() {
        QTest::addColumn<bool>("trayVisible");
        // The view is either still in the tray or has been shown again before the run ends.
        QTest::newRow("still in the tray") << true;
        QTest::newRow("window shown again") << false;
    }

    void quietRunClosesOnlyFromTheTray() {
        QFETCH(bool, trayVisible);
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        h.session.QuietMode = true;
        h.view.trayVisible = trayVisible;
        QVERIFY(h.run());
        // The window closes exactly when the tray is still visible, and only then does "Quiet
        // operation finished" become the last status line.
        QCOMPARE(h.view.closed, trayVisible);
        QCOMPARE(statusLines(h.grid).last() == QStringLiteral("Quiet operation finished"),
                 trayVisible);
        // Neither case counts as a failure, so the failure display stays off even when the window
        // does not close.
        QVERIFY(!h.view.failureShown);
    }

    void theHostIsRefreshedOnlyWhenItWasRunning_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("calls");
        // A running host gets exactly one RefreshView(Explorer,false) call; the expected calls do
        // not change when that refresh fails.
        QTest::newRow("running") << true << QString() << QStringList{"RefreshView(Explorer,false)"};
        QTest::newRow("running, refresh fails")
            << true << QStringLiteral("RefreshView") << QStringList{"RefreshView(Explorer,false)"};
        // When the host was not running, no call at all reaches the fake server.
        QTest::newRow("started by us") << false << QString() << QStringList{};
    }

    void theHostIsRefreshedOnlyWhenItWasRunning() {
        QFETCH(bool, running);
        QFETCH(QString, failing);
        QFETCH(QStringList, calls);
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        auto& host = h.useDataServer(std::make_unique<test::FakeDataServer>());
        // failOperation names an operation the fake server is to fail; the run below must still
        // succeed, so a failed refresh does not fail the run.
        host.failOperation = failing;
        h.session.SNXinformation.Running = running;
        QVERIFY(h.run());
        QCOMPARE(host.calls, calls);
    }

    void logModeRewritesTheForthcomingListEveryRun() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        // The list lives in the application's data folder, under a fixed name.
        const QString list = h.session.APPinformation.Data + QStringLiteral("QELforthcoming.txt");
        QVERIFY(h.run());
        // Without LogMode the run writes no list at all.
        QVERIFY(!QFile::exists(list));

        h.session.settings.LogMode = true;
        QVERIFY(h.run());
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray entries = file.readAll();
        file.close();
        QVERIFY(entries.contains("Carl"));
        // Entries end in CRLF, whatever the platform.
        QVERIFY(entries.endsWith("\r\n"));

        // A window with nobody in it still replaces the file, with an empty one.
        h.session.options().DaysAhead = 1;
        // With DaysAhead set to 1, Carl's birthday (17 April, two days after the run day of 15
        // April) falls outside the window, yet the file is rewritten empty rather than kept from
        // the previous run.
        QVERIFY(h.run());
        QCOMPARE(QFileInfo(list).size(), 0);
    }

    // A hand-edited DaysAhead far beyond a year is used as a year: the run ends at once with
    // every birthday of the year, and the stored value stays as the user wrote it.
    void daysAheadIsBoundedToAYear() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(h.dir.path(), threePeople())));
        h.writeTemplate(hostTemplateLines());
        // 2147483647 is the largest value an int holds, so any arithmetic that adds it to a date
        // without a bound would overflow.
        h.session.options().DaysAhead = 2147483647;
        QVERIFY(h.run());
        // The count of 3 takes in every person's birthday within a year, including Alice's and
        // Bob's on the run day itself.
        QVERIFY(statusLines(h.grid).contains(QStringLiteral("Checking ForthComingBirthdays (3)")));
        // The bound is applied only during the run; the option keeps the value as written.
        QCOMPARE(h.session.options().DaysAhead, 2147483647);
    }

    // A name holding characters XML cannot carry no longer keeps the page from being written:
    // they are left out, and the log names the record.
    void charactersXmlCannotCarryAreLeftOut() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeCollection(
            h.dir.path(), {{7, QStringLiteral("Ann\u0001 B\uFFFFee"), QStringLiteral("Ann"), false,
                            QStringLiteral("19500415"), std::nullopt, 1}})));
        h.writeTemplate(hostTemplateLines());
        h.session.settings.LogMode = true;
        QVERIFY(h.run());
        QVERIFY(h.templateLines().join(QLatin1Char('\n')).contains(QStringLiteral(">Ann Bee</a>")));
        // With LogMode on, the log names the record by its number, 7, so the altered name can be
        // traced back.
        QVERIFY(ReadText(h.session.log().FileName())
                    .contains(QStringLiteral("Record 7: characters XML")));
        // The grid shows the name as stored.
        QCOMPARE(recordNames(h.grid).first(), QStringLiteral("Ann\u0001 B\uFFFFee"));
    }

    // Rows the database library refuses as damaged are counted and reported, not skipped in
    // silence; the page is still written from the others.
    void damagedRowsAreReported() {
        RunHarness h;
        // Forty people all born on the run day, so every row that survives is a this-day record.
        const auto persons = test::numberedPersons(40, QStringLiteral("19500415"));
        const QString file = writeCollection(h.dir.path(), persons);
        QVERIFY(BreakRows(file, "Person 1", {0, 3}));
        QVERIFY(h.openDatabase(file));
        h.writeTemplate(hostTemplateLines());
        QVERIFY(h.run());
        // 38 names follow from 40 rows less the 2 damaged ones; the result's skippedRows and the
        // status line both give that count.
        QCOMPARE(h.driver.result().skippedRows, 2);
        QVERIFY(statusLines(h.grid).contains(QStringLiteral(
            "2 row(s) of the table \"ArtistPerson\" are damaged and were left out")));
        QCOMPARE(recordNames(h.grid).size(), 38);
    }

    // In the desktop's language the grid, the captions and the error column speak it, with its
    // plural forms; the log keeps English, and the error column its English marker.
    void linesInTheLanguageTheLogInEnglish_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("noInsertionPoint");
        // German uses the plural for 0 and the singular for 1, so the captions read "1
        // Künstler/Person" but "0 Künstler/Personen". Two of Alice's rows are broken, which leaves
        // the one this-day record behind "(1)"; the forthcoming section finds nobody, "(0)".
        QTest::newRow("de") << "de"
                            << QStringList{"Stiller Betrieb gestartet",
                                           "2 Zeilen der Tabelle \"ArtistPerson\" sind beschädigt "
                                           "und wurden ausgelassen",
                                           "\"Dieser Tag in der Geschichte\" wird geprüft (1)",
                                           "\"Kommende Geburtstage\" werden geprüft (0)",
                                           "Keine Künstler/Personen gefunden",
                                           "Index.xsl aktualisiert!",
                                           "Stiller Betrieb beendet"}
                            << QStringList{"1 Künstler/Person wird gelesen",
                                           "1 Künstler/Person gelesen",
                                           "0 Künstler/Personen werden gelesen",
                                           "0 Künstler/Personen gelesen"}
                            << "Fehler"
                            << "Die Einfügestelle wurde nicht gefunden!";
        // French treats 0 as singular, so both of its captions keep "artiste/personne" for 0 as
        // well as for 1.
        QTest::newRow("fr") << "fr"
                            << QStringList{"Mode silencieux démarré",
                                           "2 lignes de la table \"ArtistPerson\" sont "
                                           "endommagées et ont été ignorées",
                                           "Vérification de \"Ce jour dans l'histoire\" (1)",
                                           "Vérification de \"Anniversaires à venir\" (0)",
                                           "Aucun artiste ni aucune personne trouvé",
                                           "Index.xsl mis à jour !",
                                           "Mode silencieux terminé"}
                            << QStringList{"Lecture de 1 artiste/personne",
                                           "Lecture terminée : 1 artiste/personne",
                                           "Lecture de 0 artiste/personne",
                                           "Lecture terminée : 0 artiste/personne"}
                            << "Erreur"
                            << "Point d'insertion introuvable !";
    }
    void linesInTheLanguageTheLogInEnglish() {
        QFETCH(QString, language);
        QFETCH(QStringList, status);
        QFETCH(QStringList, captions);
        QFETCH(QString, error);
        QFETCH(QString, noInsertionPoint);
        const QString translations = QStringLiteral(NATALIS_BINARY_DIR "/translations");
        // InstallTranslations returns the language it actually loaded, so a missing translation
        // file fails here rather than later with English texts.
        QCOMPARE(InstallTranslations(translations, {language}), language);
        // The scope guard restores English when the test leaves, also when a QCOMPARE or QVERIFY
        // returns early, so later tests never run in the wrong language.
        const auto english = qScopeGuard([&] { InstallTranslations(translations, {}); });

        RunHarness h;
        const QString file = writeCollection(
            h.dir.path(), {{1, "Alice", "Alice", false, "19500415", std::nullopt, 2},
                           {2, "Bob", "Bob", false, "19600415", std::nullopt, 2},
                           {3, "Carl", "Carl", false, "19700415", std::nullopt, 2}});
        QVERIFY(BreakRows(file, "Alice", {1, 2}));
        QVERIFY(h.openDatabase(file));
        h.writeTemplate(hostTemplateLines());
        h.session.settings.LogMode = true;
        h.session.QuietMode = true;
        h.view.trayVisible = true;
        QVERIFY(h.run());
        QCOMPARE(statusLines(h.grid), status);
        QCOMPARE(h.view.captions, captions);
        const GridLine& damaged = h.grid.lines()[1];
        QCOMPARE(damaged.ErrorText, QStringLiteral("Error"));
        QCOMPARE(damaged.cellText(5), error);

        // A merge that finds no place for the block says so in the language too.
        h.writeTemplate(QStringList{QStringLiteral("<page/>")});
        QVERIFY(!h.run());
        QCOMPARE(h.grid.lines().back().Text, noInsertionPoint);

        const QString log = ReadText(h.session.log().FileName());
        for (const char* english :
             {"2 row(s) of the table \"ArtistPerson\" are damaged and were left out",
              "Could not find insertion point!"})
            QVERIFY2(log.contains(QString::fromUtf8(english)), english);
        // status[1] is the translated damaged-rows line; its absence shows the log took the
        // English text alone and not both.
        QVERIFY2(!log.contains(status[1]), qPrintable(log));
    }

    void addSectionLineIndentsOneToSevenTabs() {
        SectionLineList lines;
        // -1 and 8 lie outside one to seven and get no tab, just as 0 does; every indent within
        // the range gets that many tabs.
        for (int indent : {-1, 0, 1, 4, 7, 8})
            lines.AddSectionLine(indent, QStringLiteral("x"));
        QCOMPARE(lines.lines, (QStringList{"x", "x", "\tx", "\t\t\t\tx", "\t\t\t\t\t\t\tx", "x"}));
    }
};

QTEST_GUILESS_MAIN(TestRun)
#include "test_run.moc"
