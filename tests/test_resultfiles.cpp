// The result files browser over result files written by real runs: the list and its order,
// the count, viewing with the large-file question, renaming, deleting and the empty folder.
#include "settings/information.h"
#include "settings/settingsstore.h"
#include "support/firststart.h"
#include "support/resultfilefixture.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/resultfileswindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace natalis;
using namespace natalis::test;

namespace {

// The three names sort by name in the opposite order to their dates. Since 'o' comes after every
// digit, descending name order is Old, March, January.
const QString Old = QStringLiteral("result old");
const QString March = QStringLiteral("result 20140315 080000");
const QString January = QStringLiteral("result 20140101 120000");

// One call of the browser's text input: its three arguments, in the order they were passed.
struct InputCall {
    QString instruction, content, text;
};

// A browser over a result folder in a temporary folder, with the main window at 100, 100 on a
// 1366 x 768 screen. Its questions are answered by the scripted messages, its text input by
// `inputAnswer`; the files it would show are recorded.
struct Browser {
    // Holds the result folder and the settings file, so each Browser works in a folder of its own.
    QTemporaryDir dir;
    AppInformation app;
    SettingsRecords settings;
    // The common settings file lies inside the temporary folder, under config/QEL.
    IniSettingsStore commonIni{dir.filePath(QStringLiteral("config/QEL/Common.ini"))};
    ScriptedMessages messages;
    // Made only by open(), so files added before it are in the list it reads.
    std::unique_ptr<TfrmViewResultFiles> window;
    // Each file the browser asked to show; the tests compare its HTMLfn and HTMLsize.
    QList<CallBackInformation> viewed;
    // Each call of the text input, so a test can check the question asked as well as its count.
    QList<InputCall> inputs;
    // Returned by every text input call: std::nullopt acts as a cancelled input, a string as the
    // typed name.
    std::optional<QString> inputAnswer;

    Browser() {
        // The folder name ends in "/", because file() appends names to it directly.
        app.ResDir = dir.filePath(QStringLiteral("ResultFiles/"));
        app.ScreenWidth = 1366;
        app.ScreenHeight = 768;
        QDir().mkpath(app.ResDir);
        // The settings of a first start on 15 April 2014, which the lines below then narrow.
        settings = FirstStartSettings(QDate(2014, 4, 15));
        // Only names matching this pattern are listed, so notes.htm and other names stay out.
        settings.global.ResultSearch = QStringLiteral("result*.htm");
        // The browser is placed from the main window's position: here 100, 100 puts it at 140,
        // 140.
        settings.global.MainLeft = 100;
        settings.global.MainTop = 100;
    }

    // A name without extension to its full path, e.g. March gives ResDir + "result 20140315
    // 080000.htm".
    QString file(const QString& name) const { return app.ResDir + name + QStringLiteral(".htm"); }

    // A copy of the run's result file, `size` bytes long, last written at `modified`.
    void add(const QString& source, const QString& name, qint64 size,
             const QDateTime& modified = QDateTime(QDate(2014, 4, 15), QTime(12, 0))) {
        // QFile::copy does not overwrite, so a name added twice fails here.
        QVERIFY(QFile::copy(source, file(name)));
        // Pads the copy to exactly `size` bytes, the number the size column and the large-file
        // question read.
        QVERIFY(PadFileTo(file(name), size));
        QFile f(file(name));
        // Opened because QFile::setFileTime acts on an open file; the time set becomes the date
        // column's value.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // With recordViewer false the window keeps its own showViewer and really opens the HTML
    // viewer.
    void open(bool recordViewer = true) {
        window = std::make_unique<TfrmViewResultFiles>(nullptr, app, settings, commonIni, messages);
        if (recordViewer)
            window->showViewer = [this](const CallBackInformation& f) { viewed << f; };
        // Replaces the window's text input: records the call and answers with inputAnswer without
        // showing anything.
        window->inputText = [this](const QString& instruction, const QString& content,
                                   const QString& text) {
            inputs << InputCall{instruction, content, text};
            return inputAnswer;
        };
        window->show();
        // Clicks need a laid-out, exposed window; before that the cells' rectangles are not yet
        // final.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    QTableView* grid() const { return window->grid(); }
    // The model the grid shows; a header click reorders its rows, which names() then reads in
    // their new order.
    const ResultFilesModel& model() const { return window->browser().model(); }
    QString cell(int row, int column) const {
        return model().data(model().index(row, column), Qt::DisplayRole).toString();
    }
    // Names in row order, which is the order the user sees.
    QStringList names() const {
        QStringList list;
        for (int row = 0; row < model().rowCount(); ++row)
            list << cell(row, ResultFilesModel::NameColumn);
        return list;
    }
    QString status() const { return window->statusPanel()->text(); }

    void click(const char* button) {
        // Buttons are found by object name; a missing one fails the test with that name.
        auto* b = window->findChild<QToolButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The centre of a row's name cell, in viewport coordinates as mouse clicks on the viewport
    // need.
    QPoint rowCentre(int row) const {
        return grid()->visualRect(model().index(row, ResultFilesModel::NameColumn)).center();
    }
    // With Qt::ControlModifier a click toggles the row, adding it to the selection or taking it
    // out.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }
    // The single click first makes the row current and selected before the double click reaches
    // it.
    void doubleClickRow(int row) {
        clickRow(row);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    // Clicks 8 pixels into the column's header section, halfway down, which sorts by that column.
    void clickHeader(int column) {
        QHeaderView* header = grid()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 8, header->height() / 2));
    }
};

// A one-button message leaves btn2 empty, which the default argument expects.
void compareRequest(const MessageRequest& r, int type, const QString& text1, const QString& text2,
                    const QString& btn1, const QString& btn2 = QString()) {
    QCOMPARE(r.MsgType, type);
    QCOMPARE(r.Text1, text1);
    QCOMPARE(r.Text2, text2);
    QCOMPARE(r.btn1, btn1);
    QCOMPARE(r.btn2, btn2);
}

} // namespace

class TestResultFiles : public QObject {
    Q_OBJECT
private:
    // Holds one result file written by a real run, made once and copied into each test's folder.
    QTemporaryDir m_runs;
    QString m_runFile; // a result file of a real run

    // The three files of the examples: sizes and times ordered unlike the names.
    void addThree(Browser& b) {
        // The January file is 10,000 bytes: larger than March's, though shorter as text.
        b.add(m_runFile, January, 10000, QDateTime(QDate(2014, 1, 1), QTime(12, 0)));
        b.add(m_runFile, March, 9500, QDateTime(QDate(2014, 3, 15), QTime(8, 0)));
        // Old is one byte above a million, so double-clicking it asks first.
        b.add(m_runFile, Old, 1000001, QDateTime(QDate(2013, 6, 1), QTime(9, 30)));
    }

private slots:
    void initTestCase() {
        m_runFile = m_runs.filePath(QStringLiteral("result 20140415 120000.htm"));
        // Written once for all tests; each Browser copies it under the names it needs.
        QVERIFY(WriteRunResultFile(m_runFile));
        // The copies shown later must hold the run's people, so the run file is checked for them
        // here.
        QVERIFY(ReadText(m_runFile).contains(QStringLiteral("Person 1")));
    }

    void listsTheResultFilesNewestNameFirst() {
        Browser b;
        addThree(b);
        // Neither a file of another name nor a folder of a matching one is listed.
        QVERIFY(QFile::copy(m_runFile, b.app.ResDir + QStringLiteral("notes.htm")));
        QVERIFY(QDir().mkpath(b.app.ResDir + QStringLiteral("result folder.htm")));
        b.open();

        QCOMPARE(b.names(), QStringList({Old, March, January}));
        QCOMPARE(b.status(), QStringLiteral("3 resultfiles"));
        QCOMPARE(b.window->windowTitle(), QStringLiteral("Current ResultFiles"));
        // Sizes show with thousands separators, so sorting them as text would put "1,000,001"
        // before "10,000".
        QCOMPARE(b.cell(0, ResultFilesModel::SizeColumn), QStringLiteral("1,000,001"));
        QCOMPARE(b.cell(1, ResultFilesModel::SizeColumn), QStringLiteral("9,500"));
        // The hidden column holds the plain number, so the size column sorts by value.
        QCOMPARE(b.model().data(b.model().index(0, ResultFilesModel::IntSizeColumn)).toLongLong(),
                 1000001);
        QCOMPARE(b.cell(0, ResultFilesModel::PathColumn), b.file(Old));
        QCOMPARE(
            b.cell(2, ResultFilesModel::DateTimeColumn),
            QLocale().toString(QDateTime(QDate(2014, 1, 1), QTime(12, 0)), QLocale::ShortFormat));
        // Only the first column of the first row is bold.
        QVERIFY(b.model().data(b.model().index(0, 0), ResultFilesModel::BoldRole).toBool());
        QVERIFY(!b.model().data(b.model().index(0, 1), ResultFilesModel::BoldRole).toBool());
        QVERIFY(b.grid()->isColumnHidden(ResultFilesModel::PathColumn));
        QVERIFY(b.grid()->isColumnHidden(ResultFilesModel::IntSizeColumn));
        QVERIFY(!b.grid()->isColumnHidden(ResultFilesModel::DateTimeColumn));
        // On opening, exactly one row is already selected.
        QCOMPARE(b.grid()->selectionModel()->selectedRows().size(), 1);

        // Sizes by number, times in time order, names back again; the first click sorts up.
        b.clickHeader(ResultFilesModel::SizeColumn);
        // By number ascending: 9,500, 10,000, 1,000,001. Sorting as text would have given Old,
        // January, March.
        QCOMPARE(b.names(), QStringList({March, January, Old}));
        b.clickHeader(ResultFilesModel::SizeColumn);
        // A second click on the same header sorts down.
        QCOMPARE(b.names(), QStringList({Old, January, March}));
        b.clickHeader(ResultFilesModel::DateTimeColumn);
        // By time ascending: 2013-06-01, 2014-01-01, 2014-03-15.
        QCOMPARE(b.names(), QStringList({Old, January, March}));
        b.clickHeader(ResultFilesModel::DateTimeColumn);
        QCOMPARE(b.names(), QStringList({March, January, Old}));
        b.clickHeader(ResultFilesModel::NameColumn);
        // By name ascending, the reverse of the order on opening.
        QCOMPARE(b.names(), QStringList({January, March, Old}));
    }

    void placedBesideTheMainWindowAndFittedToTheList() {
        Browser b;
        addThree(b);
        b.open();
        // 40 pixels right of and below the main window's 100, 100.
        QCOMPARE(b.window->pos(), QPoint(140, 140));
        // The window may reach down to 50 pixels above the screen's bottom: 768 - 140 - 50 = 578.
        QCOMPARE(b.window->maximumHeight(), 768 - 140 - 50);
        // The width may reach the screen's right edge: 1366 - 140 = 1226.
        QCOMPARE(b.window->maximumWidth(), 1366 - 140);

        // The whole list shows, without scroll bars and without room to spare.
        const auto fitted = [&] {
            // The three shown columns must fill the viewport to within 2 pixels, and all three
            // rows must be visible.
            QTableView* g = b.grid();
            int columns = 0;
            for (int c = 0; c < 3; ++c)
                columns += g->columnWidth(c);
            return !g->horizontalScrollBar()->isVisible() && !g->verticalScrollBar()->isVisible() &&
                   g->viewport()->width() - columns <= 2 && g->viewport()->width() >= columns &&
                   g->viewport()->height() >= 3 * g->rowHeight(0);
        };
        // The second pass of the fit comes once the grid has settled its scroll bars.
        QTRY_VERIFY(fitted());
        // Frame size minus inner size is the space the window decorations take, used in the limits
        // below.
        const QSize size = b.window->size();
        const QSize frame = b.window->frameGeometry().size();

        // A move off the screen's edges is undone at its end, and so is a resize.
        b.window->move(-30, -20);
        // Pulled back to the top left corner once the move ends.
        QTRY_COMPARE(b.window->pos(), QPoint(0, 0));
        // At the top the height may grow to the screen height, less 50, less the decorations.
        QTRY_COMPARE(b.window->maximumHeight(), 768 - 50 - (frame.height() - size.height()));
        b.window->move(1300, 700);
        // The frame's right edge comes to 1366 and its bottom to 50 pixels above the screen's
        // bottom.
        QTRY_COMPARE(b.window->pos(), QPoint(1366 - frame.width(), 768 - frame.height() - 50));
        b.window->resize(size + QSize(120, 90));
        // A larger size is undone back to the fitted one.
        QTRY_COMPARE(b.window->size(), size);
        QTRY_VERIFY(fitted());
    }

    void keepOnScreenRule_data() {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("kept");
        const QSize window(300, 200);
        QTest::newRow("inside") << QPoint(10, 20) << window << QPoint(10, 20);
        QTest::newRow("above and left") << QPoint(-5, -7) << window << QPoint(0, 0);
        // 1100 + 300 passes 1366, so x becomes 1366 - 300 = 1066.
        QTest::newRow("right edge") << QPoint(1100, 20) << window << QPoint(1066, 20);
        // 520 + 200 passes 768 - 50 = 718, so y becomes 718 - 200 = 518.
        QTest::newRow("bottom keeps 50 free") << QPoint(20, 520) << window << QPoint(20, 518);
        // A window larger than the screen is put at the top left corner.
        QTest::newRow("larger than the screen") << QPoint(5, 5) << QSize(1400, 800) << QPoint(0, 0);
    }
    void keepOnScreenRule() {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(QPoint, kept);
        QCOMPARE(KeepOnScreen(topLeft, size, QSize(1366, 768)), kept);
        // With an empty screen size the position is kept as given.
        QCOMPARE(KeepOnScreen(topLeft, size, QSize()), topLeft);
    }

    void doubleClickAsksAboveAMillionBytes_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("shown");
        // Exactly a million bytes is shown without a question; only larger files ask.
        QTest::newRow("1,000,000") << qint64(1000000) << true << false << true;
        QTest::newRow("1,000,001 Yes") << qint64(1000001) << true << true << true;
        QTest::newRow("1,000,001 No") << qint64(1000001) << false << true << false;
    }
    void doubleClickAsksAboveAMillionBytes() {
        QFETCH(qint64, size);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, shown);
        Browser b;
        // The file is padded to the row's size, so the question depends only on that number.
        b.add(m_runFile, March, size);
        b.open();
        b.messages.answerNext(!answerYes); // the first button is "No"
        b.doubleClickRow(0);
        // No question is asked for the million-byte row, though an answer was scripted.
        QCOMPARE(b.messages.calls.size(), asked ? 1 : 0);
        if (asked)
            compareRequest(b.messages.last(), MsgQuestion,
                           QStringLiteral("You are about to display a very large HTML-file!"),
                           QStringLiteral("Do you want to continue?"), QStringLiteral("No"),
                           QStringLiteral("Yes"));
        QCOMPARE(b.viewed.size(), shown ? 1 : 0);
        if (shown) {
            // The viewer is given the file's full path and its size in bytes.
            QCOMPARE(b.viewed.first().HTMLfn, b.file(March));
            QCOMPARE(b.viewed.first().HTMLsize, size);
        }
    }

    void showButtonViewsTheCurrentRowWithoutAsking() {
        Browser b;
        addThree(b);
        b.open();
        // Row 0 is Old, over the million, yet the Show button asks nothing; only a double click
        // asks.
        b.clickRow(0); // result old: 1,000,001 bytes
        b.click("btnShowResultfile");
        QVERIFY(b.messages.calls.isEmpty());
        QCOMPARE(b.viewed.size(), 1);
        QCOMPARE(b.viewed.first().HTMLfn, b.file(Old));
        QCOMPARE(b.viewed.first().HTMLsize, qint64(1000001));
    }

    void viewerOpensOnTheChosenFile() {
        Browser b;
        b.add(m_runFile, March, 5000);
        // The real viewer opens here, and it is modal: the click below returns only once the
        // viewer closes.
        b.open(false);
        QString caption, shownText;
        // Runs inside the modal viewer's event loop. It reads the viewer's caption and text, then
        // closes it with Escape so the click can return.
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<TFrmHTMLviewer*>(QApplication::activeModalWidget());
            QVERIFY(viewer);
            caption = viewer->windowTitle();
            shownText = viewer->browser()->toPlainText();
            QTest::keyClick(viewer, Qt::Key_Escape);
        });
        b.click("btnShowResultfile");
        QCOMPARE(caption, QStringLiteral("Viewing: ") + b.file(March));
        // The viewer shows the run's file as text, with the people the run wrote.
        QVERIFY(shownText.contains(QStringLiteral("Person 2")));
        QVERIFY(b.window->isVisible());
        // Escape closes the browser as well.
        QTest::keyClick(b.window.get(), Qt::Key_Escape);
        QVERIFY(!b.window->isVisible());
    }

    void rename_data() {
        // A null string in this column stands for a cancelled input; an empty renamedTo means no
        // rename happened.
        QTest::addColumn<QString>("input"); // null: the input is cancelled
        QTest::addColumn<QString>("renamedTo");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");

        QTest::newRow("valid") << QStringLiteral("May concert") << QStringLiteral("May concert")
                               << 0 << QString() << QString();
        QTest::newRow("cancelled") << QString() << QString() << 0 << QString() << QString();
        // Typing the current name changes nothing and shows no message.
        QTest::newRow("unchanged") << March << QString() << 0 << QString() << QString();
        QTest::newRow("slash") << QStringLiteral("May/June") << QString() << int(MsgError)
                               << QStringLiteral("\"May/June\" is not a valid filename!")
                               << QStringLiteral("Try again!");
        QTest::newRow("control character")
            << QStringLiteral("May\tJune") << QString() << int(MsgError)
            << QStringLiteral("\"May\tJune\" is not a valid filename!")
            << QStringLiteral("Try again!");
        // Renaming March to the taken name Old asks once, with the new name as the second text,
        // and replaces nothing.
        QTest::newRow("name taken")
            << Old << QString() << int(MsgQuestion)
            << QStringLiteral("Problem renaming \"result 20140315 080000\" to") << Old;
    }
    void rename() {
        QFETCH(QString, input);
        QFETCH(QString, renamedTo);
        QFETCH(int, type);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Browser b;
        addThree(b);
        b.open();
        const QByteArray oldBytes = ReadBytes(b.file(Old));
        const QByteArray marchBytes = ReadBytes(b.file(March));
        // A null input becomes std::nullopt, the cancelled answer.
        b.inputAnswer = input.isNull() ? std::nullopt : std::optional<QString>(input);
        // Row 1 is March in the order on opening.
        b.clickRow(1);
        b.click("btnRename");

        QCOMPARE(b.inputs.size(), 1);
        QCOMPARE(b.inputs.first().instruction, QStringLiteral("New resultfile name"));
        QCOMPARE(b.inputs.first().content, QString());
        // The input is offered the current name without its extension.
        QCOMPARE(b.inputs.first().text, March);
        QCOMPARE(b.messages.calls.size(), type ? 1 : 0);
        if (type)
            compareRequest(b.messages.last(), type, text1, text2, QStringLiteral("Continue"));
        // Checked in every row, the name-taken one included.
        QCOMPARE(ReadBytes(b.file(Old)), oldBytes); // never replaced
        if (renamedTo.isEmpty()) {
            QCOMPARE(b.names(), QStringList({Old, March, January}));
            QCOMPARE(ReadBytes(b.file(March)), marchBytes);
        } else {
            // The row follows the file; the list keeps its order.
            QVERIFY(!QFile::exists(b.file(March)));
            QCOMPARE(ReadBytes(b.file(renamedTo)), marchBytes);
            QCOMPARE(b.names(), QStringList({Old, renamedTo, January}));
            QCOMPARE(b.cell(1, ResultFilesModel::PathColumn), b.file(renamedTo));
        }
        // Renaming never changes the count.
        QCOMPARE(b.status(), QStringLiteral("3 resultfiles"));
    }

    void renameAndDeleteNeedOneSelectedRow() {
        Browser b;
        addThree(b);
        b.open();
        b.clickRow(0);
        b.clickRow(0, Qt::ControlModifier); // deselects the only selected row
        QVERIFY(b.grid()->selectionModel()->selectedRows().isEmpty());
        b.click("btnRename");
        b.click("btnDelete");
        // One message for each of the two buttons, and neither acts.
        QCOMPARE(b.messages.calls.size(), 2);
        for (const MessageRequest& r : b.messages.calls)
            compareRequest(r, MsgQuestion, QStringLiteral("No resultfile is selected"), QString(),
                           QStringLiteral("Continue"));

        b.clickRow(0);
        // Control-click adds a second row, so two are selected.
        b.clickRow(2, Qt::ControlModifier);
        b.click("btnRename");
        compareRequest(b.messages.last(), MsgQuestion,
                       QStringLiteral("More than one resultfile is selected"), QString(),
                       QStringLiteral("Continue"));
        // With the wrong number of rows, no new name is asked for.
        QVERIFY(b.inputs.isEmpty());
    }

    void deleteOneAsksWithItsNameAndNoKeepsIt() {
        Browser b;
        addThree(b);
        b.open();
        b.clickRow(1);
        b.messages.answerNext(true); // "No"
        b.click("btnDelete");
        QCOMPARE(b.messages.calls.size(), 1);
        compareRequest(b.messages.last(), MsgQuestion,
                       QStringLiteral("You are about to delete \"result 20140315 080000.htm\""),
                       QStringLiteral("Do you want to continue?"), QStringLiteral("No"),
                       QStringLiteral("Yes"));
        // Answering "No" keeps both the file and its row.
        QVERIFY(QFile::exists(b.file(March)));
        QCOMPARE(b.names(), QStringList({Old, March, January}));

        b.messages.answerNext(false); // "Yes"
        b.click("btnDelete");
        QVERIFY(!QFile::exists(b.file(March)));
        QCOMPARE(b.names(), QStringList({Old, January}));
        QCOMPARE(b.status(), QStringLiteral("2 resultfiles"));
    }

    void deleteTwoWhereOneFileCannotGo() {
        Browser b;
        addThree(b);
        b.open();
        // Selects Old and January.
        b.clickRow(0);
        b.clickRow(2, Qt::ControlModifier);
        // Since the list was made, a folder with content has taken the January file's name:
        // that name cannot be deleted as a file.
        QVERIFY(QFile::remove(b.file(January)));
        QVERIFY(QDir().mkpath(b.file(January)));
        QVERIFY(WriteBytes(b.file(January) + QStringLiteral("/keep.txt"), "kept"));

        b.messages.answerNext(false); // "Yes"
        b.click("btnDelete");
        // One question for both files, then one report for the file that could not go.
        QCOMPARE(b.messages.calls.size(), 2);
        compareRequest(b.messages.calls[0], MsgQuestion,
                       QStringLiteral("You are about to delete 2 resultfiles!"),
                       QStringLiteral("Do you want to continue?"), QStringLiteral("No"),
                       QStringLiteral("Yes"));
        compareRequest(b.messages.calls[1], MsgQuestion,
                       QStringLiteral("Problem deleting \"result 20140101 120000.htm\""), QString(),
                       QStringLiteral("Continue"));
        // Old is gone even though January failed, and March, which was not selected, stays.
        QVERIFY(!QFile::exists(b.file(Old)));
        QVERIFY(QFile::exists(b.file(March)));
        // The row whose file is still there stays, and the count says what is left.
        QCOMPARE(b.names(), QStringList({March, January}));
        QCOMPARE(b.status(), QStringLiteral("2 resultfiles"));
    }

    void emptyOrMissingFolderDoesNothing() {
        Browser b;
        // The result folder no longer exists when the browser opens.
        QVERIFY(QDir(b.app.ResDir).removeRecursively());
        b.open();
        // An empty list still has one row, whose name is empty.
        QCOMPARE(b.model().rowCount(), 1);
        QCOMPARE(b.names(), QStringList({QString()}));
        QCOMPARE(b.status(), QStringLiteral("0 resultfiles"));
        b.doubleClickRow(0);
        b.clickRow(0);
        // With no files, viewing, renaming and deleting all do nothing, not even show a message.
        for (const char* button : {"btnShowResultfile", "btnRename", "btnDelete"})
            b.click(button);
        QVERIFY(b.messages.calls.isEmpty());
        QVERIFY(b.viewed.isEmpty());
        QVERIFY(b.inputs.isEmpty());
        QVERIFY(b.window->isVisible());
        // The exit button hides the browser.
        b.click("btnExitProgram");
        QVERIFY(!b.window->isVisible());
    }

    void lastFileDeletedLeavesTheEmptyRow() {
        Browser b;
        b.add(m_runFile, March, 4000);
        b.open();
        // "Yes": the only file goes.
        b.messages.answerNext(false);
        b.click("btnDelete");
        QCOMPARE(b.names(), QStringList({QString()}));
        QCOMPARE(b.status(), QStringLiteral("0 resultfiles"));
        // After the last file is gone, a second delete asks nothing, so the message count stays at
        // one.
        b.click("btnDelete");
        QCOMPARE(b.messages.calls.size(), 1);
    }
};

// Unlike a test without widgets, these need a full QApplication.
QTEST_MAIN(TestResultFiles)
#include "test_resultfiles.moc"
