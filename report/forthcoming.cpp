#include "report/sections.h"

#include "report/run.h"

namespace natalis {

// Placeholder until the forthcoming collection lands.
void ProcessForthArtist(Run&) {}

} // namespace natalis
