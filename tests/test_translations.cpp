// The program's language: the first of the desktop's languages with a translation, Qt's own
// translations with it, English (with its plural forms) when none has one.
#include "notify/announcements.h"
#include "settings/settingsstore.h"
#include "support/messagetext.h"
#include "support/testfiles.h"
#include "support/translations.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;

namespace {

// A translation file with one text (and a plural, for English) built by lrelease into `folder`.
void writeTranslation(const QString& folder, const QString& language, const QString& text,
                      const QStringList& plurals = {}) {
    // The document declares English as its source language and uses one context, "Test". That
    // context is the one start() and birthdays() look their texts up in, so a different name here
    // would leave every lookup untranslated.
    QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en\">\n"
                                "<context><name>Test</name>\n")
                     .arg(language);
    // An empty text writes no "Start" message at all. This is how the English file carries only
    // plural forms, and why a lookup of "Start" under English returns the source text.
    if (!text.isEmpty())
        ts += QStringLiteral("<message><source>Start</source><translation>%1</translation>"
                             "</message>\n")
                  .arg(text);
    // Only the first two plural strings are written. QStringList::value returns an empty string
    // for an index past the end, so a one-element list yields an empty second form instead of
    // failing.
    if (!plurals.isEmpty())
        ts += QStringLiteral("<message numerus=\"yes\"><source>%n birthday(s) today</source>"
                             "<translation><numerusform>%1</numerusform><numerusform>%2"
                             "</numerusform></translation></message>\n")
                  .arg(plurals.value(0), plurals.value(1));
    ts += QStringLiteral("</context>\n</TS>\n");
    // The base name natalis_<language> is kept by lrelease for the .qm file it writes beside the
    // .ts. InstallTranslations is later given this folder to search.
    const QString file = folder + QStringLiteral("/natalis_") + language + QStringLiteral(".ts");
    QVERIFY(test::WriteBytes(file, ts.toUtf8()));
    QProcess lrelease;
    // NATALIS_LRELEASE is the tool's path, set by the build. -silent keeps lrelease's progress
    // lines out of the test output.
    lrelease.start(QStringLiteral(NATALIS_LRELEASE), {QStringLiteral("-silent"), file});
    // A QVERIFY failure in a void helper returns only from the helper. The failure is still
    // recorded, but initTestCase goes on to the next file.
    QVERIFY(lrelease.waitForFinished(30000));
    // A non-zero exit means no .qm file was written, and rows expecting that language would then
    // see English.
    QCOMPARE(lrelease.exitCode(), 0);
}

// The text is looked up at each call, so the result follows whichever translators the last
// InstallTranslations call installed.
QString start() {
    return QCoreApplication::translate("Test", "Start");
}

QString birthdays(int n) {
    // Passing n lets the installed translation choose the plural form and fill %n. Without the
    // English file the source "(s)" form would come back, which englishPluralForms rules out.
    return QCoreApplication::translate("Test", "%n birthday(s) today", nullptr, n);
}

} // namespace

// initTestCase writes three translation files into m_dir, and they stay there for the whole run.
// Each test installs its own language list before it compares anything.
class TestTranslations : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        // If the temporary folder could not be created, every file write and lrelease run that
        // follows would fail.
        QVERIFY(m_dir.isValid());
        // "de" and "fr_CA" each translate only "Start". The "en" file has no "Start", only the two
        // English plural forms.
        writeTranslation(m_dir.path(), QStringLiteral("de"), QStringLiteral("Starten"));
        writeTranslation(m_dir.path(), QStringLiteral("fr_CA"), QStringLiteral("Démarrer"));
        writeTranslation(
            m_dir.path(), QStringLiteral("en"), QString(),
            {QStringLiteral("%n birthday today"), QStringLiteral("%n birthdays today")});
    }

    // An empty list means no language is asked for, which the "nothing asked" row shows leaves the
    // program in English.
    void cleanupTestCase() { InstallTranslations(m_dir.path(), {}); }

    // The first language with a file wins, a regional name falls back to its language, and one
    // without any file leaves English with its plural forms.
    void theFirstLanguageWithAFile_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("qtCancel");
        // "de" has a file of its own. Qt's German catalogue is installed with it, which gives
        // "Abbrechen".
        QTest::newRow("de") << QStringList{QStringLiteral("de")} << QStringLiteral("de")
                            << QStringLiteral("Starten") << QStringLiteral("Abbrechen");
        // "de-AT" has no file, yet the returned name is de_AT, with the hyphen turned into an
        // underscore. The text comes from the "de" file, and the "en" later in the list is never
        // reached.
        QTest::newRow("regional") << QStringList{QStringLiteral("de-AT"), QStringLiteral("en")}
                                  << QStringLiteral("de_AT") << QStringLiteral("Starten")
                                  << QStringLiteral("Abbrechen");
        // "ja-JP" has no file and is skipped. "fr-CA" matches fr_CA and is used even though "de"
        // after it also has a file.
        QTest::newRow("first with a file")
            << QStringList{QStringLiteral("ja-JP"), QStringLiteral("fr-CA"), QStringLiteral("de")}
            << QStringLiteral("fr_CA") << QStringLiteral("Démarrer") << QStringLiteral("Annuler");
        // English counts as a language with a translation: en_US is returned and "de" is ignored,
        // even though the en file does not translate "Start".
        QTest::newRow("English asked for")
            << QStringList{QStringLiteral("en-US"), QStringLiteral("de")} << QStringLiteral("en_US")
            << QStringLiteral("Start") << QStringLiteral("Cancel");
        // Neither "ja" nor "C" has a file, so the result falls back to "en".
        QTest::newRow("none") << QStringList{QStringLiteral("ja"), QStringLiteral("C")}
                              << QStringLiteral("en") << QStringLiteral("Start")
                              << QStringLiteral("Cancel");
        // An empty list returns "en" as well.
        QTest::newRow("nothing asked") << QStringList{} << QStringLiteral("en")
                                       << QStringLiteral("Start") << QStringLiteral("Cancel");
    }
    void theFirstLanguageWithAFile() {
        QFETCH(QStringList, languages);
        QFETCH(QString, loaded);
        QFETCH(QString, text);
        QFETCH(QString, qtCancel);
        // The return value is the name under which the chosen translation was installed, not the
        // file that was found.
        QCOMPARE(InstallTranslations(m_dir.path(), languages), loaded);
        QCOMPARE(start(), text);
        // The QPlatformTheme context belongs to Qt's own catalogue, so this checks that Qt's
        // translations are installed together with the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
    }

    // English's plural forms hold without a translation of the desktop's language.
    void englishPluralForms() {
        // No file exists for "ja", so English with its two numerus forms is what ends up
        // installed.
        InstallTranslations(m_dir.path(), {QStringLiteral("ja")});
        // A count of 1 picks the first numerus form.
        QCOMPARE(birthdays(1), QStringLiteral("1 birthday today"));
        // A count of 3 picks the second form, so English is using its two plural forms and not the
        // source text.
        QCOMPARE(birthdays(3), QStringLiteral("3 birthdays today"));
    }

    // Dates follow a translated language; English keeps the system's; a second call replaces
    // the first, leaving nothing of it behind.
    void datesFollowAndLanguagesSwitch() {
        InstallTranslations(m_dir.path(), {QStringLiteral("de")});
        // The default QLocale follows the installed language, so month 3 comes out in German.
        QCOMPARE(QLocale().monthName(3), QStringLiteral("März"));
        InstallTranslations(m_dir.path(), {QStringLiteral("fr-CA")});
        // The second call replaces the German locale with the French one.
        QCOMPARE(QLocale().monthName(3), QStringLiteral("mars"));
        // fr_CA's own translation of "Start" is the one in force.
        QCOMPARE(start(), QStringLiteral("Démarrer"));
        InstallTranslations(m_dir.path(), {QStringLiteral("ja")});
        // Going back to a language without a file restores the system locale as the default.
        QCOMPARE(QLocale(), QLocale::system());
        // The French program translator is gone, so the English source text returns.
        QCOMPARE(start(), QStringLiteral("Start"));
        // Qt's French catalogue is removed too; otherwise this would still read "Annuler".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // The notification in the program's own translations, with each language's plural forms
    // and dates; English without a translation of the desktop's language.
    void notificationInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::newRow("de") << "de"
                            << "Heute 1 Geburtstag, 2 Geburtstage in den nächsten 3 Tagen"
                            << "Ann (Singer), wird heute 45\nBo (Singer), wird morgen 30\n"
                               "Cy (Band), am Freitag, 14. März vor 20 Jahren gegründet";
        QTest::newRow("fr") << "fr"
                            << "1 anniversaire aujourd'hui, 2 anniversaires dans les 3 prochains "
                               "jours"
                            << "Ann (Singer), 45 ans aujourd'hui\nBo (Singer), 30 ans demain\n"
                               "Cy (Band), formé le vendredi 14 mars, il y a 20 ans";
        QTest::newRow("ja") << "ja"
                            << "1 birthday today, 2 birthdays in the next 3 days"
                            << "Ann (Singer), 45 today\nBo (Singer), 30 tomorrow\n"
                               "Cy (Band), formed 20 years ago on Friday 14 March";
    }
    void notificationInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        // These rows use the program's real translations built under NATALIS_BINARY_DIR, not the
        // files written to m_dir.
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {language});
        // 12 March 2025 is a Wednesday, so an offset of 2 days gives Friday 14 March, the date
        // named in each row's body.
        const QDate today(2025, 3, 12);
        // Each Announcement gets its day as an offset from today. group defaults to false.
        const auto person = [&](Announcement::Kind kind, const char* name, const char* type,
                                int days, int years, bool group = false) {
            Announcement a;
            a.kind = kind;
            a.name = QLatin1String(name);
            a.type = QLatin1String(type);
            a.day = today.addDays(days);
            a.years = years;
            a.group = group;
            return a;
        };
        // Ann is today, Bo is tomorrow and Cy is two days ahead. The 3 reappears in the summary as
        // "the next 3 days". Cy, being a group, is told as founded rather than as an age.
        const NotificationText text =
            ComposeNotification({person(Announcement::BornToday, "Ann", "Singer", 0, 45),
                                 person(Announcement::Birthday, "Bo", "Singer", 1, 30),
                                 person(Announcement::Birthday, "Cy", "Band", 2, 20, true)},
                                today, 3, false);
        QCOMPARE(text.summary, summary);
        QCOMPARE(text.body, body);
    }

    // A message made from a pattern with values keeps its English for the log; its dialog shows
    // the pattern's translation with the same values. Without a translation it stays English.
    void messagesMadeWithValues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("shown");
        // The value contains "%2" and "%". The shown rows keep them unchanged, so values are never
        // substituted a second time after translation.
        const QString error = MessageText(ErrorMessage, {"The disk is full (100% of %2 used)."});
        const QString range = MessageText(RangeMessage, {"1", "99"});
        // Values containing slashes and parentheses pass through intact. ReplaceMessage's pattern
        // puts "\r\n" between the two paths.
        const QString replace = MessageText(ReplaceMessage, {"/tmp/a.css (5/6/24)", "/t/a.css"});
        QTest::newRow("de error") << "de" << error << "Fehler: The disk is full (100% of %2 used).";
        QTest::newRow("fr error") << "fr" << error
                                  << "Erreur : The disk is full (100% of %2 used).";
        QTest::newRow("de range") << "de" << range << "Erlaubt sind Werte von 1 bis 99";
        QTest::newRow("fr range") << "fr" << range << "Les valeurs permises vont de 1 à 99";
        QTest::newRow("de replace")
            << "de" << replace << "/tmp/a.css (5/6/24) ersetzt \r\n/t/a.css";
        QTest::newRow("fr replace")
            << "fr" << replace << "/tmp/a.css (5/6/24) remplacera \r\n/t/a.css";
        // An English text that is a whole known message, not one made from a pattern, is still
        // translated whole.
        QTest::newRow("a whole text first") << "de"
                                            << "Error: there is no data server component."
                                            << "Fehler: Es gibt keine Datenserver-Komponente.";
        // A text that matches neither a pattern nor a known message is shown unchanged.
        QTest::newRow("no pattern") << "de"
                                    << "Errors: 3"
                                    << "Errors: 3";
        // Without a translation for "ja", the made English text is shown exactly as it was made.
        QTest::newRow("English") << "ja" << error << error;
    }
    void messagesMadeWithValues() {
        QFETCH(QString, language);
        QFETCH(QString, made);
        QFETCH(QString, shown);
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {language});
        // TranslatedMessageText receives only the made English text, so the translated pattern and
        // its values must be recovered from that text alone.
        QCOMPARE(TranslatedMessageText(made), shown);
    }

    // A value that cannot be used is told in one whole sentence for each fault, so that each
    // language says what the value is not in its own words; the log's is English.
    void unreadableSettingsInWholeSentences_data() {
        // The fault is carried as an int because the data column needs a registered type. It is
        // cast back to UnreadableValue::Fault in the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("english");
        QTest::newRow("whole number")
            << int(UnreadableValue::NotWholeNumber)
            << "Die Einstellung \"Top\" hat den Wert \"x\"; das ist keine ganze Zahl. Es gilt "
               "der Standardwert \"7\"."
            << "Le paramètre \"Top\" vaut \"x\", ce qui n'est pas un nombre entier : la valeur "
               "par défaut \"7\" est utilisée."
            << "The setting \"Top\" is \"x\", which is not a whole number: the default \"7\" "
               "is used.";
        QTest::newRow("range")
            << int(UnreadableValue::OutOfRange)
            << "Die Einstellung \"Top\" hat den Wert \"x\"; erlaubt sind ganze Zahlen von 1 bis "
               "9. Stattdessen gilt \"7\"."
            << "Le paramètre \"Top\" vaut \"x\", ce qui n'est pas un nombre entier de 1 à 9 : "
               "\"7\" est utilisé à la place."
            << "The setting \"Top\" is \"x\", which is not a whole number from 1 to 9: \"7\" "
               "is used instead.";
        QTest::newRow("date")
            << int(UnreadableValue::NotDate)
            << "Die Einstellung \"Top\" hat den Wert \"x\"; das ist kein Datum der Form "
               "2024-05-06. Es gilt der Standardwert \"7\"."
            << "Le paramètre \"Top\" vaut \"x\", ce qui n'est pas une date de la forme "
               "2024-05-06 : la valeur par défaut \"7\" est utilisée."
            << "The setting \"Top\" is \"x\", which is not a date such as 2024-05-06: the "
               "default \"7\" is used.";
        QTest::newRow("boolean")
            << int(UnreadableValue::NotBoolean)
            << "Die Einstellung \"Top\" hat den Wert \"x\"; erlaubt sind nur 1 oder 0, true oder "
               "false, yes oder no. Es gilt der Standardwert \"7\"."
            << "Le paramètre \"Top\" vaut \"x\", alors que seuls 1 ou 0, true ou false, yes ou "
               "no sont permis : la valeur par défaut \"7\" est utilisée."
            << "The setting \"Top\" is \"x\", which is not 1 or 0, true or false, yes or no: "
               "the default \"7\" is used.";
    }
    void unreadableSettingsInWholeSentences() {
        QFETCH(int, fault);
        QFETCH(QString, de);
        QFETCH(QString, fr);
        QFETCH(QString, english);
        UnreadableValue value;
        value.name = QStringLiteral("Top");
        value.text = QStringLiteral("x");
        value.fault = UnreadableValue::Fault(fault);
        value.used = QStringLiteral("7");
        // minimum and maximum appear in the range row as "1 bis 9" and "de 1 à 9".
        value.minimum = 1;
        value.maximum = 9;
        const QString folder = QStringLiteral(NATALIS_BINARY_DIR "/translations");
        InstallTranslations(folder, {QStringLiteral("de")});
        QCOMPARE(DescribeUnreadableValue(value, QString()), de);
        // EnglishText returns the log's English sentence even while German is installed.
        QCOMPARE(DescribeUnreadableValue(value, QString(), EnglishText), english);
        // Switching languages changes the sentence without touching value.
        InstallTranslations(folder, {QStringLiteral("fr")});
        QCOMPARE(DescribeUnreadableValue(value, QString()), fr);
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
