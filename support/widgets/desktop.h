#pragma once

namespace natalis {

// Files and addresses open through Qt's desktop services (ShellOpen), which know the desktop's
// own ways (portals, the desktop's opener) where xdg-open is all the core has.
void UseDesktopServices();

} // namespace natalis
