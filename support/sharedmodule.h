#pragma once

#include "support/expected.h"

#include <QString>

namespace natalis {

// The entry `name` of the shared module in `file`, loaded into this process for as long as it
// runs (what the module makes lives as long); why not, in the loader's words, the file's own
// name left out.
Expected<void*, QString> SharedModuleEntry(const QString& file, const char* name);

} // namespace natalis
