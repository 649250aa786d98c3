#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace natalis {

// 1 for "QUIET", 2 for "SERVER", 0 for anything else; exact and case-sensitive (callers
// upper-case first).
int KeywordIndex(const QString& text);

struct Keywords {
    bool QuietMode = false;
    bool ServerMode = false;
};

// The keywords of the program's first command-line argument: its first two comma-separated
// fields, in any letter case, blanks around them ignored. Other words are ignored.
Keywords ReadKeywords(const QString& firstArgument);

// The fields of the first argument that set nothing: words that are not keywords, and any
// field after the second, which is never looked at. Upper-cased, blanks around them removed,
// empty fields left out.
QStringList IgnoredKeywords(const QString& firstArgument);

// Whether windows can be shown: a display or a Wayland display is named, or QT_QPA_PLATFORM asks
// for a platform that needs no display server ("offscreen", "vnc", ...).
bool HasDisplay(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace natalis
