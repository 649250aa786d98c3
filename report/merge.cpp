#include "report/sections.h"

#include "report/run.h"
#include "support/error.h"

#include <QFile>

namespace natalis {

// Placeholders until the template merge lands.
QStringList LoadTemplateLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

void MergeIndexXsl(Run&) {}

} // namespace natalis
