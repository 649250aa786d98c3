#pragma once

#include <QByteArray>
#include <QString>

namespace sonarch {

// Transforms the style sheet `xslFile` over the XML document `data` with libxslt and writes the
// result to `outputFile` (atomically). On failure returns false with libxslt's messages in
// `error`; the output file is then left as it was.
bool RenderPage(const QString& xslFile, const QByteArray& data, const QString& outputFile,
                QString* error);

} // namespace sonarch
