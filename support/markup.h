#pragma once

#include <QString>

namespace natalis {

// Text written into an XML file: the characters XML 1.0 cannot carry (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates) dropped.
QString WithoutNonXmlCharacters(const QString& s);
bool HasNonXmlCharacters(const QString& s);

// A value for an attribute of an XSLT style sheet's output: escaped for XML, and its braces
// doubled, since the transformer reads "{...}" in such a value as an expression.
QString XsltAttributeValue(const QString& s);

} // namespace natalis
