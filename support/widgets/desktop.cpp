/*
 * Makes Qt's desktop services the opener that ShellOpen hands files and addresses to.
 */
#include "support/widgets/desktop.h"

#include "support/shell.h"

#include <QDesktopServices>

namespace natalis {

void UseDesktopServices() {
    SetDesktopOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

} // namespace natalis
