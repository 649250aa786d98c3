#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace natalis {

// `layout` with each placeholder replaced by its value in one pass from left to right: an
// inserted value is never searched for placeholders again. Placeholders match case-sensitively;
// where two start at the same place, the first given wins.
QString FillPlaceholders(const QString& layout,
                         std::initializer_list<std::pair<QStringView, QStringView>> values);

// Field n (1-based) of `text` split at `separator`; empty when there are fewer fields. With
// `trim`, characters up to U+0020 are removed at both ends.
QString ExtractField(const QString& text, const QString& separator, int n, bool trim);

// Characters up to U+0020 removed at both ends.
QString TrimControl(const QString& s);

// `text` in UTF-8 added to the end of `out`, without a byte array of its own in between. An
// unpaired surrogate becomes the replacement character U+FFFD.
void AppendUtf8(QByteArray& out, QStringView text);

// `text` added to the end of `out` with &, <, > and " written as HTML entities, as
// QString::toHtmlEscaped writes them, without a string of its own in between.
void AppendHtmlEscaped(QString& out, QStringView text);

// `text` with `quote` (a double quote when empty) at both ends, not doubling one already there.
QString AddQuotes(const QString& text, const QString& quote = QString());

} // namespace natalis
