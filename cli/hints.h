#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

class Session;
enum class StartupStop;
struct MergeOutcome;
struct RunResult;

// What to do next after a start-up that stopped for `reason`, in plain words, after the
// program's own two texts; empty when there is nothing to add. `settingsFile` is where the user
// can set DefaultDBname and the other settings.
QString StartupStopHint(const Session& session, StartupStop reason, const QString& settingsFile);

// What to do next after a merge that wrote nothing: the marker lines and their settings, or the
// settings whose markup breaks the template; empty for a merge that wrote.
QString MergeHint(const Session& session, const MergeOutcome& outcome, const QString& settingsFile);

// What to do when the program's own style sheet or picture folder (`missing`) is not there.
QString MissingFilesHint(const QString& executable, const QStringList& missing);

// The one line the headless face ends with: what it wrote where and how many entries, and
// `alsoFailed`, what could not be written besides (such as "the result file ... could not be
// written").
QString SummaryLine(const Session& session, bool started, const RunResult* result, int status,
                    const QStringList& alsoFailed = {});

} // namespace natalis
