/*
 * Implements the context's logging, the recording of a start-up failure, and the two views the
 * context hands to the layers below. runContext and calendarSource copy values and service
 * pointers out of the context. The pointers stay valid only while the services live, and options
 * points into the context's own settings.
 */
#include "app/context.h"

#include "support/logfile.h"

namespace natalis {

void Context::WriteToLog(const QString& proName, const QString& logText) const {
    // Nothing is logged while no log is set, as before the data module sets one or after it is
    // destroyed.
    if (log)
        log->WriteToLog(proName, logText);
}

void Context::failStartup(const QString& proName, StartupStop reason, const QString& text1,
                          const QString& text2) {
    StartupStopped = reason;
    StartupErrorText1 = text1;
    StartupErrorText2 = text2;
    // The texts are logged whatever the reason, including StartupStop::None from the shorter
    // overload.
    WriteToLog(proName, text1 + QLatin1Char('/') + text2);
}

RunContext Context::runContext() const {
    RunContext run;
    run.options = &settings.program;
    run.clock = clock;
    run.log = log;
    run.database = database;
    run.dataServer = dataServer;
    run.refreshHost = SNXinformation.Running;
    run.quietMode = QuietMode;
    run.serverMode = ServerMode;
    run.logMode = settings.LogMode;
    run.indexXslFile = IndexXslFile;
    run.indexBackupFile = IndexBackupFile;
    // APPinformation.Data is expected to end with a separator, since the file name is appended to
    // it directly.
    run.forthcomingListFile = APPinformation.Data + QStringLiteral("QELforthcoming.txt");
    run.programFile = APPinformation.ProgramFile;
    return run;
}

CollectionCalendarSource Context::calendarSource() const {
    CollectionCalendarSource source;
    source.app = APPinformation;
    source.collectionFile = SNXinformation.DBname;
    source.database = database;
    source.options = &settings.program;
    source.clock = clock;
    source.log = log;
    return source;
}

} // namespace natalis
