#pragma once

#include <QString>

namespace natalis {

// What a run shows while it goes: the progress list, the run controls, the window. It is called
// on the thread the run works on: the main window gets it through QueuedRunOutput, which hands
// every call to the window's thread in order; the headless face and tests take it as it comes.
class RunView {
public:
    virtual ~RunView() = default;

    // Progress item 0, the status caption.
    virtual void SetProgressCaption(const QString& caption) = 0;
    // Progress item 1, the bar.
    virtual void SetProgressValue(int value) = 0;
    virtual void SetProgressMaximum(int maximum) = 0;
    // Progress items 2 to 4: artists/persons read, birthdates found, forthcoming found.
    virtual void SetProgressInfo(int item, const QString& text) = 0;

    virtual void SetAbortVisible(bool visible) = 0;
    // Start, Options, Print, Result, Help, About and Close, in that order.
    virtual void SetRunControlsEnabled(bool enabled) = 0;
    // Columns sized, last row scrolled into view, window sized to the grid.
    virtual void FitWindowToGrid() = 0;

    // Quiet mode: whether the program still sits hidden in the tray, and how it ends.
    virtual bool IsTrayVisible() const = 0;
    virtual void CloseProgram() = 0;
    // A quiet run that failed: bring the window back so the grid shows the failure.
    virtual void ShowRunFailure() = 0;
};

} // namespace natalis
