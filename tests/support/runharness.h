#pragma once

#include "app/session.h"
#include "cli/consolemessages.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "report/resultsgrid.h"
#include "report/run.h"
#include "report/runview.h"
#include "support/clock.h"
#include "support/logfile.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace natalis::test {

// A run view that remembers what a run showed. The hooks let a test act at a given moment, for
// example press Abort when the Abort button appears.
class RecordingRunView : public RunView {
public:
    QString caption;
    QStringList captions; // every caption, in order
    int value = 0;
    int maximum = 0;
    QString info[5];
    bool abortVisible = false;
    bool controlsEnabled = true;
    int valueUpdates = 0; // every row's progress
    int fitCalls = 0;
    bool trayVisible = false;
    bool closed = false;
    bool failureShown = false;

    std::function<void()> onAbortShown;
    std::function<void(int)> onValue;

    void SetProgressCaption(const QString& text) override {
        caption = text;
        captions << text;
    }
    void SetProgressValue(int v) override {
        value = v;
        ++valueUpdates;
        if (onValue)
            onValue(v);
    }
    void SetProgressMaximum(int m) override { maximum = m; }
    void SetProgressInfo(int item, const QString& text) override {
        if (item >= 0 && item < 5)
            info[item] = text;
    }
    void SetAbortVisible(bool visible) override {
        abortVisible = visible;
        if (visible && onAbortShown)
            onAbortShown();
    }
    void SetRunControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void FitWindowToGrid() override { ++fitCalls; }
    bool IsTrayVisible() const override { return trayVisible; }
    void CloseProgram() override { closed = true; }
    void ShowRunFailure() override { failureShown = true; }
};

// Everything one run needs, in a temporary folder: a session with the default settings on a
// fixed day, a template folder ("Templates/" with index.xsl), a log (written in log mode), a
// results grid, a recording view and a run driver. Open a collection with openDatabase() before
// a run that reads one.
class RunHarness {
public:
    explicit RunHarness(const QDate& today = QDate(2014, 4, 15));
    ~RunHarness();
    RunHarness(const RunHarness&) = delete;
    RunHarness& operator=(const RunHarness&) = delete;

    QTemporaryDir dir;
    ConsoleMessages messages;
    Session session;
    ResultsGrid grid;
    RecordingRunView view;
    RunDriver driver{view, grid};

    // A path inside the temporary folder.
    QString path(const QString& name) const;
    QString templateFolder() const { return session.SNXinformation.TemplateFolder; }

    // Opens the collection; on false openFailure says why.
    bool openDatabase(const QString& fileName);
    QString openFailure;

    // index.xsl as the given bytes, or as the given lines (UTF-8, LF line ends).
    void writeTemplate(const QByteArray& bytes);
    void writeTemplate(const QStringList& lines);
    QByteArray templateBytes() const;
    QByteArray backupBytes() const;
    // index.xsl read back as a run reads it.
    QStringList templateLines() const;
    // The lines between the markers of index.xsl.
    QStringList blockLines() const;

    // The host's data server from now on; the session owns it.
    template <typename Server> Server& useDataServer(std::unique_ptr<Server> server) {
        Server& kept = *server;
        session.setDataServer(std::move(server));
        return kept;
    }

    // One whole run with the steps after it, as the faces make it.
    bool run() {
        const RunContext context = session.runContext();
        const bool written = driver.run(context);
        if (written)
            RefreshHostAfterRun(context);
        view.SetRunControlsEnabled(true);
        EndQuietRun(context, written, view, grid);
        return written;
    }
    const RunCounters& counters() const { return driver.result().counters; }

    // The text column of every grid line so far.
    QStringList gridTexts() const;
    // The grid's lines of artists and persons (neither status nor error lines).
    std::vector<GridLine> recordLines() const;
};

// A minimal host start page template: a well-formed style sheet with the anchor line before
// which a first block is put.
QStringList hostTemplateLines();

} // namespace natalis::test
