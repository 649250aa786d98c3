#include "report/sections.h"

#include "report/run.h"

namespace natalis {

// Placeholder until the this-day section lands.
void ProcessThisDayArtists(Run&) {}

} // namespace natalis
