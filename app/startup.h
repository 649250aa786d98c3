#pragma once

#include "app/session.h"
#include "support/callgate.h"
#include "support/expected.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QThread;

namespace natalis {

// What the start-up shows on the screen: a splash while the host is reached and the chooser
// for a default database. The headless face has neither.
class StartupFace {
public:
    virtual ~StartupFace() = default;
    virtual void ShowSplash(const QString& caption, const QString& html) {
        Q_UNUSED(caption);
        Q_UNUSED(html);
    }
    virtual void CloseSplash() {}
    // False when no file can be chosen here: a missing default database then ends the start-up.
    virtual bool CanChooseDatabase() const { return false; }
    // The database file the user chose, starting in `folder`; empty when cancelled.
    virtual QString ChooseDatabase(const QString& folder) {
        Q_UNUSED(folder);
        return QString();
    }
};

// The start-up up to a template ready for a run: the log switch, the settings, the host's data
// server, the database (the default one for a newly started host), the style sheet and
// pictures in the template folder, the file names, the style-sheet link and the result folder
// and file name. Fails with the reason and texts of the step that stopped it (and logged
// them); the face completes the start-up with FinishStartup once its own steps are done.
//
// With `given`, the collection and template folder named there are worked on instead: the host
// is not asked, and the rest of the start-up is the same.
//
// When a window waits for its run (Later), the style-sheet link is made at once: the window shows
// the page before any run. When the run follows at once (AtOnce), the link is only looked for: a
// missing link is then handed to the run in linkStyleSheet, whose merge writes it with the block
// in one write, and LinkLeftByRun writes it when the run did not; and the reader is given the
// run's reading as soon as the collection is open, so that it reads while the template is
// prepared.
struct GivenCollection {
    QString database;
    QString templateFolder;
};
enum class RunFollows { Later, AtOnce };
Expected<StartedProgram, StartupFailure> StartProgram(Session& session, StartupFace& face,
                                                      const GivenCollection* given = nullptr,
                                                      RunFollows run = RunFollows::Later);

// StartProgram (RunFollows::Later) on `thread`, which turns its own event loop, while the
// thread of `home` (the window's) goes on answering: the face's calls and the questions are made
// on home's thread, the start-up's thread waiting for them through `calls`, which home cancels
// when it goes: its questions then count as cancelled. `done` gets the outcome on home's
// thread; nothing when home has gone by then. The thread must outlive the start-up and the
// database reader it starts (the reader ends with the thread that started it), and the session
// is not touched elsewhere until `done`.
void StartProgramOnThread(
    Session& session, StartupFace& face, QObject& home, QThread& thread,
    std::optional<GivenCollection> given, const CallGate& calls,
    std::function<void(Expected<StartedProgram, StartupFailure> started)> done);

// After a run (or instead of it) on a start-up that left the style-sheet link to the run: writes
// the link on its own, as the start-up would have, when the run did not write it with the block
// (`linkedByRun`), so that index.xsl ends as it would have had the start-up linked it. Records
// in the session's program whether the template was linked. Gives what the reading repaired, as
// a sentence (empty when nothing); fails with a sentence naming a file that cannot be read or
// written.
Expected<QString, QString> LinkLeftByRun(Session& session, bool linkedByRun);

// The start-up up to an open collection, for work that only reads it (the calendar export):
// the log switch, the settings, the host's data server (the default database for a newly
// started host) or the given database file, and the database. The template folder is neither
// needed nor touched. Fails as StartProgram does.
Expected<StartedProgram, StartupFailure> OpenCollection(Session& session, StartupFace& face,
                                                        const QString& givenDatabase = QString());

// The splash's text while the host is asked (HTML).
QString SplashText(const Session& session);

// Connects to the host's data server and records what it reports in SNXinformation; fails with
// the start-up's texts (logged).
Expected<void, StartupFailure> ConnectToHost(Session& session);

// The last step of a complete start-up, once the face has done its own: the session started,
// and the log line "Created".
void FinishStartup(Session& session, StartedProgram program);

// The end of the program, as the main window's closing does it and the headless face too: the
// values stored on closing written, the database closed, the grid kept as the result file
// ResultFn by `saveResult` when SaveResultFile is on and it has more than its header row and
// one line (else an earlier result file of that name deleted), the log line "Exit". Returns what
// could not be stored (settings, result file), one sentence each, also written to the log.
QStringList
ProgramClosing(Session& session, qint64 gridLines,
               const std::function<Expected<void, QString>(const QString&)>& saveResult);

} // namespace natalis
