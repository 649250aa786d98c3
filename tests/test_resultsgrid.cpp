#include "app/widgets/resultsgridview.h"
#include "report/resultfile.h"
#include "report/resultsgrid.h"

#include <QBrush>
#include <QFont>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;

class TestResultsGrid : public QObject {
    Q_OBJECT
private slots:
    void firstLineFillsTheEmptyRow() {
        ResultsGrid grid;
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.gridRowCount(), 2);
        grid.AddGridLine(0, QStringLiteral("Quiet operation started"));
        QCOMPARE(grid.rowCount(), 1);
        grid.AddGridLine(1234, QStringLiteral("Ann"));
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.gridRowCount(), 3);
    }

    void linesAreStyledByKind() {
        ResultsGrid grid;
        grid.AddGridLine(0, QStringLiteral("status"));
        grid.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                         QStringLiteral("Error"));
        grid.AddGridLine(1234, QStringLiteral("Ann"), QStringLiteral("19500415"));

        // The windows' colours and fonts over the grid's texts.
        const ResultsGridLook look(&grid);
        auto cell = [&](int row, int col, int role) {
            return look.data(look.index(row, col), role);
        };
        // status: empty yellow ID, navy italic text
        QCOMPARE(cell(0, 0, Qt::DisplayRole).toString(), QString());
        QCOMPARE(cell(0, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
        QCOMPARE(cell(0, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
        QVERIFY(cell(0, 1, Qt::FontRole).value<QFont>().italic());
        // error with error text: red text on a red row, yellow ID
        QCOMPARE(cell(1, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        QCOMPARE(cell(1, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        QCOMPARE(cell(1, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
        QCOMPARE(cell(1, 5, Qt::DisplayRole).toString(), QStringLiteral("Error"));
        // record: bold right-aligned number, dates centred
        QCOMPARE(cell(2, 0, Qt::DisplayRole).toString(), QStringLiteral("1234"));
        QVERIFY(cell(2, 0, Qt::FontRole).value<QFont>().bold());
        QVERIFY(cell(2, 0, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(cell(2, 2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);
        QVERIFY(!cell(2, 1, Qt::ForegroundRole).isValid());
    }

    // A batch is announced once as a range, and line by line, in order, to those who listen
    // so; a receiver may add a line of its own meanwhile (the grid's lines may move then).
    void batchIsAnnouncedInOrder() {
        ResultsGrid grid;
        QList<std::pair<qint64, qint64>> ranges;
        connect(&grid, &ResultsGrid::linesAdded, &grid, [&](qint64 first, qint64 count) {
            ranges.append({first, count});
        });
        grid.AddGridLine(0, QStringLiteral("Checking"));
        std::vector<GridLine> batch;
        for (int i = 0; i < 300; ++i)
            batch.push_back({i + 1, QStringLiteral("Name %1").arg(i), {}, {}, {}, {}});
        QStringList heard;
        connect(&grid, &ResultsGrid::lineAdded, &grid, [&](const GridLine& line) {
            heard << line.Text;
            if (line.Text == QStringLiteral("Name 1"))
                grid.AddGridLine(0, QStringLiteral("noted"));
        });
        grid.AddGridLines(batch);

        QCOMPARE(grid.lineCount(), 302);
        QCOMPARE(grid.lines()[300].Text, QStringLiteral("Name 299"));
        QCOMPARE(grid.lines()[301].Text, QStringLiteral("noted"));
        QCOMPARE(heard.size(), 301);
        QCOMPARE(heard.mid(0, 4), QStringList({QStringLiteral("Name 0"), QStringLiteral("Name 1"),
                                               QStringLiteral("noted"), QStringLiteral("Name 2")}));
        QCOMPARE(heard.last(), QStringLiteral("Name 299"));
        const QList<std::pair<qint64, qint64>> expected{{0, 1}, {1, 300}, {301, 1}};
        QCOMPARE(ranges, expected);
    }

    // A fresh grid shows one empty line: a first batch fills it and adds the rest below, so that
    // a view sees the rows it has and the rows that come, each once.
    void aFreshGridTakesABatch() {
        ResultsGrid grid;
        QCOMPARE(grid.rowCount(), 1);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        std::vector<GridLine> batch;
        for (int i = 0; i < 5; ++i)
            batch.push_back({i + 1, QStringLiteral("Name %1").arg(i), {}, {}, {}, {}});
        grid.AddGridLines(batch);
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 4);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QStringList texts;
        for (const GridLine& line : grid.lines())
            texts << line.Text;
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.first(), QStringLiteral("Name 0"));
        QCOMPARE(texts.last(), QStringLiteral("Name 4"));
        QCOMPARE(grid.index(4, 1).data().toString(), QStringLiteral("Name 4"));
    }

    void resultFileEscapesAndKeepsOrder() {
        ResultsGrid grid;
        grid.AddGridLine(0, QStringLiteral("first"));
        grid.AddGridLine(7, QStringLiteral("Simon & <Garfunkel>"));
        QTemporaryDir dir;
        QVERIFY(grid.saveAsHtml(dir.filePath(QStringLiteral("r.htm"))));
        QFile file(dir.filePath(QStringLiteral("r.htm")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("cellspacing=\"1\" cellpadding=\"1\"")));
        QVERIFY(html.contains(QStringLiteral("Simon &amp; &lt;Garfunkel&gt;")));
        QVERIFY(html.indexOf(QStringLiteral("<th>ID</th>")) <
                html.indexOf(QStringLiteral("first")));
        QVERIFY(html.indexOf(QStringLiteral("first")) < html.indexOf(QStringLiteral("Simon")));

        QString error;
        QVERIFY(!grid.saveAsHtml(dir.filePath(QStringLiteral("missing/r.htm")), &error));
        QVERIFY(!error.isEmpty());
    }

    // The file written as the lines come is the file written whole at the end, byte for byte;
    // until it is committed nothing stands at its name, and given up it leaves nothing behind.
    void streamedFileIsTheWholeFile() {
        QTemporaryDir dir;
        const QString streamed = dir.filePath(QStringLiteral("streamed.htm"));
        const QString whole = dir.filePath(QStringLiteral("whole.htm"));
        ResultsGrid grid;
        {
            ResultFileStream stream(streamed);
            grid.setResultStream(&stream);
            grid.AddGridLine(0, QStringLiteral("Quiet operation started"));
            std::vector<GridLine> batch;
            for (int i = 0; i < 5000; ++i)
                batch.push_back({i + 1,
                                 QStringLiteral("Name %1 & <co>").arg(i),
                                 QStringLiteral("19500301"),
                                 {},
                                 QStringLiteral("Person"),
                                 {}});
            grid.AddGridLines(batch);
            grid.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                             QStringLiteral("Error"));
            QCOMPARE(stream.lineCount(), grid.lineCount());
            QVERIFY(!QFileInfo::exists(streamed));
            // Ended, it takes no more lines and counts none.
            stream.end();
            stream.add(GridLine{99, QStringLiteral("too late"), {}, {}, {}, {}});
            QCOMPARE(stream.lineCount(), grid.lineCount());
            QVERIFY(stream.commit());
            grid.setResultStream(nullptr);
        }
        QVERIFY(grid.saveAsHtml(whole));
        const auto bytes = [](const QString& name) {
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(!bytes(whole).isEmpty());
        // The page's title names its file.
        QCOMPARE(bytes(streamed).replace(streamed.toUtf8(), "F"),
                 bytes(whole).replace(whole.toUtf8(), "F"));

        {
            ResultFileStream dropped(dir.filePath(QStringLiteral("dropped.htm")));
            dropped.add(grid.lines());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("streamed.htm"), QStringLiteral("whole.htm")}));

        // A folder that is not there: the commit fails with the reason.
        ResultFileStream nowhere(dir.filePath(QStringLiteral("missing/r.htm")));
        nowhere.add(grid.lines());
        const auto committed = nowhere.commit();
        QVERIFY(!committed);
        QVERIFY(!committed.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultsGrid)
#include "test_resultsgrid.moc"
