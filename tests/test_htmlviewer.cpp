// The HTML viewer and its options window: the look from the common key, the source toggle,
// copying, printing a page range into a PDF file, and the rules of the options window.
#include "settings/settingsstore.h"
#include "support/firststart.h"
#include "support/resultfilefixture.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/viewercolours.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

using namespace natalis;
using namespace natalis::test;

namespace {

// Section of the common key that holds the viewer's values; every direct read and write check
// below names it, so the stored key names (FontSize, ColorText, DefWidth and so on) are all looked
// up under this one heading.
const QString Section = QStringLiteral("HTMLviewer");

// The records, the common key in a temporary folder and the scripted messages a viewer gets,
// with the main window at 20, 30.
struct Viewing {
    // Each Viewing gets its own temporary folder, removed when the Viewing goes out of scope, so
    // no test sees the common key or pages of another.
    QTemporaryDir dir;
    SettingsRecords settings;
    // Declared after dir on purpose: members are initialised in declaration order, so the folder
    // exists before its path is taken for the common key file.
    IniSettingsStore commonIni{dir.filePath(QStringLiteral("config/QEL/Common.ini"))};
    // Records each message request instead of showing a dialog, so tests can count the calls and
    // read the type, texts and buttons of the last one.
    ScriptedMessages messages;

    // The first-start records for a fixed date give the same defaults on every run, and the main
    // window at 20, 30 lets the tests check where the viewer and its options window are placed
    // relative to it (50 pixels further, e.g. 20 + 50 = 70, 30 + 50 = 80).
    Viewing() {
        settings = FirstStartSettings(QDate(2014, 4, 15));
        settings.global.MainLeft = 20;
        settings.global.MainTop = 30;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Builds the viewer on the file with its size taken from disk, then shows it and waits until
    // it is exposed; a window that never appears only warns, so the test goes on and its own
    // checks report the failure.
    std::unique_ptr<TFrmHTMLviewer> open(const QString& file) {
        auto viewer = std::make_unique<TFrmHTMLviewer>(
            nullptr, CallBackInformation{file, QFileInfo(file).size()}, settings, commonIni,
            messages);
        viewer->show();
        if (!QTest::qWaitForWindowExposed(viewer.get()))
            qWarning("viewer not exposed");
        return viewer;
    }

    // The options window as the viewer shows it: the stored values read first.
    std::unique_ptr<TfrmHTMLviewerOptions> options() {
        // The stored values are read into the records first, because the options window fills its
        // controls from the records, not from the key; without this a value written straight into
        // the key would not show.
        ReadHTMLviewerSettings(commonIni, settings);
        auto window =
            std::make_unique<TfrmHTMLviewerOptions>(nullptr, settings, commonIni, messages);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("options not exposed");
        return window;
    }
};

// A page with a link, preformatted text and two pictures: one beside the file, one on a server.
QString writePage(const QString& file, quint16 port = 1) {
    // The anchor link "#end", the preformatted block and the two pictures give the tests a link to
    // hover, a fixed-pitch fragment to find and one local and one remote resource; the port lets a
    // test point the remote picture at a server it listens on.
    const QString html =
        QStringLiteral("<html><body><p>Plain <a href=\"#end\">jump</a></p>"
                       "<pre>fixed text</pre>"
                       "<img src=\"pic.png\"><img src=\"http://127.0.0.1:%1/remote.png\">"
                       "<p><a name=\"end\">End</a></p></body></html>")
            .arg(port);
    WriteBytes(file, html.toUtf8());
    // The picture is copied beside the page as pic.png so the page's relative src resolves to a
    // real file.
    QFile::copy(QStringLiteral(NATALIS_SOURCE_DIR "/share/img/QEL-img-BirthDates.png"),
                QFileInfo(file).dir().filePath(QStringLiteral("pic.png")));
    return file;
}

// The format of the first piece of text that contains `text`.
QTextCharFormat formatOf(const QTextDocument* document, const QString& text) {
    // Walks every block and every fragment in it and returns the format of the first fragment
    // whose text contains the search text; with no match it returns an empty format, so checks on
    // it fail instead of crashing.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return QTextCharFormat();
}

// Finds a tool button by its object name; the result is null when no child has that name.
QToolButton* button(QWidget* window, const char* name) {
    return window->findChild<QToolButton*>(QString::fromLatin1(name));
}

// Focus and select-all first, so the typed text replaces the field's content rather than being
// added to it.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The pages pdftotext finds in a PDF file.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    // With -layout and "-" as the output file, pdftotext writes the text of every page to standard
    // output, separated by form feeds.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run that does not end within 60 seconds or ends with an error gives no pages, so a page
    // count check then fails.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // A text ending with a form feed leaves an empty last piece: "a\fb\f" splits into "a", "b" and
    // "", and the empty one is dropped so the list holds 2 pages.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class TestHtmlViewer : public QObject {
    Q_OBJECT
private slots:
    // The five named sizes; a size outside the table (11) has no name, and a name must match in
    // case as well ("medium" gives 0).
    void fontSizeNames() {
        QCOMPARE(FontSizeTable().size(), size_t(5));
        QCOMPARE(FontSizeFromName(QStringLiteral("Smallest")), 9);
        QCOMPARE(FontSizeFromName(QStringLiteral("Largest")), 20);
        QCOMPARE(FontSizeFromName(QStringLiteral("medium")), 0); // names match exactly
        QCOMPARE(FontSizeName(12), QStringLiteral("Medium"));
        QCOMPARE(FontSizeName(11), QString());
    }

    void storedColoursOnTheScreen() {
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(1, 2, 3));
        palette.setColor(QPalette::Text, QColor(4, 5, 6));
        QCOMPARE(ToQColor(0x000080FF, palette, QPalette::Text), QColor(255, 128, 0));
        // The Window entry resolves to the palette's Base colour even when the role asked for is
        // Text, while the system entry on the next line resolves to Text even when Base is asked
        // for; only None falls back to the role passed in.
        QCOMPARE(ToQColor(colours::Window, palette, QPalette::Text), QColor(1, 2, 3));
        QCOMPARE(ToQColor(0xFF000008, palette, QPalette::Base), QColor(4, 5, 6)); // clWindowText
        QCOMPARE(ToQColor(colours::None, palette, QPalette::Text), QColor(4, 5, 6));
        QCOMPARE(FromQColor(QColor(255, 128, 0)), Colour(0x000080FF));
    }

    void defaultLookWithNothingStored() {
        Viewing w;
        // The records hold other values: the viewer reads the common key at its creation.
        w.settings.global.HTMLviewerDefWidth = 1;
        w.settings.global.HTMLviewerFontSize = 3;
        const QString page = writePage(w.path(QStringLiteral("page.htm")));
        auto v = w.open(page);

        // With nothing in the common key the size is 800 by 600, not the 1 held in
        // HTMLviewerDefWidth.
        QCOMPARE(v->size(), QSize(800, 600));
        // Beside the main window (20 + 50), but the test screen is only 800 pixels wide.
        QCOMPARE(v->screen()->availableGeometry().width(), 800);
        // The wanted top left is 20 + 50 = 70 and 30 + 50 = 80; 70 + 800 would pass the 800-pixel
        // screen, so the window is moved to the left edge while the top stays at 80.
        QCOMPARE(v->pos(), QPoint(0, 80));
        QCOMPARE(v->windowTitle(), QStringLiteral("Viewing: ") + page);
        // In the HTML view the source button offers the switch to text; sourceToggleTwice checks
        // that the tip changes with each click.
        QCOMPARE(v->sourceAction()->toolTip(), QStringLiteral("View as Text"));
        const QFont font = v->browser()->document()->defaultFont();
        // The family is the one asked for, whether or not it is installed, so this checks the
        // default setting itself, not the font actually drawn.
        QCOMPARE(font.family(), QStringLiteral("Segoe UI"));
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(v->browser()->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(v->browser()->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        // The link fragment carries the anchor format and the default hyperlink colour; the
        // preformatted text is checked for Courier New among its families.
        const QTextCharFormat link = formatOf(v->browser()->document(), QStringLiteral("jump"));
        QVERIFY(link.isAnchor());
        QCOMPARE(link.foreground().color(), QColor(0, 0, 255));
        QVERIFY(formatOf(v->browser()->document(), QStringLiteral("fixed text"))
                    .fontFamilies()
                    .toStringList()
                    .contains(QStringLiteral("Courier New")));
        // Focus reaches the browser only after the event loop has run, so the check is retried
        // until it holds.
        QTRY_VERIFY(v->browser()->hasFocus());

        v->browser()->selectAll();
        // Ctrl+C with everything selected puts the document's text on the clipboard, preformatted
        // part included.
        QTest::keyClick(v->browser(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("fixed text")));

        // Escape closes the viewer window without any message request.
        QTest::keyClick(v.get(), Qt::Key_Escape);
        QVERIFY(!v->isVisible());
        QVERIFY(w.messages.calls.isEmpty());
        {
            // Beside a main window at the screen's far corner it still lies on the screen.
            Viewing far;
            // A second Viewing with its own folder and key, its main window far beyond any screen,
            // checks that placement is clamped on both axes.
            far.settings.global.MainLeft = far.settings.global.MainTop = 5000;
            auto moved = far.open(page);
            // The frame starts on the screen and ends within it, unless it is larger.
            const QRect room = moved->screen()->availableGeometry();
            const QRect frame = moved->frameGeometry();
            QVERIFY(room.contains(frame.topLeft()));
            // Each edge check allows a frame larger than the room, which can then only be pinned
            // to the left or top edge.
            QVERIFY(frame.right() <= room.right() || frame.left() == room.left());
            QVERIFY(frame.bottom() <= room.bottom() || frame.top() == room.top());
        }
    }

    void linkUnderTheMouseTakesTheActiveColour() {
        Viewing w;
        // The active hyperlink colour is stored by its name, clRed, which the viewer must resolve
        // to pure red.
        w.commonIni.WriteString(Section, QStringLiteral("ColorActiveHyper"),
                                QStringLiteral("clRed"));
        auto v = w.open(writePage(w.path(QStringLiteral("page.htm"))));
        ViewerBrowser* browser = v->browser();
        QTextCursor onLink(browser->document());
        // Two characters into "jump" puts the cursor inside the link, so the centre of its
        // rectangle lies on the word rather than on its edge.
        onLink.setPosition(browser->document()->toPlainText().indexOf(QStringLiteral("jump")) + 2);
        QTest::mouseMove(browser->viewport(), browser->cursorRect(onLink).center());
        // Hovering yields the link's target and exactly one extra selection that covers just the
        // link text, drawn in the active colour.
        QCOMPARE(browser->hoveredLink(), QStringLiteral("#end"));
        QCOMPARE(browser->extraSelections().size(), 1);
        QCOMPARE(browser->extraSelections().first().cursor.selectedText(), QStringLiteral("jump"));
        QCOMPARE(browser->extraSelections().first().format.foreground().color(), QColor(Qt::red));

        // Two pixels from the bottom left of the viewport lies below the text, so the hover ends
        // and the extra selection is removed.
        QTest::mouseMove(browser->viewport(), QPoint(2, browser->viewport()->height() - 2));
        QCOMPARE(browser->hoveredLink(), QString());
        QVERIFY(browser->extraSelections().isEmpty());
    }

    void localPicturesLoadAndNothingComesFromTheNetwork() {
        QTcpServer server;
        // A local server on the port of the remote picture; any attempt by the viewer to fetch
        // that picture would show up as a connection.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        Viewing w;
        auto v = w.open(writePage(w.path(QStringLiteral("page.htm")), server.serverPort()));
        // Gives the viewer time to load resources before they are checked.
        QTest::qWait(100);
        const QTextDocument* document = v->browser()->document();
        QVERIFY(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")))
                    .isValid());
        const QUrl remote(
            QStringLiteral("http://127.0.0.1:%1/remote.png").arg(server.serverPort()));
        QVERIFY(!document->resource(QTextDocument::ImageResource, remote).isValid());
        // No connection within 200 ms, together with the invalid remote resource, shows that the
        // remote picture was never requested.
        QVERIFY(!server.waitForNewConnection(200));
    }

    void storedChangeIsPickedUpByTheNextViewer() {
        Viewing w;
        const QString page = writePage(w.path(QStringLiteral("page.htm")));
        auto first = w.open(page);
        // The options button calls this hook; here it builds the options window with the viewer as
        // parent, as the viewer itself would, and drives it before returning.
        first->showOptions = [&] {
            TfrmHTMLviewerOptions options(first.get(), w.settings, w.commonIni, w.messages);
            options.show();
            QVERIFY(QTest::qWaitForWindowExposed(&options));
            // Placed 50 pixels right of and below the main window at 20, 30.
            QCOMPARE(options.pos(), QPoint(70, 80));
            // "Smaller" to "Larger" with the keyboard, then an orange text.
            options.cbFontSize()->setFocus();
            QTest::keyClick(options.cbFontSize(), Qt::Key_Down);
            QTest::keyClick(options.cbFontSize(), Qt::Key_Down);
            QCOMPARE(options.cbFontSize()->currentText(), QStringLiteral("Larger"));
            // 0x000066FF is red FF, green 66, blue 00, the orange checked on the viewer below.
            options.colourDropDown(ViewerColour::Text)->choose(ColourEntry::Palette, 0x000066FF);
            QTest::mouseClick(options.btnUpdate(), Qt::LeftButton);
            QVERIFY(!options.isVisible());
        };
        QTest::mouseClick(button(first.get(), "btnOptions"), Qt::LeftButton);

        // The viewer applies the change at once and keeps the page.
        QCOMPARE(first->browser()->document()->defaultFont().pointSize(), 16);
        QCOMPARE(first->browser()->palette().color(QPalette::Text), QColor(0xFF, 0x66, 0x00));
        QVERIFY(first->browser()->toPlainText().contains(QStringLiteral("fixed text")));
        // The raw file text is searched so the check sees the value as written to disk, not as
        // read back through the store.
        QVERIFY(ReadText(w.commonIni.FileName()).contains(QStringLiteral("FontSize=16")));
        QCOMPARE(w.commonIni.ReadString(Section, QStringLiteral("ColorText"), QString()),
                 QStringLiteral("$000066FF"));

        // Another run of the program.
        SettingsRecords fresh = FirstStartSettings(QDate(2014, 4, 15));
        TFrmHTMLviewer second(nullptr, CallBackInformation{page, 1}, fresh, w.commonIni,
                              w.messages);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.browser()->document()->defaultFont().pointSize(), 16);
        QCOMPARE(second.browser()->palette().color(QPalette::Text), QColor(0xFF, 0x66, 0x00));
    }

    void sourceToggleTwice() {
        Viewing w;
        // WriteRunResultFile writes a result page with a table of persons; the HTML view shows
        // their names but not the tags.
        const QString file = w.path(QStringLiteral("result 20140415 120000.htm"));
        QVERIFY(WriteRunResultFile(file));
        auto v = w.open(file);
        QVERIFY(!v->browser()->toPlainText().contains(QStringLiteral("<table")));
        QVERIFY(v->browser()->toPlainText().contains(QStringLiteral("Person 1")));

        QTest::mouseClick(button(v.get(), "btnSource"), Qt::LeftButton);
        QCOMPARE(v->sourceAction()->toolTip(), QStringLiteral("View as HTML"));
        QVERIFY(v->browser()->toPlainText().contains(QStringLiteral("<table")));
        // Either a fixed-pitch font or the Courier New family is accepted for the source view,
        // since a fixed-pitch check may depend on the fonts installed.
        QVERIFY(v->browser()->document()->defaultFont().fixedPitch() ||
                v->browser()->document()->defaultFont().family() == QStringLiteral("Courier New"));

        // A second click returns to the rendered page, with the tip offering text again.
        QTest::mouseClick(button(v.get(), "btnSource"), Qt::LeftButton);
        QCOMPARE(v->sourceAction()->toolTip(), QStringLiteral("View as Text"));
        QVERIFY(!v->browser()->toPlainText().contains(QStringLiteral("<table")));
        QVERIFY(v->browser()->toPlainText().contains(QStringLiteral("Person 1")));
    }

    void missingFileIsReported() {
        Viewing w;
        const QString gone = w.path(QStringLiteral("result gone.htm"));
        auto v = w.open(gone);
        // Exactly one error message whose first text quotes the path; the second text is only
        // checked to be present, and the browser stays empty.
        QCOMPARE(w.messages.calls.size(), 1);
        QCOMPARE(w.messages.last().MsgType, int(MsgError));
        QCOMPARE(w.messages.last().Text1,
                 QStringLiteral("Problem reading \"") + gone + QStringLiteral("\""));
        QVERIFY(!w.messages.last().Text2.isEmpty());
        QVERIFY(v->browser()->toPlainText().isEmpty());

        // A page of the host's 8-bit code page reads as such.
        const QString eightBit = w.path(QStringLiteral("result cafe.htm"));
        // The bytes E9 and 80 are not valid UTF-8; the viewer reads them as é and €, and the
        // message count stays at one, so the page opens without an error.
        QVERIFY(WriteBytes(eightBit, "<html><body><p>Caf\xe9 \x80</p></body></html>"));
        auto second = w.open(eightBit);
        QCOMPARE(second->browser()->toPlainText(), QStringLiteral("Caf\u00e9 \u20ac"));
        QCOMPARE(w.messages.calls.size(), 1);
    }

    void printsAPageRangeIntoAPdfFile() {
        // Skipped rather than failed when pdftotext is missing, because the page checks depend on
        // it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Viewing w;
        const QString file = w.path(QStringLiteral("result 20140415 120000.htm"));
        // A result file with 150 persons, enough for several printed pages.
        QVERIFY(WriteRunResultFile(file, 150));
        auto v = w.open(file);
        QPrinter& printer = v->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));

        int offered = 0;
        const QString all = w.path(QStringLiteral("all.pdf"));
        // The hook stands in for the print dialog: it receives the printer and the number of pages
        // the viewer offers, names the output file and returns whether to print.
        v->printDialog = [&](QPrinter& p, int pages) {
            offered = pages;
            p.setOutputFileName(all);
            return true; // every page
        };
        QTest::mouseClick(button(v.get(), "btnPrint"), Qt::LeftButton);
        const QStringList allPages = pdfPages(all);
        // At least four pages, and the PDF holds exactly as many pages as were offered.
        QVERIFY(offered >= 4);
        QCOMPARE(allPages.size(), offered);
        // Every person once, in the grid's order (by sort name).
        const QString text = allPages.join(QString());
        for (int i = 1; i <= 150; ++i)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("Person %1\\b").arg(i))), 1);
        QVERIFY(allPages.first().contains(QStringLiteral("Checking ThisDayInHistory (150)")));
        // By sort name "Person 99" comes last as text, after "Person 150" and "Person 100".
        QVERIFY(allPages.last().contains(QStringLiteral("Person 99")));

        const QString range = w.path(QStringLiteral("range.pdf"));
        v->printDialog = [&](QPrinter& p, int) {
            p.setOutputFileName(range);
            p.setPrintRange(QPrinter::PageRange);
            // Pages 2 to 3 of the print must equal the second and third pages of the full print,
            // which are items 1 and 2 of the list.
            p.setFromTo(2, 3);
            return true;
        };
        QTest::mouseClick(button(v.get(), "btnPrint"), Qt::LeftButton);
        QCOMPARE(pdfPages(range), allPages.mid(1, 2));

        const QString cancelled = w.path(QStringLiteral("cancelled.pdf"));
        v->printDialog = [&](QPrinter& p, int) {
            p.setOutputFileName(cancelled);
            // Returning false cancels: no file is written and no message is requested.
            return false;
        };
        QTest::mouseClick(button(v.get(), "btnPrint"), Qt::LeftButton);
        QVERIFY(!QFile::exists(cancelled));
        QVERIFY(w.messages.calls.isEmpty());
    }

    void optionsShowTheStoredValuesAndFillingIsNoChange() {
        Viewing w;
        // 11 is a size without a name, and DejaVu Serif a font other than the default, so the
        // window must show stored values it could not have chosen itself.
        w.commonIni.WriteInteger(Section, QStringLiteral("FontSize"), 11);
        w.commonIni.WriteString(Section, QStringLiteral("FontNormalText"),
                                QStringLiteral("DejaVu Serif"));
        auto o = w.options();
        QCOMPARE(o->windowTitle(), QStringLiteral("HTMLviewer Options"));
        QCOMPARE(o->cbFontSize()->count(), 5);
        QCOMPARE(o->cbFontSize()->itemText(0), QStringLiteral("Smallest"));
        // The size box has no item for 11 and stays blank, yet the font chooser is drawn at 11
        // points.
        QCOMPARE(o->cbFontSize()->currentText(), QString()); // 11 has no name
        QCOMPARE(o->cbFontNormalText()->face(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(o->cbFontNormalText()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(o->cbFontNormalText()->font().pointSize(), 11);
        // The preformatted font shows its default face even where that font is not installed.
        QCOMPARE(o->cbFontPrefText()->face(), QStringLiteral("Courier New")); // not installed
        QCOMPARE(o->colourDropDown(ViewerColour::Background)->colour(), colours::Window);
        QCOMPARE(o->colourDropDown(ViewerColour::Hyperlink)->colour(), colours::Blue);
        QCOMPARE(o->edDefWidth()->text(), QStringLiteral("800"));
        QCOMPARE(o->edDefHeight()->text(), QStringLiteral("600"));
        // Cancel holds the focus at first, and filling the controls with the stored values does
        // not count as a change.
        QTRY_VERIFY(o->btnCancel()->hasFocus());
        QVERIFY(!w.settings.global.HTMLviewerChanged);

        // Save with nothing changed writes no new values: DefWidth is still absent and FontSize
        // keeps 11.
        QTest::mouseClick(o->btnUpdate(), Qt::LeftButton);
        QVERIFY(!o->isVisible());
        QVERIFY(!w.commonIni.ValueExists(Section, QStringLiteral("DefWidth")));
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("FontSize"), 0), 11);
    }

    void sizeWithoutANameStaysWhenOtherValuesAreSaved() {
        Viewing w;
        w.commonIni.WriteInteger(Section, QStringLiteral("FontSize"), 11);
        auto o = w.options();
        // Choosing a colour sets the changed flag; green 0x00008000 is then stored by its name
        // clGreen.
        o->colourDropDown(ViewerColour::Hyperlink)->choose(ColourEntry::Palette, 0x00008000);
        QVERIFY(w.settings.global.HTMLviewerChanged);
        QTest::mouseClick(o->btnUpdate(), Qt::LeftButton);
        // The blank size box does not overwrite 11 in the key or in the records when other values
        // are saved.
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("FontSize"), 0), 11);
        QCOMPARE(w.commonIni.ReadString(Section, QStringLiteral("ColorHyperlink"), QString()),
                 QStringLiteral("clGreen"));
        QCOMPARE(w.settings.global.HTMLviewerFontSize, 11);
    }

    void fontAndSizeChoicesRedrawTheChoosers() {
        Viewing w;
        auto o = w.options();
        FontChooser* normal = o->cbFontNormalText();
        normal->setFocus();
        // Down in the font chooser picks the next face, sets the flag and redraws the chooser in
        // that face, after which focus moves to Save.
        QTest::keyClick(normal, Qt::Key_Down);
        QVERIFY(w.settings.global.HTMLviewerChanged);
        QCOMPARE(normal->font().family(), normal->face());
        QTRY_VERIFY(o->btnUpdate()->hasFocus());

        o->cbFontSize()->setFocus();
        // From the default "Smaller", three steps down pass Medium and Larger to Largest, 20
        // points; both font choosers are redrawn at that size.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(o->cbFontSize(), Qt::Key_Down);
        QCOMPARE(o->cbFontSize()->currentText(), QStringLiteral("Largest"));
        QCOMPARE(normal->font().pointSize(), 20);
        QCOMPARE(o->cbFontPrefText()->font().pointSize(), 20);
        QTRY_VERIFY(o->btnUpdate()->hasFocus());
        const QString chosen = normal->face();
        QTest::mouseClick(o->btnUpdate(), Qt::LeftButton);
        // The face chosen by the keyboard and the size 20 are both written on Save.
        QCOMPARE(w.commonIni.ReadString(Section, QStringLiteral("FontNormalText"), QString()),
                 chosen);
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("FontSize"), 0), 20);
    }

    void cancelWritesNothingEscapeWritesTheHeldValues() {
        Viewing w;
        auto o = w.options();
        typeInto(o->edDefWidth(), QStringLiteral("900"));
        QVERIFY(w.settings.global.HTMLviewerChanged);
        // Cancel drops the typed 900, clears the changed flag and writes nothing.
        QTest::mouseClick(o->btnCancel(), Qt::LeftButton);
        QVERIFY(!o->isVisible());
        QVERIFY(!w.settings.global.HTMLviewerChanged);
        QVERIFY(!w.commonIni.ValueExists(Section, QStringLiteral("DefWidth")));

        // Escape keeps the flag: the values held, not the typed ones, are written again.
        o = w.options();
        typeInto(o->edDefWidth(), QStringLiteral("900"));
        // Escape closes without taking the typed 900 but keeps the flag set, so the held 800 is
        // written.
        QTest::keyClick(o.get(), Qt::Key_Escape);
        QVERIFY(!o->isVisible());
        QVERIFY(w.settings.global.HTMLviewerChanged);
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("DefWidth"), 0), 800);
    }

    void sizeBelow300IsRaisedWithAMessage() {
        Viewing w;
        auto o = w.options();
        // Checks the count of messages and that the last is the error for a size below the
        // minimum, with a single OK button; the count is retried because the message may come
        // after the event loop runs.
        const auto checkMessage = [&](int count) {
            QTRY_COMPARE(w.messages.calls.size(), count);
            const MessageRequest& r = w.messages.last();
            QCOMPARE(r.MsgType, int(MsgError));
            QCOMPARE(r.Text1, QStringLiteral("Invalid value!"));
            QCOMPARE(r.Text2, QStringLiteral("Range is from 300 to ??"));
            QCOMPARE(r.btn1, QStringLiteral("OK"));
            QCOMPARE(r.btn2, QString());
        };

        typeInto(o->edDefWidth(), QStringLiteral("299"));
        // Leaving the field with 299 raises it to 300 with a message and puts the focus back in
        // the field.
        QTest::keyClick(o->edDefWidth(), Qt::Key_Tab);
        checkMessage(1);
        QCOMPARE(o->edDefWidth()->text(), QStringLiteral("300"));
        QTRY_VERIFY(o->edDefWidth()->hasFocus());

        // 300 passes; moving on keeps the focus where the user put it, Return goes to Save.
        QTest::keyClick(o->edDefWidth(), Qt::Key_Tab);
        QTRY_VERIFY(o->edDefHeight()->hasFocus());
        // Waits so a late message would be counted; leaving a valid 300 asks for none.
        QTest::qWait(50);
        QCOMPARE(w.messages.calls.size(), 1);
        QVERIFY(o->edDefHeight()->hasFocus());
        // Return in the height field moves the focus to Save without closing the window.
        QTest::keyClick(o->edDefHeight(), Qt::Key_Return);
        QVERIFY(o->btnUpdate()->hasFocus());
        QVERIFY(o->isVisible());

        // A size below the minimum is never saved, even by a click straight on Save.
        typeInto(o->edDefHeight(), QStringLiteral("12"));
        // A click on Save with 12 in the field shows the message and raises the value to 300
        // instead of closing; only the second click saves, with both sizes at 300.
        QTest::mouseClick(o->btnUpdate(), Qt::LeftButton);
        checkMessage(2);
        QVERIFY(o->isVisible());
        QCOMPARE(o->edDefHeight()->text(), QStringLiteral("300"));
        QTest::mouseClick(o->btnUpdate(), Qt::LeftButton);
        QVERIFY(!o->isVisible());
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("DefWidth"), 0), 300);
        QCOMPARE(w.commonIni.ReadInteger(Section, QStringLiteral("DefHeight"), 0), 300);
    }

    void colourEntries() {
        Viewing w;
        auto o = w.options();
        ColourDropDown* text = o->colourDropDown(ViewerColour::Text);
        QColor offered;
        // The hook stands in for the colour dialog: it gets the colour the entry currently shows
        // and returns the choice, an invalid QColor meaning cancelled.
        o->colourDialog = [&](const QColor& initial) {
            offered = initial;
            return QColor(); // cancelled
        };
        text->choose(ColourEntry::MoreColors);
        QCOMPARE(offered, QColor(Qt::black));
        // After a cancelled dialog the text stays black, yet the entry was used, so the changed
        // flag is set.
        QCOMPARE(text->colour(), colours::Black);
        QVERIFY(w.settings.global.HTMLviewerChanged);

        o->colourDialog = [](const QColor&) { return QColor(255, 128, 0); };
        text->choose(ColourEntry::MoreColors);
        // The dialog's (255, 128, 0) is held as 0x000080FF, red in the lowest byte.
        QCOMPARE(text->colour(), Colour(0x000080FF));
        // Automatic returns each entry to its own default: Black for the text, Window for the
        // background.
        text->choose(ColourEntry::Automatic);
        QCOMPARE(text->colour(), colours::Black);
        o->colourDropDown(ViewerColour::Background)->choose(ColourEntry::Palette, 0x00CCFFFF);
        o->colourDropDown(ViewerColour::Background)->choose(ColourEntry::Automatic);
        QCOMPARE(o->colourDropDown(ViewerColour::Background)->colour(), colours::Window);
    }
};

// QTEST_MAIN creates a full application object, which the widgets in these tests need.
QTEST_MAIN(TestHtmlViewer)
#include "test_htmlviewer.moc"
