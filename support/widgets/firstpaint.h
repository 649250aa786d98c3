#pragma once

class QWidget;

namespace natalis {

// For the benchmarks, which time a program from its start to its window's first paint: where
// the environment names a file in NATALIS_FIRST_PAINT_REPORT, the first paint of `window`
// writes one line there, "<monotonic clock in ns> <width> <height>", read at the paint itself.
// Without the variable nothing is watched.
void ReportFirstPaint(QWidget& window);

// A step on the way there, to the same file: "<step> <monotonic clock in ns>"; `step` is one
// word. Nothing without the variable.
void ReportStartStep(const char* step);

} // namespace natalis
