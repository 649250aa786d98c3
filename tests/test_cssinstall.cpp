/*
 * Checks how the program's own style sheet link is placed in a report template, and how its style
 * sheet and pictures are installed into the user's Templates folder. WithCSSlink works on text and
 * reports what it found. InsertCSSlink applies it to index.xsl on disk and rewrites the file only
 * when the text changed. InstallCSSfile and CopyImages copy from the program's folders, keep write
 * times, and ask questions or report errors through the scripted message sink. Before each test,
 * init builds empty program/templates, program/img and Templates folders in one temporary
 * directory and clears the recorded messages. cleanup wipes that directory again, so no test sees
 * another's files.
 */
#include "report/cssinstall.h"
#include "report/templatefile.h"
#include "support/messages.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;

namespace {

// Line end used in every expected text: written templates end their lines with CR LF, even when
// the input used LF, as insertWritesUtf8WithBomAndCrLfOnlyWhenChanged shows.
const QString crlf = QStringLiteral("\r\n");
// The host's own link to style.css; when it is there, the program's link is expected directly
// after it.
const QString hostLink =
    QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>");

// The exact text an insert adds: a line break, six spaces of indent, then the link with the name
// as given. It fits plain names only, since names with markup or braces are written escaped (see
// styleSheetNameIsEscaped).
QString ownLink(const QString& css) {
    return crlf + QStringLiteral("      <link rel=\"stylesheet\" type=\"text/css\" href=\"") + css +
           QStringLiteral("\"/>");
}

// QVERIFY inside a void helper returns only from the helper, so a failed write is recorded but the
// calling test still runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(test::WriteBytes(path, bytes));
}

// The file is opened because setFileTime works on an open file. Call this after the last write,
// since a later write moves the time again.
void setWriteTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestCssInstall : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Records each message the code under test shows (type, texts, buttons) in `calls`, and
    // answers questions from `answers`.
    ScriptedMessages messages;
    // `program` is the program's folder, with templates/ and img/ below it; `templates` is the
    // user's Templates folder, the target of every copy.
    QString program, templates;
    QString indexXslFile, indexBackupFile;
    QString cssFile;

private slots:
    // Runs before each test. The message record is cleared so each test counts only its own
    // messages, and cssFile is reset because some tests change it.
    void init() {
        QVERIFY(dir.isValid());
        program = dir.path() + QStringLiteral("/program/");
        templates = dir.path() + QStringLiteral("/Templates/");
        QDir().mkpath(program + QStringLiteral("templates"));
        QDir().mkpath(program + QStringLiteral("img"));
        QDir().mkpath(templates);
        messages.calls.clear();
        messages.answers.clear();
        indexXslFile = templates + QStringLiteral("index.xsl");
        indexBackupFile = templates + QStringLiteral("index-backup.xsl");
        cssFile = QStringLiteral("style-BirthDates.css");
    }
    // Removes everything, then recreates the empty temporary directory itself, so the next init
    // can build in it and the QTemporaryDir still has a directory to delete at the end.
    void cleanup() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // `state` is the CSSlinkState found, as an int; the rows use 0 for a new link, 1 for one
    // already there and 2 for a name that changed.
    void linkPlacement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("state");

        const QString head = QStringLiteral("<html><head>") + crlf + QStringLiteral("      ");
        const QString tail = crlf + QStringLiteral("</head></html>");
        const QString css = QStringLiteral("style-BirthDates.css");
        // The link goes on its own line right after style.css, with the indent that ownLink
        // supplies.
        QTest::newRow("after the host's link")
            << head + hostLink + tail << css << head + hostLink + ownLink(css) + tail << 0;
        QTest::newRow("already there") << head + hostLink + ownLink(css) + tail << css
                                       << head + hostLink + ownLink(css) + tail << 1;
        // The old own link is rewritten where it stands, not added a second time.
        QTest::newRow("name changed: replaced in place")
            << head + hostLink + ownLink(css) + tail << QStringLiteral("mine.css")
            << head + hostLink + ownLink(QStringLiteral("mine.css")) + tail << 2;
        // The host's other links are never taken for the program's own.
        const QString fonts = QStringLiteral("<link rel=\"stylesheet\" href=\"fonts.css\">");
        // The fonts link comes first, yet the own link still follows style.css rather than the
        // first link.
        QTest::newRow("host link after another link")
            << head + fonts + crlf + hostLink + tail << css
            << head + fonts + crlf + hostLink + ownLink(css) + tail << 0;
        const QString print =
            QStringLiteral("<link rel=\"stylesheet\" media=\"print\" href=\"print.css\"/>");
        // The own link goes directly after style.css, ahead of the print link, not after the last
        // link.
        QTest::newRow("host link followed by another host link")
            << head + hostLink + crlf + print + tail << css
            << head + hostLink + ownLink(css) + crlf + print + tail << 0;
        // Tag, attribute and file names match regardless of case and with either quote, so
        // STYLE.CSS counts as the host link. The insert still brings its own CR LF, although this
        // text has none.
        QTest::newRow("upper case, single quotes")
            << QStringLiteral("<HEAD><LINK REL='stylesheet' HREF='STYLE.CSS'></HEAD>") << css
            << QStringLiteral("<HEAD><LINK REL='stylesheet' HREF='STYLE.CSS'>") + ownLink(css) +
                   QStringLiteral("</HEAD>")
            << 0;
        QTest::newRow("only other links: after the last one")
            << head + fonts + tail << css << head + fonts + ownLink(css) + tail << 0;
        // With no link at all, the insert ends the line before the one holding </head>, so "
        // </head>" keeps its own line and indent.
        QTest::newRow("no link: on its own line before the head's end")
            << QStringLiteral("<html><head>") + crlf + QStringLiteral("  <title>t</title>") + crlf +
                   QStringLiteral("  </head>")
            << css
            << QStringLiteral("<html><head>") + crlf + QStringLiteral("  <title>t</title>") +
                   ownLink(css) + crlf + QStringLiteral("  </head>")
            << 0;
        // The icon link has no href to compare and is skipped; style.css directly after it is
        // still found.
        QTest::newRow("link without a value is passed over")
            << head + QStringLiteral("<link rel=\"icon\">") + hostLink + tail << css
            << head + QStringLiteral("<link rel=\"icon\">") + hostLink + ownLink(css) + tail << 0;
    }
    // Every row has a head, so `placed` must be true. The second call leaves out `placed` and must
    // return its input unchanged.
    void linkPlacement() {
        QFETCH(QString, text);
        QFETCH(QString, css);
        QFETCH(QString, expected);
        QFETCH(int, state);
        CSSlinkState found;
        bool placed = false;
        const QString result = WithCSSlink(text, css, &found, &placed);
        QCOMPARE(result, expected);
        QCOMPARE(int(found), state);
        QVERIFY(placed);
        // Always settled after one call.
        QCOMPARE(WithCSSlink(result, css, &found), result);
        QCOMPARE(found, CSSlinkState::Present);
    }

    // `placed` starts true so the check shows that the call writes false. A null `found` is
    // accepted, and the text comes back untouched because there is no head to hold the link.
    void templateWithoutHeadIsLeftAlone() {
        const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<xsl:stylesheet/>");
        bool placed = true;
        QCOMPARE(WithCSSlink(text, QStringLiteral("a.css"), nullptr, &placed), text);
        QVERIFY(!placed);
    }

    // The first call adds the link and rewrites the file as UTF-8 with the EF BB BF mark and CR LF
    // line ends, keeping the bytes C3 A9. The second call finds the link and must not write. The
    // third, with a new name, replaces the name, leaving exactly two links: the host's and the
    // program's.
    void insertWritesUtf8WithBomAndCrLfOnlyWhenChanged() {
        // LF line ends, no byte-order mark, a non-ASCII character.
        writeFile(indexXslFile, "<html><head>\n      " + hostLink.toUtf8() +
                                    "\n<title>Caf\xC3\xA9</title></head></html>\n");
        QVERIFY(InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
        const QByteArray expected = "\xEF\xBB\xBF<html><head>\r\n      " + hostLink.toUtf8() +
                                    ownLink(cssFile).toUtf8() +
                                    "\r\n<title>Caf\xC3\xA9</title></head></html>\r\n";
        QCOMPARE(test::ReadBytes(indexXslFile), expected);

        // A second call leaves the file as it is, to the byte and the time.
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        setWriteTime(indexXslFile, old);
        QVERIFY(InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
        QCOMPARE(test::ReadBytes(indexXslFile), expected);
        QCOMPARE(QFileInfo(indexXslFile).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

        cssFile = QStringLiteral("other.css");
        QVERIFY(InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
        const QString text = QString::fromUtf8(test::ReadBytes(indexXslFile));
        QVERIFY(text.contains(ownLink(QStringLiteral("other.css"))));
        QVERIFY(!text.contains(QStringLiteral("style-BirthDates.css")));
        QCOMPARE(text.count(QStringLiteral("<link")), 2);
    }

    // A style sheet name with markup or braces is escaped in the link, so that the template stays
    // well-formed and the transformer reads the name as it is.
    void styleSheetNameIsEscaped() {
        writeFile(indexXslFile,
                  "<html><head>\n      " + hostLink.toUtf8() + "\n</head><body/></html>\n");
        // &, < and the quotes become entities. The braces are doubled because an XSLT attribute
        // value template reads a single {x} as an expression.
        cssFile = QStringLiteral("a&b<\"c\"{x}.css");
        QVERIFY(InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
        const QByteArray written = test::ReadBytes(indexXslFile);
        QVERIFY2(written.contains("href=\"a&amp;b&lt;&quot;c&quot;{{x}}.css\"/>"),
                 written.constData());
        // The written bytes must parse as well-formed XML; the error message explains any failure.
        XmlWellFormedness check;
        check.feed(written.constData(), written.size());
        QVERIFY2(check.finish(), qPrintable(check.errorMessage()));
        // The link is recognised as there on the next call.
        QVERIFY(InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
        // Equal bytes show that the escaped href is matched against the plain name, so no second
        // link is added.
        QCOMPARE(test::ReadBytes(indexXslFile), written);
    }

    // With no index.xsl present, InsertCSSlink returns false to its caller.
    void missingTemplateReachesTheCaller() {
        QVERIFY(!InsertCSSlink(indexXslFile, indexBackupFile, cssFile, nullptr));
    }

    // With no copy in Templates, the sheet is copied as it is, with no question or other message.
    void installCopiesWhenMissing() {
        writeFile(program + QStringLiteral("templates/style-BirthDates.css"), "td {}");
        InstallCSSfile(messages, nullptr, templates, program + QStringLiteral("templates/"),
                       QStringLiteral("style-BirthDates.css"));
        QCOMPARE(test::ReadBytes(templates + QStringLiteral("style-BirthDates.css")),
                 QByteArray("td {}"));
        QVERIFY(messages.calls.isEmpty());
    }

    // The installed copy keeps the program's last-write time: the comparison of the next start
    // compares the program's sheets, so a newer program offers its sheet even when the user's
    // copy was made later than the newer sheet was written.
    void copiesKeepTheProgramsWriteTime() {
        // The first install copies the source at its earlier time. The second run, with the source
        // dated months later, finds the installed copy older and asks once; the queued yes lets it
        // replace the copy.
        const QString source = program + QStringLiteral("templates/style-BirthDates.css");
        const QString destination = templates + QStringLiteral("style-BirthDates.css");
        writeFile(source, "version 1");
        const QDateTime first(QDate(2024, 1, 1), QTime(10, 0));
        setWriteTime(source, first);
        InstallCSSfile(messages, nullptr, templates, program + QStringLiteral("templates/"),
                       QStringLiteral("style-BirthDates.css"));
        // The copy's time equals the source's exactly; `first` has no seconds or milliseconds to
        // lose.
        QCOMPARE(QFileInfo(destination).lastModified(), first);

        writeFile(source, "version 2");
        setWriteTime(source, QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        messages.answers = {true};
        InstallCSSfile(messages, nullptr, templates, program + QStringLiteral("templates/"),
                       QStringLiteral("style-BirthDates.css"));
        QCOMPARE(messages.calls.size(), 1);
        QCOMPARE(test::ReadBytes(destination), QByteArray("version 2"));

        // The pictures keep theirs too.
        writeFile(program + QStringLiteral("img/QEL-img-clickToUpdate.png"), "png");
        setWriteTime(program + QStringLiteral("img/QEL-img-clickToUpdate.png"), first);
        CopyImages(messages, nullptr, program + QStringLiteral("img/"), templates);
        QCOMPARE(QFileInfo(templates + QStringLiteral("QEL-img-clickToUpdate.png")).lastModified(),
                 first);
    }

    // Installed copy's write time against the program copy's at 10:00:05. An older copy with
    // the program's very bytes is not asked about: it only takes the program's time.
    void installComparesWholeMinutes_data() {
        // Only whole minutes count. The program's 10:00:05 and an installed 10:00:00 or 10:00:59
        // fall in the same minute, so the copy is not older and nothing happens. 9:59:59 is in an
        // earlier minute, so the user is asked unless the bytes already match. `answer` is the
        // queued reply and goes unread where nobody is asked.
        QTest::addColumn<QTime>("installed");
        QTest::addColumn<QByteArray>("installedBytes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("same minute, earlier second")
            << QTime(10, 0, 0) << QByteArray("old") << false << true << false;
        QTest::newRow("same minute, later second")
            << QTime(10, 0, 59) << QByteArray("old") << false << true << false;
        QTest::newRow("newer") << QTime(11, 30) << QByteArray("old") << false << true << false;
        QTest::newRow("earlier minute, yes")
            << QTime(9, 59, 59) << QByteArray("old") << true << true << true;
        QTest::newRow("earlier minute, no")
            << QTime(9, 59, 59) << QByteArray("old") << true << false << false;
        // The bytes equal the program's, so there is no question; `replaced` being true only means
        // the time becomes 10:00:05.
        QTest::newRow("earlier minute, same bytes")
            << QTime(9, 59, 59) << QByteArray("new") << false << false << true;
    }
    void installComparesWholeMinutes() {
        QFETCH(QTime, installed);
        QFETCH(QByteArray, installedBytes);
        QFETCH(bool, asked);
        QFETCH(bool, answer);
        QFETCH(bool, replaced);
        const QString source = program + QStringLiteral("templates/style-BirthDates.css");
        const QString destination = templates + QStringLiteral("style-BirthDates.css");
        writeFile(source, "new");
        writeFile(destination, installedBytes);
        const QDate day(2024, 3, 1);
        setWriteTime(source, QDateTime(day, QTime(10, 0, 5)));
        setWriteTime(destination, QDateTime(day, installed));
        // One answer is queued in every row; it is used only when a question is asked.
        messages.answers = {answer};

        InstallCSSfile(messages, nullptr, templates, program + QStringLiteral("templates/"),
                       QStringLiteral("style-BirthDates.css"));
        QCOMPARE(test::ReadBytes(destination), replaced ? QByteArray("new") : QByteArray("old"));
        // An untouched copy keeps its own time; a replaced one takes the source's 10:00:05, to the
        // second.
        QCOMPARE(QFileInfo(destination).lastModified(),
                 QDateTime(day, replaced ? QTime(10, 0, 5) : installed));
        QCOMPARE(messages.calls.size(), asked ? 1 : 0);
        if (asked) {
            const auto& question = messages.calls.first();
            const QLocale locale;
            QCOMPARE(question.MsgType, int(MsgQuestion));
            // The question names both files with their times cut to the minute and in the locale's
            // short format, 10:00 and 9:59 here, with a line break before the installed copy's
            // path.
            QCOMPARE(question.Text1,
                     source + QStringLiteral(" (") +
                         locale.toString(QDateTime(day, QTime(10, 0)), QLocale::ShortFormat) +
                         QStringLiteral(") will replace ") + crlf + destination +
                         QStringLiteral(" (") +
                         locale.toString(QDateTime(day, QTime(9, 59)), QLocale::ShortFormat) +
                         QStringLiteral(")"));
            QCOMPARE(question.Text2, QStringLiteral("Is this what you want?"));
            QCOMPARE(question.btn1, QStringLiteral("Yes"));
            QCOMPARE(question.btn2, QStringLiteral("No"));
        }
    }

    // With no program copy there is nothing to install. One error tells the user which file is
    // missing from which folder, and Templates stays without the sheet.
    void installReportsMissingProgramCopy() {
        InstallCSSfile(messages, nullptr, templates, program + QStringLiteral("templates/"),
                       QStringLiteral("style-BirthDates.css"));
        QCOMPARE(messages.calls.size(), 1);
        const auto& error = messages.calls.first();
        QCOMPARE(error.MsgType, int(MsgError));
        QCOMPARE(error.Text1, QStringLiteral("\"style-BirthDates.css\" does not exist in ") + crlf +
                                  QLatin1Char('"') + program + QStringLiteral("templates/\""));
        QCOMPARE(error.Text2, QStringLiteral("Please close the program and reinstall"));
        QCOMPARE(error.btn1, QStringLiteral("OK"));
        QVERIFY(!QFile::exists(templates + QStringLiteral("style-BirthDates.css")));
    }

    // Pictures are overwritten without asking, unlike the style sheet.
    void imagesReplaceWhatIsThere() {
        writeFile(program + QStringLiteral("img/QEL-img-clickToUpdate.png"), "png");
        writeFile(templates + QStringLiteral("QEL-img-clickToUpdate.png"), "old");
        CopyImages(messages, nullptr, program + QStringLiteral("img/"), templates);
        QCOMPARE(test::ReadBytes(templates + QStringLiteral("QEL-img-clickToUpdate.png")),
                 QByteArray("png"));
        QVERIFY(messages.calls.isEmpty());
    }

    // The img folder is removed so the copy fails. The failure gives one message with only a
    // Continue button, and CopyImages returns normally.
    void failedImageCopyIsReportedAndStartupGoesOn() {
        QDir(program + QStringLiteral("img")).removeRecursively();
        CopyImages(messages, nullptr, program + QStringLiteral("img/"), templates);
        QCOMPARE(messages.calls.size(), 1);
        QCOMPARE(messages.calls.first().Text1, QStringLiteral("Copy of images failed"));
        QVERIFY(messages.calls.first().Text2.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(messages.calls.first().btn1, QStringLiteral("Continue"));
        QVERIFY(messages.calls.first().btn2.isEmpty());
    }

    // The shipped style sheet serves every class the sections and the heading write.
    void shippedStyleSheetServesEveryClass() {
        const QByteArray css = test::ReadBytes(
            QStringLiteral(NATALIS_SOURCE_DIR "/share/templates/style-BirthDates.css"));
        QVERIFY(!css.isEmpty());
        const char* classes[] = {"ThisDayTable",
                                 "ThisDayHeading",
                                 "ThisDayCell",
                                 "ThisDayLastCell",
                                 "ThisDayNoteworthyDate",
                                 "ThisDayBornDiedText",
                                 "vertical_space",
                                 "BirthdatesHeader1",
                                 "BirthdatesHeader2",
                                 "BirthdatesHeader3",
                                 "ForthcomingTable",
                                 "ForthcomingHeading",
                                 "ForthcomingHeadingrow",
                                 "ForthcomingHeadingcell1",
                                 "ForthcomingHeadingcell2",
                                 "ForthcomingHeadingcell34",
                                 "ForthcomingCell",
                                 "ForthcomingCellBreak",
                                 "ForthcomingLastCell",
                                 "ForthcomingDate"};
        // A class counts when "." + name is followed by a space or a comma, so a longer class such
        // as .ForthcomingHeadingrow does not also count for .ForthcomingHeading.
        for (const char* name : classes)
            QVERIFY2(css.contains(QByteArray(".") + name + ' ') ||
                         css.contains(QByteArray(".") + name + ','),
                     name);
        // The picture that CopyImages installs must also be present in the source tree.
        QVERIFY(QFile::exists(
            QStringLiteral(NATALIS_SOURCE_DIR "/share/img/QEL-img-clickToUpdate.png")));
    }
};

// Runs the tests with a core application only; no window system is needed.
QTEST_GUILESS_MAIN(TestCssInstall)
#include "test_cssinstall.moc"
