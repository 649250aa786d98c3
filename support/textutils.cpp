#include "support/textutils.h"

namespace natalis {

QString HandleHTMLescapeChars(const QString& s) {
    QString r = s;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

QString TrimControl(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

QString ExtractField(const QString& text, const QString& separator, int n, bool trim) {
    QString rest = text;
    QString field;
    int i = 1;
    bool found = !text.isEmpty();
    while (i <= n && found) {
        const qsizetype p = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (p >= 0) {
            field = rest.left(p);
            rest.remove(0, p + separator.size());
            ++i;
        } else {
            field = rest;
            found = false;
        }
    }
    if (i < n)
        return QString();
    return trim ? TrimControl(field) : field;
}

int CompletedYears(const QDate& first, const QDate& second) {
    if (first == second)
        return 0;
    int years = second.year() - first.year();
    if (first.month() > second.month() ||
        (first.month() == second.month() && first.day() > second.day()))
        --years;
    return years;
}

} // namespace natalis
