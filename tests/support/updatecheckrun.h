#pragma once

#include "update/updatecheck.h"

#include <QSignalSpy>

namespace natalis::test {

// Runs an update check to its end: it goes on by itself after CheckForUpdates has returned.
inline bool RunToEnd(UpdateCheck& check, int timeoutMs = 60000) {
    QSignalSpy ended(&check, &UpdateCheck::finished);
    check.CheckForUpdates();
    return !ended.isEmpty() || ended.wait(timeoutMs);
}

} // namespace natalis::test
