#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

// Message texts made with values, in English. The log keeps the text as made; the dialog shows
// the pattern's translation with the same values (TranslatedMessageText).
inline constexpr char ErrorMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Error: %1");
inline constexpr char RangeMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Range is from %1 to %2");
//: A file, its time in brackets where known, on the first line; the file it replaces on the next.
inline constexpr char ReplaceMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "%1 will replace \r\n%2");

// The start-up's failures. A pattern that begins as another does stands before it in the list
// the texts are matched against.
inline constexpr char CannotConnectNewMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Cannot connect to new instance of %1!");
inline constexpr char CannotConnectMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Cannot connect to %1!");
//: %1 the host's name, %2 its version, %3 this program's name.
inline constexpr char HostTooOldMessage[] = QT_TRANSLATE_NOOP(
    "natalis::MessageDialogWindow", "Your %1 version (%2) is not compatible with %3");
inline constexpr char RequiredVersionMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Required version is min. %1)");
inline constexpr char DatabaseMissingMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Database: \"%1\" does not exist!");
inline constexpr char CannotContinueMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "%1 cannot continue.");
inline constexpr char CannotContinueAtAllMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "%1 cannot continue!");
inline constexpr char NoDatabaseOpenMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "No database open in %1.");
inline constexpr char NoTemplateFolderMessage[] =
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "The template folder \"%1\" does not exist!");

// `pattern` (one of the above) with its %1, %2, ... put in at once: a value holding "%2" stays
// as it is.
QString MessageText(const char* pattern, const QStringList& values);
// A message text in the program's language: its own translation, else, for a text made from one
// of the patterns above, the pattern's with the same values; else the text as it is.
QString TranslatedMessageText(const QString& text);
// A message's text or button caption as a dialog or the console shows it, in the user's
// language. Callers give the English text (marked for the translators in the context
// MessageDialogWindow), which the log keeps; a text of several lines is looked up line by line,
// a headline in bold without its tags; a text without a translation is shown as it is.
QString ShownMessageText(const QString& text);

} // namespace natalis
