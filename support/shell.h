#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace natalis {

// Opens a file or an address with the program the desktop has for it. The verb "open" (or an
// empty verb) is the only one known; showMode is accepted for the callers' sake.
bool ShellOpen(const QString& verb, const QString& fileOrAddress, int showMode,
               QString* errorText = nullptr);
// The text for a ShellOpen result code (32 and below are failures).
QString ShellOpenErrorText(int code);
constexpr int ShellShowNormal = 1;

// What hands a file or an address to the desktop; false when nothing takes it. The windows set
// Qt's desktop services; without windows (or with an empty opener) it is xdg-open.
using DesktopOpener = std::function<bool(const QUrl&)>;
void SetDesktopOpener(DesktopOpener opener);

} // namespace natalis
