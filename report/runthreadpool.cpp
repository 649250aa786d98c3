#include "report/runthreadpool.h"

#include <QThreadPool>

namespace natalis {

QThreadPool& RunThreadPool() {
    // The run, the planning beside the reading and the check beside the writing, and work the
    // windows hand over: four threads at most, whatever the machine's number of cores.
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(4);
        return threads;
    }();
    return *pool;
}

} // namespace natalis
