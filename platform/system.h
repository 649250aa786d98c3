#pragma once

#include <QString>

namespace natalis {

// What the program asks of the system it runs on.
QString OSVersionText();
QString LocalComputerName();
QString LocalUserName();
QString DocumentsFolder(bool withDelimiter);
// 0 when there is no screen (no window system).
int GetScreenHeight();
int GetScreenWidth();

} // namespace natalis
