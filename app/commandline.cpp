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
        if (!field.isEmpty() && (i >= 2 || KeywordIndex(field) == 0))
            ignored << field;
    }
    return ignored;
}

} // namespace natalis
