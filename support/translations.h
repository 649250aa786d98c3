#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

// The program's translations (`name`_<language>.qm in `folder`) for the first of `languages`
// that has a file, tried as given and then shortened ("de-AT" tries natalis_de_AT.qm, then
// natalis_de.qm), with Qt's own for the standard buttons and dialogs (qtbase_<language>.qm from
// Qt's translation folder). Without a file for any of them, English: its plural forms
// (`name`_en.qm) are loaded when there. The default locale follows a language that is not the
// system locale's, so that dates and month names read in it too.
//
// Installed into the application object, which must exist; a second call replaces what the
// first installed (a test switches languages so). Returns the language loaded ("de", "fr_CA";
// "en" for English, also without a file).
QString InstallTranslations(const QString& folder, const QStringList& languages,
                            const QString& name = QStringLiteral("natalis"));

// The same for the desktop's languages (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG).
QString InstallTranslations(const QString& folder);

// How a text is said: QCoreApplication::translate in the program's language, or EnglishText.
using SayText = QString (*)(const char* context, const char* source, const char* disambiguation,
                            int n);
// `source` in English, the source language, with its plural forms for `n` (from the
// natalis_en.qm that InstallTranslations found): for the log, which stays English whatever the
// program's language is.
QString EnglishText(const char* context, const char* source, const char* disambiguation = nullptr,
                    int n = -1);

} // namespace natalis
