/*
 * Reads the keywords of the program's first command-line argument, reports the words in it that
 * set nothing, and decides whether windows can be shown. ReadKeywords and IgnoredKeywords both
 * upper-case the argument, split it on commas and test its fields through KeywordIndex. HasDisplay
 * looks only at the environment it is given.
 */
#include "app/commandline.h"

#include "support/text.h"

namespace natalis {

int KeywordIndex(const QString& text) {
    if (text == QLatin1String("QUIET"))
        return 1;
    if (text == QLatin1String("SERVER"))
        return 2;
    return 0;
}

Keywords ReadKeywords(const QString& firstArgument) {
    Keywords keywords;
    const QString upper = firstArgument.toUpper();
    // Only fields 1 and 2 are looked at. A keyword given twice just sets its flag again, and
    // "quiet,server" sets both flags.
    for (int field = 1; field <= 2; ++field) {
        switch (KeywordIndex(ExtractField(upper, QStringLiteral(","), field, true))) {
        case 1:
            keywords.QuietMode = true;
            break;
        case 2:
            keywords.ServerMode = true;
            break;
        default:
            break;
        }
    }
    return keywords;
}

QStringList IgnoredKeywords(const QString& firstArgument) {
    QStringList ignored;
    const QStringList fields = firstArgument.toUpper().split(QLatin1Char(','));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString field = fields[i].trimmed();
        // Fields from index 2 on are reported even when they are keywords, because ReadKeywords
        // never reads them: "QUIET,X,SERVER" gives "X" and "SERVER".
        if (!field.isEmpty() && (i >= 2 || KeywordIndex(field) == 0))
            ignored << field;
    }
    return ignored;
}

bool HasDisplay(const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    // A platform named for all programs ("xcb" in the environment of every login, say) needs
    // its display server all the same; these draw without one.
    static const QStringList serverless{
        QStringLiteral("offscreen"), QStringLiteral("minimal"), QStringLiteral("vnc"),
        QStringLiteral("linuxfb"),   QStringLiteral("eglfs"),   QStringLiteral("vkkhrdisplay")};
    // Only the platform's name counts. Options after ':' and further choices after ';' are cut
    // off, so "offscreen:fontengine=freetype" matches "offscreen". An unset variable gives an
    // empty name, which is in no list and so gives false.
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"))
                                 .section(QLatin1Char(':'), 0, 0)
                                 .section(QLatin1Char(';'), 0, 0)
                                 .trimmed();
    return serverless.contains(platform);
}

} // namespace natalis
