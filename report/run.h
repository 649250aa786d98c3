#pragma once

#include "data/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace natalis {

struct Context;
class RunView;
class ResultsGrid;

// Targets of AddSectionLine.
enum SectionTarget { HeadingTarget = 1, ThisDayTarget = 2, ForthcomingTarget = 3 };

// The shared state of one run: its five lists and its counters.
struct RunState {
    QStringList TemplateLines;
    QStringList HeadingLines;
    QStringList ThisDayLines;
    QStringList ForthcomingLines;
    QStringList ForthcomingEntries;

    qint32 ArtistsRead = 0;
    qint32 BirthdatesFound = 0;
    qint32 ForthcomingFound = 0;
    qint32 ExpectedRows = 0;
    bool AbortRequested = false;
    QString TodayText;
    QString ForthcomingKeyList;
    std::unique_ptr<Recordset> SectionRecordset;

    // Appends `line` to one of the section lists, after `indent` tabs when indent is 1 to 7.
    void AddSectionLine(int target, int indent, const QString& line);
};

// What a section step is given: the program's state, the run's state, the view and the grid.
struct Run {
    Context& ctx;
    RunState& state;
    RunView& view;
    ResultsGrid& grid;

    void AddSectionLine(int target, int indent, const QString& line) {
        state.AddSectionLine(target, indent, line);
    }
    void AddGridLine(int number, const QString& text, const QString& born = {},
                     const QString& died = {}, const QString& type = {}, const QString& error = {});
};

// TodayText: "d. mmmm yyyy" with the full month name of the user's locale.
QString FormatTodayText(const QDate& today);

// Runs the whole job: heading, this day in history, forthcoming birthdays, merge, refresh.
class RunDriver {
public:
    RunDriver(Context& ctx, RunView& view, ResultsGrid& grid);

    // One whole run. Returns false when an error ended it or the template could not be written
    // (the grid names the cause).
    bool btnExecuteClick();
    void btnAbortClick();

    // The state of the run in progress; null outside a run.
    RunState* CurrentRun() { return m_state.get(); }

private:
    // False when the template was left as it was.
    bool runSections(Run& run);
    void thisDaySection(Run& run);
    void forthcomingSection(Run& run);
    void saveForthcomingEntries(Run& run);

    Context& m_ctx;
    RunView& m_view;
    ResultsGrid& m_grid;
    std::unique_ptr<RunState> m_state;
    bool m_running = false;
};

} // namespace natalis
