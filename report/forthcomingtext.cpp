#include "report/sections.h"

#include "report/run.h"

namespace natalis {

// Placeholders until the forthcoming rendering lands.
void CreateBirthTextTabled(Run&) {}
void CreateBirthText(Run&) {}

} // namespace natalis
