#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace natalis {

// "&", "<", ">" and the double quote as entities, "&" first so entities are not escaped again.
QString HandleHTMLescapeChars(const QString& s);

// Text written into an XML file: the characters XML 1.0 cannot carry (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates) dropped.
QString WithoutNonXmlCharacters(const QString& s);
bool HasNonXmlCharacters(const QString& s);

// A value for an attribute of an XSLT style sheet's output: escaped for XML, and its braces
// doubled, since the transformer reads "{...}" in such a value as an expression.
QString XsltAttributeValue(const QString& s);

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

// Whole years from `first` to `second`; negative or 0 when `second` comes first.
int CompletedYears(const QDate& first, const QDate& second);

} // namespace natalis
