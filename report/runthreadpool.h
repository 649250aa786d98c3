#pragma once

class QThreadPool;

namespace natalis {

// The threads a run works on: the run itself when a window starts it, the reading of the
// template beside the reading of the collection, the check beside the writing.
QThreadPool& RunThreadPool();

} // namespace natalis
