#include "app/context.h"

#include "support/logfile.h"

namespace natalis {

void Context::WriteToLog(const QString& proName, const QString& logText) const {
    if (log)
        log->WriteToLog(proName, logText);
}

void Context::FailStartup(const QString& proName, const QString& text1, const QString& text2) {
    StartupErrorText1 = text1;
    StartupErrorText2 = text2;
    WriteToLog(proName, text1 + QLatin1Char('/') + text2);
}

} // namespace natalis
