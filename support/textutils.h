#pragma once

#include <QDate>
#include <QString>

namespace natalis {

// "&", "<", ">" and the double quote as entities, "&" first so entities are not escaped again.
QString HandleHTMLescapeChars(const QString& s);

// Field n (1-based) of `text` split at `separator`; empty when there are fewer fields. With
// `trim`, characters up to U+0020 are removed at both ends.
QString ExtractField(const QString& text, const QString& separator, int n, bool trim);

// Characters up to U+0020 removed at both ends.
QString TrimControl(const QString& s);

// Whole years from `first` to `second`; negative or 0 when `second` comes first.
int CompletedYears(const QDate& first, const QDate& second);

} // namespace natalis
