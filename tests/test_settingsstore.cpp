/*
 * Qt Test suite that checks how IniSettingsStore and the settings functions read, write, report
 * and preserve values in an ini file. Before each test, init computes a fresh path for the
 * "Natalis" file inside one shared temporary folder and deletes it. Each test then builds a store
 * on that path, fills the file either through the store or with raw bytes, and reads it into
 * SettingsRecords through ReadSettings, ReadStartupSettings or ReadHTMLviewerSettings. It checks
 * the results against the definitions' defaults, against the handler's reports of unusable values,
 * and against the file's exact text. RecordingStore wraps the store's writers to capture the order
 * in which WriteSettings writes values.
 */
#include "settings/options.h"
#include "settings/settingsstore.h"

#include "support/firststart.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;
using natalis::test::FirstStartSettings;

namespace {

// Fixed reading date passed to every read, so date defaults are deterministic. The tests expect a
// missing or unreadable NextCheck to read as midnight of this day, 2024-05-06 00:00.
const QDate today(2024, 5, 6);

// Returns the whole file decoded as UTF-8, or an empty string if it cannot be opened, so a missing
// file compares as empty text rather than failing.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces the file's content with raw bytes (WriteOnly truncates). Returns true only if the file
// opened and every byte was written. Used to plant hand-made or oversized files that the store
// would not produce itself.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names of the values written, in the order they reached the store.
class RecordingStore : public IniSettingsStore {
public:
    using IniSettingsStore::IniSettingsStore;
    // Value names in call order, duplicates kept, so a value written twice would appear twice.
    QStringList written;
    // Each override records the name first and then defers to the base store. The file is
    // therefore written exactly as by a plain IniSettingsStore, and only the order is observed.
    bool WriteString(const QString& section, const QString& name, const QString& value) override {
        written << name;
        return IniSettingsStore::WriteString(section, name, value);
    }
    bool WriteInteger(const QString& section, const QString& name, qint32 value) override {
        written << name;
        return IniSettingsStore::WriteInteger(section, name, value);
    }
    bool WriteDate(const QString& section, const QString& name, const QDateTime& value) override {
        written << name;
        return IniSettingsStore::WriteDate(section, name, value);
    }
};

} // namespace

// m_dir is created once with the test object and lives across all test functions. Every test
// shares one temporary folder, and only the main settings file is reset between tests.
class TestSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the main settings file, recomputed by init before every test function.
    QString m_file;

private slots:
    // Qt Test calls init before each test function. Removing the file gives each test a
    // first-start state, while other files in the folder, such as the Common file or "blocked",
    // stay.
    void init() {
        m_file = IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"), m_dir.path());
        QFile::remove(m_file);
    }

    void firstStartGivesEveryDefaultAndCreatesTheFile() {
        // init removed the file, so this check shows that constructing the store, not a leftover,
        // creates it.
        QVERIFY(!QFile::exists(m_file));
        IniSettingsStore store(m_file);
        QVERIFY(QFile::exists(m_file));
        // fileNameForKey puts the file in a QEL subfolder of the given folder, named after the key
        // with an .ini suffix.
        QCOMPARE(m_file, m_dir.filePath(QStringLiteral("QEL/Natalis.ini")));

        SettingsRecords records;
        ReadStartupSettings(store, records, today);
        // Only Program-key definitions that are actually read are compared here. The HTML viewer
        // values are checked separately against the Common file below.
        for (const auto& def : SettingDefinitions()) {
            if (def.key != SettingsKey::Program || def.neverRead)
                continue;
            QCOMPARE(FieldValue(records, def), DefaultValue(def, today));
        }
        // Spot checks by literal value. A change to the definitions table that DefaultValue merely
        // echoes would still be caught here.
        const ProgramOptions& o = records.program;
        QCOMPARE(o.DaysAhead, 7);
        QCOMPARE(o.CheckDays, 7);
        QVERIFY(o.ShowHeading && o.ShowThisday && o.ShowThisDayTabled && o.ShowForth &&
                o.ShowForthTabled && o.CheckUpdates);
        QVERIFY(records.global.SaveResultFile && records.global.DontTell);
        QVERIFY(!o.FormedUseColor && !records.LogMode);
        QCOMPARE(o.FormedFilter, QStringLiteral("Group"));
        QCOMPARE(o.NextCheck, QDateTime(today, QTime(0, 0)));
        QCOMPARE(records.global.MainTop, 100);
        QCOMPARE(o.Born, QStringLiteral("%name% age %age%, %borntext% %year%"));

        // The HTML viewer values live in a second file, with key "Common", in the same folder.
        IniSettingsStore common(
            IniSettingsStore::fileNameForKey(QStringLiteral("Common"), m_dir.path()));
        ReadHTMLviewerSettings(common, records);
        QCOMPARE(records.global.HTMLviewerColorBackground, colours::Window);
        QCOMPARE(records.global.HTMLviewerDefWidth, 800);
    }

    // A record that was never read holds the table's defaults, a date's aside (today, known
    // only at a reading).
    void recordsStartWithTheTablesDefaults() {
        // Default-constructed records with no store involved, so their own initial values must
        // equal DefaultValue. Date settings are skipped because their default depends on the
        // reading day.
        const SettingsRecords records;
        for (const auto& def : SettingDefinitions()) {
            if (def.type == SettingType::Date)
                continue;
            // valueName labels the failing definition in the test output.
            QVERIFY2(FieldValue(records, def) == DefaultValue(def, today), def.valueName);
        }
        // ProgramOptions on its own, outside SettingsRecords, carries the same default.
        QCOMPARE(ProgramOptions().DaysAhead, 7);
    }

    // An empty text is a deliberate value, not a missing one. It must be written as "LayoutBorn="
    // and read back empty rather than replaced by the default template. Untouched layouts such as
    // Died keep their values.
    void emptiedLayoutStaysEmpty() {
        IniSettingsStore store(m_file);
        // Starts from the first-start values, so only the two cleared fields differ from the
        // defaults.
        SettingsRecords records = FirstStartSettings(today);
        records.program.Born.clear();
        records.program.StartInsert.clear();
        QVERIFY(WriteSettings(store, records, WrittenOnOptions));

        SettingsRecords read;
        ReadSettings(store, read, today);
        QCOMPARE(read.program.Born, QString());
        QCOMPARE(read.program.StartInsert, QString());
        QCOMPARE(read.program.Died, records.program.Died);
        // The leading newline makes the match a whole line, not the tail of another key.
        QVERIFY(readText(m_file).contains(QLatin1String("\nLayoutBorn=\n")));
    }

    // Any number, and the words true/false and yes/no in any letter case; anything else is
    // reported and read as the default.
    void booleansAcceptNumbersAndWords_data() {
        // The same text is stored under ShowHeading (default true) and UseColor (default false).
        // The expected results differ only where the text is unusable and each falls back to its
        // own default. Example: "-2" parses as a number other than 0 or 1, so both read true and
        // both are reported.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("showHeading"); // default true
        QTest::addColumn<bool>("useColor");    // default false
        QTest::addColumn<bool>("reported");
        QTest::newRow("text 1") << "1" << true << true << false;
        QTest::newRow("text 0") << "0" << false << false << false;
        // Another number is true, and reported so that a slip is seen.
        QTest::newRow("other number") << "-2" << true << true << true;
        QTest::newRow("blanks around") << " 0 " << false << false << false;
        QTest::newRow("word true") << "true" << true << true << false;
        QTest::newRow("word FALSE") << "FALSE" << false << false << false;
        QTest::newRow("word Yes") << "Yes" << true << true << false;
        QTest::newRow("word no, blanks around") << " no " << false << false << false;
        // Texts that are neither numbers nor accepted words fall back to each default: ShowHeading
        // true, UseColor false. "on" is not among the accepted words.
        QTest::newRow("not a number") << "abc" << true << false << true;
        QTest::newRow("empty") << "" << true << false << true;
        QTest::newRow("other word") << "on" << true << false << true;
    }
    void booleansAcceptNumbersAndWords() {
        QFETCH(QString, stored);
        QFETCH(bool, showHeading);
        QFETCH(bool, useColor);
        QFETCH(bool, reported);
        IniSettingsStore store(m_file);
        QStringList unreadable;
        // Collects each report as formatted text naming the store's file. The handler runs once
        // for each unusable value read.
        store.SetUnreadableValueHandler([&](const UnreadableValue& value) {
            unreadable << DescribeUnreadableValue(value, store.Location());
        });
        // An empty section name addresses the [General] section, as the file-text tests further
        // down show.
        store.WriteString(QString(), QStringLiteral("ShowHeading"), stored);
        // UseColor is the stored name of FormedUseColor, compared below.
        store.WriteString(QString(), QStringLiteral("UseColor"), stored);
        SettingsRecords records;
        ReadSettings(store, records, today);
        QCOMPARE(records.program.ShowHeading, showHeading);
        QCOMPARE(records.program.FormedUseColor, useColor);
        // Accepted texts must produce no report at all.
        if (!reported) {
            QCOMPARE(unreadable, QStringList());
            return;
        }
        // Each value named with its file, what it holds and what is used instead: the default,
        // or true for another number.
        const bool number = ParseStoredInteger(stored).has_value();
        // Exactly one report per value, ShowHeading first. Whether the text parses as an integer
        // decides the wording: a number other than 0 or 1 is replaced by "1", anything else by the
        // default. For "abc", ShowHeading's message ends "the default \"1\" is used.". The quoted
        // text is the trimmed stored value, so the empty row quotes "".
        QCOMPARE(unreadable.size(), 2);
        QCOMPARE(unreadable[0],
                 QStringLiteral("The setting \"ShowHeading\" of %1 is \"%2\", which is not 1 or 0, "
                                "true or false, yes or no: %3")
                     .arg(m_file, stored.trimmed(),
                          number ? QStringLiteral("\"1\" is used instead.")
                                 : QStringLiteral("the default \"1\" is used.")));
        QVERIFY(unreadable[1].startsWith(QLatin1String("The setting \"UseColor\"")));
        QVERIFY(unreadable[1].endsWith(number ? QLatin1String("\"1\" is used instead.")
                                              : QLatin1String("the default \"0\" is used.")));
    }

    // Numbers, dates and colours that cannot be read are reported too; a missing value is not.
    void unreadableValuesAreReported() {
        IniSettingsStore store(m_file);
        QList<UnreadableValue> unreadable;
        // Keeps the raw UnreadableValue records, so section, name, text and substituted value can
        // be checked field by field.
        store.SetUnreadableValueHandler([&](const UnreadableValue& value) { unreadable << value; });
        QVERIFY(store.WriteString(QString(), QStringLiteral("DaysAhead"), QStringLiteral("9x")));
        QVERIFY(store.WriteString(QString(), QStringLiteral("NextCheck"), QStringLiteral("soon")));
        // frmMain.Top lives in the WindowPosition section, so its report carries that section.
        QVERIFY(store.WriteString(QStringLiteral("WindowPosition"), QStringLiteral("frmMain.Top"),
                                  QStringLiteral("top")));
        QVERIFY(store.WriteString(QStringLiteral("HTMLviewer"), QStringLiteral("ColorText"),
                                  QStringLiteral("clPink")));
        SettingsRecords records;
        ReadSettings(store, records, today);
        // The HTML viewer values are read from this same store rather than a Common file, so all
        // four reports land in one list.
        ReadHTMLviewerSettings(store, records);
        QCOMPARE(records.program.DaysAhead, 7);
        QCOMPARE(records.program.NextCheck, QDateTime(today, QTime(0, 0)));
        QCOMPARE(records.global.MainTop, 100);
        QCOMPARE(records.global.HTMLviewerColorText, colours::Black);
        // Builds "section/name=text -> used" lines. The unnamed section gives a leading slash, as
        // for DaysAhead.
        QStringList names;
        for (const UnreadableValue& value : std::as_const(unreadable))
            names << value.section + QLatin1Char('/') + value.name + QLatin1Char('=') + value.text +
                         QStringLiteral(" -> ") + value.used;
        // The expected order puts the WindowPosition report before the unnamed-section ones, and
        // the HTML viewer report last because it was read second. NextCheck's substitute is the
        // reading date in ISO form, 2024-05-06.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("WindowPosition/frmMain.Top=top -> 100"),
                              QStringLiteral("/DaysAhead=9x -> 7"),
                              QStringLiteral("/NextCheck=soon -> ") + today.toString(Qt::ISODate),
                              QStringLiteral("HTMLviewer/ColorText=clPink -> clBlack")}));
        // With a named section the message adds "in section [WindowPosition]". The location
        // argument appears as given, here a bare file name instead of the store's path.
        QCOMPARE(DescribeUnreadableValue(unreadable[0], QStringLiteral("Natalis.ini")),
                 QStringLiteral("The setting \"frmMain.Top\" in section [WindowPosition] of "
                                "Natalis.ini is \"top\", which is not a whole number: the default "
                                "\"100\" is used."));
    }

    // ReadBool accepts a value written by WriteInteger, and WriteBool stores 0 or 1, not words.
    void booleanStoredAsNumberOrText() {
        IniSettingsStore store(m_file);
        QVERIFY(store.WriteInteger(QString(), QStringLiteral("ShowHeading"), 1));
        QVERIFY(store.ReadBool(QString(), QStringLiteral("ShowHeading"), false));
        QVERIFY(store.WriteBool(QString(), QStringLiteral("ShowHeading"), false));
        // The trailing newline checks that the value ends there.
        QVERIFY(readText(m_file).contains(QLatin1String("ShowHeading=0\n")));
        QVERIFY(store.WriteBool(QString(), QStringLiteral("ShowHeading"), true));
        QVERIFY(readText(m_file).contains(QLatin1String("ShowHeading=1\n")));
    }

    // Each row names a setting by its stored name. FindSetting maps that name to the definition
    // whose field is compared.
    void integersAreReadInTheirRange_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("reported");
        // Outside its range: the nearest value in range, once, at load, and said.
        QTest::newRow("45, beyond the range") << "DaysAhead"
                                              << "45" << 30 << true;
        // Out-of-range numbers are clamped to the nearest bound and reported. For DaysAhead, 45
        // becomes 30 and -3 becomes 1.
        QTest::newRow("negative") << "DaysAhead"
                                  << "-3" << 1 << true;
        QTest::newRow("blanks around") << "DaysAhead"
                                       << " 12 " << 12 << false;
        QTest::newRow("not a number") << "DaysAhead"
                                      << "seven" << 7 << true;
        QTest::newRow("empty") << "DaysAhead"
                               << "" << 7 << true;
        // Texts that are not whole 32-bit integers, such as "3.5" or 99999999999, are not clamped
        // but fall back to the default 7.
        QTest::newRow("fraction") << "DaysAhead"
                                  << "3.5" << 7 << true;
        QTest::newRow("beyond 32 bits") << "DaysAhead"
                                        << "99999999999" << 7 << true;
        // NotifyDaysAhead is kept within 0..366 and CalendarReminderDays within 0..365, so "0" and
        // "365" are in range and not reported.
        QTest::newRow("notify, negative") << "NotifyDaysAhead"
                                          << "-5" << 0 << true;
        QTest::newRow("notify, beyond a year") << "NotifyDaysAhead"
                                               << "99999" << 366 << true;
        QTest::newRow("notify, today only") << "NotifyDaysAhead"
                                            << "0" << 0 << false;
        QTest::newRow("reminder, negative") << "CalendarReminderDays"
                                            << "-1" << 0 << true;
        QTest::newRow("reminder, beyond a year") << "CalendarReminderDays"
                                                 << "100000" << 365 << true;
        QTest::newRow("reminder, a year") << "CalendarReminderDays"
                                          << "365" << 365 << false;
    }
    void integersAreReadInTheirRange() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(int, read);
        QFETCH(bool, reported);
        IniSettingsStore store(m_file);
        QStringList said;
        store.SetUnreadableValueHandler([&](const UnreadableValue& value) {
            said << DescribeUnreadableValue(value, store.Location());
        });
        store.WriteString(QString(), name, stored);
        SettingsRecords records;
        ReadSettings(store, records, today);
        // FindSetting's result is dereferenced directly, so every name in the data must be a known
        // setting.
        QCOMPARE(FieldValue(records, *FindSetting(name)).toInt(), read);
        // At most one report per row, since only the one named value was written.
        QCOMPARE(said.size(), reported ? 1 : 0);
        // The message begins by naming the setting and the file, with no section clause, because
        // these values live in the unnamed section.
        if (reported)
            QVERIFY2(said[0].startsWith(
                         QStringLiteral("The setting \"%1\" of %2 is \"").arg(name, m_file)),
                     qPrintable(said[0]));
    }

    // A file beyond the size limit is left alone: its values read as their defaults, it is
    // said why, and no write reaches it, also once it has been shortened.
    void aFileTooLargeIsLeftAlone() {
        // A valid first line followed by a comment padded with MaxFileSize bytes, so the file
        // exceeds the limit while its first line is still well formed.
        QByteArray bytes = "DaysAhead=14\n";
        bytes += "; " + QByteArray(IniSettingsStore::MaxFileSize, 'x') + "\n";
        QVERIFY(writeBytes(m_file, bytes));
        IniSettingsStore store(m_file);
        SettingsRecords records;
        // The oversized file is not parsed: DaysAhead reads its default 7, not 14. The failure
        // counts as a refusal, not a read error.
        ReadStartupSettings(store, records, today);
        QCOMPARE(records.program.DaysAhead, 7);
        QVERIFY(store.ReadError().isEmpty());
        // The refusal gives the path and the exact byte count. Only its start is compared.
        QVERIFY2(
            store.Refusal().startsWith(QStringLiteral("The settings file \"%1\" is too large (%2 "
                                                      "bytes; a settings file may have at "
                                                      "most 1024 KB)")
                                           .arg(m_file)
                                           .arg(bytes.size())),
            qPrintable(store.Refusal()));
        // Writes are refused as well. WriteSettings fails with the refusal as its error, and the
        // file keeps its size.
        QVERIFY(!WriteSettings(store, FirstStartSettings(today), WrittenOnClose));
        QCOMPARE(store.ErrorString(), store.Refusal());
        QVERIFY(!store.WriteInteger(QString(), QStringLiteral("DaysAhead"), 3));
        QCOMPARE(QFileInfo(m_file).size(), bytes.size());

        // Shortening the file does not lift the refusal for this store object. Reads still give
        // defaults, writes still fail, and the file keeps its text.
        QVERIFY(writeBytes(m_file, "DaysAhead=14\n"));
        QCOMPARE(store.ReadInteger(QString(), QStringLiteral("DaysAhead"), 7), 7);
        QVERIFY(!store.WriteInteger(QString(), QStringLiteral("DaysAhead"), 3));
        QCOMPARE(readText(m_file), QStringLiteral("DaysAhead=14\n"));

        // At the limit a file is read.
        QVERIFY(writeBytes(m_file, bytes.left(IniSettingsStore::MaxFileSize - 1) + "\n"));
        // MaxFileSize - 1 bytes plus a newline make exactly MaxFileSize bytes, the largest size
        // accepted. A new store reads 14 from this file and has no refusal.
        IniSettingsStore atLimit(m_file);
        QCOMPARE(atLimit.ReadInteger(QString(), QStringLiteral("DaysAhead"), 7), 14);
        QVERIFY(atLimit.Refusal().isEmpty());
    }

    void checkDateIsAnIsoDate() {
        IniSettingsStore store(m_file);
        SettingsRecords records;
        // Only NextCheck is set, and WrittenOnUpdateCheck writes only NextCheck, as
        // writersStoreTheirValuesInOrder checks.
        records.program.NextCheck = QDateTime(QDate(2024, 5, 13), QTime(0, 0));
        QVERIFY(WriteSettings(store, records, WrittenOnUpdateCheck));
        // A time of midnight is stored as a bare ISO date.
        QVERIFY(readText(m_file).contains(QLatin1String("NextCheck=2024-05-13\n")));
        SettingsRecords read;
        ReadSettings(store, read, today);
        QCOMPARE(read.program.NextCheck, records.program.NextCheck);

        // The same records object is reused, so an unreadable date overwrites the field with
        // midnight of the reading day even though it already held a value.
        store.WriteString(QString(), QStringLiteral("NextCheck"), QStringLiteral("someday"));
        ReadSettings(store, read, today);
        QCOMPARE(read.program.NextCheck, QDateTime(today, QTime(0, 0)));
        // Written through WriteDate with a time of day, the time survives the read, unlike the
        // midnight value above.
        store.WriteDate(QString(), QStringLiteral("NextCheck"),
                        QDateTime(QDate(2024, 6, 1), QTime(10, 30)));
        ReadSettings(store, read, today);
        QCOMPARE(read.program.NextCheck, QDateTime(QDate(2024, 6, 1), QTime(10, 30)));
    }

    void obsoleteValuesAreRemoved() {
        // The folder is made by hand because the file is written before any store exists to create
        // it.
        QDir().mkpath(QFileInfo(m_file).path());
        // Besides the obsolete entries, the file holds a comment, a blank line and the lower-case
        // "form1.left", which is expected to be removed as well.
        QVERIFY(writeBytes(m_file, "; kept as written\n"
                                   "[General]\nLogMode=1\n\n"
                                   "[WindowPosition]\nForm1.Top=5\nform1.left=6\nForm3.Top=1\n"
                                   "Form3.Left=1\nForm3.Height=1\nForm3.Width=1\n"
                                   "FormMaxWidth=1\nFormMaxHeight=1\nfrmMain.Top=250\n"));
        IniSettingsStore store(m_file);
        SettingsRecords records;
        // A startup read removes the obsolete WindowPosition entries from the file. The comment,
        // the [General] section with its blank line, and frmMain.Top are kept exactly as written.
        ReadStartupSettings(store, records, today);
        QVERIFY(records.LogMode);
        QCOMPARE(records.global.MainTop, 250);
        // Only obsolete entries held a left position, so MainLeft reads its default 100.
        QCOMPARE(records.global.MainLeft, 100);
        for (const char* name : ObsoleteWindowPositionValues())
            QVERIFY2(!store.ValueExists(QStringLiteral("WindowPosition"), QLatin1String(name)),
                     name);
        QCOMPARE(readText(m_file), QStringLiteral("; kept as written\n"
                                                  "[General]\nLogMode=1\n\n"
                                                  "[WindowPosition]\nfrmMain.Top=250\n"));
    }

    void coloursByIdentifierOrNumber() {
        IniSettingsStore common(
            IniSettingsStore::fileNameForKey(QStringLiteral("Common"), m_dir.path()));
        // Written raw to exercise each form: a $ hex number, an identifier, an unknown word, and
        // an identifier in lower case.
        QVERIFY(writeBytes(common.FileName(), "[HTMLviewer]\nColorText=$000080FF\n"
                                              "ColorHyperlink=clBlue\nColorBackground=nonsense\n"
                                              "ColorActiveHyper=clred\n"));
        SettingsRecords records;
        ReadHTMLviewerSettings(common, records);
        // "$000080FF" reads as that number and "clBlue" as 0x00FF0000. "clred" matches clRed
        // regardless of case, and "nonsense" gives the default Window colour.
        QCOMPARE(records.global.HTMLviewerColorText, Colour(0x000080FF));
        QCOMPARE(records.global.HTMLviewerColorHyperlink, Colour(0x00FF0000));
        QCOMPARE(records.global.HTMLviewerColorBackground, colours::Window); // the default
        QCOMPARE(records.global.HTMLviewerColorActiveHyper, Colour(0x000000FF));

        // On writing, colours that have an identifier are stored by name with the canonical
        // spelling, so clred becomes clRed. Others are stored as $ and hex digits. The font values
        // are written too, with their defaults.
        QVERIFY(WriteHTMLviewerSettings(common, records));
        const QString text = readText(common.FileName());
        QVERIFY(text.contains(QLatin1String("ColorText=$000080FF\n")));
        QVERIFY(text.contains(QLatin1String("ColorHyperlink=clBlue\n")));
        QVERIFY(text.contains(QLatin1String("ColorBackground=clWindow\n")));
        QVERIFY(text.contains(QLatin1String("ColorActiveHyper=clRed\n")));
        QVERIFY(text.contains(QLatin1String("FontNormalText=Segoe UI\n")));
    }

    void colourTexts() {
        // Every identifier names one value and reads back as itself.
        const QStringList names = {"clBlack",
                                   "clMaroon",
                                   "clGreen",
                                   "clOlive",
                                   "clNavy",
                                   "clPurple",
                                   "clTeal",
                                   "clGray",
                                   "clSilver",
                                   "clRed",
                                   "clLime",
                                   "clYellow",
                                   "clBlue",
                                   "clFuchsia",
                                   "clAqua",
                                   "clWhite",
                                   "clMoneyGreen",
                                   "clSkyBlue",
                                   "clCream",
                                   "clMedGray",
                                   "clActiveBorder",
                                   "clActiveCaption",
                                   "clAppWorkSpace",
                                   "clBackground",
                                   "clBtnFace",
                                   "clBtnHighlight",
                                   "clBtnShadow",
                                   "clBtnText",
                                   "clCaptionText",
                                   "clDefault",
                                   "clGradientActiveCaption",
                                   "clGradientInactiveCaption",
                                   "clGrayText",
                                   "clHighlight",
                                   "clHighlightText",
                                   "clHotLight",
                                   "clInactiveBorder",
                                   "clInactiveCaption",
                                   "clInactiveCaptionText",
                                   "clInfoBk",
                                   "clInfoText",
                                   "clMenu",
                                   "clMenuBar",
                                   "clMenuHighlight",
                                   "clMenuText",
                                   "clNone",
                                   "clScrollBar",
                                   "cl3DDkShadow",
                                   "cl3DLight",
                                   "clWindow",
                                   "clWindowFrame",
                                   "clWindowText"};
        // Collecting the colours into a set checks that no two identifiers share a value.
        QSet<Colour> values;
        for (const QString& name : names) {
            const auto colour = StringToColour(name);
            QVERIFY2(colour.has_value(), qPrintable(name));
            // Round trip: each identifier converts to a colour and back to the same spelling.
            QCOMPARE(ColourToString(*colour), name);
            values.insert(*colour);
        }
        QCOMPARE(values.size(), names.size());
        QCOMPARE(StringToColour(QStringLiteral("clMoneyGreen")), Colour(0x00C0DCC0));
        // System colours such as clBtnFace carry 0xFF in the top byte.
        QCOMPARE(StringToColour(QStringLiteral("clBtnFace")), Colour(0xFF00000F));
        QCOMPARE(StringToColour(QStringLiteral("clNone")), colours::None);
        QCOMPARE(StringToColour(QStringLiteral("clDefault")), colours::Default);

        // Without an identifier, ColourToString writes $ and eight upper-case hex digits,
        // zero-padded: 0x12 gives $00000012.
        QCOMPARE(ColourToString(0x00FF8000), QStringLiteral("$00FF8000"));
        QCOMPARE(ColourToString(0x12), QStringLiteral("$00000012"));
        // Parsing accepts lower-case hex and plain decimal. "-16777211" is a negative decimal that
        // equals colours::Window.
        QCOMPARE(StringToColour(QStringLiteral("$00ff8000")), Colour(0x00FF8000));
        QCOMPARE(StringToColour(QStringLiteral("255")), Colour(0xFF));
        QCOMPARE(StringToColour(QStringLiteral("-16777211")), colours::Window);
        // Rejected: more than eight hex digits, a bare $, a word that is not an identifier, and
        // empty text.
        QVERIFY(!StringToColour(QStringLiteral("$123456789")));
        QVERIFY(!StringToColour(QStringLiteral("$")));
        QVERIFY(!StringToColour(QStringLiteral("blue")));
        QVERIFY(!StringToColour(QString()));
    }

    void textIsStoredAsTyped() {
        // Each text holds something an ini format may treat specially: quotes, commas, percent
        // signs, a leading @, surrounding blanks, control characters, backslashes, non-ASCII
        // letters, brackets, an equals sign, or a boolean word.
        const QStringList values = {
            QStringLiteral("<b>50% off</b>; \"quoted\", a, b"),
            QStringLiteral("%name% age %age%, %borntext% %year%"),
            QStringLiteral("@Variant(abc)"),
            QStringLiteral("  blanks around  "),
            QStringLiteral("\"starts with a quote"),
            QStringLiteral("two\nlines\twith tab"),
            QStringLiteral("C:\\Music\\coll.mdb"),
            QStringLiteral("Beyoncé – Ærø ☺"),
            QStringLiteral("[not a section]"),
            QStringLiteral("key=value"),
            QStringLiteral("true"),
        };
        IniSettingsStore store(m_file);
        // Each text is written as Text0, Text1, and so on, in the unnamed section.
        for (int i = 0; i < values.size(); ++i)
            QVERIFY(store.WriteString(QString(), QStringLiteral("Text%1").arg(i), values[i]));
        // A second store on the same file must read every text back unchanged, so the default "x"
        // must never be returned.
        IniSettingsStore reopened(m_file);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(reopened.ReadString(QString(), QStringLiteral("Text%1").arg(i), "x"),
                     values[i]);
        // Ordinary texts stand in the file exactly as typed.
        const QString text = readText(m_file);
        // Ordinary texts need no quoting or escaping in the file. Texts with blanks or line breaks
        // are only checked through the round trip.
        QVERIFY(text.contains(QLatin1String("Text0=<b>50% off</b>; \"quoted\", a, b\n")));
        QVERIFY(text.contains(QLatin1String("Text6=C:\\Music\\coll.mdb\n")));
        QVERIFY(text.contains(QStringLiteral("Text7=Beyoncé – Ærø ☺\n")));
    }

    void handEditedFileReadsAsTyped() {
        QDir().mkpath(QFileInfo(m_file).path());
        // Hand-edited content: extra leading bytes, CRLF line ends, a lower-case section and name,
        // blanks around '=' and values, a tab before a number, and a quoted value with
        // backslash-escaped quotes.
        const QByteArray original = "\xEF\xBB\xBF"
                                    "[general]\r\n"
                                    "showheading = 0\r\n"
                                    "LayoutBorn = %name%, <i>%year%</i> \r\n"
                                    "Heading=\r\n"
                                    "DaysAhead=\t14\r\n"
                                    "ForthAgeText=\"\\\"Age\\\"\"\r\n";
        QVERIFY(writeBytes(m_file, original));
        IniSettingsStore store(m_file);
        SettingsRecords records;
        ReadStartupSettings(store, records, today);
        // Lower-case "showheading" in "[general]" still matches ShowHeading. The trailing blank is
        // trimmed from Born, and the quoted value loses its quotes and escapes.
        QVERIFY(!records.program.ShowHeading);
        QCOMPARE(records.program.Born, QStringLiteral("%name%, <i>%year%</i>"));
        QCOMPARE(records.program.Heading, QString());
        QCOMPARE(records.program.DaysAhead, 14);
        QCOMPARE(records.program.ForthAgeText, QStringLiteral("\"Age\""));
        // Reading, with nothing obsolete to remove, leaves the user's file as it was.
        QFile file(m_file);
        // Reading alone must not rewrite the file: the bytes, line ends included, compare equal.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
        file.close();

        // A file saved by an editor in the 8-bit code page.
        QVERIFY(writeBytes(m_file, "[General]\nHeading=Caf\xE9\n"));
        // The same store object sees the new content, so it reads the file anew for each read. The
        // lone byte, not valid UTF-8, is expected to read as é.
        QCOMPARE(store.ReadString(QString(), QStringLiteral("Heading"), QString()),
                 QStringLiteral("Café"));

        // One stray byte changes nothing of how the other, UTF-8 values read.
        QVERIFY(writeBytes(m_file, "[General]\nHeading=Bj\xC3\xB6rk\nBornText=n\xE9\n"));
        // Decoding is per value: Heading is valid UTF-8, and BornText's single stray byte is
        // decoded on its own without disturbing Heading.
        QCOMPARE(store.ReadString(QString(), QStringLiteral("Heading"), QString()),
                 QStringLiteral("Björk"));
        QCOMPARE(store.ReadString(QString(), QStringLiteral("BornText"), QString()),
                 QStringLiteral("né"));
    }

    void writeReplacesOneValueAndKeepsTheRest() {
        QDir().mkpath(QFileInfo(m_file).path());
        // A comment, a key repeated in another letter case, and a second section.
        QVERIFY(writeBytes(m_file, "# mine\n[General]\nHeading=a\nheading=b\n\n"
                                   "[WindowPosition]\nfrmMain.Top=1\n"));
        IniSettingsStore store(m_file);
        // Writing replaces the first matching key in place and drops its case-variant duplicate.
        // New keys go to the end of their section, before its blank line. A section name matches
        // regardless of case and keeps the file's spelling, and an unknown section is appended
        // after a blank line.
        QVERIFY(store.WriteString(QString(), QStringLiteral("Heading"), QStringLiteral("c")));
        QVERIFY(store.WriteString(QString(), QStringLiteral("CSSfile"), QStringLiteral("x.css")));
        QVERIFY(store.WriteInteger(QStringLiteral("windowposition"), QStringLiteral("frmMain.Left"),
                                   7));
        QVERIFY(store.WriteInteger(QStringLiteral("Other"), QStringLiteral("Value"), -1));
        QCOMPARE(readText(m_file), QStringLiteral("# mine\n[General]\nHeading=c\nCSSfile=x.css\n\n"
                                                  "[WindowPosition]\nfrmMain.Top=1\n"
                                                  "frmMain.Left=7\n\n[Other]\nValue=-1\n"));
        // Deleting a value that does not exist still succeeds.
        QVERIFY(store.DeleteValue(QString(), QStringLiteral("Missing")));
    }

    void writersStoreTheirValuesInOrder() {
        // The exact order in which the options dialog's write stores its values. A change to
        // WriteSettings' order must be mirrored here.
        const QStringList onOptions = {"LogMode",
                                       "frmMain.Top",
                                       "frmMain.Left",
                                       "SaveResultFile",
                                       "LastUsedDatabase",
                                       "DefaultDBname",
                                       "CSSfile",
                                       "StartInsert",
                                       "EndInsert",
                                       "ShowHeading",
                                       "Heading",
                                       "ShowThisDay",
                                       "ShowThisDayTabled",
                                       "LayoutBornText",
                                       "LayoutBorn",
                                       "LayoutDiedText",
                                       "LayoutDied",
                                       "LayoutBornDied",
                                       "LayoutFormedDisbanded",
                                       "LayoutFormedText",
                                       "LayoutFormed",
                                       "LayoutDisbandedText",
                                       "LayoutDisbanded",
                                       "Filter",
                                       "UseColor",
                                       "ShowForthComing",
                                       "ShowForthcomingTabled",
                                       "DaysAhead",
                                       "ForthComingLayout",
                                       "Notify",
                                       "NotifyDaysAhead",
                                       "CalendarReminderDays",
                                       "CalendarFile",
                                       "HeadingThisDay",
                                       "HeadingForth",
                                       "ForthBirthDayText",
                                       "ForthAgeText",
                                       "ForthNameText",
                                       "ForthTypeText",
                                       "MsgNoAPthisDay",
                                       "MsgNoRecords",
                                       "CheckUpdates",
                                       "CheckDays",
                                       "DontTell"};
        SettingsRecords records = FirstStartSettings(today);
        // Non-default values, so the read back below can tell written values from defaults.
        records.LastUsedDatabase = QStringLiteral("/music/coll.mdb");
        records.global.MainTop = 321;

        // Each moment starts from a removed file and a fresh RecordingStore, so only that moment's
        // writes are recorded.
        const auto check = [&](WrittenWhen moment, const QStringList& expected) {
            QFile::remove(m_file);
            RecordingStore store(m_file);
            QVERIFY(WriteSettings(store, records, moment));
            QCOMPARE(store.written, expected);
        };
        check(WrittenOnOptions, onOptions);
        // The close writes only the log mode and the window position. The startup choice writes
        // only the default database name, and the update check only NextCheck.
        check(WrittenOnClose, {"LogMode", "frmMain.Top", "frmMain.Left"});
        check(WrittenOnStartupChoice, {"DefaultDBname"});
        check(WrittenOnUpdateCheck, {"NextCheck"});

        // What the options dialog stored reads back as it was, the window position included.
        QFile::remove(m_file);
        IniSettingsStore store(m_file);
        records.program.DaysAhead = 21;
        records.program.Heading = QStringLiteral("<h1>Today</h1>");
        QVERIFY(WriteSettings(store, records, WrittenOnOptions));
        SettingsRecords read;
        ReadSettings(store, read, today);
        QCOMPARE(read.program.DaysAhead, 21);
        QCOMPARE(read.program.Heading, records.program.Heading);
        QCOMPARE(read.global.MainTop, 321);
        // LastUsedDatabase is written but ReadSettings leaves it empty, while the raw store still
        // returns the written path.
        QCOMPARE(read.LastUsedDatabase, QString()); // written, never read
        QCOMPARE(store.ReadString(QString(), QStringLiteral("LastUsedDatabase"), QString()),
                 QStringLiteral("/music/coll.mdb"));
    }

    void storeThatCannotBeWritten() {
        // A file where the folder should be: nothing can be created below it.
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("blocked")), "x"));
        // A plain file named "blocked" stands where the folder holding QEL would be created, so
        // the store cannot make its directory.
        const QString file =
            IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"), m_dir.filePath("blocked"));
        IniSettingsStore store(file);
        SettingsRecords records;
        // Reading from the file that cannot exist still yields the defaults.
        ReadStartupSettings(store, records, today);
        QCOMPARE(records.program.DaysAhead, 7);
        SettingsRecords defaults = FirstStartSettings(today);
        // The write fails, and the error text says the file cannot be created.
        QVERIFY(!WriteSettings(store, defaults, WrittenOnClose));
        QVERIFY(store.ErrorString().contains(QLatin1String("cannot be created")));
    }
};

// Runs the tests with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
