#pragma once

#include <QString>

namespace natalis {

struct Context;

// Brings the program's style sheet `fileName` from `sourceFolder` into `destinationFolder`
// (both ending with a separator). An installed copy whose last-write minute is earlier than the
// program's is replaced only when the user agrees; a missing program copy is reported.
void InstallCSSfile(Context& ctx, const QString& destinationFolder, const QString& sourceFolder,
                    const QString& fileName);

// Copies every entry of the program's "img" folder into the template folder, replacing what is
// there. A failure is reported and start-up goes on.
void CopyImages(Context& ctx);

// Where the style-sheet link stands in a template.
enum class CSSlinkState { None, Present, Replace };

// The template text with a link to `cssFile`: unchanged when the link is there, the program's
// earlier link replaced when the name changed, else a new link after the host's "style.css"
// link. `state` tells which; with None and no sound place for a link, the text is returned
// unchanged and `placed` is false.
QString WithCSSlink(const QString& text, const QString& cssFile, CSSlinkState* state = nullptr,
                    bool* placed = nullptr);

// Makes sure IndexXslFile links the style sheet CSSfile; rewrites it (UTF-8 with byte-order
// mark, atomically) only when it changes. Throws FileError when it cannot be read or written.
void InsertCSSlink(Context& ctx);

} // namespace natalis
