#pragma once

#include "report/sectionlines.h"

namespace natalis {

struct ProgramOptions;

// The heading block: the heading text (with "%today%" replaced by `todayText`) and the picture
// link that makes the host start `programPath` again with the argument "quiet".
void RenderHeading(const ProgramOptions& options, const QString& todayText,
                   const QString& programPath, SectionLines& out);

} // namespace natalis
