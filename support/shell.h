#pragma once

#include <QString>

namespace natalis {

// Opens a file or an address with the program the desktop has for it. The verb "open" (or an
// empty verb) is the only one known; showMode is accepted for the callers' sake.
bool ShellOpen(const QString& verb, const QString& fileOrAddress, int showMode,
               QString* errorText = nullptr);
// The text for a ShellOpen result code (32 and below are failures).
QString ShellOpenErrorText(int code);
constexpr int ShellShowNormal = 1;

} // namespace natalis
