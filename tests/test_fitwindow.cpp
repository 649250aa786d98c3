#include "support/widgets/fitwindow.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace natalis;

namespace {

struct GridWindow {
    QWidget window;
    QTableView* grid = new QTableView(&window);
    QStandardItemModel model;

    explicit GridWindow(int rows) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(11, 11, 11, 11);
        layout->addWidget(grid);
        model.setHorizontalHeaderLabels({"ID", "Artist/Person", "Born", "Died", "Type", "Error"});
        for (int r = 0; r < rows; ++r) {
            model.appendRow(
                {new QStandardItem(QString::number(1000 + r)),
                 new QStandardItem(QStringLiteral("Name of artist %1").arg(r)),
                 new QStandardItem(QStringLiteral("19500415")), new QStandardItem(QString()),
                 new QStandardItem(QStringLiteral("Person")), new QStandardItem(QString())});
        }
        grid->setModel(&model);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(18);
    }

    int contentWidth() const {
        int w = 0;
        for (int c = 0; c < model.columnCount(); ++c)
            w += grid->columnWidth(c);
        return w;
    }
    int contentHeight() const {
        int h = grid->horizontalHeader()->height();
        for (int r = 0; r < model.rowCount(); ++r)
            h += grid->rowHeight(r);
        return h;
    }
};

} // namespace

class TestFitWindow : public QObject {
    Q_OBJECT
private slots:
    void windowTakesTheWholeGrid() {
        GridWindow w(5);
        w.window.resize(200, 110);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.grid->resizeColumnsToContents();
        QList<int> natural;
        for (int c = 0; c < w.model.columnCount(); ++c)
            natural << w.grid->columnWidth(c);

        const bool vertical = w.grid->verticalScrollBar()->isVisible();
        const bool horizontal = w.grid->horizontalScrollBar()->isVisible();
        QVERIFY(vertical && horizontal);
        FitWindowToGrid(w.grid, &w.window, 22, 259, true);
        for (int c = 0; c < w.model.columnCount(); ++c)
            QCOMPARE(w.grid->columnWidth(c), natural[c] + 3);
        const int bar = w.grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The scroll bars of the small window before the fit count.
        QCOMPARE(w.window.width(), w.contentWidth() + 22 + 4 + bar);
        QCOMPARE(w.window.height(), w.contentHeight() + 259 + 4 + bar);

        // Fitted once more after the grid has hidden its scroll bars, the grid shows whole and
        // the window loses the scroll-bar room.
        QTRY_VERIFY(!w.grid->verticalScrollBar()->isVisible() &&
                    !w.grid->horizontalScrollBar()->isVisible());
        FitWindowToGrid(w.grid, &w.window, 22, 259, true);
        QCOMPARE(w.window.width(), w.contentWidth() + 22 + 4);
        QCOMPARE(w.window.height(), w.contentHeight() + 259 + 4);
    }

    void longGridShowsItsLastRowWithinTheWindowLimits() {
        GridWindow w(300);
        w.window.setMaximumHeight(400);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        FitWindowToWholeGrid(w.grid, &w.window);
        QVERIFY(w.window.height() <= 400 && w.window.height() > 400 - 18);
        QScrollBar* bar = w.grid->verticalScrollBar();
        // Whole rows only: the last one ends at the bottom of the view, the first shown starts
        // at its top.
        QTRY_COMPARE(w.grid->rowViewportPosition(299) + 18, w.grid->viewport()->height());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        const QRect last = w.grid->visualRect(w.model.index(299, 1));
        QVERIFY(w.grid->viewport()->rect().contains(last));
        QCOMPARE(w.grid->rowAt(w.grid->viewport()->height() - 1), 299);
        QCOMPARE(w.grid->rowViewportPosition(w.grid->rowAt(0)), 0);

        QVERIFY(w.window.height() <= 400 && w.window.height() > 400 - 18);
        // Without scrolling the view stays where it was.
        bar->setValue(0);
        FitWindowToGrid(w.grid, &w.window, 16, 89, false);
        QCOMPARE(bar->value(), 0);
    }

    // The fit lets no event run, so that nothing is entered again from inside it: a call
    // queued for the grid before it still waits when it returns. Once the events have run the
    // window shows the whole grid, without scroll bars, within the bound it was given.
    void fitLetsNoEventRun() {
        GridWindow w(5);
        w.window.resize(200, 110);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        bool ran = false;
        QMetaObject::invokeMethod(
            w.grid, [&] { ran = true; }, Qt::QueuedConnection);
        int bounds = 0;
        FitWindowToWholeGrid(w.grid, &w.window, [&] {
            ++bounds;
            return QSize(2000, 1000);
        });
        QVERIFY(!ran);
        QTRY_COMPARE(bounds, 2);
        QVERIFY(ran);
        QTRY_VERIFY(!w.grid->verticalScrollBar()->isVisible() &&
                    !w.grid->horizontalScrollBar()->isVisible());
        QCOMPARE(w.grid->rowAt(w.grid->viewport()->height() - 1), 4);

        // A bound smaller than the grid keeps the window within it.
        GridWindow tall(300);
        tall.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tall.window));
        FitWindowToWholeGrid(tall.grid, &tall.window, [] { return QSize(300, 200); });
        QTRY_COMPARE(tall.grid->rowViewportPosition(299) + 18, tall.grid->viewport()->height());
        QVERIFY(tall.window.width() <= 300 && tall.window.height() <= 200);
    }
};

QTEST_MAIN(TestFitWindow)
#include "test_fitwindow.moc"
