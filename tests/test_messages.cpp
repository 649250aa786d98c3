/*
 * Tests how message texts become dialog body markup, plain console lines (also in German), log
 * lines and answers, and how the dialog window draws, sizes and answers. Helpers in the anonymous
 * namespace build requests, inspect the laid-out body document, capture what a ConsoleMessages
 * writes, and act on a modal dialog once it appears. Data-driven tests pair each `_data` slot with
 * the slot of the same name that fetches its rows. The window tests show real widgets and grab
 * their pixels, so they need a platform that exposes windows.
 */
#include "cli/consolemessages.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/messagetext.h"
#include "support/translations.h"
#include "support/widgets/messagedialog.h"

#include "support/capturedoutput.h"
#include "support/scriptedmessages.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <functional>

using namespace natalis;

namespace {

// Builds a request with 0 as the second argument to Make and the fixed caption "Natalis", so each
// test varies only the kind, buttons and texts.
MessageRequest request(int kind, const QString& btn1, const QString& btn2, const QString& text1,
                       const QString& text2) {
    return MessageRequest::Make(kind, 0, btn1, btn2, text1, text2, QStringLiteral("Natalis"));
}

// The names of the pictures the laid-out body shows.
QStringList picturesShown(QTextDocument* document) {
    QStringList names;
    // Walks every block and every fragment in it. An inline image is a fragment whose character
    // format is an image format, and its name is the IMG src, for example "Warning3".
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

// Returns the weight test of the first fragment that contains the text and stops there, so a later
// bold copy of the same text is never seen. It returns false when no fragment contains the text.
// Bold means a weight of QFont::Bold or heavier.
bool hasBoldText(QTextDocument* document, const QString& text) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat().fontWeight() >= QFont::Bold;
        }
    }
    return false;
}

// The console writes to a FILE that CapturedOutput collects, and the bytes are decoded as UTF-8.
// `answerFirst` goes to the console's constructor: the tests show true printing "Answered: Yes"
// and false printing "Answered: No".
QString printedBy(const std::function<void(ConsoleMessages&)>& use, bool answerFirst) {
    return QString::fromUtf8(CapturedOutput([&](std::FILE* out) {
        ConsoleMessages console(answerFirst, out);
        use(console);
    }));
}

// Acts on the modal dialog as soon as it is shown.
void whenModalShown(const std::function<void(MessageDialogWindow*)>& act) {
    // A zero-delay timer fires only once the event loop runs, which here is the loop the blocking
    // ShowSMD starts. If no modal dialog is active yet, the lambda schedules itself again and so
    // polls once per turn until one is. For this reason callers must schedule before calling
    // ShowSMD. `act` is captured by value so it outlives the caller's argument.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<MessageDialogWindow*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenModalShown(act);
            return;
        }
        act(dialog);
    });
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void body_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("body");
        // Kinds 1 to 4 each put a 32x32 IMG before the texts. An empty second text drops its BR,
        // while an empty first text still leaves the BR after the picture. Kinds 0 and 5 get no
        // picture, and markup in the texts is passed through unescaped.
        QTest::newRow("warning") << 1 << "a"
                                 << "b"
                                 << "<P align=\"center\"><IMG src=\"Warning3\" width=\"32\" "
                                    "height=\"32\"><BR>a<BR>b</P>";
        QTest::newRow("question") << 2 << "a"
                                  << "b"
                                  << "<P align=\"center\"><IMG src=\"Question\" width=\"32\" "
                                     "height=\"32\"><BR>a<BR>b</P>";
        QTest::newRow("error")
            << 3 << "a"
            << "b"
            << "<P align=\"center\"><IMG src=\"Error4\" width=\"32\" height=\"32\"><BR>a<BR>b</P>";
        QTest::newRow("information") << 4 << "a"
                                     << "b"
                                     << "<P align=\"center\"><IMG src=\"Information\" "
                                        "width=\"32\" height=\"32\"><BR>a<BR>b</P>";
        QTest::newRow("no second text")
            << 3 << "a"
            << ""
            << "<P align=\"center\"><IMG src=\"Error4\" width=\"32\" height=\"32\"><BR>a</P>";
        QTest::newRow("no headline")
            << 2 << ""
            << ""
            << "<P align=\"center\"><IMG src=\"Question\" width=\"32\" height=\"32\"><BR></P>";
        QTest::newRow("other kind") << 0 << "a"
                                    << "b"
                                    << "<P align=\"center\">a<BR>b</P>";
        QTest::newRow("kind 5") << 5 << "<B>x</B>"
                                << ""
                                << "<P align=\"center\"><B>x</B></P>";
    }
    void body() {
        QFETCH(int, kind);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, body);
        // Compared as an exact string, so tag case, attribute order and quoting all matter.
        QCOMPARE(MessageBody(kind, text1, text2), body);
    }

    void escapeChars_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Checks Qt's QString::toHtmlEscaped. It escapes &, <, > and " only, keeps the apostrophe
        // and non-ASCII text, and does not recognise entities, so "&amp;" becomes "&amp;amp;".
        QTest::newRow("all four") << "A & B <C> \"D\""
                                  << "A &amp; B &lt;C&gt; &quot;D&quot;";
        QTest::newRow("escaped again") << "&amp;"
                                       << "&amp;amp;";
        QTest::newRow("apostrophe stays") << "Guns N' Roses"
                                          << "Guns N' Roses";
        QTest::newRow("others stay") << "Beyoncé ¤ 日本"
                                     << "Beyoncé ¤ 日本";
        QTest::newRow("empty") << ""
                               << "";
    }
    void escapeChars() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(in.toHtmlEscaped(), out);
    }

    void logLineAndAnswers() {
        QTemporaryDir dir;
        bool logMode = true;
        // A fixed clock gives every log line the same date, so the checks can use fixed columns.
        FixedClock clock(QDate(2024, 6, 15));
        LogFile log(logMode, clock);
        log.SetFileName(dir.filePath(QStringLiteral("QELlogfile.txt")));
        ScriptedMessages messages;
        messages.SetLog(&log);
        messages.SetCaption(QStringLiteral("NatalisV"));
        // The question is answered No, so the first ShowSMD returns false. The one-button error
        // calls return true.
        messages.answerNext(false);

        QVERIFY(!messages.ShowSMD(2, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                  QStringLiteral("Copy?"),
                                  QStringLiteral("Is this what you want?")));
        QVERIFY(messages.ShowSMD(3, 0, QStringLiteral("Continue"), QString(),
                                 QStringLiteral("Copy of images failed"), QString()));
        QVERIFY(messages.ShowSMD(3, 0, QStringLiteral("Exit Program"), QString(),
                                 QStringLiteral("No database"), QStringLiteral("Bye")));
        // Every call is recorded with the caption set earlier and a body equal to what MessageBody
        // builds.
        QCOMPARE(messages.calls.size(), 3);
        QCOMPARE(messages.calls[0].Caption, QStringLiteral("NatalisV"));
        QCOMPARE(messages.calls[1].Body,
                 MessageBody(3, QStringLiteral("Copy of images failed"), QString()));

        QFile file(log.FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first three bytes of the file are dropped before decoding. Splitting on CRLF with
        // SkipEmptyParts means the final line end adds no empty entry.
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // none for "Exit Program"
        // Each line holds the caller name padded in the 30 characters from column 24, and the
        // texts from column 57 joined by '*'. An empty second text leaves the trailing '*'.
        QCOMPARE(lines[0].mid(24, 30).trimmed(), QStringLiteral("TDM.ShowSMD"));
        QCOMPARE(lines[0].mid(57).trimmed(), QStringLiteral("Copy?*Is this what you want?"));
        QCOMPARE(lines[1].mid(57).trimmed(), QStringLiteral("Copy of images failed*"));
    }

    void consoleFace() {
        const QString single = printedBy(
            [](ConsoleMessages& m) {
                // Tags are stripped, the CRLF inside the first text becomes a space, and entities
                // in the second text are decoded. The second text goes on its own line, indented
                // two spaces, after the "Error: " headline.
                QVERIFY(m.ShowSMD(3, 0, QStringLiteral("OK"), QString(),
                                  QStringLiteral("<B>Checking for updates</B>\r\nError "
                                                 "downloading info-file!"),
                                  QStringLiteral("Host &quot;x&quot; &amp; <I>y</I>")));
            },
            false);
        QCOMPARE(single, QStringLiteral("Error: Checking for updates Error downloading "
                                        "info-file!\n  Host \"x\" & y\n"));

        const QString question = printedBy(
            [](ConsoleMessages& m) {
                QVERIFY(!m.ShowSMD(2, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                   QStringLiteral("Replace?"), QString()));
            },
            false);
        QCOMPARE(question, QStringLiteral("Question: Replace?\n  Answered: No\n"));

        const QString yes = printedBy(
            [](ConsoleMessages& m) {
                QVERIFY(m.ShowSMD(2, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                  QStringLiteral("Replace?"), QString()));
            },
            true);
        QCOMPARE(yes, QStringLiteral("Question: Replace?\n  Answered: Yes\n"));
    }

    // In German the console says what a dialog would show: the kind, the texts and the answer
    // in German, and a text that says its kind already gets no second one, also where the text
    // is an English one that has no translation.
    void consoleFaceInTheUsersLanguage() {
        // German is loaded from the build's translations folder.
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"),
                            {QStringLiteral("de")});
        // The guard reinstalls with no languages when the slot returns, including the early return
        // of a failed QCOMPARE, so later tests see English.
        const auto english = qScopeGuard(
            [] { InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {}); });
        const QString logFailure = printedBy(
            [](ConsoleMessages& m) {
                m.ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                          MessageText(ErrorMessage, {QStringLiteral("disk full")}),
                          QStringLiteral("Failed to write to logfile."));
            },
            true);
        QCOMPARE(logFailure,
                 QStringLiteral("Fehler: disk full\n  Das Protokoll konnte nicht geschrieben "
                                "werden.\n"));
        // A first text that already starts with "Error:" has that prefix replaced by "Fehler:"
        // rather than doubled. "Error;" is not that prefix, so it gets "Fehler: " in front.
        const QString untranslated = printedBy(
            [](ConsoleMessages& m) {
                m.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                          QStringLiteral("Error: nothing to say"), QString());
                m.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                          QStringLiteral("Error; a text of its own"), QString());
            },
            true);
        QCOMPARE(untranslated,
                 QStringLiteral("Fehler: nothing to say\nFehler: Error; a text of its own\n"));
        const QString question = printedBy(
            [](ConsoleMessages& m) {
                m.ShowSMD(MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                          QStringLiteral("Replace?"), QString());
            },
            false);
        // The answer word is translated too: No becomes "Nein".
        QCOMPARE(question, QStringLiteral("Frage: Replace?\n  Beantwortet: Nein\n"));
    }

    void halfScreen_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("half");
        // Halves round to even: 1365 gives 682.5, which becomes 682, and 1367 gives 683.5, which
        // becomes 684.
        QTest::newRow("even") << 1366 << 683;
        QTest::newRow("tie down to even") << 1365 << 682;
        QTest::newRow("tie up to even") << 1367 << 684;
        QTest::newRow("zero") << 0 << 0;
    }
    void halfScreen() {
        QFETCH(int, length);
        QFETCH(int, half);
        QCOMPARE(HalfScreen(length), half);
    }

    void windowRendersEachPicture_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("picture");
        QTest::newRow("warning") << 1 << "Warning3";
        QTest::newRow("question") << 2 << "Question";
        QTest::newRow("error") << 3 << "Error4";
        QTest::newRow("information") << 4 << "Information";
    }
    void windowRendersEachPicture() {
        QFETCH(int, kind);
        QFETCH(QString, picture);
        MessageDialogWindow dialog(request(kind, QStringLiteral("Yes"), QStringLiteral("No"),
                                           QStringLiteral("<B>Checking for updates</B>"),
                                           QStringLiteral("Second line")));
        dialog.show();
        // Waiting for exposure ensures the grab below contains painted content.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTextDocument* document = dialog.bodyView()->document();
        QCOMPARE(picturesShown(document), QStringList{picture});
        // The document holds the picture as an image resource under its name, and it must be 32x32
        // like the IMG size.
        const QImage image =
            document->resource(QTextDocument::ImageResource, QUrl(picture)).value<QImage>();
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(hasBoldText(document, QStringLiteral("Checking for updates")));
        QVERIFY(!hasBoldText(document, QStringLiteral("Second line")));

        // The picture's own pixels appear in the rendered dialog.
        const QImage shot = dialog.grab().toImage();
        QVERIFY(!shot.isNull());
        // One pixel of the picture serves as a reference, and the whole grab is searched for an
        // exact colour match. Any scaling or blending of the picture would change the colour and
        // fail this check. On failure the colour's name is printed.
        const QColor centre = image.pixelColor(16, 22);
        bool found = false;
        for (int y = 0; y < shot.height() && !found; ++y) {
            for (int x = 0; x < shot.width() && !found; ++x)
                found = shot.pixelColor(x, y) == centre;
        }
        QVERIFY2(found, qPrintable(centre.name()));
        QCOMPARE(dialog.firstButton()->text(), QStringLiteral("Yes"));
        QCOMPARE(dialog.secondButton()->text(), QStringLiteral("No"));
    }

    // Without a compositing manager (here: none at all) a window's transparent pixels show
    // black: the dialog is drawn square and opaque to its last corner pixel.
    void windowIsOpaqueWithoutCompositing() {
        MessageDialogWindow dialog(request(MsgInformation, QStringLiteral("OK"), QString(),
                                           QStringLiteral("Done"), QString()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage();
        // Subtracting one from the size gives the last valid pixel indices, so the four corners
        // checked are the true edge pixels.
        const QSize last = shot.size() - QSize(1, 1);
        for (const QPoint corner : {QPoint(0, 0), QPoint(last.width(), 0), QPoint(0, last.height()),
                                    QPoint(last.width(), last.height())})
            QCOMPARE(shot.pixelColor(corner).alpha(), 255);
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2).alpha(), 255);
    }

    void windowIsSizedBetweenMinimumAndHalfTheScreen() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QSize half(HalfScreen(screen.width()), HalfScreen(screen.height()));

        MessageDialogWindow small(
            request(4, QStringLiteral("OK"), QString(), QStringLiteral("x"), QString()));
        // A one-character text yields exactly MinimumWidth. The height is only required to reach
        // MinimumHeight.
        QCOMPARE(small.width(), int(MessageDialogWindow::MinimumWidth));
        QVERIFY(small.height() >= MessageDialogWindow::MinimumHeight);
        // An empty second button label creates no second button.
        QVERIFY(small.secondButton() == nullptr);

        MessageDialogWindow wide(
            request(4, QStringLiteral("OK"), QString(), QString(400, QLatin1Char('w')), QString()));
        QCOMPARE(wide.width(), half.width());

        QStringList many;
        // 80 BR-separated lines cap the height at half the screen height, while the width stays
        // below the half-screen limit.
        for (int i = 0; i < 80; ++i)
            many << QStringLiteral("line %1").arg(i);
        MessageDialogWindow tall(request(4, QStringLiteral("OK"), QString(),
                                         many.join(QStringLiteral("<BR>")), QString()));
        QCOMPARE(tall.height(), half.height());
        QVERIFY(tall.width() < half.width());

        // Line ends in the texts break lines as <BR> does.
        MessageDialogWindow lines(
            request(2, QStringLiteral("OK"), QString(), QStringLiteral("one\r\ntwo"), QString()));
        // In the plain-text view the CRLF shows as a single "\n".
        QVERIFY2(lines.bodyView()->toPlainText().contains(QStringLiteral("one\ntwo")),
                 qPrintable(lines.bodyView()->toPlainText()));
    }

    void windowAnswers() {
        // Each action is scheduled before the blocking ShowSMD. The first button and Return answer
        // true; the second button, Escape and the caption's close mark answer false, even on a
        // one-button dialog.
        WindowMessages messages;
        whenModalShown([](MessageDialogWindow* d) { d->firstButton()->click(); });
        QVERIFY(messages.ShowSMD(2, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                 QStringLiteral("Sure?"), QString()));

        whenModalShown([](MessageDialogWindow* d) { d->secondButton()->click(); });
        QVERIFY(!messages.ShowSMD(2, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                  QStringLiteral("Sure?"), QString()));

        whenModalShown([](MessageDialogWindow* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QVERIFY(!messages.ShowSMD(3, 0, QStringLiteral("Continue"), QString(),
                                  QStringLiteral("Gone"), QString()));

        whenModalShown([](MessageDialogWindow* d) { QTest::keyClick(d, Qt::Key_Return); });
        QVERIFY(messages.ShowSMD(3, 0, QStringLiteral("Continue"), QString(),
                                 QStringLiteral("Enter takes the first button"), QString()));

        whenModalShown([](MessageDialogWindow* d) {
            // findChild returns the first QToolButton child found, so this relies on the close
            // mark being the only one.
            d->findChild<QToolButton*>()->click(); // the caption's close mark
        });
        QVERIFY(!messages.ShowSMD(3, 0, QStringLiteral("Continue"), QString(),
                                  QStringLiteral("Closed"), QString()));
    }
};

// QTEST_MAIN creates a QApplication, which the widget tests need. The moc include is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMessages)
#include "test_messages.moc"
