// The options dialog's logic without a display: its table of controls and the style sheet that
// "Save changes" brings into the template folder.

#include "settings/options.h"
#include "settings/programoptionsform.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/firststart.h"
#include "support/messagetext.h"
#include "support/translations.h"

#include "support/scriptedmessages.h"
#include "support/testfiles.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <optional>
#include <set>

using namespace natalis;
using namespace natalis::test;

namespace {

const QDate today(2024, 5, 6);

// The controls as plain values; the chooser answers with `chosen`.
class MemoryView : public ProgramOptionsView {
public:
    // A control absent from the map reads as an invalid QVariant (see ControlValue), so each test
    // sets only the controls it changes.
    std::map<OptionsControlId, QVariant> values;
    std::map<OptionsControlId, bool> enabled;
    // Holds the last control the form focused; tests use it to check which control a refused save
    // sends the user back to.
    std::optional<OptionsControlId> focused;
    // ChooseFile ignores all four of its arguments and returns this path, so setting it before
    // chooseStyleSheet decides the file picked.
    QString chosen;

    QVariant ControlValue(OptionsControlId control) const override {
        const auto value = values.find(control);
        return value == values.end() ? QVariant() : value->second;
    }
    void SetControlValue(OptionsControlId control, const QVariant& value) override {
        values[control] = value;
    }
    void SetControlEnabled(OptionsControlId control, bool on) override { enabled[control] = on; }
    void SetControlCaption(OptionsControlId, const QString&) override {}
    void FocusControl(OptionsControlId control) override { focused = control; }
    QString ChooseFile(const QString&, const QString&, const QString&, const QString&) override {
        return chosen;
    }
};

struct Fixture {
    QTemporaryDir dir;
    // The store's file lies under a "config" subfolder of the temporary folder;
    // storeThatCannotBeWrittenIsReported makes "config" a plain file so that a store at this same
    // path cannot be written.
    IniSettingsStore store{dir.filePath(QStringLiteral("config/QEL/Natalis.ini"))};
    SettingsRecords records;
    AppInformation app;
    HostInformation host;
    ScriptedMessages messages;
    FixedClock clock{today};
    MemoryView view;
    // Members are built in declaration order, so the form is declared last: it takes references to
    // records, store, app, host, messages, clock and view, which must already exist.
    ProgramOptionsForm form{ProgramOptionsServices{records, store, app, host, messages, clock},
                            view};

    // Records get their first-start values and the template folder is set and created before
    // loadControls, so the controls are loaded from those values and that folder.
    Fixture() {
        records = FirstStartSettings(today);
        // The trailing slash matters: the tests build file paths by appending a bare file name to
        // TemplateFolder.
        host.TemplateFolder = dir.filePath(QStringLiteral("Templates/"));
        QDir().mkpath(host.TemplateFolder);
        form.loadControls();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

class TestProgramOptionsForm : public QObject {
    Q_OBJECT
private slots:
    // Every value the dialog's confirmation stores comes from exactly one control, except the
    // three that come from the program's state.
    void everyStoredValueHasOneControl() {
        // These three are stored on confirmation but are not read from any control, so the second
        // loop skips them.
        const QSet<QString> fromState = {"frmMain.Top", "frmMain.Left", "LastUsedDatabase"};
        QHash<QString, int> controlsOf;
        std::set<OptionsControlId> ids;
        // Each control must name a known setting that is written on options, and std::set::insert
        // returning false would mean two controls share one id.
        for (const OptionsPage& page : OptionsPages()) {
            for (const OptionsControl& control : page.controls) {
                const SettingDefinition* def = FindSetting(control.field);
                const QByteArray id = QByteArray::number(int(control.id));
                QVERIFY2(def, id);
                QVERIFY2(def->written & WrittenOnOptions, def->valueName);
                ++controlsOf[QLatin1String(def->valueName)];
                QVERIFY2(ids.insert(control.id).second, def->valueName);
            }
        }
        // QHash::value gives 0 for a name no control counted, so a Program setting without a
        // control fails here as well as one with two controls.
        for (const auto& def : SettingDefinitions()) {
            const QString name = QLatin1String(def.valueName);
            if (def.key != SettingsKey::Program || !(def.written & WrittenOnOptions) ||
                fromState.contains(name))
                continue;
            QVERIFY2(controlsOf.value(name) == 1, qPrintable(name));
        }
        QCOMPARE(OptionsPages().size(), size_t(7));
    }

    // A number box holds any number of digits; what "Save changes" copies lies in the setting's
    // range, so that nothing after the dialog sees a value a reading would not give.
    void numberBoxesAreTakenIntoTheirRange_data() {
        QTest::addColumn<OptionsControlId>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        // "99999" is above the range, so the row expects the maximum, 366; "12" lies inside and is
        // kept as typed.
        QTest::newRow("notify days beyond a year")
            << OptionsControlId::edNotifyDays << "99999" << 366;
        QTest::newRow("notify days in range") << OptionsControlId::edNotifyDays << "12" << 12;
        QTest::newRow("reminder beyond a year")
            << OptionsControlId::edCalendarReminderDays << "400" << 365;
        // The text has more digits than an int can hold, and this row expects 0 to be saved.
        QTest::newRow("reminder, more digits than a number holds")
            << OptionsControlId::edCalendarReminderDays << "99999999999" << 0;
        QTest::newRow("update interval has no range")
            << OptionsControlId::edEveryDays << "99" << 99;
    }
    void numberBoxesAreTakenIntoTheirRange() {
        QFETCH(OptionsControlId, control);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        Fixture f;
        f.view.values[control] = typed;
        QVERIFY(f.form.saveChanges());
        // The saved value is looked up through the control's own setting, so each data row checks
        // the field that belongs to its control.
        QCOMPARE(FieldValue(f.records, SettingOf(*FindOptionsControl(control))).toInt(), saved);
    }

    void styleSheetFromAnotherFolder_data() {
        QTest::addColumn<QByteArray>("inTemplates"); // what the template folder holds already
        QTest::addColumn<bool>("answer");            // to the question, when one is asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("afterwards");
        const QByteArray chosen = "body { color: navy }\n";
        const QByteArray other = "body { color: red }\n";
        QTest::newRow("nothing of that name") << QByteArray() << true << false << chosen;
        QTest::newRow("the same file") << chosen << true << false << chosen;
        QTest::newRow("a different file, replaced") << other << true << true << chosen;
        QTest::newRow("a different file, kept") << other << false << true << other;
    }
    void styleSheetFromAnotherFolder() {
        QFETCH(QByteArray, inTemplates);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(QByteArray, afterwards);
        Fixture f;
        const QString target = f.host.TemplateFolder + QStringLiteral("pastel.css");
        // An empty column means no file is written, so the template folder holds nothing named
        // pastel.css.
        if (!inTemplates.isEmpty())
            QVERIFY(WriteBytes(target, inTemplates));
        f.view.chosen = f.path(QStringLiteral("Downloads/pastel.css"));
        QVERIFY(WriteBytes(f.view.chosen, "body { color: navy }\n"));
        f.form.chooseStyleSheet();
        // The answer is scripted before saveChanges because the question comes during the save;
        // rows where asked is false expect no message at all.
        f.messages.answerNext(answer);

        QVERIFY(f.form.saveChanges());
        // In every row only the file name is stored, never the folder it was picked from.
        QCOMPARE(f.records.program.CSSfile, QStringLiteral("pastel.css"));
        QCOMPARE(ReadBytes(target), afterwards);
        QCOMPARE(f.messages.calls.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.messages.last().MsgType, int(MsgQuestion));
            QCOMPARE(f.messages.last().Text1,
                     f.view.chosen + QStringLiteral(" will replace \r\n") + target);
            QCOMPARE(f.messages.last().Text2, QStringLiteral("Is this what you want?"));
        }
    }

    // A number of days out of range is refused with its range, in English for the log and in
    // the user's language in the dialog.
    void daysOutOfRangeAreRefused() {
        Fixture f;
        f.view.values[OptionsControlId::edDays] = QStringLiteral("0");
        QVERIFY(!f.form.saveChanges());
        QCOMPARE(f.messages.calls.size(), 1);
        // The expected text is built from the setting's own range, so the test still holds if
        // those bounds change.
        const IntegerRange range = RangeOf(&ProgramOptions::DaysAhead);
        const QString text = f.messages.last().Text2;
        QCOMPARE(text,
                 QStringLiteral("Range is from %1 to %2").arg(range.minimum).arg(range.maximum));
        const QString folder = QStringLiteral(NATALIS_BINARY_DIR "/translations");
        // Translations are put back to none before the comparison, because a failing QCOMPARE
        // returns at once and would otherwise leave German installed for the tests that follow.
        InstallTranslations(folder, {QStringLiteral("de")});
        const QString shown = TranslatedMessageText(text);
        InstallTranslations(folder, {});
        QCOMPARE(shown, QStringLiteral("Erlaubt sind Werte von %1 bis %2")
                            .arg(range.minimum)
                            .arg(range.maximum));
        QVERIFY(f.view.focused == OptionsControlId::edDays);
    }

    void styleSheetPickedInTheTemplateFolderIsNotCopied() {
        Fixture f;
        // The picked file already lies in the template folder, so the save neither copies it nor
        // asks a question.
        f.view.chosen = f.host.TemplateFolder + QStringLiteral("pastel.css");
        QVERIFY(WriteBytes(f.view.chosen, "p {}\n"));
        f.form.chooseStyleSheet();
        QVERIFY(f.form.saveChanges());
        QVERIFY(f.messages.calls.isEmpty());
        QCOMPARE(f.records.program.CSSfile, QStringLiteral("pastel.css"));
    }

    void styleSheetThatCannotBeCopiedStopsTheSave() {
        Fixture f;
        f.view.chosen = f.path(QStringLiteral("Downloads/pastel.css"));
        QVERIFY(WriteBytes(f.view.chosen, "p {}\n"));
        f.form.chooseStyleSheet();
        // A second change is made alongside the style sheet to show that the failed save keeps
        // neither of them.
        f.view.values[OptionsControlId::edHeading] = QStringLiteral("Changed");
        // The chooser has already answered, so the copy fails only inside saveChanges.
        QVERIFY(QFile::remove(f.view.chosen)); // gone before "Save changes"

        QVERIFY(!f.form.saveChanges());
        QCOMPARE(f.messages.calls.size(), 1);
        QCOMPARE(f.messages.last().MsgType, int(MsgError));
        QVERIFY(f.messages.last().Text1.contains(f.view.chosen));
        // These are the first-start values, unchanged because the save stopped.
        QCOMPARE(f.records.program.CSSfile, QStringLiteral("style-BirthDates.css"));
        QCOMPARE(f.records.program.Heading, QStringLiteral("BirthDates"));
        QVERIFY(f.view.focused == OptionsControlId::btnFileOpen2);
    }

    // A settings file that cannot be written is reported; the run goes on with the new values.
    void storeThatCannotBeWrittenIsReported() {
        // No Fixture here: "config" has to exist as a plain file before the store is built on a
        // path beneath it.
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("config")), "a file, not a folder"));
        IniSettingsStore store(dir.filePath(QStringLiteral("config/QEL/Natalis.ini")));
        SettingsRecords records = FirstStartSettings(today);
        AppInformation app;
        HostInformation host;
        ScriptedMessages messages;
        FixedClock clock(today);
        MemoryView view;
        ProgramOptionsForm form(ProgramOptionsServices{records, store, app, host, messages, clock},
                                view);
        form.loadControls();
        view.values[OptionsControlId::edHeading] = QStringLiteral("Changed");
        // The save itself succeeds; the write error appears only once finish(true) has run.
        QVERIFY(form.saveChanges());
        form.finish(true);
        QCOMPARE(messages.calls.size(), 1);
        QCOMPARE(messages.last().MsgType, int(MsgError));
        QVERIFY2(messages.last().Text1.contains(dir.filePath(QStringLiteral("config"))),
                 qPrintable(messages.last().Text1));
        QCOMPARE(messages.last().Text2, QStringLiteral("The changes hold until the program ends."));
        // The new heading stays in the records even though the settings file could not be written.
        QCOMPARE(records.program.Heading, QStringLiteral("Changed"));
    }
};

// The tests run without a display, against MemoryView instead of real widgets.
QTEST_GUILESS_MAIN(TestProgramOptionsForm)
#include "test_programoptionsform.moc"
