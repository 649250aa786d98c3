// What --help, --version and the manual page tell a new user: every key of the settings file
// with its default and meaning, where the files lie, and which host the program serves.
#include "cli/usage.h"
#include "settings/options.h"
#include "support/testfiles.h"

#include <QtTest>

using namespace natalis;

class TestUsage : public QObject {
    Q_OBJECT
private slots:
    // Help and manual page list every stored value as it stands in the file, with its default;
    // each has a meaning.
    void everySettingWithItsDefault() {
        const QString help = UsageText(QStringLiteral("Natalis"),
                                       QStringLiteral("/home/ann/.config/QEL/Natalis.ini"),
                                       QStringLiteral("/home/ann/.config/QEL/Common.ini"));
        const QString manual =
            test::ReadText(QStringLiteral(NATALIS_SOURCE_DIR "/packaging/natalis.1.in"));
        QVERIFY(!manual.isEmpty());
        QVERIFY(help.contains(QLatin1String("/home/ann/.config/QEL/Natalis.ini")));
        for (const SettingDefinition& def : SettingDefinitions()) {
            const QString entry =
                QLatin1String(def.valueName) + QLatin1Char('=') + StoredDefaultText(def);
            QVERIFY2(!SettingMeaning(def).isEmpty(), def.valueName);
            QVERIFY2(help.contains(QStringLiteral("  ") + entry), qPrintable(entry));
            QVERIFY2(manual.contains(QStringLiteral(".B \"") + entry + QLatin1Char('"')),
                     qPrintable(entry));
        }
        QCOMPARE(StoredDefaultText(*FindSetting(QStringLiteral("ShowHeading"))),
                 QStringLiteral("1"));
        QCOMPARE(
            StoredDefaultText(*FindSetting(QStringLiteral("ColorBackground"), SettingsKey::Common)),
            QStringLiteral("clWindow"));
    }

    // The defaults kept in the maker's names are told as a Linux desktop shows them: a colour
    // as #RRGGBB, a font as the one fontconfig picks for the name.
    void defaultsAsTheDesktopShowsThem() {
        QCOMPARE(ColourOnDesktop(RgbColour(0x99, 0x66, 0x33)), QStringLiteral("#996633"));
        QCOMPARE(ColourOnDesktop(colours::Black), QStringLiteral("#000000"));
        QCOMPARE(ColourOnDesktop(colours::Window),
                 QStringLiteral("the desktop theme's window background"));
        const QString help = UsageText(QStringLiteral("Natalis"), QString(), QString());
        const auto settingLine = [&](const QString& name) {
            const qsizetype at = help.indexOf(QStringLiteral("  ") + name + QLatin1Char('='));
            // Up to the next setting: its meaning may go on over lines of its own.
            const qsizetype end =
                help.indexOf(QRegularExpression(QStringLiteral("\n  \\S")), at + 1);
            return help.mid(at, end - at).simplified();
        };
        QVERIFY2(settingLine(QStringLiteral("ColorText")).contains(QLatin1String("#000000")),
                 qPrintable(settingLine(QStringLiteral("ColorText"))));
        QVERIFY(settingLine(QStringLiteral("ColorHyperlink")).contains(QLatin1String("#0000FF")));
        QVERIFY(settingLine(QStringLiteral("ColorBackground")).contains(QLatin1String("theme")));
        const QString shown = MatchedFontFamily(QStringLiteral("Segoe UI"));
        if (!shown.isEmpty() && shown != QLatin1String("Segoe UI"))
            QVERIFY2(settingLine(QStringLiteral("FontNormalText"))
                         .contains(QStringLiteral("here shown in ") + shown),
                     qPrintable(settingLine(QStringLiteral("FontNormalText"))));
        const QString manual =
            test::ReadText(QStringLiteral(NATALIS_SOURCE_DIR "/packaging/natalis.1.in"));
        for (const char* said : {"#000000", "#0000FF", "fc-match", "#RRGGBB"})
            QVERIFY2(manual.contains(QLatin1String(said)), said);
    }

    // Every option the headless face takes and every exit status is in the help.
    void optionsAndExitStatuses() {
        const QString help = UsageText(QStringLiteral("Natalis"), QString(), QString());
        for (const char* option :
             {"--headless", "--database FILE", "--templates DIR", "--today YYYY-MM-DD", "--server",
              "--result FILE", "--yes", "--help", "--version", "quiet", "server"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        for (int status = StatusWritten; status <= StatusFilesMissing; ++status)
            QVERIFY(help.contains(QStringLiteral("\n  %1  ").arg(status)));
        // A terminal's width.
        for (const QString& line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 79 || line.startsWith(QLatin1String("  Layout")),
                     qPrintable(line));
    }

    // The variant names its host; the version comes from the executable's own information.
    void theVideoVariantSaysSo() {
        const QHash<QString, QString> info{
            {QStringLiteral("FileVersion"), QStringLiteral("10.52.0.0")},
            {QStringLiteral("ReleaseDate"), QStringLiteral("2026-12-12")},
            {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2026 QEL")}};
        QCOMPARE(VersionText(QStringLiteral("Natalis"), info),
                 QStringLiteral("Natalis 10.52.0.0, released 2026-12-12\n"
                                "Copyright (C) 2026 QEL\n"));
        QCOMPARE(VersionText(QStringLiteral("NatalisV"), info),
                 QStringLiteral("NatalisV 10.52.0.0, released 2026-12-12 (the video variant: "
                                "works with Vidarch)\nCopyright (C) 2026 QEL\n"));
        QCOMPARE(VersionText(QStringLiteral("Natalis"), {}),
                 QStringLiteral("Natalis (no version information)\n"));
        const QString help = UsageText(QStringLiteral("NatalisV"), QString(), QString());
        QVERIFY(help.startsWith(QLatin1String("Usage: NatalisV")));
        QVERIFY(help.contains(QLatin1String("into the\nstart page of Vidarch")));
        QVERIFY(!help.contains(QLatin1String("Sonarch")));
    }
};

QTEST_GUILESS_MAIN(TestUsage)
#include "test_usage.moc"
