// The options dialog driven through its real window on the offscreen platform, over a real
// settings file in a temporary folder.

#include "settings/options.h"
#include "settings/settingsstore.h"
#include "settings/widgets/optionscontrols.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"

#include "support/collectionfixture.h"
#include "support/runharness.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace natalis;
using namespace natalis::test;

namespace {

// The fixed day every part of this file works from: the clock, the startup read, the default
// values and the external run's --today argument. Dates the tests expect, such as the next check
// 14 days on, are counted from it.
const QDate today(2024, 5, 6);

// Everything the dialog is given, in a temporary folder: the settings file, the log, the host's
// collection and template folders.
struct Fixture {
    // Declared first on purpose: members are initialised in declaration order, so the folder
    // exists before iniFile below asks for its path. The folder is removed with the fixture, so
    // each test starts from an empty one.
    QTemporaryDir dir;
    QString iniFile = IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"), dir.path());
    // Created in the constructor rather than here, so that the seeded text is written before the
    // store opens the file.
    std::unique_ptr<IniSettingsStore> store;
    SettingsRecords records;
    AppInformation app;
    HostInformation host;
    ScriptedMessages messages;
    FixedClock clock{today};
    // Counts calls of the checkForUpdates callback that services() installs, so tests can prove a
    // button acted or stayed silent.
    int updateChecks = 0;
    int releaseNoteViews = 0;
    // Each entry is the verb and the file joined by one space, for example "open " followed by the
    // log's path.
    QStringList opened; // files handed to the desktop
    // Set to false to make shellOpen fail and fill in its error text, which drives the dialog's
    // "Problem opening logfile!" path.
    bool openSucceeds = true;

    // `ini`: the settings file's text before the program reads it.
    explicit Fixture(const QByteArray& ini = QByteArray()) {
        // An empty argument writes no file, so the store starts with nothing and every record
        // takes its default value.
        if (!ini.isEmpty())
            WriteBytes(iniFile, ini);
        store = std::make_unique<IniSettingsStore>(iniFile);
        // Fills the records as a program start would, with the same fixed day, so the dialog opens
        // on what a real run would have loaded.
        ReadStartupSettings(*store, records, today);
        app.LogFilename = path(QStringLiteral("Data/QELlogfile.txt"));
        host.Dir = path(QStringLiteral("Collection/"));
        host.DBname = host.Dir + QStringLiteral("collection.mdb");
        host.TemplateFolder = path(QStringLiteral("Templates/"));
        // The collection, template and data folders are created before any dialog opens, so the
        // choosers' start folders exist and files can be written into them.
        QDir().mkpath(host.Dir);
        QDir().mkpath(host.TemplateFolder);
        QDir().mkpath(path(QStringLiteral("Data")));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The lambdas capture this, so the fixture must outlive any dialog built from these services.
    // Each test declares its dialog after its fixture, so the dialog is destroyed first.
    ProgramOptionsServices services() {
        ProgramOptionsServices s{records, *store, app, host, messages, clock};
        s.checkForUpdates = [this] { ++updateChecks; };
        s.viewReleaseNotes = [this] { ++releaseNoteViews; };
        // The window-handle argument is ignored. The error text is filled only when the open fails
        // and a pointer was passed; the return value follows openSucceeds.
        s.shellOpen = [this](const QString& verb, const QString& file, int, QString* error) {
            opened << verb + QLatin1Char(' ') + file;
            if (!openSucceeds && error)
                *error = QStringLiteral("No program is associated with this file");
            return openSucceeds;
        };
        return s;
    }

    // Each call builds a new dialog from the same records, which is how the tests model a second
    // opening in the same run. The window is made active because the checks that run when focus
    // leaves a box need an active window; if that fails, only a warning is printed.
    std::unique_ptr<TFrmProgramOptions> open() {
        auto dialog = std::make_unique<TFrmProgramOptions>(services());
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("the options dialog did not become active");
        return dialog;
    }

    // The "<missing>" fallback tells a value absent from the store apart from one stored as an
    // empty string, as DefaultDBname is. Keys outside the default section pass their section, for
    // example "WindowPosition".
    QString stored(const QString& name, const QString& section = QString()) {
        return store->ReadString(section, name, QStringLiteral("<missing>"));
    }
};

// The control whose widget carries that name.
OptionsControlId idOf(const char* name) {
    // Maps a widget name back to its control by trying every id in turn. A misspelt name matches
    // none and stops the whole run through qFatal.
    for (int i = 0; i < OptionsControlCount; ++i)
        if (TFrmProgramOptions::controlName(OptionsControlId(i)) == QLatin1String(name))
            return OptionsControlId(i);
    qFatal("no control %s", name);
}

// Looks up a child by object name, typed as T, which is QWidget when none is given. A missing
// widget aborts the run rather than letting a null pointer fail later.
template <class T = QWidget> T* find(TFrmProgramOptions& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void click(TFrmProgramOptions& dialog, const char* name) {
    auto* button = find<QAbstractButton>(dialog, name);
    // A control on a hidden page cannot be clicked: show its page first, as the user would.
    dialog.FocusControl(idOf(name));
    // The click lands in the middle of the button, except for check boxes, which are redirected
    // below.
    QPoint at = button->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(button)) { // on its square, not beyond its caption
        QStyleOptionButton option;
        option.initFrom(box);
        // The indicator rectangle comes from the widget's own style, so the point follows whatever
        // style the offscreen platform uses.
        at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// The reset is a tool button that is a child of the line edit and carries the name "reset".
// QVERIFY and QCOMPARE here return from this helper only; the calling test records the failure and
// goes on.
void clickReset(TFrmProgramOptions& dialog, const char* box) {
    auto* edit = find<QLineEdit>(dialog, box);
    dialog.FocusControl(idOf(box));
    auto* reset = edit->findChild<QToolButton*>(QStringLiteral("reset"));
    QVERIFY(reset);
    QCOMPARE(reset->toolTip(), QStringLiteral("Reset to default"));
    QTest::mouseClick(reset, Qt::LeftButton);
}

void type(TFrmProgramOptions& dialog, const char* box, const QString& text) {
    auto* edit = find<QLineEdit>(dialog, box);
    dialog.FocusControl(idOf(box));
    // Selecting all first makes the typed text replace the box's content instead of adding to it.
    edit->selectAll();
    // keyClicks with an empty string sends no key at all, so an empty value is produced by
    // deleting the selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

bool checked(TFrmProgramOptions& dialog, const char* name) {
    return find<QAbstractButton>(dialog, name)->isChecked();
}

// Reads through the dialog's value accessor, not the widget's text, so labels work too. For
// example, laCSSfile yields the bare file name and laDefaultDBname the full path.
QString text(TFrmProgramOptions& dialog, const char* name) {
    return dialog.ControlValue(idOf(name)).toString();
}

// Leaves the focused box with Tab and lets the exit check run.
void tabAway() {
    // Tab is sent to whichever widget has focus, normally the box just typed into by type().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Lets the events raised by the focus change be handled before the test inspects messages or
    // focus.
    QCoreApplication::processEvents();
}

} // namespace

// QTEST_MAIN runs each private slot as one test. A slot whose name ends in _data supplies rows to
// the slot of the same name without that ending.
class TestProgramOptions : public QObject {
    Q_OBJECT
private slots:
    // The ini text seeds a value for most pages, so each assertion checks that one setting reached
    // its control.
    void showingFillsEveryControlFromItsSetting() {
        Fixture f("[General]\n"
                  "DefaultDBname=/music/Jazz.mdb\n"
                  "ShowHeading=0\n"
                  "Heading=Birthdays of the day\n"
                  "ShowThisDayTabled=0\n"
                  "UseColor=1\n"
                  "Filter=Band\n"
                  "DaysAhead=12\n"
                  "CheckDays=9\n"
                  "LogMode=1\n"
                  "[WindowPosition]\n"
                  "frmMain.Left=20\n"
                  "frmMain.Top=30\n");
        // Set in memory after the load but before the dialog opens, so the update box's caption
        // must show this date rather than one computed from the file.
        f.records.program.NextCheck = QDateTime(QDate(2024, 5, 20), QTime(0, 0));
        auto dialog = f.open();

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Program Options"));
        // The stored main-window position is 20 and 30, and the dialog is expected at 70 and 80,
        // that is, 50 further along each axis.
        QCOMPARE(dialog->pos(), QPoint(70, 80));
        QCOMPARE(dialog->pageControl()->currentIndex(), 0);
        QCOMPARE(dialog->focusWidget(), find(*dialog, "laDefaultDBname"));
        QStringList tabs;
        for (int i = 0; i < dialog->pageControl()->count(); ++i)
            tabs << dialog->pageControl()->tabText(i);
        // The order of the pages matters: index 6 is WebUpdate, which the packaged-build test
        // selects by number.
        QCOMPARE(tabs, QStringList({"Options", "This Day", "Formed Filter", "Forthcoming",
                                    "Language", "Log Options", "WebUpdate"}));

        auto* database = find<PathLabel>(*dialog, "laDefaultDBname");
        QCOMPARE(database->path(), QStringLiteral("/music/Jazz.mdb"));
        QCOMPARE(database->toolTip(), QStringLiteral("/music/Jazz.mdb"));
        // No CSSfile value was seeded, so the label shows the default sheet's name.
        QCOMPARE(text(*dialog, "laCSSfile"), QStringLiteral("style-BirthDates.css"));
        QCOMPARE(text(*dialog, "edHeading"), QStringLiteral("Birthdays of the day"));
        QVERIFY(!checked(*dialog, "btnHeadingOnOff"));
        QCOMPARE(find(*dialog, "btnHeadingOnOff")->toolTip(),
                 QStringLiteral("Click to enable/disable heading."));
        // ShowThisDay was not seeded and shows checked, while ShowThisDayTabled, seeded as 0,
        // shows unchecked.
        QVERIFY(checked(*dialog, "cbShowThisDay"));
        QVERIFY(!checked(*dialog, "cbShowThisDayTabled"));
        QCOMPARE(text(*dialog, "edBorn"), f.records.program.Born);
        QCOMPARE(text(*dialog, "edFilter"), QStringLiteral("Band"));
        QVERIFY(checked(*dialog, "cbUseColor"));
        // UseColor=1 leaves the filter box disabled; the dependentCheckBoxes test shows that the
        // colour box switches it.
        QVERIFY(!find(*dialog, "edFilter")->isEnabled());
        QCOMPARE(text(*dialog, "edDays"), QStringLiteral("12"));
        QCOMPARE(text(*dialog, "edEveryDays"), QStringLiteral("9"));
        QVERIFY(checked(*dialog, "cbLogmode"));
        QVERIFY(find(*dialog, "btnViewLog")->isEnabled());
        QVERIFY(find(*dialog, "btnDeleteLog")->isEnabled());
        // The expected caption is built with the system locale's short date format, so it holds on
        // any machine's locale.
        QCOMPARE(find<QCheckBox>(*dialog, "cbDoCheck")->text(),
                 QStringLiteral("Check for updates (") +
                     QLocale::system().toString(QDate(2024, 5, 20), QLocale::ShortFormat) +
                     QLatin1Char(')'));
        QCOMPARE(find(*dialog, "edBornText")->toolTip(),
                 QStringLiteral("The text in this box is the text that the replacement variable "
                                "%borntext% is replaced by in the line layout."));
        // The check interval accepts at most two characters.
        QCOMPARE(find<QLineEdit>(*dialog, "edEveryDays")->maxLength(), 2);
    }

    void savingStoresOneControlOfEveryKind() {
        // Seeds a LayoutBorn value that differs from the default, so storing the default later
        // shows that the reset took effect.
        Fixture f("[General]\nLayoutBorn=%name% (b. %year%)\n");
        const QString otherFolder = f.path(QStringLiteral("Elsewhere"));
        QDir().mkpath(otherFolder);
        const QString chosenDatabase = otherFolder + QStringLiteral("/Classics.mdb");
        // The chosen sheet already sits in the template folder, so only its name should be kept,
        // as the label and the stored value show below.
        const QString chosenSheet = f.host.TemplateFolder + QStringLiteral("pastel.css");
        QVERIFY(WriteBytes(chosenSheet, "body { color: navy }\n"));
        QStringList chooserCalls;
        // Snapshot of the file, used to prove that nothing is written before "Save changes".
        const QByteArray before = ReadBytes(f.iniFile);
        auto dialog = f.open();
        // Installed after opening and consulted by both browse buttons. It receives the title, the
        // filter and the start folder, and answers by whether the title mentions a database.
        dialog->fileChooser = [&](const QString& title, const QString& filter,
                                  const QString& folder) {
            chooserCalls << title + QLatin1Char('|') + filter + QLatin1Char('|') + folder;
            return title.contains(QStringLiteral("database")) ? chosenDatabase : chosenSheet;
        };

        // One click unchecks this box, so its default is on and "0" is stored.
        click(*dialog, "cbSaveResultFile"); // check box
        // Unchecking ShowThisDay also unchecks its tabled box, and both are stored as "0".
        click(*dialog, "cbShowThisDay");    // with its dependent box
        type(*dialog, "edHeadingForth", QStringLiteral("Coming up: %d days"));
        clickReset(*dialog, "edBorn");
        click(*dialog, "btnHeadingOnOff"); // heading off, its text kept
        type(*dialog, "edDays", QStringLiteral("14"));
        // The interval changes from the default 7 to 14, which moves the next check to 14 days
        // after today in memory, as the assertion further down expects.
        type(*dialog, "edEveryDays", QStringLiteral("14"));
        click(*dialog, "btnFileOpen");
        click(*dialog, "btnFileOpen2");
        // The database chooser starts in the collection folder and the style-sheet chooser in the
        // template folder, each with its own title and filter.
        QCOMPARE(
            chooserCalls,
            QStringList({"Select default database|Database file (*.mdb)|" + f.host.Dir,
                         "Select default CSS-file|CSS file (*.css)|" + f.host.TemplateFolder}));
        QCOMPARE(text(*dialog, "laDefaultDBname"), chosenDatabase);
        QCOMPARE(text(*dialog, "laCSSfile"), QStringLiteral("pastel.css"));
        QCOMPARE(ReadBytes(f.iniFile), before); // nothing stored before "Save changes"

        // Saving hides the dialog, accepts it and shows no message when every value is valid.
        click(*dialog, "btnUpdate");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(f.messages.calls.isEmpty());

        QCOMPARE(f.stored(QStringLiteral("SaveResultFile")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("ShowThisDay")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("ShowThisDayTabled")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("HeadingForth")), QStringLiteral("Coming up: %d days"));
        // The reset is expected to have put LayoutBorn back to its default, replacing the seeded
        // layout.
        QCOMPARE(f.stored(QStringLiteral("LayoutBorn")),
                 QStringLiteral("%name% age %age%, %borntext% %year%"));
        QCOMPARE(f.stored(QStringLiteral("ShowHeading")), QStringLiteral("0"));
        // Switching the heading off stores ShowHeading as 0 but keeps the heading text, here still
        // the default.
        QCOMPARE(f.stored(QStringLiteral("Heading")), QStringLiteral("BirthDates"));
        QCOMPARE(f.stored(QStringLiteral("DaysAhead")), QStringLiteral("14"));
        QCOMPARE(f.stored(QStringLiteral("CheckDays")), QStringLiteral("14"));
        QCOMPARE(f.stored(QStringLiteral("DefaultDBname")), chosenDatabase);
        QCOMPARE(f.stored(QStringLiteral("CSSfile")), QStringLiteral("pastel.css"));
        // Only the automatic check stores the next check's date; it moved in memory.
        QCOMPARE(f.stored(QStringLiteral("NextCheck")), QStringLiteral("<missing>"));
        QCOMPARE(f.records.program.NextCheck, QDateTime(today.addDays(14), QTime(0, 0)));

        // The next opening in the same run shows the new date.
        auto again = f.open();
        QVERIFY(find<QCheckBox>(*again, "cbDoCheck")
                    ->text()
                    .contains(QLocale::system().toString(today.addDays(14), QLocale::ShortFormat)));
        QVERIFY(!checked(*again, "btnHeadingOnOff"));
        QCOMPARE(text(*again, "edHeading"), QStringLiteral("BirthDates"));
    }

    void notificationAndCalendarBoxesOnTheForthcomingPage() {
        Fixture f("[General]\nNotify=0\nNotifyDaysAhead=3\n");
        auto dialog = f.open();
        auto* box = find<QCheckBox>(*dialog, "cbNotify");
        auto* days = find<QLineEdit>(*dialog, "edNotifyDays");
        QVERIFY(!box->isChecked());
        QCOMPARE(days->text(), QStringLiteral("3"));
        // Both boxes need accessible names; the test requires only that they are not empty.
        QVERIFY(!box->accessibleName().isEmpty());
        QVERIFY(!days->accessibleName().isEmpty());
        // Beside the days ahead of the section.
        dialog->FocusControl(OptionsControlId::cbNotify);
        auto* tabs = dialog->findChild<QTabWidget*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Forthcoming"));
        QVERIFY(tabs->currentWidget()->isAncestorOf(find<QLineEdit>(*dialog, "edDays")));

        for (const char* calendarBox : {"edCalendarFile", "edCalendarReminderDays"})
            QVERIFY(!find<QLineEdit>(*dialog, calendarBox)->accessibleName().isEmpty());

        click(*dialog, "cbNotify");
        // Unlike edDays, the notification days box accepts 0, and it is stored as "0".
        type(*dialog, "edNotifyDays", QStringLiteral("0"));
        type(*dialog, "edCalendarFile", QStringLiteral("~/birthdays.ics"));
        type(*dialog, "edCalendarReminderDays", QStringLiteral("2"));
        click(*dialog, "btnUpdate");
        QCOMPARE(f.stored(QStringLiteral("Notify")), QStringLiteral("1"));
        QCOMPARE(f.stored(QStringLiteral("NotifyDaysAhead")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("CalendarFile")), QStringLiteral("~/birthdays.ics"));
        QCOMPARE(f.stored(QStringLiteral("CalendarReminderDays")), QStringLiteral("2"));
    }

    void unchangedIntervalLeavesTheNextCheckAlone() {
        Fixture f;
        const QDateTime nextCheck(QDate(2024, 5, 9), QTime(0, 0));
        f.records.program.NextCheck = nextCheck;
        auto dialog = f.open();
        // Typing 7 again is no change of interval, so the next check, three days after today, must
        // not move.
        type(*dialog, "edEveryDays", QStringLiteral("7")); // typed, but the same number
        click(*dialog, "btnUpdate");
        QCOMPARE(f.records.program.NextCheck, nextCheck);

        auto emptied = f.open();
        // An emptied interval is stored as 0 days. The next check becomes today plus 0 days, that
        // is, midnight of today.
        type(*emptied, "edEveryDays", QString());
        click(*emptied, "btnUpdate");
        QCOMPARE(f.records.program.CheckDays, 0);
        QCOMPARE(f.records.program.NextCheck, QDateTime(today, QTime(0, 0)));
    }

    void confirmingWithoutChangesRewritesEveryValue() {
        Fixture f("[General]\nHeading=Our birthdays\nLogMode=1\n");
        // Changed only in memory after loading; the stored 321 shows that saving writes the
        // current records, not what was read.
        f.records.global.MainTop = 321; // the main window moved since the start
        auto dialog = f.open();
        click(*dialog, "btnUpdate");

        QStringList expected;
        // The expected names come from the definitions table: every Program-key setting whose
        // written flags include WrittenOnOptions.
        for (const auto& def : SettingDefinitions())
            if (def.key == SettingsKey::Program && (def.written & WrittenOnOptions))
                expected << QLatin1String(def.valueName);
        for (const QString& name : expected) {
            const auto* def = FindSetting(name);
            // Each value is looked up in its own section; QVERIFY2 names the one that is missing.
            QVERIFY2(f.store->ValueExists(QLatin1String(def->section), name), qPrintable(name));
        }
        QCOMPARE(f.stored(QStringLiteral("Heading")), QStringLiteral("Our birthdays"));
        QCOMPARE(f.stored(QStringLiteral("LogMode")), QStringLiteral("1"));
        // LastUsedDatabase is filled from the host's database path, not from any control.
        QCOMPARE(f.stored(QStringLiteral("LastUsedDatabase")), f.host.DBname);
        QCOMPARE(f.stored(QStringLiteral("frmMain.Top"), QStringLiteral("WindowPosition")),
                 QStringLiteral("321"));
        // An empty default database is stored as an empty string, not left out.
        QCOMPARE(f.stored(QStringLiteral("DefaultDBname")), QString());
        QCOMPARE(f.stored(QStringLiteral("MsgNoRecords")),
                 QStringLiteral("No Artist/Persons found"));
    }

    void cancellingWritesNothingButTheLogSwitch_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel changes") << false;
        QTest::newRow("Escape") << true;
    }
    // Both ways of cancelling are run, once per data row.
    void cancellingWritesNothingButTheLogSwitch() {
        QFETCH(bool, escape);
        Fixture f("[General]\nHeading=Kept\n");
        const QByteArray before = ReadBytes(f.iniFile);
        auto dialog = f.open();
        type(*dialog, "edHeading", QStringLiteral("Changed"));
        click(*dialog, "cbLogmode");
        // The log switch takes effect in the records as soon as it is clicked, before any save or
        // cancel.
        QVERIFY(f.records.LogMode);
        QVERIFY(find(*dialog, "btnViewLog")->isEnabled());
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            click(*dialog, "btnCancel");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Cancelling leaves the file byte for byte as it was and keeps the typed heading out of
        // the records.
        QCOMPARE(ReadBytes(f.iniFile), before);
        QCOMPARE(f.records.program.Heading, QStringLiteral("Kept"));

        // The switch is still on, and the main window's close stores it.
        QVERIFY(WriteSettings(*f.store, f.records, WrittenOnClose));
        QCOMPARE(f.stored(QStringLiteral("LogMode")), QStringLiteral("1"));
        QCOMPARE(f.stored(QStringLiteral("Heading")), QStringLiteral("Kept"));
    }

    void daysBoxAcceptsOneToThirty_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The rows cover both limits, one beyond each end, and an empty box.
        QTest::newRow("31") << QStringLiteral("31") << false;
        QTest::newRow("30") << QStringLiteral("30") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void daysBoxAcceptsOneToThirty() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Fixture f;
        auto dialog = f.open();
        type(*dialog, "edDays", typed);
        // The range check runs when focus leaves the box, not on each key.
        tabAway();
        if (accepted) {
            QVERIFY(f.messages.calls.isEmpty());
            QCOMPARE(text(*dialog, "edDays"), typed);
            QVERIFY(QApplication::focusWidget() != find(*dialog, "edDays"));
        } else {
            QCOMPARE(f.messages.calls.size(), 1);
            const MessageRequest& m = f.messages.last();
            QCOMPARE(m.MsgType, int(MsgError));
            QCOMPARE(m.Text1, QStringLiteral("Invalid value"));
            QCOMPARE(m.Text2, QStringLiteral("Range is from 1 to 30"));
            QCOMPARE(m.btn1, QStringLiteral("OK"));
            QVERIFY(!m.hasSecondButton());
            // A rejected value is replaced by 7, the default, and focus stays in the box.
            QCOMPARE(text(*dialog, "edDays"), QStringLiteral("7"));
            QCOMPARE(QApplication::focusWidget(), find(*dialog, "edDays"));
        }
        // Typing letters is not possible at all.
        type(*dialog, "edDays", QStringLiteral("x2"));
        QCOMPARE(text(*dialog, "edDays"), QStringLiteral("2"));
    }

    void savingRefusesDaysOutOfRange() {
        // A value out of range (the load clamps a hand-edited one; here it is set in memory) is
        // never stored by the dialog.
        Fixture f("[General]\nDaysAhead=7\n");
        // Set directly in the records, bypassing the clamp the load applies, so the dialog itself
        // must refuse to store 45.
        f.records.program.DaysAhead = 45;
        const QByteArray before = ReadBytes(f.iniFile);
        auto dialog = f.open();
        type(*dialog, "edHeading", QStringLiteral("New heading"));
        // The first save is refused: the dialog stays open on the Forthcoming page with the box
        // showing 7, and neither the file nor the records change. The second save then succeeds
        // and stores 7 together with the new heading.
        click(*dialog, "btnUpdate");
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.messages.calls.size(), 1);
        QCOMPARE(f.messages.last().Text1, QStringLiteral("Invalid value"));
        QCOMPARE(dialog->pageControl()->tabText(dialog->pageControl()->currentIndex()),
                 QStringLiteral("Forthcoming"));
        QCOMPARE(text(*dialog, "edDays"), QStringLiteral("7"));
        QCOMPARE(ReadBytes(f.iniFile), before);
        QCOMPARE(f.records.program.Heading, QStringLiteral("BirthDates"));

        click(*dialog, "btnUpdate");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f.stored(QStringLiteral("DaysAhead")), QStringLiteral("7"));
        QCOMPARE(f.stored(QStringLiteral("Heading")), QStringLiteral("New heading"));
    }

    void leavingTheDaysBoxForCancelOrEscapeAsksNothing() {
        Fixture f;
        auto dialog = f.open();
        // 99 is out of range, but leaving by Escape or Cancel must not raise the range message.
        type(*dialog, "edDays", QStringLiteral("99"));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!dialog->isVisible());
        QVERIFY(f.messages.calls.isEmpty());

        auto again = f.open();
        type(*again, "edDays", QStringLiteral("99"));
        click(*again, "btnCancel");
        QCoreApplication::processEvents();
        QVERIFY(!again->isVisible());
        QVERIFY(f.messages.calls.isEmpty());
    }

    void dependentCheckBoxes() {
        Fixture f;
        auto dialog = f.open();
        // The same rules are checked for both the "This Day" pair and the forthcoming pair.
        for (const auto& [show, tabled] : {std::pair{"cbShowThisDay", "cbShowThisDayTabled"},
                                           std::pair{"cbShowForth", "cbShowForthTabled"}}) {
            QVERIFY(checked(*dialog, show) && checked(*dialog, tabled));
            click(*dialog, show);
            QVERIFY(!checked(*dialog, show) && !checked(*dialog, tabled));
            click(*dialog, show);
            // Checking the main box again does not check the dependent box again; it stays off
            // until clicked itself.
            QVERIFY(checked(*dialog, show) && !checked(*dialog, tabled));
            click(*dialog, tabled); // stays enabled and can be checked alone
            QVERIFY(checked(*dialog, tabled));
            // Setting a box from code runs no click rule.
            dialog->SetControlValue(idOf(show), false);
            QVERIFY(checked(*dialog, tabled));
        }

        // UseColor starts unchecked here, so the first click checks it and disables the filter
        // box.
        click(*dialog, "cbUseColor");
        QVERIFY(!find(*dialog, "edFilter")->isEnabled());
        click(*dialog, "cbUseColor");
        QVERIFY(find(*dialog, "edFilter")->isEnabled());
    }

    void formedFilterResetRestoresTheDefaults() {
        Fixture f("[General]\nUseColor=1\nFilter=Band\n");
        auto dialog = f.open();
        QVERIFY(!find(*dialog, "edFilter")->isEnabled());
        QCOMPARE(find(*dialog, "btnDefFilter")->toolTip(),
                 QStringLiteral("Reset all Formed Filter options to default values."));
        // The reset sets the filter text to its default, unchecks the colour box and with it
        // enables the filter box again.
        click(*dialog, "btnDefFilter");
        QCOMPARE(text(*dialog, "edFilter"), QStringLiteral("Group"));
        QVERIFY(!checked(*dialog, "cbUseColor"));
        QVERIFY(find(*dialog, "edFilter")->isEnabled());
        // Nothing is stored until "Save changes".
        QCOMPARE(f.stored(QStringLiteral("Filter")), QStringLiteral("Band"));
    }

    // Every control the logic can name has its widget, which carries the control's name.
    void everyControlHasItsWidget() {
        Fixture f;
        auto dialog = f.open();
        // Walks every id up to OptionsControlCount, so a control added without a widget fails
        // here, named by QVERIFY2.
        for (int i = 0; i < OptionsControlCount; ++i) {
            const auto id = OptionsControlId(i);
            const QString name = TFrmProgramOptions::controlName(id);
            QWidget* widget = dialog->control(id);
            QVERIFY2(widget, qPrintable(name));
            QCOMPARE(widget->objectName(), name);
            QCOMPARE(dialog->control(name), widget);
        }
    }

    void resetButtonsPutTheTableDefaultBack() {
        Fixture f;
        auto dialog = f.open();
        const QDate day = today;
        // Only ResetText controls from the page table are tested. Each is filled with other text
        // first, so the reset must visibly restore the default.
        for (const OptionsPage& page : OptionsPages()) {
            for (const OptionsControl& control : page.controls) {
                if (control.kind != OptionsControlKind::ResetText)
                    continue;
                // The byte array is kept in a variable so the pointer from constData stays valid
                // for the rest of the loop body.
                const QByteArray latin1 = TFrmProgramOptions::controlName(control.id).toLatin1();
                const char* name = latin1.constData();
                type(*dialog, name, QStringLiteral("typed"));
                clickReset(*dialog, name);
                // The expected text is the table's default for that control's setting, computed
                // for the fixed day.
                QCOMPARE(text(*dialog, name), DefaultValue(SettingOf(control), day).toString());
            }
        }
        // No reset where there is no default to put back.
        for (const char* plain : {"edFilter", "edDays", "edEveryDays"})
            QVERIFY(!find(*dialog, plain)->findChild<QToolButton*>(QStringLiteral("reset")));
    }

    void logSwitchAndItsButtons() {
        Fixture f;
        auto dialog = f.open();
        QVERIFY(!checked(*dialog, "cbLogmode"));
        QVERIFY(!find(*dialog, "btnViewLog")->isEnabled());
        QVERIFY(!find(*dialog, "btnDeleteLog")->isEnabled());
        click(*dialog, "cbLogmode");
        QVERIFY(f.records.LogMode);
        QVERIFY(find(*dialog, "btnViewLog")->isEnabled());

        // With no log file yet, viewing shows an error and hands nothing to the desktop.
        click(*dialog, "btnViewLog"); // no log yet
        QCOMPARE(f.messages.last().Text1, QStringLiteral("The logfile is empty!"));
        QCOMPARE(f.messages.last().MsgType, int(MsgError));
        QVERIFY(f.opened.isEmpty());

        QVERIFY(WriteBytes(f.app.LogFilename, "a line\n"));
        click(*dialog, "btnViewLog");
        QCOMPARE(f.opened, QStringList({"open " + f.app.LogFilename}));
        // The count is still one: the earlier empty-log message, since a successful open adds
        // none.
        QCOMPARE(f.messages.calls.size(), 1);
        // The failing open's error text becomes the message's second line.
        f.openSucceeds = false;
        click(*dialog, "btnViewLog");
        QCOMPARE(f.messages.last().Text1, QStringLiteral("Problem opening logfile!"));
        QCOMPARE(f.messages.last().Text2,
                 QStringLiteral("No program is associated with this file"));

        // "Delete log", answered "No": nothing changes.
        f.messages.answerNext(false);
        click(*dialog, "btnDeleteLog");
        const MessageRequest& question = f.messages.last();
        QCOMPARE(question.MsgType, int(MsgQuestion));
        QCOMPARE(question.Text1,
                 QStringLiteral("The logfile will be deleted and LogMode will be reset."));
        QCOMPARE(question.Text2, QStringLiteral("Is this what you want?"));
        QCOMPARE(question.btn1, QStringLiteral("Yes"));
        QCOMPARE(question.btn2, QStringLiteral("No"));
        QVERIFY(QFile::exists(f.app.LogFilename));
        QVERIFY(f.records.LogMode && checked(*dialog, "cbLogmode"));

        // Answered "Yes": the file goes, the switch goes off, the buttons are disabled.
        f.messages.answerNext(true);
        click(*dialog, "btnDeleteLog");
        QVERIFY(!QFile::exists(f.app.LogFilename));
        QVERIFY(!f.records.LogMode && !checked(*dialog, "cbLogmode"));
        QVERIFY(!find(*dialog, "btnViewLog")->isEnabled());
        QVERIFY(!find(*dialog, "btnDeleteLog")->isEnabled());
    }

    void updateButtonsActAtOnceAndButtonsChangeTheirBevel() {
        Fixture f;
        auto dialog = f.open();
        click(*dialog, "btnCheckUpdates");
        click(*dialog, "btnViewReleaseNotes");
        // Both buttons act at once, without waiting for "Save changes".
        QCOMPARE(f.updateChecks, 1);
        QCOMPARE(f.releaseNoteViews, 1);

        for (const auto& [name, leave] : {std::pair{"btnViewLog", BevelButton::Blue},
                                          std::pair{"btnCheckUpdates", BevelButton::Blue},
                                          std::pair{"btnUpdate", BevelButton::Grey},
                                          std::pair{"btnCancel", BevelButton::Grey}}) {
            auto* button = find<BevelButton>(*dialog, name);
            QCOMPARE(button->bevelColour(), BevelButton::Grey);
            // Hover is simulated by sending enter and leave events directly; no real pointer
            // moves. The enter event gets the same point as its local, scene and global position.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(button, &enter);
            QCOMPARE(button->bevelColour(), QColor(255, 0, 255));
            QEvent leaveEvent(QEvent::Leave);
            QApplication::sendEvent(button, &leaveEvent);
            // After the pointer leaves, the view-log and check-updates buttons turn blue, while
            // Save and Cancel go back to grey.
            QCOMPARE(button->bevelColour(), leave);
        }
        QCOMPARE(BevelButton::Blue, QColor(106, 118, 221));
        QCOMPARE(BevelButton::Grey, QColor(128, 128, 128));
    }

    // A build whose updates come from the package manager: the page says so, offers neither
    // the automatic check nor "Check now", keeps the release notes, and saving keeps the stored
    // update values as they were.
    void packagedBuildLeavesUpdatesToThePackageManager() {
        Fixture f("[General]\nCheckUpdates=1\nCheckDays=9\n");
        ProgramOptionsServices services = f.services();
        // With no update check of its own and no callback, the page must hide the update controls
        // and never call for a check.
        services.ownUpdateCheck = false;
        services.checkForUpdates = nullptr;
        // Built on the stack after the fixture, so it goes first. The test waits for exposure, not
        // activation, since no exit check is exercised.
        TFrmProgramOptions dialog(services);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Index 6 is the WebUpdate page, per the tab order checked in the first test.
        dialog.pageControl()->setCurrentIndex(6);
        auto* note = dialog.findChild<QLabel*>(QStringLiteral("laPackageManager"));
        QVERIFY(note && note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("package manager")));
        for (const char* hidden : {"cbDoCheck", "edEveryDays", "cbQuiet", "btnCheckUpdates"})
            QVERIFY2(!dialog.control(QString::fromLatin1(hidden))->isVisible(), hidden);
        QVERIFY(dialog.control(QStringLiteral("btnViewReleaseNotes"))->isVisible());
        click(dialog, "btnViewReleaseNotes");
        QCOMPARE(f.releaseNoteViews, 1);
        click(dialog, "btnUpdate");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Saving keeps the update values read from the file: checks on, every 9 days.
        QVERIFY(f.records.program.CheckUpdates);
        QCOMPARE(f.records.program.CheckDays, 9);
        QCOMPARE(f.updateChecks, 0);
    }

    void styleSheetFromAnotherFolderIsCopiedAndStoredByName() {
        Fixture f;
        const QString source = f.path(QStringLiteral("Downloads/pastel.css"));
        QVERIFY(WriteBytes(source, "body { color: navy }\n"));
        auto dialog = f.open();
        dialog->fileChooser = [&](const QString&, const QString&, const QString&) {
            return source;
        };
        // The chosen sheet lies outside the template folder, so saving must copy it there and
        // store only its name.
        click(*dialog, "btnFileOpen2");
        QCOMPARE(text(*dialog, "laCSSfile"), QStringLiteral("pastel.css"));
        click(*dialog, "btnUpdate");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f.stored(QStringLiteral("CSSfile")), QStringLiteral("pastel.css"));
        QCOMPARE(ReadBytes(f.host.TemplateFolder + QStringLiteral("pastel.css")),
                 QByteArray("body { color: navy }\n"));
        QVERIFY(f.messages.calls.isEmpty());
    }

    void chooserCancelledKeepsTheLabels() {
        Fixture f("[General]\nDefaultDBname=/music/Jazz.mdb\n");
        auto dialog = f.open();
        // An empty path is how the chooser reports a cancelled choice, so both labels keep their
        // values.
        dialog->fileChooser = [](const QString&, const QString&, const QString&) {
            return QString();
        };
        click(*dialog, "btnFileOpen");
        click(*dialog, "btnFileOpen2");
        QCOMPARE(text(*dialog, "laDefaultDBname"), QStringLiteral("/music/Jazz.mdb"));
        QCOMPARE(text(*dialog, "laCSSfile"), QStringLiteral("style-BirthDates.css"));
    }

    // The settings the dialog stored are what the next run works with.
    void aRunAfterSavingUsesTheNewValues() {
        // A separate folder, because the program run below must read its settings from the config
        // folder given through XDG_CONFIG_HOME.
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString templates = dir.filePath(QStringLiteral("Templates/"));
        QDir().mkpath(home);
        QDir().mkpath(templates);
        // The template is written before the runs; each run's result is read back from the same
        // file.
        QVERIFY(
            WriteBytes(templates + QStringLiteral("index.xsl"),
                       (hostTemplateLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()));
        // Today is 6 May: the birthday on the 15th is seen only with more than 7 days ahead.
        const QString database = writeCollection(
            dir.path(), {{1, QStringLiteral("Ella Fitzgerald"), QStringLiteral("Fitzgerald, Ella"),
                          true, QStringLiteral("19170425"), QStringLiteral("19960615"), 2},
                         {2, QStringLiteral("Bob Seger"), QStringLiteral("Seger, Bob"), true,
                          QStringLiteral("19450506"), std::nullopt, 2},
                         {3, QStringLiteral("Brian Eno"), QStringLiteral("Eno, Brian"), true,
                          QStringLiteral("19480515"), std::nullopt, 1}});

        // HOME and XDG_CONFIG_HOME point the program at this test's folders, and --today matches
        // the fixed day. If the run times out after 120 seconds or exits with an error, only a
        // warning is printed; the content checks then fail.
        const auto run = [&] {
            QProcess natalis;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
            natalis.setProcessEnvironment(env);
            natalis.start(QStringLiteral(NATALIS_BINARY_DIR "/Natalis"),
                          {QStringLiteral("--headless"), QStringLiteral("--database"), database,
                           QStringLiteral("--templates"), templates, QStringLiteral("--today"),
                           QStringLiteral("2024-05-06")});
            if (!natalis.waitForFinished(120000) || natalis.exitCode() != 0)
                qWarning("Natalis: %s", natalis.readAllStandardError().constData());
            return ReadText(templates + QStringLiteral("index.xsl"));
        };

        // With the default 7 days ahead, the birthday on the 15th is 9 days away, and 9 is more
        // than 7, so that record is left out.
        const QString before = run();
        QVERIFY(before.contains(QStringLiteral("Forthcoming birthdays (7 days ahead)")));
        QVERIFY(before.contains(QStringLiteral("BirthDates")));
        QVERIFY(before.contains(QStringLiteral("ForthcomingHeadingrow")));
        QVERIFY(!before.contains(QStringLiteral("Brian Eno")));

        // The fixture keeps its own folder for the log and the host folders. Its store is replaced
        // by one at the path the program reads, and the records are read again from it.
        Fixture f;
        f.store = std::make_unique<IniSettingsStore>(
            IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"), config));
        ReadStartupSettings(*f.store, f.records, today);
        auto dialog = f.open();
        // 14 days ahead take in the birthday 9 days away.
        type(*dialog, "edDays", QStringLiteral("14"));
        type(*dialog, "edHeading", QStringLiteral("Geburtstage"));
        type(*dialog, "edHeadingForth", QStringLiteral("Bald: %d Tage"));
        // The tabled box starts checked, so this click switches the forthcoming section from a
        // table to lines.
        click(*dialog, "cbShowForthTabled");
        click(*dialog, "btnUpdate");
        QVERIFY(!dialog->isVisible());

        const QString after = run();
        QVERIFY2(after.contains(QStringLiteral("Geburtstage")), qPrintable(after));
        // The %d in the saved heading is replaced by the 14 days ahead.
        QVERIFY(after.contains(QStringLiteral("Bald: 14 Tage")));
        QVERIFY(after.contains(QStringLiteral("Brian Eno")));
        QVERIFY(!after.contains(QStringLiteral("ForthcomingHeadingrow"))); // lines, not a table
    }
};

// Creates the application object the widgets need and runs every test slot. The moc file included
// at the end supplies the Q_OBJECT code for the class defined in this file.
QTEST_MAIN(TestProgramOptions)
#include "test_programoptions.moc"
