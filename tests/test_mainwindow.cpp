// The main window on the offscreen platform: a run on the demo collection and its grid, a second
// run, Abort and closing during a large run, the early exit, closing with the result file, the
// move rule, the toolbar, printing to PDF.
#include "app/mainwindowrules.h"
#include "app/widgets/program.h"
#include "app/widgets/progresslist.h"
#include "app/widgets/resultsgridview.h"
#include "report/resultsgrid.h"
#include "settings/options.h"
#include "support/collectionfixture.h"
#include "support/testfiles.h"
#include "support/windowharness.h"
#include "syntheticcollection.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

using namespace natalis;
using namespace natalis::test;

namespace {

QStringList statusTexts(const ResultsGrid& grid) {
    QStringList texts;
    for (const GridLine& line : grid.lines())
        if (line.kind() == GridLine::Kind::Status)
            texts << line.Text;
    return texts;
}

// A generated collection of `rows` artists and persons with a template folder beside it. By
// default large enough that its this-day section (some 3,000 rows) is longer than the run may be
// ahead of the window, so that a click during the section arrives before its end.
GivenCollection largeCollection(WindowHarness& h, std::uint64_t rows = 800000) {
    const QString file = h.path(QStringLiteral("Large.mdb"));
    [&] { VERIFY_WRITTEN(jet::writeSyntheticCollection(file.toStdString(), rows, 7)); }();
    const GivenCollection demo = h.copyDemo();
    return {file, demo.templateFolder};
}

// Receives what the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void runOnTheDemoCollection() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Natalis (") + h.session->APPinformation.Version +
                                      QLatin1Char(')'));
        QCOMPARE(w.Progress()->caption(0), QStringLiteral("Waiting for start"));
        QVERIFY(w.btnAbort->isHidden());
        QCOMPARE(w.geometry().topLeft(), QPoint(100, 100));
        QVERIFY(h.logText().isEmpty()); // LogMode is off by default

        h.runOnce();
        const RunCounters first = w.Driver().result().counters;
        QVERIFY(w.Driver().result().written);
        QVERIFY(first.BirthdatesFound > 0 && first.ForthcomingFound > 0);
        const QStringList status = statusTexts(w.Grid());
        QCOMPARE(status.first(),
                 QStringLiteral("Checking ThisDayInHistory (%1)").arg(first.BirthdatesFound));
        QCOMPARE(status.last(), QStringLiteral("Index.xsl updated!"));
        // The progress list ends as the run leaves it.
        QCOMPARE(w.Progress()->caption(0),
                 QStringLiteral("Finished reading %1 artists/persons").arg(first.ExpectedRows));
        QCOMPARE(w.Progress()->progressBar()->value(), 100);
        QCOMPARE(w.Progress()->info(2), QString::number(first.ArtistsRead));
        // Read in both sections: more than "Finished reading N" of the last section, so the
        // caption says it counts them all.
        QVERIFY(first.ArtistsRead > first.ExpectedRows);
        QCOMPARE(w.Progress()->caption(2), QStringLiteral("Artists/Persons read in all:"));
        QCOMPARE(w.Progress()->info(3), QString::number(first.BirthdatesFound));
        QCOMPARE(w.Progress()->info(4), QString::number(first.ForthcomingFound));
        // A number longer than its room had widens it: shown whole, beside its caption.
        const QString longNumber = QStringLiteral("123456789012345");
        w.Progress()->setInfo(2, longNumber);
        int widened = 0;
        for (const QLabel* label : w.Progress()->findChildren<QLabel*>())
            if (label->text() == longNumber) {
                ++widened;
                QVERIFY(label->width() >= label->sizeHint().width() &&
                        label->width() >= label->fontMetrics().horizontalAdvance(longNumber));
            }
        QCOMPARE(widened, 1);
        QVERIFY(w.btnExecute->isVisible() && w.btnExecute->isEnabled());
        QVERIFY(w.btnAbort->isHidden());
        QVERIFY(fileText(demo.templateFolder + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("ThisDayTable")));

        // The view shows the model's styles: a status line navy italic with a yellow ID cell, a
        // record line's ID bold and right-aligned.
        ResultsGridView* view = w.GridView();
        const ResultsGrid& grid = w.Grid();
        const QAbstractItemModel& shown = *view->model();
        const QModelIndex statusText = shown.index(0, 1);
        QVERIFY(shown.data(statusText, Qt::FontRole).value<QFont>().italic());
        QCOMPARE(shown.data(statusText, Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(0, 0, 128));
        QCOMPARE(shown.data(shown.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 255, 0));
        const QModelIndex id = shown.index(1, 0);
        QVERIFY(shown.data(id, Qt::FontRole).value<QFont>().bold());
        QVERIFY(shown.data(id, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        // Every column is as wide as its widest text.
        for (int c = 0; c < ResultsGrid::ColumnCount; ++c)
            QCOMPARE(view->columnWidth(c), view->contentWidth(c) + ResultsGridView::ColumnMargin);
        QVERIFY(view->contentWidth(1) >
                view->fontMetrics().horizontalAdvance(QStringLiteral("Checking ThisDayInHistory")));

        // A second run appends below the first; the counters start again.
        const auto linesAfterFirst = grid.lines().size();
        const QString firstLine = grid.lines().front().Text;
        h.runOnce();
        QCOMPARE(grid.lines().front().Text, firstLine);
        QCOMPARE(grid.lines().size(), 2 * linesAfterFirst);
        QCOMPARE(w.Driver().result().counters.ArtistsRead, first.ArtistsRead);
        // The window was fitted to the grid: the last line is in view.
        QVERIFY(view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum());
        // The painting held back between frames during the run is not held any longer.
        QVERIFY(view->updatesEnabled() && w.Progress()->updatesEnabled());
    }

    void copiesTheSelectedCells() {
        WindowHarness h;
        ResultsGrid& grid = h.window->Grid();
        grid.AddGridLine(12, QStringLiteral("Ann"), QStringLiteral("19500301"));
        grid.AddGridLine(0, QStringLiteral("Done"));
        ResultsGridView* view = h.window->GridView();
        view->selectionModel()->select(QItemSelection(grid.index(0, 0), grid.index(1, 2)),
                                       QItemSelectionModel::Select);
        QTest::keySequence(view, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("12\tAnn\t19500301\n\tDone\t\n"));
    }

    // Lines that come in one batch are measured all the same, wherever the widest stands.
    void gridMeasuresEveryLineOfABatch() {
        WindowHarness h;
        ResultsGrid& grid = h.window->Grid();
        grid.AddGridLine(0, QStringLiteral("Checking"));
        std::vector<GridLine> batch;
        for (int i = 0; i < 300; ++i)
            batch.push_back({i + 1, QStringLiteral("Name %1").arg(i), {}, {}, {}, {}});
        const QString widest = QStringLiteral("A name far wider than any other in the batch");
        batch[150] = {1234567890, widest, {}, {}, {}, QStringLiteral("Error")};
        grid.AddGridLines(batch);
        const ResultsGridView* view = h.window->GridView();
        QFont bold = view->font();
        bold.setBold(true);
        QVERIFY(view->contentWidth(0) >=
                QFontMetrics(bold).horizontalAdvance(QStringLiteral("1234567890")));
        QVERIFY(view->contentWidth(1) >= view->fontMetrics().horizontalAdvance(widest));
        QVERIFY(view->contentWidth(5) >=
                view->fontMetrics().horizontalAdvance(QStringLiteral("Error")));
    }

    // The grid paints each cell from its line as CellLook says: the grounds, the text at its
    // alignment, and a text wider than its column cut at the column's edge.
    void gridPaintsTheLinesAsTheirLookSays() {
        WindowHarness h;
        ResultsGrid& grid = h.window->Grid();
        grid.AddGridLine(0, QStringLiteral("Checking"));
        grid.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                         QStringLiteral("Error"));
        grid.AddGridLine(4321, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
                         QStringLiteral("19500301"));
        ResultsGridView* view = h.window->GridView();
        // The ID column takes the widest number in its bold font.
        grid.AddGridLine(1234567890, QStringLiteral("Long key"));
        QFont bold = view->font();
        bold.setBold(true);
        QVERIFY(view->contentWidth(0) >=
                QFontMetrics(bold).horizontalAdvance(QStringLiteral("1234567890")));
        view->resize(700, 200);
        view->setColumnWidth(0, 80);
        view->setColumnWidth(1, 60);
        view->setColumnWidth(2, 120);
        const QImage image = view->viewport()->grab().toImage();
        const auto cell = [&](int row, int column) {
            return QRect(view->columnViewportPosition(column), view->rowViewportPosition(row),
                         view->columnWidth(column) - 1, view->rowHeight(row) - 1);
        };
        const auto colourAt = [&](const QPoint& at) { return image.pixelColor(at); };
        // The columns of the cell's pixels that are not its ground.
        const auto inkColumns = [&](const QRect& rect, const QColor& ground) {
            std::pair<int, int> ink{INT_MAX, INT_MIN};
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (colourAt(QPoint(x, y)) != ground)
                        ink = {std::min(ink.first, x), std::max(ink.second, x)};
            return ink;
        };
        const QColor yellow(255, 255, 0), red(255, 0, 0), white = colourAt(cell(2, 3).center());
        QCOMPARE(colourAt(cell(0, 0).topLeft()), yellow);
        QCOMPARE(colourAt(cell(1, 3).center()), red);
        QCOMPARE(colourAt(cell(1, 0).center()), yellow);
        // The ID stands at the right of its cell, the date in the middle of its own.
        const auto id = inkColumns(cell(2, 0), yellow);
        QVERIFY(id.first > cell(2, 0).center().x() && id.second >= cell(2, 0).right() - 6);
        const auto date = inkColumns(cell(2, 2), white);
        QVERIFY(date.first > cell(2, 2).left() + 4);
        QVERIFY(std::abs((date.first - cell(2, 2).left()) - (cell(2, 2).right() - date.second)) <=
                2);
        // The long name ends at its column; the next cell shows only its own date.
        const auto name = inkColumns(cell(2, 1), white);
        QVERIFY(name.first < name.second && name.second <= cell(2, 1).right());
        QVERIFY(inkColumns(cell(2, 2).adjusted(0, 0, -(cell(2, 2).width() - 4), 0), white).first ==
                INT_MAX);
        // The status line's text is navy (blue where it is darkest), the error line's red.
        const auto darkest = [&](const QRect& rect) {
            QColor dark = Qt::white;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (colourAt(QPoint(x, y)).lightness() < dark.lightness())
                        dark = colourAt(QPoint(x, y));
            return dark;
        };
        const QColor status = darkest(cell(0, 1));
        QVERIFY2(status.blue() > status.red() + 60 && status.blue() > status.green() + 60,
                 qPrintable(status.name()));
        QCOMPARE(inkColumns(cell(1, 2), red).first, INT_MAX);
    }

    // Abort stops the section in progress at its next row; the rest of the run (the next
    // section, the merge) still happens. (How soon a click is handled: bench_window.)
    void abortDuringALargeRun() {
        WindowHarness h;
        const GivenCollection large = largeCollection(h);
        QVERIFY(h.start(&large));
        TFrmMain& w = *h.window;
        int sectionLines = 0;
        bool pressed = false;
        connect(&w.Grid(), &ResultsGrid::lineAdded, &w, [&](const GridLine& line) {
            if (line.Text.startsWith(QStringLiteral("Checking ThisDayInHistory")))
                sectionLines = 0;
            // The 20th line of the this-day section: the button is there, the user presses it.
            if (line.kind() == GridLine::Kind::Record && ++sectionLines == 20 && !pressed) {
                QVERIFY(w.btnAbort->isVisible());
                pressed = true;
                QTest::mouseClick(w.btnAbort, Qt::LeftButton);
            }
        });
        h.runOnce();
        QVERIFY(pressed);
        const QStringList status = statusTexts(w.Grid());
        QCOMPARE(status.count(QStringLiteral("Process aborted by user")), 1);
        QCOMPARE(status.last(), QStringLiteral("Index.xsl updated!"));
        const RunCounters& counters = w.Driver().result().counters;
        // The run works on its own thread and is at most LinesAhead lines and a batch ahead of
        // the window: the section stops at the row it has come to when the click arrives, well
        // before its end, and says so right after that row.
        const GridLines& lines = w.Grid().lines();
        const auto sectionStart = std::find_if(lines.begin(), lines.end(), [](const GridLine& l) {
            return l.Text.startsWith(QStringLiteral("Checking ThisDayInHistory"));
        });
        const auto stop = std::find_if(sectionStart, lines.end(), [](const GridLine& line) {
            return line.Text == QStringLiteral("Process aborted by user");
        });
        QVERIFY(sectionStart != lines.end() && stop != lines.end());
        QCOMPARE(
            std::count_if(sectionStart, stop,
                          [](const GridLine& l) { return l.kind() == GridLine::Kind::Record; }),
            qint64(counters.BirthdatesFound));
        QVERIFY2(counters.BirthdatesFound >= 20 &&
                     counters.BirthdatesFound <=
                         20 + QueuedRunOutput::LinesAhead + QueuedRunOutput::BatchLines,
                 qPrintable(QString::number(counters.BirthdatesFound)));
        QVERIFY(sectionStart->Text !=
                QStringLiteral("Checking ThisDayInHistory (%1)").arg(counters.BirthdatesFound));
        // The forthcoming section ran whole after the aborted one.
        QVERIFY(counters.ForthcomingFound > 0);
        QCOMPARE(w.Progress()->caption(0),
                 QStringLiteral("Finished reading %1 artists/persons").arg(counters.ExpectedRows));
        QVERIFY(w.btnExecute->isVisible() && w.btnAbort->isHidden());
    }

    // Closing during a run stops it; the window closes once the run has unwound, and the template
    // is whole.
    void closingDuringARun() {
        WindowHarness h;
        const GivenCollection large = largeCollection(h);
        QVERIFY(h.start(&large));
        TFrmMain& w = *h.window;
        bool closeAsked = false;
        bool closedDuringRun = false;
        connect(&w.Grid(), &ResultsGrid::lineAdded, &w, [&](const GridLine& line) {
            if (line.kind() == GridLine::Kind::Record && !closeAsked) {
                closeAsked = true;
                w.close();
                closedDuringRun = w.IsClosed();
            }
        });
        h.runOnce();
        QVERIFY(closeAsked);
        QVERIFY(!closedDuringRun);
        QVERIFY(w.IsClosed());
        // Both sections stopped: the one under way and the one that began after the close.
        const QStringList status = statusTexts(w.Grid());
        QCOMPARE(status.count(QStringLiteral("Process aborted by user")), 2);
        QCOMPARE(status.last(), QStringLiteral("Index.xsl updated!"));
        QCOMPARE(w.Driver().result().counters.ForthcomingFound, 0);
        QFile written(large.templateFolder + QStringLiteral("/index.xsl"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&written);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    // A quiet run that fails brings the window back with the grid that says why, and the program
    // stays open.
    void failedQuietRunShowsTheWindow() {
        WindowOptions options;
        options.quiet = true;
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        QVERIFY(!w.isVisible());
        QVERIFY(QFile::remove(demo.templateFolder + QStringLiteral("/index.xsl")));
        QTRY_VERIFY(w.isVisible());
        QVERIFY(!w.IsHiddenInTray());
        QVERIFY(!w.IsClosed());
        QVERIFY(h.gridTexts().last().startsWith(QStringLiteral("Run stopped: ")));
        QVERIFY(!h.gridTexts().contains(QStringLiteral("Quiet operation finished")));
    }

    void earlyExitShowsWhyAndCloses_data() {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("missing"); // "database", "templates", "format" or "reader"
        QTest::newRow("database missing") << false << "database";
        QTest::newRow("template folder missing") << false << "templates";
        QTest::newRow("quiet, database missing") << true << "database";
        QTest::newRow("no database file") << false << "format";
        QTest::newRow("no database reader") << false << "reader";
    }
    void earlyExitShowsWhyAndCloses() {
        QFETCH(bool, quiet);
        QFETCH(QString, missing);
        WindowOptions options;
        options.quiet = quiet;
        WindowHarness h(options);
        GivenCollection given = h.copyDemo();
        if (missing == QLatin1String("database")) {
            given.database = h.path(QStringLiteral("Nowhere.mdb"));
        } else if (missing == QLatin1String("format")) {
            given.database = h.path(QStringLiteral("Letter.mdb"));
            QVERIFY(test::WriteBytes(given.database, QByteArray(8192, 'x')));
        } else if (missing != QLatin1String("reader")) {
            given.templateFolder = h.path(QStringLiteral("NoTemplates"));
        }
        const QByteArray reader = qgetenv("NATALIS_MDBREADER");
        if (missing == QLatin1String("reader"))
            qputenv("NATALIS_MDBREADER", QFile::encodeName(h.path(QStringLiteral("no-reader"))));
        const bool started = h.start(&given);
        qputenv("NATALIS_MDBREADER", reader);
        QVERIFY(!started);
        TFrmMain& w = *h.window;
        // Shown even in quiet mode, with the reason after 100 ms, then closed.
        QVERIFY(w.isVisible());
        QVERIFY(!w.IsHiddenInTray());
        QTRY_VERIFY(w.IsClosed());
        QCOMPARE(h.messages.calls.size(), 1);
        const MessageRequest& shown = h.messages.last();
        QCOMPARE(shown.MsgType, int(MsgError));
        QCOMPARE(shown.btn1, QStringLiteral("Exit Program"));
        QVERIFY(shown.btn2.isEmpty());
        QCOMPARE(shown.Text1, h.window->StartupFailed()->text1);
        QCOMPARE(shown.Text2, h.window->StartupFailed()->text2);
        if (missing == QLatin1String("database"))
            QCOMPARE(shown.Text1,
                     QStringLiteral("Database: \"%1\" does not exist!").arg(given.database));
        else if (missing == QLatin1String("format"))
            QCOMPARE(shown.Text2, QStringLiteral("Unrecognized database format."));
        else if (missing == QLatin1String("reader"))
            QCOMPARE(shown.Text1, QStringLiteral("No database engine is installed!"));
        else
            QVERIFY(shown.Text1.startsWith(QStringLiteral("The template folder \"")));
        // Nothing of a finished start-up happens on closing: no result file.
        QVERIFY(QDir(h.session->APPinformation.ResDir).entryList(QDir::Files).isEmpty());
    }

    void closingKeepsTheResultFileByTheRowsRule_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("kept");
        QTest::newRow("header and one line: deleted") << 1 << false;
        QTest::newRow("header and two lines: kept") << 2 << true;
    }
    void closingKeepsTheResultFileByTheRowsRule() {
        QFETCH(int, lines);
        QFETCH(bool, kept);
        WindowOptions options;
        options.settings = {QStringLiteral("LogMode=1")};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        const QString resultFile = h.session->global().ResultFn;
        QCOMPARE(QFileInfo(resultFile).fileName(), QStringLiteral("result 20240301 103015.htm"));
        // An earlier visit to the result files wrote it.
        QFile earlier(resultFile);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        for (int i = 0; i < lines; ++i)
            w.Grid().AddGridLine(i + 1, QStringLiteral("Line %1").arg(i));
        w.move(140, 120);
        QTest::mouseClick(w.btnClose, Qt::LeftButton);
        QVERIFY(w.IsClosed());
        QCOMPARE(QFileInfo::exists(resultFile), kept);
        if (kept)
            QVERIFY(fileText(resultFile).contains(QStringLiteral("Line 1")));
        // Nothing is left of the file as it was written while the program ran.
        QCOMPARE(QDir(h.session->APPinformation.ResDir).entryList(QDir::Files | QDir::Hidden),
                 kept ? QStringList(QFileInfo(resultFile).fileName()) : QStringList());
        const QString settings = h.settingsFile();
        // The window's inside is stored: where the next start places it.
        const QPoint inside = w.geometry().topLeft();
        QVERIFY(settings.contains(QStringLiteral("frmMain.Top=%1").arg(inside.y())));
        QVERIFY(settings.contains(QStringLiteral("frmMain.Left=%1").arg(inside.x())));
        QVERIFY(settings.contains(QStringLiteral("LogMode=1")));
        const QString log = h.logText();
        QVERIFY(log.contains(QStringLiteral("Created")));
        QVERIFY(log.contains(QStringLiteral("frmMain.FormClose")));
        QVERIFY(log.trimmed().endsWith(QStringLiteral("Exit")));
    }

    void movingKeepsTheWindowOnTheScreen() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(500, 400);
        const QSize frame = w.frameGeometry().size(); // the rule sees the frame
        w.move(-30, -20);
        w.FormMovedOrResized();
        QCOMPARE(w.pos(), QPoint(0, 0));
        QCOMPARE(w.maximumHeight(), 768 - 50);
        QCOMPARE(w.maximumWidth(), 1366);
        // Too low and too far right: moved up to leave 50 pixels, and left into the screen.
        w.move(1200, 500);
        w.FormMovedOrResized();
        const QPoint expected(1366 - frame.width(), 768 - frame.height() - 50);
        QCOMPARE(w.pos(), expected);
        const QPoint inside = w.geometry().topLeft() - w.frameGeometry().topLeft();
        QCOMPARE(h.session->global().MainTop, expected.y() + inside.y());
        QCOMPARE(h.session->global().MainLeft, expected.x() + inside.x());
        QCOMPARE(w.maximumHeight(), frame.height());
        // The rule runs by itself once a move has come to rest.
        w.move(-5, 10);
        QTRY_COMPARE(w.pos(), QPoint(0, 10));
    }

    void toolbarFollowsItsActions() {
        WindowHarness h;
        TFrmMain& w = *h.window;
        // Without their windows, Options, Result files, About and Export calendar stay off.
        for (QToolButton* button : {w.btnOptions, w.btnResult, w.btnAbout, w.btnExportCalendar})
            QVERIFY(!button->isEnabled());
        for (QToolButton* button : {w.btnPrint, w.btnhelp, w.btnClose})
            QVERIFY(button->isEnabled());
        // Every hint says what the button does, with the help line below it.
        const QList<std::pair<QAbstractButton*, QString>> hints{
            {w.btnOptions, QStringLiteral("Set program options")},
            {w.btnResult, QStringLiteral("View resultfiles.")},
            {w.btnExecute, QStringLiteral("Update birthdates now!")},
            {w.btnAbort, QStringLiteral("Abort update of birthdates now!")}};
        for (const auto& [button, hint] : hints) {
            QVERIFY2(
                button->toolTip().contains(QStringLiteral("<b>") + hint + QStringLiteral("</b>")),
                qPrintable(button->toolTip()));
            QVERIFY(button->toolTip().contains(QStringLiteral("Press F1 for more help.")));
        }

        QStringList called;
        bool resultSavedFirst = false;
        MainWindowActions actions;
        actions.options = [&](QWidget*) {
            called << QStringLiteral("options");
            return true;
        };
        actions.resultFiles = [&](QWidget*) {
            called << QStringLiteral("result files");
            resultSavedFirst = QFileInfo::exists(h.session->global().ResultFn);
        };
        actions.about = [&](QWidget*) { called << QStringLiteral("about"); };
        actions.exportCalendar = [&](QWidget*) { called << QStringLiteral("calendar"); };
        w.SetActions(actions);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        h.runOnce();
        for (QToolButton* button : {w.btnOptions, w.btnResult, w.btnAbout, w.btnExportCalendar})
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(called, (QStringList{"options", "result files", "about", "calendar"}));
        QVERIFY(resultSavedFirst);
        // Confirmed options link the style sheet again.
        QVERIFY(fileText(demo.templateFolder + QStringLiteral("/index.xsl"))
                    .contains(h.session->options().CSSfile));
        QVERIFY(h.messages.calls.isEmpty());
    }

    // What a desktop user tries on the keyboard: the shortcuts (named in the hints), Tab through
    // every button, Escape to stop a run.
    void keyboardReachesEveryCommand() {
        WindowHarness h;
        TFrmMain& w = *h.window;
        int optionsOpened = 0;
        int printDialogs = 0;
        MainWindowActions actions;
        actions.options = [&](QWidget*) {
            ++optionsOpened;
            return false;
        };
        actions.about = [](QWidget*) {};
        actions.resultFiles = [](QWidget*) {};
        actions.exportCalendar = [](QWidget*) {};
        w.SetActions(actions);
        w.printDialog = [&](QWidget*, QPrinter&) {
            ++printDialogs;
            return false;
        };
        const GivenCollection large = largeCollection(h);
        QVERIFY(h.start(&large));
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        const QList<std::pair<QAbstractButton*, QString>> keys{
            {w.btnOptions, "Ctrl+,"}, {w.btnPrint, "Ctrl+P"}, {w.btnhelp, "F1"},
            {w.btnClose, "Ctrl+Q"},   {w.btnExecute, "F5"},   {w.btnAbort, "Esc"}};
        for (const auto& [button, key] : keys)
            QVERIFY2(button->toolTip().contains(QStringLiteral(">") + key + QStringLiteral("<")),
                     qPrintable(button->toolTip()));

        // Tab from Start goes round every button of the toolbar.
        QCOMPARE(QApplication::focusWidget(), w.btnExecute);
        QSet<QWidget*> reached;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        for (QToolButton* button : {w.btnOptions, w.btnPrint, w.btnResult, w.btnExportCalendar,
                                    w.btnhelp, w.btnAbout, w.btnClose})
            QVERIFY2(reached.contains(button), qPrintable(button->objectName()));

        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+,")));
        QTRY_COMPARE(optionsOpened, 1);
        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+P")));
        QTRY_COMPARE(printDialogs, 1);

        // F5 runs; Escape during the run stops its section, and does nothing after it.
        bool escaped = false;
        int sectionLines = 0;
        connect(&w.Grid(), &ResultsGrid::lineAdded, &w, [&](const GridLine& line) {
            if (line.kind() == GridLine::Kind::Record && ++sectionLines == 20 && !escaped) {
                escaped = true;
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
        QTest::keyClick(&w, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!w.IsRunning() && !w.Grid().lines().empty(), 60000);
        QVERIFY(escaped);
        QCOMPARE(statusTexts(w.Grid()).count(QStringLiteral("Process aborted by user")), 1);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.IsClosed());

        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+Q")));
        QTRY_VERIFY(w.IsClosed());
    }

    void helpOpensTheProgramsPage() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        {
            // The desktop names a browser for http: the site opens in it.
            WindowHarness h;
            h.window->browserQuery = {QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("test \"$0\" = http && echo browser.desktop"),
                                      QStringLiteral("%1")};
            QTest::mouseClick(h.window->btnhelp, Qt::LeftButton);
            QTRY_COMPARE(catcher.opened, QList<QUrl>{QUrl(h.session->APPinformation.WebName)});
            QVERIFY(h.messages.calls.isEmpty());
            // Without the means to ask, the desktop's own way is tried.
            h.window->browserQuery = {QStringLiteral("/nonexistent/xdg-mime")};
            QTest::mouseClick(h.window->btnhelp, Qt::LeftButton);
            QTRY_COMPARE(catcher.opened.size(), 2);
        }
        {
            // No browser set up, though the opener would start: the bundled manual, not
            // silence.
            WindowHarness h;
            QStringList viewed;
            MainWindowActions actions;
            actions.viewHtml = [&](QWidget*, const QString& file) { viewed << file; };
            h.window->SetActions(actions);
            h.window->browserQuery = {QStringLiteral("true")};
            QTest::mouseClick(h.window->btnhelp, Qt::LeftButton);
            QTRY_COMPARE(viewed,
                         QStringList{QStringLiteral(NATALIS_BINARY_DIR "/help/natalis.html")});
            QVERIFY(catcher.opened.size() == 2);
            QCOMPARE(h.messages.last().Text1, QStringLiteral("Error opening browser."));
            QVERIFY(h.messages.last().Text2.contains(QStringLiteral("No web browser")));
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        // No browser: the message says so and the manual in the data folder is shown in the
        // program's own viewer; without that viewer the message names the manual page.
        WindowOptions options;
        options.siteUrl = QStringLiteral("file:///nonexistent-natalis-folder/");
        WindowHarness h(options);
        QStringList viewed;
        MainWindowActions actions;
        actions.viewHtml = [&](QWidget*, const QString& file) { viewed << file; };
        h.window->SetActions(actions);
        QTest::mouseClick(h.window->btnhelp, Qt::LeftButton);
        const QString manual = QStringLiteral(NATALIS_BINARY_DIR "/help/natalis.html");
        QCOMPARE(viewed, QStringList{manual});
        QVERIFY(fileText(manual).contains(QStringLiteral("natalis --headless")));
        QCOMPARE(h.messages.calls.size(), 1);
        QCOMPARE(h.messages.last().Text1, QStringLiteral("Error opening browser."));
        QVERIFY2(h.messages.last().Text2.startsWith(QStringLiteral("Path not found")) &&
                     h.messages.last().Text2.contains(manual),
                 qPrintable(h.messages.last().Text2));
        QCOMPARE(h.messages.last().btn1, QStringLiteral("Continue"));

        h.window->SetActions({});
        QTest::mouseClick(h.window->btnhelp, Qt::LeftButton);
        QCOMPARE(viewed.size(), 1);
        QVERIFY(h.messages.last().Text2.contains(QStringLiteral("man natalis")));
    }

    void updateCheckRunsWhenDue_data() {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("nextCheck");
        QTest::addColumn<bool>("due");
        QTest::newRow("due yesterday") << false << "2024-02-29" << true;
        QTest::newRow("due today") << false << "2024-03-01" << true;
        QTest::newRow("due tomorrow") << false << "2024-03-02" << false;
    }
    void updateCheckRunsWhenDue() {
        QFETCH(bool, quiet);
        QFETCH(QString, nextCheck);
        QFETCH(bool, due);
        WindowOptions options;
        options.quiet = quiet;
        options.settings = {QStringLiteral("NextCheck=") + nextCheck,
                            QStringLiteral("CheckDays=5")};
        WindowHarness h(options);
        int checks = 0;
        MainWindowActions actions;
        actions.checkForUpdates = [&](QWidget*, std::function<void(const QString&)> done) {
            ++checks;
            done(QString());
        };
        h.window->SetActions(actions);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        QCOMPARE(h.window->timCheckUpdates().isActive(), due);
        if (!due)
            return;
        QTRY_COMPARE(checks, 1);
        QCOMPARE(h.session->options().NextCheck.date(), QDate(2024, 3, 6));
        QVERIFY(h.settingsFile().contains(QStringLiteral("NextCheck=2024-03-06")));
    }

    // The program's own check on a first start: a site that cannot be reached is a grid line,
    // never a message; the next check is scheduled all the same. A build that leaves updates to
    // the package manager schedules none.
    void firstStartUpdateCheckIsQuiet_data() {
        QTest::addColumn<bool>("ownUpdateCheck");
        QTest::newRow("own update check") << true;
        QTest::newRow("package manager") << false;
    }
    void firstStartUpdateCheckIsQuiet() {
        QFETCH(bool, ownUpdateCheck);
        WindowOptions options;
        options.siteUrl = QStringLiteral("http://127.0.0.1:1/qel/");
        options.settings = {QStringLiteral("CheckDays=5"), QStringLiteral("DontTell=0")};
        WindowHarness h(options);
        h.window->SetActions(ProgramActions(*h.session, ownUpdateCheck));
        QCOMPARE(bool(h.window->Actions().checkForUpdates), ownUpdateCheck);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        QCOMPARE(h.window->timCheckUpdates().isActive(), ownUpdateCheck);
        if (ownUpdateCheck) {
            QTRY_COMPARE(h.session->options().NextCheck.date(), QDate(2024, 3, 6));
            const QStringList lines = h.gridTexts();
            QVERIFY2(lines.size() == 1 && lines[0].startsWith(QStringLiteral(
                                              "Update check: Error downloading info-file! ")),
                     qPrintable(lines.join(QLatin1Char('|'))));
        } else {
            // Nothing else starts the check: once a timer of the check's interval, started
            // now, has fired, the check's own would have too.
            QSignalSpy checked(&h.window->timCheckUpdates(), &QTimer::timeout);
            QTimer later;
            later.setSingleShot(true);
            QSignalSpy passed(&later, &QTimer::timeout);
            later.start(h.window->timCheckUpdates().interval());
            QVERIFY(passed.wait(10000));
            QCOMPARE(checked.count(), 0);
            QCOMPARE(h.session->options().NextCheck.date(), QDate(2024, 3, 1));
        }
        QVERIFY(h.messages.calls.isEmpty());
    }

    // A bad value, a misspelt name and a broken section header: each is a line of the grid, and
    // all of them one message once the window is shown.
    void settingsMistakesAreShown() {
        WindowOptions options;
        options.settings = {QStringLiteral("ShowHeading=abc"), QStringLiteral("ShowHeadng=1"),
                            QStringLiteral("[WindowPosition"), QStringLiteral("frmMain.Top=50")};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        const QString lines = h.gridTexts().join(QLatin1Char('\n'));
        for (const char* expected :
             {"\"abc\"", "\"ShowHeadng\" is not a setting", "\"[WindowPosition\" is neither",
              "\"frmMain.Top\" is not a setting", "Natalis.ini, line 3"})
            QVERIFY2(lines.contains(QLatin1String(expected)), qPrintable(lines));
        for (const GridLine& line : h.window->Grid().lines())
            QCOMPARE(line.kind(), GridLine::Kind::Error);
        QTRY_COMPARE(h.messages.calls.size(), 1);
        QCOMPARE(h.messages.last().MsgType, int(MsgWarning));
        QVERIFY(h.messages.last().Text2.contains(QStringLiteral("ShowHeadng")));
        QVERIFY(h.messages.last().Text2.contains(QStringLiteral("[WindowPosition")));
        // Shown once: hiding and showing the window again says nothing more.
        h.window->hide();
        h.window->show();
        QTest::qWait(50);
        QCOMPARE(h.messages.calls.size(), 1);
    }

    void startButtonHover() {
        WindowHarness h;
        TFrmMain& w = *h.window;
        QCOMPARE(w.StartBevelColour(), QColor(0x80, 0x80, 0x80));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w.btnExecute, &enter);
        QCOMPARE(w.StartBevelColour(), QColor(0xFF, 0x00, 0xFF));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w.btnExecute, &leave);
        QCOMPARE(w.StartBevelColour(), QColor(0x80, 0x80, 0x80));
    }

    // The printout: the titles, the header row on every page, the footer with date, time and
    // "Page n/m", read back from the PDF by pdftotext.
    void printsToPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        for (int i = 0; i < 120; ++i)
            w.Grid().AddGridLine(1000 + i, QStringLiteral("Artist number %1").arg(i),
                                 QStringLiteral("19500301"));
        w.Grid().AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                             QStringLiteral("Error"));
        const QString pdf = h.path(QStringLiteral("grid.pdf"));
        bool cancel = true;
        QPageLayout::Orientation offered = QPageLayout::Landscape;
        w.printDialog = [&](QWidget*, QPrinter& printer) {
            offered = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return !cancel;
        };
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(pdf));
        cancel = false;
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        QVERIFY(QFileInfo(pdf).size() > 0);

        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        // The PDF's text may carry the font's "fi" ligature.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                    .replace(QChar(0xFB01), QStringLiteral("fi"));
        const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, qPrintable(printed));
        const int n = pages.size();
        for (int p = 0; p < n; ++p) {
            const QString& page = pages[p];
            QVERIFY(page.contains(QStringLiteral("Natalis")));
            QVERIFY(page.contains(QStringLiteral("ResultFile")));
            QVERIFY(page.contains(QStringLiteral("Artist/Person")));
            QVERIFY2(page.contains(QStringLiteral("Page %1/%2").arg(p + 1).arg(n)),
                     qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("01/03/2024")));
            QVERIFY(page.contains(QStringLiteral("10:30:15")));
        }
        QVERIFY(printed.contains(QStringLiteral("Artist number 119")));

        // A page range prints those pages alone, numbered as in the whole printout.
        w.printDialog = [&](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 2);
            return true;
        };
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QStringList ranged = QString::fromUtf8(text.readAllStandardOutput())
                                       .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(ranged.size(), 1);
        QVERIFY2(ranged.first().contains(QStringLiteral("Page 2/%1").arg(n)),
                 qPrintable(ranged.first()));

        // The dialog's choices are kept for the next print.
        QCOMPARE(offered, QPageLayout::Portrait);
        w.printDialog = [&](QWidget*, QPrinter& printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        QVERIFY(fileText(h.session->APPinformation.PrinterSettings)
                    .contains(QStringLiteral("Orientation=Landscape")));
        w.printDialog = [&](QWidget*, QPrinter& printer) {
            offered = printer.pageLayout().orientation();
            return false;
        };
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        QCOMPARE(offered, QPageLayout::Landscape);
        QVERIFY2(printed.contains(QStringLiteral("Could not find insertion point!")),
                 qPrintable(pages.last()));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
