// What a run on its own thread says reaches the window's thread in the order it was said, the
// progress values as their latest; the run waits while the window is far behind, and a window
// that lets posted events run while it shows a step keeps the order.
#include "report/queuedrunoutput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

using namespace natalis;

namespace {

// The window: what it was told, one entry a grid line or a call.
class Recorder : public RunView, public GridSink {
public:
    QStringList said;
    std::function<void()> onFit;

    void SetProgressCaption(const QString& caption) override { said << "caption " + caption; }
    void SetProgressValue(int value) override { said << QStringLiteral("value %1").arg(value); }
    void SetProgressMaximum(int maximum) override {
        said << QStringLiteral("maximum %1").arg(maximum);
    }
    void SetProgressInfo(int item, const QString& text) override {
        said << QStringLiteral("info %1 %2").arg(item).arg(text);
    }
    void SetAbortVisible(bool visible) override { said << QStringLiteral("abort %1").arg(visible); }
    void SetRunControlsEnabled(bool enabled) override {
        said << QStringLiteral("controls %1").arg(enabled);
    }
    void FitWindowToGrid() override {
        if (onFit)
            onFit();
        said << QStringLiteral("fit");
    }
    bool IsTrayVisible() const override { return false; }
    void CloseProgram() override { said << QStringLiteral("close"); }
    void ShowRunFailure() override { said << QStringLiteral("failure"); }
    using GridSink::AddGridLine;
    void AddGridLine(const GridLine& line) override { said << QString::number(line.Number); }
    qint64 lineCount() const override { return said.size(); }
};

QStringList numbers(int first, int last) {
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list;
}

// Waits without handling events until `condition` holds or `ms` have passed; whether it held.
bool holdsWithin(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void addLines(QueuedRunOutput& run, int first, int last) {
    for (int n = first; n <= last; ++n)
        run.AddGridLine(n, QStringLiteral("line"));
}

} // namespace

class TestQueuedRunOutput : public QObject {
    Q_OBJECT
private slots:
    // Calls keep their place among the lines; the progress values that came between two calls
    // arrive as their latest, after the lines that came with them.
    void keepsTheOrderAndTheLatestValues() {
        QObject window;
        Recorder recorder;
        QueuedRunOutput output(&window, recorder, recorder);
        std::thread run([&] {
            output.SetProgressCaption(QStringLiteral("Reading"));
            output.SetProgressMaximum(100);
            for (int n = 1; n <= 100; ++n) {
                output.AddGridLine(n, QStringLiteral("line"));
                output.SetProgressValue(n);
                output.SetProgressInfo(2, QString::number(n));
            }
            output.FitWindowToGrid();
            addLines(output, 101, 150);
            output.SetProgressInfo(9, QStringLiteral("no such item"));
            output.SetProgressValue(7);
            output.SetAbortVisible(false);
            output.CloseProgram();
            output.flush();
        });
        run.join();
        QCOMPARE(output.lineCount(), 150);
        QVERIFY(output.showPending());
        const QStringList expected = QStringList{"caption Reading", "maximum 100"} +
                                     numbers(1, 100) +
                                     QStringList{"value 100", "info 2 100", "fit"} +
                                     numbers(101, 150) + QStringList{"value 7", "abort 0", "close"};
        QCOMPARE(recorder.said, expected);
    }

    // The run goes on by itself until the window is LinesAhead lines behind; then it waits
    // until the window takes them, or until the window is gone.
    void runWaitsForAWindowFarBehind_data() {
        QTest::addColumn<bool>("windowGoes");
        QTest::newRow("window shows the lines") << false;
        QTest::newRow("window goes away") << true;
    }
    void runWaitsForAWindowFarBehind() {
        QFETCH(bool, windowGoes);
        QObject window;
        Recorder recorder;
        QueuedRunOutput output(&window, recorder, recorder);
        constexpr int total = QueuedRunOutput::LinesAhead + 4 * QueuedRunOutput::BatchLines;
        std::atomic<bool> done = false;
        std::thread run([&] {
            addLines(output, 1, total);
            output.FitWindowToGrid();
            done = true;
        });
        // No events are handled here: the window takes nothing. The run comes as far as the
        // window lets it, and then neither finishes nor hands over more.
        QVERIFY(
            holdsWithin([&] { return output.lineCount() >= QueuedRunOutput::LinesAhead; }, 10000));
        QVERIFY(!holdsWithin(
            [&] {
                return done || output.lineCount() >
                                   QueuedRunOutput::LinesAhead + QueuedRunOutput::BatchLines;
            },
            300));
        QVERIFY(recorder.said.isEmpty());
        if (windowGoes) {
            output.release();
            QTRY_VERIFY(done);
            run.join();
            QCoreApplication::processEvents();
            QVERIFY(recorder.said.isEmpty());
            return;
        }
        // The window takes what waits at once, not at its next frame, and the run goes on.
        QTRY_VERIFY(done);
        run.join();
        QTRY_VERIFY(output.showPending() && recorder.said.size() == total + 1);
        QCOMPARE(recorder.said, numbers(1, total) + QStringList{"fit"});
    }

    // Once a quarter of the room is taken the window takes the lines when it next handles its
    // events, without waiting for its frame.
    void aQuarterOfTheRoomIsTakenBeforeTheFrame() {
        QObject window;
        Recorder recorder;
        QueuedRunOutput output(&window, recorder, recorder);
        output.SetProgressCaption(QStringLiteral("Reading"));
        QVERIFY(output.showPending()); // a frame begins
        constexpr int quarter = QueuedRunOutput::LinesAhead / 4;
        std::thread([&] { addLines(output, 1, quarter); }).join();
        QCoreApplication::processEvents();
        QCOMPARE(recorder.said, QStringList{"caption Reading"} + numbers(1, quarter));
    }

    // A step that lets posted events run (as fitting the window does) while the run hands over
    // more: what came meanwhile follows that step, not inside it.
    void stepThatLetsEventsRunKeepsTheOrder() {
        QObject window;
        Recorder recorder;
        QueuedRunOutput output(&window, recorder, recorder);
        std::promise<void> inFit;
        std::promise<void> handedOver;
        bool nestedShowed = true;
        recorder.onFit = [&] {
            inFit.set_value();
            handedOver.get_future().wait();
            QCoreApplication::sendPostedEvents();
            nestedShowed = output.showPending();
        };
        std::thread run([&] {
            addLines(output, 1, 10);
            output.FitWindowToGrid();
            output.flush();
            inFit.get_future().wait();
            addLines(output, 11, 20);
            output.SetProgressCaption(QStringLiteral("Done"));
            handedOver.set_value();
        });
        QTRY_VERIFY(recorder.said.contains(QStringLiteral("caption Done")));
        run.join();
        QVERIFY(!nestedShowed);
        QCOMPARE(recorder.said, numbers(1, 10) + QStringList{"fit"} + numbers(11, 20) +
                                    QStringList{"caption Done"});
    }
};

QTEST_GUILESS_MAIN(TestQueuedRunOutput)
#include "test_queuedrunoutput.moc"
