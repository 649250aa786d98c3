// Every window as a screen reader sees it through Qt's accessibility interfaces, on the offscreen
// platform: each control a user can reach has a name, names tell neighbouring controls apart,
// hints are plain-text descriptions, and the results grid exposes its cells. (The same over
// AT-SPI, as an assistive program on the desktop reads it: tests/scripts/test_atspi.sh.)

#include "app/widgets/program.h"
#include "app/widgets/progresslist.h"
#include "app/widgets/resultsgridview.h"
#include "calendar/widgets/exportdialog.h"
#include "report/resultsgrid.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"
#include "support/firststart.h"
#include "support/messagedialog.h"
#include "support/translations.h"
#include "support/widgets/messagedialog.h"
#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"
#include "viewing/widgets/aboutwindow.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/resultfileswindow.h"

#include "support/resultfilefixture.h"
#include "support/scriptedmessages.h"
#include "support/windowharness.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace natalis;
using namespace natalis::test;

namespace {

// Roles of the controls a user operates; a focusable element of any other role counts too.
bool isControlRole(QAccessible::Role role) {
    // Table, List and Tree count as controls so that the view itself must carry a name, even
    // though collectFaults does not descend into their items.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Only these three roles hold data items, and collectFaults skips the children of an element with
// one of them.
bool holdsData(QAccessible::Role role) {
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree;
}

// Elements with a QObject are named by class and object name. Others fall back to their role
// number in hex, so each path step stays traceable.
QString describe(QAccessibleInterface* element) {
    QString text = QString::number(int(element->role()), 16);
    if (QObject* object = element->object())
        text = QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
               object->objectName();
    return text;
}

// Being focusable is enough, so any element reachable by keyboard must have a name, whatever its
// role.
bool isControl(QAccessibleInterface* element) {
    // Scroll bars are the toolkit's own and read by their value.
    if (element->role() == QAccessible::ScrollBar)
        return false;
    return isControlRole(element->role()) || element->state().focusable;
}

// Walks the accessible tree depth first and appends one line per problem to the caller's list, so
// every fault in a window is reported together. Each line carries a slash-separated path of
// describe() texts from the root. Invalid or null elements end that branch quietly.
void collectFaults(QAccessibleInterface* element, const QString& path, QStringList& faults) {
    if (!element || !element->isValid())
        return;
    // The path grows one step per level, so a fault deep in a panel names every ancestor down to
    // the control.
    const QString here = path + QLatin1Char('/') + describe(element);
    if (isControl(element)) {
        // A name of whitespace only counts as no name.
        const QString name = element->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            faults << here + QStringLiteral(": no name");
        const QString description = element->text(QAccessible::Description);
        // Qt::mightBeRichText is a heuristic that looks for tags, so any description a reader
        // would speak with markup in it is flagged.
        if (Qt::mightBeRichText(description))
            faults << here + QStringLiteral(": description with markup: ") + description;
        // A hint shown to the eye (the control's own, or its panel's) is a description for
        // the ear.
        if (auto* widget = qobject_cast<QWidget*>(element->object())) {
            QString hint;
            // Climbs parent widgets until a tooltip is found, and stops at the top-level window so
            // that a dialog never borrows its owner's hint.
            for (QWidget* w = widget; w && hint.isEmpty();
                 w = w->isWindow() ? nullptr : w->parentWidget())
                hint = w->toolTip();
            // A description of whitespace only counts as missing when a visible hint exists.
            if (!hint.isEmpty() && description.trimmed().isEmpty())
                faults << here + QStringLiteral(": hint without a description: ") + hint;
        }
    }
    // The items of a table or list are its data; a combo box's list and edit box are its own
    // parts, which a reader names by the combo box.
    if (holdsData(element->role()) || element->role() == QAccessible::ComboBox)
        return;
    // Controls side by side must not sound alike.
    QHash<QPair<int, QString>, int> seen;
    for (int i = 0; i < element->childCount(); ++i) {
        QAccessibleInterface* child = element->child(i);
        if (!child || !child->isValid())
            continue;
        if (isControl(child)) {
            const QString name = child->text(QAccessible::Name).trimmed();
            // The count is read before it is incremented, so only the second control with the same
            // role and name adds a fault. Example: three buttons named "OK" give one fault, not
            // two.
            if (!name.isEmpty() && seen[{int(child->role()), name}]++ == 1)
                faults << here + QStringLiteral(": two controls named \"") + name +
                              QLatin1Char('"');
        }
        // Recursion happens for every valid child, control or not, so controls nested inside plain
        // panels are still reached.
        collectFaults(child, here, faults);
    }
}

// What a screen reader would miss in `window` and in the menus it pops up.
QStringList accessibilityFaults(QWidget* window) {
    QStringList faults;
    // An empty path makes each fault start with "/" and the window's class and object name.
    collectFaults(QAccessible::queryAccessibleInterface(window), QString(), faults);
    // Menus are popup windows of their own, so each QMenu found among the window's children is
    // also walked separately.
    for (QMenu* menu : window->findChildren<QMenu*>())
        collectFaults(QAccessible::queryAccessibleInterface(menu), QString(), faults);
    return faults;
}

QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// A window is shown as the program shows it and checked; the faults name the window.
void verifyWindow(QWidget* window) {
    window->show();
    // QVERIFY and QFAIL return from this helper only; the test is marked failed and the calling
    // slot goes on.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList faults = accessibilityFaults(window);
    // All faults go into one failure message, one per line, so a single run lists every problem in
    // the window.
    if (!faults.isEmpty())
        QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
}

// Fixed application details for windows built without a session, so their texts do not depend on
// the machine running the tests.
AppInformation appInformation() {
    AppInformation app;
    app.Name = app.ProdName = QStringLiteral("Natalis");
    app.Version = QStringLiteral("1.0.0.0");
    app.Computername = QStringLiteral("studio");
    app.UserName = QStringLiteral("ann");
    return app;
}

} // namespace

// Each slot builds one window or dialog, runs verifyWindow over its whole accessible tree, then
// checks in detail the names, descriptions, roles or focus order a reader relies on.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Uses a started window on the demo collection, so the toolbar and grid are in their usual
    // state.
    void mainWindow() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        verifyWindow(h.window.get());
        // The toolbar's picture buttons speak their purpose, the hint as the description.
        QAccessibleInterface* options = accessible(h.window->btnOptions);
        QCOMPARE(options->text(QAccessible::Name), QStringLiteral("Options"));
        QCOMPARE(options->text(QAccessible::Description), QStringLiteral("Set program options"));
        // The toolbar holds its buttons and nothing a reader would stop at between them.
        QAccessibleInterface* toolbar = accessible(h.window->btnOptions->parentWidget());
        // Exactly seven children, each a push button or a menu button; any other element between
        // them fails the count or the role check.
        QCOMPARE(toolbar->childCount(), 7);
        for (int i = 0; i < toolbar->childCount(); ++i)
            QVERIFY2(toolbar->child(i)->role() == QAccessible::PushButton ||
                         toolbar->child(i)->role() == QAccessible::ButtonMenu,
                     qPrintable(describe(toolbar->child(i))));
        // The progress is read, never set.
        QProgressBar* bar = h.window->Progress()->progressBar();
        // Setting 40 makes the Value text checkable as "40%".
        bar->setValue(40);
        QAccessibleInterface* progress = accessible(bar);
        QCOMPARE(progress->role(), QAccessible::ProgressBar);
        QCOMPARE(progress->text(QAccessible::Name), QStringLiteral("Progress"));
        QCOMPARE(progress->text(QAccessible::Value), QStringLiteral("40%"));
        // No value interface and no actions, so a reader can hear the bar but has no way to change
        // it.
        QVERIFY(!progress->valueInterface());
        QVERIFY(!progress->actionInterface() ||
                progress->actionInterface()->actionNames().isEmpty());
    }

    // A screen reader reads the grid as a table: its headers, and each line's cells.
    void gridExposesItsCells() {
        WindowHarness h;
        ResultsGrid& grid = h.window->Grid();
        // Three lines: one numbered 0 with only a text, a record numbered 1234 with a date and a
        // type, and one numbered -1 marked as an error in column 5.
        grid.AddGridLine(0, QStringLiteral("Checking ThisDayInHistory (1)"));
        grid.AddGridLine(1234, QStringLiteral("Ann Smith"), QStringLiteral("19500301"), QString(),
                         QStringLiteral("Person"));
        grid.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), QString(),
                         QString(), QString(), QStringLiteral("Error"));
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QAccessibleInterface* view = accessible(h.window->GridView());
        QCOMPARE(view->role(), QAccessible::Table);
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Results"));
        QAccessibleTableInterface* table = view->tableInterface();
        QVERIFY(table);
        // One accessible row for each added line, whatever its kind.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), ResultsGrid::ColumnCount);
        QCOMPARE(table->columnDescription(1), QStringLiteral("Artist/Person"));
        // A missing cell becomes "<no cell>" rather than a null dereference, so it fails as a
        // plain mismatch.
        const auto cell = [&](int row, int column) {
            QAccessibleInterface* c = table->cellAt(row, column);
            return c ? c->text(QAccessible::Name) : QStringLiteral("<no cell>");
        };
        QCOMPARE(cell(0, 1), QStringLiteral("Checking ThisDayInHistory (1)"));
        QCOMPARE(cell(1, 0), QStringLiteral("1234"));
        QCOMPARE(cell(1, 1), QStringLiteral("Ann Smith"));
        // Dates are heard as dates, while the cell shows the stored digits.
        QCOMPARE(cell(1, 2), QStringLiteral("born 1 March 1950"));
        QCOMPARE(h.window->GridView()->model()->index(1, 2).data().toString(),
                 QStringLiteral("19500301"));
        QCOMPARE(cell(1, 4), QStringLiteral("Person"));
        QCOMPARE(cell(2, 5), QStringLiteral("Error"));
        // A cell knows its place, so that a reader can say "row 2, Artist/Person".
        QAccessibleTableCellInterface* place = table->cellAt(1, 1)->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), 1);
        QCOMPARE(place->columnIndex(), 1);
        QCOMPARE(place->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QStringLiteral("Artist/Person"));
    }

    // Only what is known of a date is said, in the program's language; anything else is read as
    // shown.
    void gridSaysDatesInWords_data() {
        // Each row gives the UI language, the eight stored characters and the words a reader
        // should hear. Zeros mark unknown parts: "19461200" has no day, and "00001214" has no
        // year.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("heard");
        QTest::newRow("whole") << "en"
                               << "19461214"
                               << "born 14 December 1946";
        QTest::newRow("no day") << "en"
                                << "19461200"
                                << "born December 1946";
        QTest::newRow("year only") << "en"
                                   << "19460000"
                                   << "born 1946";
        QTest::newRow("no year") << "en"
                                 << "00001214"
                                 << "born 14 December";
        // A day without a month cannot be said, so the digits are read as they stand.
        QTest::newRow("no month, a day") << "en"
                                         << "19460014"
                                         << "19460014";
        // 13 is no month, so the stored text is read unchanged rather than as a date.
        QTest::newRow("month 13") << "en"
                                  << "19461301"
                                  << "19461301";
        QTest::newRow("not digits") << "en"
                                    << "1946-12-14"
                                    << "1946-12-14";
        QTest::newRow("de whole") << "de"
                                  << "19460314"
                                  << "geboren 14. März 1946";
        QTest::newRow("de no day") << "de"
                                   << "19461200"
                                   << "geboren Dezember 1946";
        QTest::newRow("fr whole") << "fr"
                                  << "19460214"
                                  << "naissance 14 février 1946";
        QTest::newRow("fr no year") << "fr"
                                    << "00000801"
                                    << "naissance 1 août";
    }
    void gridSaysDatesInWords() {
        QFETCH(QString, language);
        QFETCH(QString, stored);
        QFETCH(QString, heard);
        const QString translations = QStringLiteral(NATALIS_BINARY_DIR "/translations");
        // The scope guard reinstalls the empty language list however the test exits, including the
        // early return of a failed QCOMPARE, so later rows and tests are not left in another
        // language.
        InstallTranslations(translations, {language});
        const auto english = qScopeGuard([&] { InstallTranslations(translations, {}); });
        ResultsGrid grid;
        // A bare model with no window: the stored date is the third argument and lands in column
        // 2.
        grid.AddGridLine(7, QStringLiteral("Ann Smith"), stored);
        // Qt::AccessibleTextRole carries the spoken words, while the display role keeps the stored
        // digits.
        QCOMPARE(grid.index(0, 2).data(Qt::AccessibleTextRole).toString(), heard);
        QCOMPARE(grid.index(0, 2).data().toString(), stored);
    }

    // After a run Tab goes from Start into the grid; there the arrows go line by line, each
    // line is read whole with its columns' names, and Tab goes on out of the grid.
    void gridIsReachedByTabAndReadByLine() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        // Key presses reach only the active window, so it is made active and awaited before any
        // key is sent.
        QApplication::setActiveWindow(h.window.get());
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        // A real run fills the grid with lines from the demo collection.
        h.runOnce();
        ResultsGridView* view = h.window->GridView();
        h.window->btnExecute->setFocus();
        // Tab from Start must land on the grid view itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        QAccessibleTableInterface* table = accessible(view)->tableInterface();
        // Maps the view's current index to its accessible cell, the element a reader would
        // announce.
        const auto current = [&] {
            const QModelIndex at = view->currentIndex();
            return table->cellAt(at.row(), at.column());
        };
        QVERIFY(current());
        const GridLines& lines = h.window->Grid().lines();
        // The first record line with a birth date, so the spoken line has a date to compare
        // against.
        const auto record = std::find_if(lines.begin(), lines.end(), [](const GridLine& line) {
            return line.kind() == GridLine::Kind::Record && !line.Born.isEmpty();
        });
        QVERIFY(record != lines.end());
        int row = view->currentIndex().row();
        // Presses Down until the record's line is current, checking that each press moves exactly
        // one row. Example: from row 0 with the record at row 3, this takes three presses.
        while (lines[size_t(row)].Number != record->Number) {
            QTest::keyClick(view, Qt::Key_Down);
            QCOMPARE(view->currentIndex().row(), ++row);
        }
        const QString line = current()->text(QAccessible::Description);
        // The line is spoken as column name and value pairs. Its date is in words, so the record's
        // stored digits must not appear anywhere in it.
        QVERIFY2(line.startsWith(QStringLiteral("ID %1, Artist/Person %2, born ")
                                     .arg(record->Number)
                                     .arg(record->Text)),
                 qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(", Type ") + record->Type), qPrintable(line));
        QVERIFY2(!line.contains(record->Born), qPrintable(line));
        QTest::keyClick(view, Qt::Key_Tab);
        // A second Tab must leave the grid, so keyboard users are never trapped inside it.
        QVERIFY(QApplication::focusWidget() != view);
    }

    void optionsDialog() {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("Natalis.ini")));
        SettingsRecords records;
        // The records are read from a store in a fresh temporary folder, for the same day the
        // fixed clock gives.
        ReadStartupSettings(store, records, QDate(2024, 5, 6));
        AppInformation app = appInformation();
        app.LogFilename = dir.filePath(QStringLiteral("QELlogfile.txt"));
        HostInformation host;
        ScriptedMessages messages;
        FixedClock clock{QDate(2024, 5, 6)};
        TFrmProgramOptions dialog(
            ProgramOptionsServices{records, store, app, host, messages, clock});
        verifyWindow(&dialog);
        // Boxes that share a panel are told apart by their own labels.
        QCOMPARE(
            accessible(dialog.control(QStringLiteral("edStartInsert")))->text(QAccessible::Name),
            QStringLiteral("Start"));
        QCOMPARE(accessible(dialog.control(QStringLiteral("edStartInsert")))
                     ->text(QAccessible::Description),
                 QStringLiteral(
                     "The program searches for this line to determine where to begin inserting "
                     "the code."));
        // The two paths are fields that Tab reaches and a reader says, read-only.
        for (const char* name : {"laDefaultDBname", "laCSSfile"}) {
            // A failed cast leaves field null, and QVERIFY2 then stops the slot before the focus
            // policy is read.
            auto* field = qobject_cast<QLineEdit*>(dialog.control(QLatin1String(name)));
            QVERIFY2(field && field->isReadOnly(), name);
            // Read-only line edits must still take Tab focus so that a reader can reach and speak
            // the paths.
            QVERIFY(field->focusPolicy() & Qt::TabFocus);
        }
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The first focus falls on the default database field, and one Tab leads to the file-open
        // button beside it.
        QCOMPARE(dialog.focusWidget(), dialog.control(QStringLiteral("laDefaultDBname")));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.control(QStringLiteral("btnFileOpen")));
        QCOMPARE(
            accessible(dialog.control(QStringLiteral("laDefaultDBname")))->text(QAccessible::Name),
            QStringLiteral("Default database"));
        // Each "Reset to default" says what it resets.
        QStringList resets;
        // Every reset button carries the object name "reset", so findChildren gathers them all,
        // whichever panel they sit in.
        for (QToolButton* reset : dialog.findChildren<QToolButton*>(QStringLiteral("reset")))
            resets << accessible(reset)->text(QAccessible::Name);
        QVERIFY(resets.contains(QStringLiteral("Reset This day in history to default")));
        QVERIFY(resets.contains(QStringLiteral("Reset Start to default")));
        // Each name must read "Reset <label> to default" and appear once. Example: "Reset  to
        // default" with an empty label fails, because \S needs a non-space character right after
        // "Reset ".
        for (const QString& name : resets)
            QVERIFY2(QRegularExpression(QStringLiteral("^Reset \\S.* to default$"))
                             .match(name)
                             .hasMatch() &&
                         resets.count(name) == 1,
                     qPrintable(name));
        // Neighbours in a panel each have their own description.
        const auto description = [&](const char* name) {
            return accessible(dialog.control(QLatin1String(name)))->text(QAccessible::Description);
        };
        // Paired fields in one panel must be described differently, or a reader hears the same
        // hint twice.
        QVERIFY(description("edCalendarReminderDays") != description("edCalendarFile"));
        QVERIFY(description("edNotifyDays") != description("cbNotify"));
    }

    // However the dialog is opened, the keyboard starts on the first field of the first page.
    void optionsStartOnTheFirstField_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("toolbar") << false;
        QTest::newRow("Ctrl+,") << true;
    }
    void optionsStartOnTheFirstField() {
        QFETCH(bool, byKey);
        WindowHarness h;
        h.window->SetActions(ProgramActions(*h.session, true));
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        QApplication::setActiveWindow(h.window.get());
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QString focused;
        // The dialog runs modally, so the click or key press below does not return until it
        // closes. A 20 ms timer polls from inside the dialog's event loop, records the focused
        // widget's name once the dialog is the active window, and rejects it so that the test can
        // go on.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || QApplication::activeWindow() != dialog)
                return;
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("<none>");
            look.stop();
            static_cast<QDialog*>(dialog)->reject();
        });
        look.start(20);
        // Should the dialog never come, the test ends all the same.
        QTimer::singleShot(20000, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        if (byKey)
            QTest::keySequence(h.window.get(), QKeySequence(QStringLiteral("Ctrl+,")));
        else
            QTest::mouseClick(h.window->btnOptions, Qt::LeftButton);
        // QTRY_COMPARE keeps the event loop turning until the name recorded by the timer matches,
        // or its default timeout passes.
        QTRY_COMPARE(focused, QStringLiteral("laDefaultDBname"));
    }

    void viewers() {
        QTemporaryDir dir;
        ResultFilesSetup set(appInformation(), dir.path());
        // The fixture must have written its files before any window reads them.
        QVERIFY(set.written);
        ScriptedMessages messages;

        TfrmViewResultFiles files(nullptr, set.app, set.settings, set.commonIni, messages);
        verifyWindow(&files);
        TFrmHTMLviewer viewer(nullptr,
                              CallBackInformation{set.result, QFileInfo(set.result).size()},
                              set.settings, set.commonIni, messages);
        verifyWindow(&viewer);
        TfrmHTMLviewerOptions viewerOptions(nullptr, set.settings, set.commonIni, messages);
        verifyWindow(&viewerOptions);
    }

    void aboutAndUpdateWindows() {
        const AppInformation app = appInformation();
        TFrmAbout about(app, HostInformation(), QPoint(0, 0), nullptr);
        verifyWindow(&about);
        // Both addresses use port 1 on the loopback address; only the windows' accessible trees
        // are checked here.
        TFrmUpdateInfo notes(QStringLiteral("http://127.0.0.1:1/download/Natalis-ReleaseNotes.htm"),
                             nullptr);
        verifyWindow(&notes);
        DownloadTarget target{QStringLiteral("http://127.0.0.1:1/download/Natalis-1.1.tar.gz"),
                              QStringLiteral("Natalis-1.1.tar.gz"), QStringLiteral("127.0.0.1"),
                              QDir::tempPath(), QDir::tempPath() + QStringLiteral("/x.tar.gz")};
        // An empty callback: nothing follows the end of the download in this test.
        DownloadProgressWindow progress(target, [] {});
        verifyWindow(&progress);
    }

    void messageDialog() {
        const MessageRequest request = MessageRequest::Make(
            MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
            QStringLiteral("The logfile will be deleted and LogMode will be reset."),
            QStringLiteral("Is this what you want?"), QStringLiteral("Natalis"));
        MessageDialogWindow dialog(request, nullptr);
        verifyWindow(&dialog);
        // The message itself is read out with the dialog.
        const QString description = accessible(&dialog)->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("Is this what you want?")),
                 qPrintable(description));
    }

    void calendarFileDialog() {
        const auto dialog =
            CalendarFileDialog(nullptr, QDir::tempPath() + QStringLiteral("/x.ics"));
        // CalendarFileDialog returns an owning pointer; get() hands the raw window to verifyWindow
        // while the dialog variable keeps it alive.
        verifyWindow(dialog.get());
    }
};

// QTEST_MAIN builds the application object and runs each private slot in turn; the .moc include
// supplies the meta-object for this class, which is declared in a .cpp file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
