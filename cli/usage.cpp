/*
 * Builds the --help and --version texts and prints one of them when the arguments ask for it. The
 * help joins fixed translated blocks with the settings registry: SettingDefinitions supplies each
 * setting's name, section, type and default. The meanings table adds a one-line description, and
 * DesktopDefaultText adds what a colour or font default looks like on this desktop. Paragraphs are
 * wrapped to 79 columns, and setting descriptions sit in a column starting at 32.
 * AnswerHelpOrVersion is the entry point; it can run before any application object exists, and
 * creates a temporary one so that translations work.
 */
#include "cli/usage.h"

#include "app/programfiles.h"
#include "data/connection.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "support/fileversion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace natalis {

namespace {

// The help's texts in the program's language.
struct Usage {
    // Provides Usage::tr. The meanings table below marks its strings with QT_TRANSLATE_NOOP in the
    // same "Usage" context, so SettingMeaning can translate them later through
    // QCoreApplication::translate.
    Q_DECLARE_TR_FUNCTIONS(Usage)
};

// Pairs a setting's stored name with its untranslated one-line meaning; both point at string
// literals, so the table is built at compile time.
struct Meaning {
    const char* valueName;
    const char* text;
};

// One line each; the manual page says more.
constexpr Meaning meanings[] = {
    {"LogMode", QT_TRANSLATE_NOOP("Usage", "write the detailed log QELlogfile.txt")},
    {"DefaultDBname", QT_TRANSLATE_NOOP("Usage", "the collection given to a host Natalis starts")},
    {"CSSfile", QT_TRANSLATE_NOOP("Usage", "the style sheet index.xsl links")},
    {"StartInsert", QT_TRANSLATE_NOOP("Usage", "the line of index.xsl the sections follow")},
    {"EndInsert", QT_TRANSLATE_NOOP("Usage", "the line below it that ends them")},
    {"ShowHeading", QT_TRANSLATE_NOOP("Usage", "write the heading with the update picture")},
    {"Heading", QT_TRANSLATE_NOOP("Usage", "its text; %today% is today's date")},
    {"ShowThisDay", QT_TRANSLATE_NOOP("Usage", "write \"This day in history\"")},
    {"ShowThisDayTabled", QT_TRANSLATE_NOOP("Usage", "as a table (0: as lines)")},
    {"LayoutBornText", QT_TRANSLATE_NOOP("Usage", "the word for %borntext%")},
    {"LayoutBorn", QT_TRANSLATE_NOOP("Usage", "born today, no death year known")},
    {"LayoutDiedText", QT_TRANSLATE_NOOP("Usage", "the word for %diedtext%")},
    {"LayoutDied", QT_TRANSLATE_NOOP("Usage", "died today, no birth year known")},
    {"LayoutBornDied", QT_TRANSLATE_NOOP("Usage", "born or died today, both years known")},
    {"LayoutFormedDisbanded",
     QT_TRANSLATE_NOOP("Usage", "a group formed or disbanded today, both known")},
    {"LayoutFormedText", QT_TRANSLATE_NOOP("Usage", "the word for %formedtext%")},
    {"LayoutFormed", QT_TRANSLATE_NOOP("Usage", "a group formed today")},
    {"LayoutDisbandedText", QT_TRANSLATE_NOOP("Usage", "the word for %disbandedtext%")},
    {"LayoutDisbanded", QT_TRANSLATE_NOOP("Usage", "a group disbanded today")},
    {"Filter", QT_TRANSLATE_NOOP("Usage", "a type whose notes hold this text is a group")},
    {"UseColor", QT_TRANSLATE_NOOP("Usage", "tell groups by their type's colour, not Filter")},
    {"ShowForthComing", QT_TRANSLATE_NOOP("Usage", "write \"Forthcoming birthdays\"")},
    {"ShowForthcomingTabled", QT_TRANSLATE_NOOP("Usage", "as a table (0: as lines)")},
    {"DaysAhead", QT_TRANSLATE_NOOP("Usage", "days after today it covers (1 to 30)")},
    {"ForthComingLayout", QT_TRANSLATE_NOOP("Usage", "a forthcoming birthday")},
    {"Notify", QT_TRANSLATE_NOOP("Usage", "a desktop notification after a run")},
    {"NotifyDaysAhead", QT_TRANSLATE_NOOP("Usage", "days after today it tells of (0: today only)")},
    {"CalendarReminderDays", QT_TRANSLATE_NOOP("Usage", "calendar alarms, days ahead (0: none)")},
    {"CalendarFile", QT_TRANSLATE_NOOP("Usage", "calendar file runs rewrite")},
    {"SaveResultFile", QT_TRANSLATE_NOOP("Usage", "keep each run's grid as a result file")},
    {"HeadingThisDay", QT_TRANSLATE_NOOP("Usage", "its heading; %date% is today")},
    {"HeadingForth", QT_TRANSLATE_NOOP("Usage", "its heading; %d is DaysAhead")},
    {"ForthBirthDayText", QT_TRANSLATE_NOOP("Usage", "column heading of the birthday")},
    {"ForthAgeText", QT_TRANSLATE_NOOP("Usage", "column heading of the age")},
    {"ForthNameText", QT_TRANSLATE_NOOP("Usage", "column heading of the name")},
    {"ForthTypeText", QT_TRANSLATE_NOOP("Usage", "column heading of the type")},
    {"MsgNoAPthisDay", QT_TRANSLATE_NOOP("Usage", "shown when nobody has a date today")},
    {"MsgNoRecords", QT_TRANSLATE_NOOP("Usage", "shown when no birthday comes")},
    {"CheckUpdates", QT_TRANSLATE_NOOP("Usage", "look for a newer version on QEL's site")},
    {"NextCheck", QT_TRANSLATE_NOOP("Usage", "the day of the next look (YYYY-MM-DD)")},
    {"CheckDays", QT_TRANSLATE_NOOP("Usage", "days between two looks")},
    {"DontTell", QT_TRANSLATE_NOOP("Usage", "say nothing when there is none newer")},
    {"LastUsedDatabase", QT_TRANSLATE_NOOP("Usage", "the collection in use; written, never read")},
    {"LastNotified", QT_TRANSLATE_NOOP("Usage", "the day and digest of the last notification")},
    {"frmMain.Top", QT_TRANSLATE_NOOP("Usage", "the main window's top edge")},
    {"frmMain.Left", QT_TRANSLATE_NOOP("Usage", "the main window's left edge")},
    {"FontNormalText", QT_TRANSLATE_NOOP("Usage", "the HTML viewer's font")},
    {"FontPrefText", QT_TRANSLATE_NOOP("Usage", "its font for preformatted text")},
    {"FontSize", QT_TRANSLATE_NOOP("Usage", "its font size in points")},
    {"ColorText",
     QT_TRANSLATE_NOOP("Usage", "its text colour (clBlack, ..., or $00BBGGRR, which is #RRGGBB)")},
    {"ColorBackground", QT_TRANSLATE_NOOP("Usage", "its background colour")},
    {"ColorHyperlink", QT_TRANSLATE_NOOP("Usage", "its link colour")},
    {"ColorActiveHyper", QT_TRANSLATE_NOOP("Usage", "the colour of a link under the mouse")},
    {"DefWidth", QT_TRANSLATE_NOOP("Usage", "its window width in pixels")},
    {"DefHeight", QT_TRANSLATE_NOOP("Usage", "its window height in pixels")},
};

// Writes one setting as "  Name=default", padded to column 32 and followed by its meaning wrapped
// to 79 characters. An entry of 32 or more characters gets the meaning on its own line, indented
// to column 32. The stored default comes from StoredDefaultText; the meaning plus the desktop note
// form one paragraph.
void appendSetting(QString& text, const SettingDefinition& def) {
    const QString entry = QStringLiteral("  ") + QLatin1String(def.valueName) + QLatin1Char('=') +
                          StoredDefaultText(def);
    // Every meaning line, first or continued, starts at this column, and the width check below
    // counts from it.
    constexpr int column = 32;
    // The meaning in its column, broken at blanks where it would pass the terminal's width.
    QStringList lines{QString()};
    for (const QString& word :
         (SettingMeaning(def) + DesktopDefaultText(def)).split(QLatin1Char(' '))) {
        // A word starts a new line when the column, the line so far, a blank and the word would
        // pass 79. For example, with 40 characters already on the line, a 7-letter word gives 32 +
        // 40 + 1 + 7 = 80 and moves down. A word on an empty line is kept however long it is, so
        // no line is left empty.
        if (!lines.last().isEmpty() && column + lines.last().size() + 1 + word.size() > 79)
            lines << QString();
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    const QString indent(column, QLatin1Char(' '));
    // Joining with a newline plus 32 blanks places each continuation line in the meaning column.
    const QString meaning = lines.join(QLatin1Char('\n') + indent);
    // leftJustified pads the entry to exactly 32 characters, so only entries shorter than that
    // leave room for the meaning beside them.
    if (entry.size() < column)
        text += entry.leftJustified(column) + meaning + QLatin1Char('\n');
    else
        text += entry + QLatin1Char('\n') + indent + meaning + QLatin1Char('\n');
}

// Lists the definitions of one key in registry order and prints a "[section]" header whenever the
// section changes. A section that appears again after another one gets a second header. Starting
// from "(none)" makes the first definition print its header, unless its section has that very
// name.
void appendSettings(QString& text, SettingsKey key, const QString& where = QString()) {
    QString section = QStringLiteral("(none)");
    for (const SettingDefinition& def : SettingDefinitions()) {
        if (def.key != key)
            continue;
        // Tests the first character of the C string: an empty section name is shown as General.
        const QString own = *def.section ? QLatin1String(def.section) : QStringLiteral("General");
        if (own != section) {
            section = own;
            // where is appended to every header; the Common call uses it to name the file that
            // holds those settings.
            text += QStringLiteral("  [") + section + QLatin1Char(']') + where + QLatin1Char('\n');
        }
        appendSetting(text, def);
    }
}

// The paragraph broken into lines of at most 79 characters.
QString wrapped(const QString& paragraph) {
    QString text;
    QString line;
    // Empty parts are skipped, so runs of blanks collapse to one. A word longer than 79 characters
    // stays whole on its own line.
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > 79) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line always ends with a newline, so an empty paragraph yields a single newline.
    return text + line + QLatin1Char('\n');
}

// The keywords the host's link passes.
QString keywordsText() {
    // Translated as one block, so its two-column layout is kept by hand here and is not passed
    // through wrapped.
    return Usage::tr(
        "Keywords (in the first argument only, comma-separated, in any letter case):\n"
        "  quiet                  start in the tray, update the start page once, close\n"
        "                         (what the picture on the host's start page does)\n"
        "  server                 add the border switch for pages the host's data server\n"
        "                         transforms\n\n");
}

// The command-line options.
QString optionsText() {
    // Also kept in columns by hand: descriptions start at column 25 and continue on lines indented
    // to the same column.
    return Usage::tr(
        "Options:\n"
        "  --headless             no window at all: the start-up and one run, the grid's\n"
        "                         lines on standard output (tab-separated), messages\n"
        "                         and a closing summary on standard error\n"
        "  --database FILE        read this collection instead of asking the host (with\n"
        "                         --templates)\n"
        "  --templates DIR        write into this template folder (holding index.xsl)\n"
        "  --today YYYY-MM-DD     run as on this day\n"
        "  --server               as the keyword server\n"
        "  --result FILE          also write the grid as an HTML result file\n"
        "  --yes                  answer every question with its first button\n"
        "  --ics FILE             instead of a run, write the collection's birthdays as\n"
        "                         an iCalendar file (with --database, no --templates)\n"
        "  --ics-deaths           with --ics, the death and disbanding days too\n"
        "  --ics-remind DAYS      with --ics, an alarm DAYS days before each event\n"
        "                         (0: none; the setting CalendarReminderDays)\n"
        "  --no-notify            no desktop notification after this run (also without\n"
        "                         --headless; the setting Notify)\n"
        "  -h, --help             show this help\n"
        "  -v, --version          show the version\n"
        "Without a display (no DISPLAY, no WAYLAND_DISPLAY) every start is --headless.\n\n");
}

// What a run does besides the page: the notification and the calendar file.
QString afterRunText(const QString& host) {
    // Wrapped and followed by a blank line, like the other paragraphs of the help.
    return wrapped(
               Usage::tr(
                   "After a run that wrote the page, a desktop notification names who was born "
                   "or died on this day and whose birthday comes in the next NotifyDaysAhead "
                   "days; the same names are told once a day. Its \"Show\" opens the start "
                   "page of %1. A run also rewrites the calendar file CalendarFile, when one is "
                   "set and the calendar has changed.")
                   .arg(host)) +
           QLatin1Char('\n');
}

// The exit statuses of the headless face.
QString exitStatusText() {
    // These numbers are printed text only; they describe the statuses the headless face returns,
    // and the last line tells which status wins when several apply.
    return Usage::tr("Exit status of --headless:\n"
                     "  0  written\n"
                     "  1  the start-up stopped or the run failed; no sections were written (the\n"
                     "     closing line says whether the style-sheet link was added)\n"
                     "  2  bad arguments\n"
                     "  3  written, but rows of the collection were damaged and left out\n"
                     "  4  written, but the program's style sheet or pictures are missing, so the\n"
                     "     page will look wrong (reinstall)\n"
                     "  5  index.xsl written, but something else failed: the settings or a result\n"
                     "     file could not be saved (the messages say which)\n"
                     "  5 is given before 4, and 4 before 3\n\n");
}

} // namespace

// Shows a default the way it is written in the settings file: Booleans as 1 or 0, integers in
// decimal, strings unchanged, and colours through ColourToString. A Date setting always shows
// "(today)", whatever default it holds.
QString StoredDefaultText(const SettingDefinition& def) {
    switch (def.type) {
    case SettingType::Boolean:
        return def.defaultValue.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case SettingType::Integer:
        return QString::number(def.defaultValue.toInt());
    case SettingType::String:
        return def.defaultValue.toString();
    case SettingType::Date:
        return QStringLiteral("(today)");
    case SettingType::Colour:
        return ColourToString(def.defaultValue.toUInt());
    }
    return QString();
}

// A colour whose top byte is zero is a plain $00BBGGRR value and becomes #RRGGBB by printing its
// bytes from low to high. For example, 0x00332211 gives red 11, green 22 and blue 33, so
// "#112233". A colour with any top-byte bit set is described in words instead; values the switch
// does not name fall back to the general phrase.
QString ColourOnDesktop(Colour colour) {
    if ((colour & 0xFF000000) == 0)
        return QStringLiteral("#%1%2%3")
            .arg(colour & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((colour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((colour >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
            .toUpper();
    switch (colour) {
    case colours::Window:
        return Usage::tr("the desktop theme's window background");
    case 0xFF000008: // clWindowText
        return Usage::tr("the desktop theme's text colour");
    }
    return Usage::tr("a colour of the desktop theme");
}

QString MatchedFontFamily(const QString& family) {
    // The font the viewer gets for the stored name is fontconfig's choice.
    QProcess match;
    // Asks fc-match for the first family name of its best match for the stored name, in the -f
    // format given here.
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), family});
    // Waits up to three seconds. A start failure, a timeout, a crash or a non-zero exit kills the
    // process, allows one more second for it to end, and returns an empty string, which the caller
    // treats as nothing to show.
    if (!match.waitForFinished(3000) || match.exitStatus() != QProcess::NormalExit ||
        match.exitCode() != 0) {
        match.kill();
        match.waitForFinished(1000);
        return QString();
    }
    // The output is read as UTF-8 and trimmed, so a trailing newline cannot make the comparison
    // with the stored name fail.
    return QString::fromUtf8(match.readAllStandardOutput()).trimmed();
}

// Adds what a default becomes on this desktop. Every colour gets its description. A Common string
// setting whose name starts with "Font" gets the family fontconfig actually picks, but only when
// that differs from the stored name regardless of letter case. Each such font setting starts one
// fc-match process while the help is built; every other setting adds nothing.
QString DesktopDefaultText(const SettingDefinition& def) {
    if (def.type == SettingType::Colour)
        return Usage::tr("; default: ") + ColourOnDesktop(def.defaultValue.toUInt());
    if (def.key == SettingsKey::Common &&
        QLatin1String(def.valueName).startsWith(QLatin1String("Font")) &&
        def.type == SettingType::String) {
        const QString stored = def.defaultValue.toString();
        const QString shown = MatchedFontFamily(stored);
        if (!shown.isEmpty() && shown.compare(stored, Qt::CaseInsensitive) != 0)
            return Usage::tr("; here shown in ") + shown;
    }
    return QString();
}

// Looks up the setting by its exact, case-sensitive name with a linear search. A setting missing
// from the table gets no meaning, only its default and desktop note.
QString SettingMeaning(const SettingDefinition& def) {
    for (const Meaning& meaning : meanings)
        if (qstrcmp(meaning.valueName, def.valueName) == 0)
            return QCoreApplication::translate("Usage", meaning.text);
    return QString();
}

// Assembles the help in a fixed order: usage lines, the wrapped description, keywords, options,
// what a run does afterwards, exit statuses, then the program file's settings, the common file's
// settings, and the files paragraph. command, the name the user typed, replaces the program name
// in the usage lines when it is not empty.
QString UsageText(const QString& programName, const QString& settingsFile,
                  const QString& commonFile, const QString& command) {
    const QString host = HostProductName(IsVideoVariantName(programName));
    const QString name = programName;
    QString text;
    text += Usage::tr("Usage: %1 [quiet[,server]]\n"
                      "       %1 --headless [OPTION]... [quiet[,server]]\n"
                      "       %1 --help | --version\n\n")
                .arg(command.isEmpty() ? name : command);
    // The video-variant sentence is joined to the description before wrapping, so the two wrap as
    // one paragraph.
    text += wrapped(Usage::tr("%1 writes \"This day in history\" and \"Forthcoming birthdays\" "
                              "into the start page of %2: who of the collection %2 has open "
                              "was born or died on this day, and whose birthday comes in the "
                              "next days.")
                        .arg(name, host) +
                    (IsVideoVariantName(name)
                         ? Usage::tr(" %1 is the video variant of Natalis: it works "
                                     "with Vidarch, the video-collection program.")
                               .arg(name)
                         : QString())) +
            QLatin1Char('\n');
    text += keywordsText();
    text += optionsText();
    text += afterRunText(host);
    text += exitStatusText();
    text += wrapped(Usage::tr("Settings, in %1 (the HTML viewer's in %2), with their "
                              "defaults. A Boolean is 1 or 0, true or false, yes or no; "
                              "a value that cannot be read is reported and its default "
                              "used. See \"man natalis\".")
                        .arg(settingsFile, commonFile));
    // Program settings come first, with no file note on their headers; each Common header carries
    // " in " plus the bare file name of the common settings file.
    appendSettings(text, SettingsKey::Program);
    appendSettings(text, SettingsKey::Common,
                   QStringLiteral(" in ") + QFileInfo(commonFile).fileName());
    text += QLatin1Char('\n') +
            wrapped(Usage::tr("Files: the log, the result files and the forthcoming list "
                              "in ~/Documents/QELdatafiles/%1/; the program's style sheet "
                              "and pictures beside the program, in ../share/natalis/ "
                              "relative to it, or in natalis/ of an XDG data folder.")
                        .arg(name));
    return text;
}

QString VersionText(const QString& programName, const QHash<QString, QString>& versionInfo) {
    const QString version = versionInfo.value(QStringLiteral("FileVersion"));
    QString text = programName + QLatin1Char(' ') +
                   (version.isEmpty() ? Usage::tr("(no version information)") : version);
    const QString released = versionInfo.value(QStringLiteral("ReleaseDate"));
    if (!version.isEmpty() && !released.isEmpty())
        text += Usage::tr(", released ") + released;
    if (IsVideoVariantName(programName))
        text += Usage::tr(" (the video variant: works with Vidarch)");
    text += QLatin1Char('\n');
    const QString copyright = versionInfo.value(QStringLiteral("LegalCopyright"));
    if (!copyright.isEmpty())
        text += copyright + QLatin1Char('\n');
    return text;
}

// Returns nothing unless some argument after the program name asks for help or the version;
// scanning stops at "--", so arguments after it are not treated as options. When both are asked
// for, only the help is printed. Either answer goes to standard output, and the result is
// StatusWritten.
std::optional<int> AnswerHelpOrVersion(const QStringList& arguments) {
    bool help = false;
    bool version = false;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        help = help || argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
               argument == QLatin1String("-?");
        version =
            version || argument == QLatin1String("--version") || argument == QLatin1String("-v");
    }
    if (!help && !version)
        return std::nullopt;

    // Translations need an application object: a small one when the caller has none yet.
    int argc = 1;
    char program[] = "natalis";
    char* argv[] = {program, nullptr};
    // The optional keeps a temporary application alive until the function returns and leaves an
    // existing one untouched. QCoreApplication holds on to argc and argv, which outlive it because
    // they are declared before it.
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    InstallProgramTranslations();
    const QString executable = RunningExecutable();
    // This name picks both the settings file shown in the help and whether the video-variant
    // sentences appear.
    const QString name = ProgramNameOf(StartedProgramPath(), executable);
    QString text;
    if (help) {
        // What the user typed is what the usage shows: the terminal's link is "natalis".
        text = UsageText(name, IniSettingsStore::fileNameForKey(name),
                         IniSettingsStore::fileNameForKey(QStringLiteral("Common")),
                         QFileInfo(arguments.value(0)).fileName());
    } else {
        text = VersionText(name, RunningVersionInfo(executable));
    }
    // Written as UTF-8 and flushed at once, so the text is out before the caller goes on to exit.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return StatusWritten;
}

} // namespace natalis
