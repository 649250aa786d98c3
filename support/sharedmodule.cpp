/*
 * Opens a shared library and returns one named symbol's address, reporting each failure as a bare
 * reason; the handle stays open so that address remains usable.
 */
#include "support/sharedmodule.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace natalis {

Expected<void*, QString> SharedModuleEntry(const QString& file, const char* name) {
    const QByteArray path = QFile::encodeName(file);
    // A missing or unreadable file in the system's words, as for any file.
    if (::access(path.constData(), R_OK) != 0)
        return unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here instead of at a
    // later call.
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        QString why = QString::fromLocal8Bit(dlerror());
        const QString named = file + QStringLiteral(": ");
        // Strips a leading "FILE: " so only the reason remains, like the text of the access
        // failure.
        if (why.startsWith(named))
            why.remove(0, named.size());
        return unexpected(why);
    }
    void* entry = dlsym(handle, name);
    if (!entry)
        return unexpected(QCoreApplication::translate("SharedModule", "it has no entry %1")
                              .arg(QLatin1String(name)));
    return entry;
}

} // namespace natalis
