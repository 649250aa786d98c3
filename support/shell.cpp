/*
 * Turns a request to open a file or address into a numeric result code, where values above 32 mean
 * success, and passes the opening itself to a replaceable opener. ShellOpen checks the verb, the
 * input and, for local paths, whether the file and its folder exist. It then calls the opener set
 * through SetDesktopOpener or, when none is set, StartDesktopOpener with the fully encoded
 * address. ShellOpenErrorText turns the resulting code into text.
 */
#include "support/shell.h"

#include "platform/processes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace natalis {

namespace {
// A function-local static, so the opener exists before anyone sets or reads it, whatever the order
// of static initialization.
DesktopOpener& desktopOpener() {
    static DesktopOpener opener;
    return opener;
}
} // namespace

void SetDesktopOpener(DesktopOpener opener) {
    desktopOpener() = std::move(opener);
}

QString ShellOpenErrorText(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access denied");
    case 8:
        return QStringLiteral("Not enough memory");
    case 26:
        return QStringLiteral("Sharing violation");
    case 27:
        return QStringLiteral("Filename association incomplete or invalid");
    case 31:
        return QStringLiteral("No application associated with the given filename extension");
    default:
        // Codes above 32 are successes and get empty text; every other unlisted code gets the
        // generic message.
        return code > 32 ? QString() : QStringLiteral("Unknown error");
    }
}

bool ShellOpen(const QString& verb, const QString& fileOrAddress, int /*showMode*/,
               QString* errorText) {
    // Starts as a success code; the first failing check below replaces it.
    int code = 33;
    const QUrl asUrl(fileOrAddress, QUrl::StrictMode);
    // One-letter schemes are drive letters, not addresses.
    const bool isAddress = asUrl.isValid() && asUrl.scheme().size() > 1;
    // An address that is not a file URL has no local path, so `local` stays empty and the
    // existence check below skips it. "C:/x.txt" has the one-letter scheme "c", so it counts as a
    // path.
    const QString local =
        isAddress ? (asUrl.isLocalFile() ? asUrl.toLocalFile() : QString()) : fileOrAddress;
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) {
        code = 31;
    } else if (fileOrAddress.trimmed().isEmpty()) {
        code = 2;
    } else if ((!isAddress || asUrl.isLocalFile()) && !QFileInfo::exists(local)) {
        // Tells a missing file in an existing folder (2) from a missing folder (3).
        code = QFileInfo(local).absoluteDir().exists() ? 2 : 3;
    } else if (const QUrl url = isAddress ? asUrl : QUrl::fromLocalFile(local);
               !(desktopOpener() ? desktopOpener()(url)
                                 : StartDesktopOpener(url.toString(QUrl::FullyEncoded)))) {
        code = 31;
    }
    if (errorText)
        *errorText = ShellOpenErrorText(code);
    return code > 32;
}

} // namespace natalis
