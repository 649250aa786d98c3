#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace natalis {

struct SettingDefinition;

// The exit statuses of the headless face.
enum HeadlessStatus {
    StatusWritten = 0,
    StatusFailed = 1,       // the start-up stopped or the run failed: no sections written
    StatusBadArguments = 2, // the command line cannot be used
    StatusRowsLeftOut = 3,  // written, but damaged rows of the collection were left out
    StatusFilesMissing = 4, // written, but the program's style sheet or pictures are missing
    StatusAlsoFailed = 5,   // written, but something else failed (settings, result file)
};

// What --help prints for the program started as `programName` (NatalisV names the video
// host): usage, keywords, options, exit statuses, and every key of the settings file
// `settingsFile` (and of the maker's common file `commonFile`) with its default and meaning.
// The usage lines name `command`, the file name the program was started by ("natalis" from a
// terminal); empty: the program name.
QString UsageText(const QString& programName, const QString& settingsFile,
                  const QString& commonFile, const QString& command = QString());

// What --version prints: the name, the version, its release date and copyright from the
// executable's own version information (`versionInfo`: FileVersion, ReleaseDate,
// LegalCopyright), and for the video variant which host it serves.
QString VersionText(const QString& programName, const QHash<QString, QString>& versionInfo);

// A setting's default as it stands in the settings file ("1" for true; "(today)" for the
// update-check date).
QString StoredDefaultText(const SettingDefinition& def);
// A stored colour as a Linux desktop shows it: "#RRGGBB", or which colour of the desktop theme
// a system colour (clWindow) stands for.
QString ColourOnDesktop(quint32 colour);
// The family fontconfig shows for `family` (fc-match); empty when that cannot be asked.
QString MatchedFontFamily(const QString& family);
// What --help adds to a setting's meaning: its default colour or font as this desktop shows it.
QString DesktopDefaultText(const SettingDefinition& def);
// A few words on what the setting does.
QString SettingMeaning(const SettingDefinition& def);

// Answers --help (-h, -?) and --version (-v) when the arguments hold one, printing to standard
// output, and returns the exit status; nothing otherwise. Needs no application object, no
// display and no session bus: call it first.
std::optional<int> AnswerHelpOrVersion(const QStringList& arguments);

} // namespace natalis
