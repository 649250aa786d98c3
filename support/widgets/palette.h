#pragma once

#include <QPalette>

class QWidget;

namespace natalis {

// The program's own colours for every role: black text on white fields and light grey windows,
// whatever the desktop's theme (a dark one included) puts into the application's palette. The
// windows' fixed colours (the sky, the grid's yellow and pink, the navy captions) are drawn for
// these, so that text and its ground always keep their contrast.
QPalette ProgramPalette();

// Gives a window the program's palette, and the windows it opens (file and print dialogs) too.
void UseProgramPalette(QWidget* window);

} // namespace natalis
