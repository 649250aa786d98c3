#include "report/sections.h"

#include "report/run.h"

namespace natalis {

// Placeholder until the heading block lands.
void ProcessHeading(Run&) {}

} // namespace natalis
