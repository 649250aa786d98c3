// The windows as a desktop user meets them, on a laptop's screen of 1366 x 768: run offscreen at
// scale 1 and 2, and on an X server with a window manager (tests/scripts/with_openbox.sh).
// Five starts in a row open at the same place; every window fits the screen, in the desktop's
// language too (LANGUAGE=de, fr); a second start's call to the front while a dialog opens leaves
// the dialog alone.
#include "app/widgets/program.h"
#include "app/widgets/resultsgridview.h"
#include "app/widgets/singleinstance.h"
#include "calendar/widgets/exportdialog.h"
#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/translations.h"
#include "support/widgets/pictures.h"
#include "support/widgets/preparedicons.h"
#include "support/windowharness.h"
#include "update/widgets/releasenoteswindow.h"
#include "viewing/widgets/aboutwindow.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace natalis;
using namespace natalis::test;

namespace {

QRect screenRoom() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Until the window manager has framed and placed the window (at once offscreen).
void settle(QWidget& window) {
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(QGuiApplication::platformName() == QLatin1String("xcb") ? 400 : 20);
}

// What of `window` a user cannot see without scrolling: a scroll area's scroll bar in sight, a
// control outside the window or outside its scroll area's view.
QStringList outOfSight(QWidget& window) {
    QStringList faults;
    QCoreApplication::processEvents();
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(&window))
            continue;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            if (bar->isVisibleTo(&window))
                faults << area->objectName() + QStringLiteral(": a scroll bar");
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&window) ||
            qobject_cast<QScrollBar*>(control))
            continue;
        const QRect shown(control->mapTo(&window, QPoint(0, 0)), control->size());
        QRect room = window.rect();
        for (QWidget* w = control->parentWidget(); w && w != &window; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                room &=
                    QRect(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
        if (!room.contains(shown))
            faults << control->objectName() +
                          QStringLiteral(" (%1) out of sight")
                              .arg(QLatin1String(control->metaObject()->className()));
    }
    return faults;
}

} // namespace

class TestWindowManners : public QObject {
    Q_OBJECT
private slots:
    // In the desktop's language (LANGUAGE), as the program starts.
    void initTestCase() { InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations")); }

    // Each start opens the window where the last one left it, title bar on the screen.
    void fiveStartsOpenAtTheSamePlace() {
        QStringList position = {QStringLiteral("[WindowPosition]"),
                                QStringLiteral("frmMain.Top=80"),
                                QStringLiteral("frmMain.Left=120")};
        QList<QPoint> opened;
        for (int start = 0; start < 5; ++start) {
            WindowOptions options;
            options.settings = position;
            WindowHarness h(options);
            const GivenCollection demo = h.copyDemo();
            QVERIFY(h.start(&demo));
            settle(*h.window);
            opened << h.window->geometry().topLeft();
            QVERIFY2(
                h.window->frameGeometry().top() >= screenRoom().top(),
                qPrintable(QStringLiteral("title bar at %1").arg(h.window->frameGeometry().top())));
            QTest::mouseClick(h.window->btnClose, Qt::LeftButton);
            QVERIFY(h.window->IsClosed());
            position = {QStringLiteral("[WindowPosition]"),
                        QStringLiteral("frmMain.Top=%1").arg(h.session->global().MainTop),
                        QStringLiteral("frmMain.Left=%1").arg(h.session->global().MainLeft)};
        }
        for (const QPoint& at : opened)
            QCOMPARE(at, opened.first());
        // Where it fits (at scale 2 the screen is too low for it there, and it moves up).
        QCOMPARE(opened.first().x(), 120);
        QVERIFY(opened.first().y() <= 80);
    }

    // A move by the user is remembered the same way: the next start opens there.
    void aMovedWindowReopensWhereItWasLeft() {
        QPoint left;
        QString top, leftText;
        {
            WindowHarness h;
            const GivenCollection demo = h.copyDemo();
            QVERIFY(h.start(&demo));
            settle(*h.window);
            h.window->move(h.window->pos() + QPoint(60, 0));
            QTest::qWait(QGuiApplication::platformName() == QLatin1String("xcb") ? 400 : 20);
            h.window->FormMovedOrResized();
            left = h.window->geometry().topLeft();
            QTest::mouseClick(h.window->btnClose, Qt::LeftButton);
            top = QString::number(h.session->global().MainTop);
            leftText = QString::number(h.session->global().MainLeft);
        }
        WindowOptions options;
        options.settings = {QStringLiteral("[WindowPosition]"),
                            QStringLiteral("frmMain.Top=") + top,
                            QStringLiteral("frmMain.Left=") + leftText};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        settle(*h.window);
        QCOMPARE(h.window->geometry().topLeft(), left);
    }

    // After a run the window is fitted to the grid: whole rows from the top of the view to its
    // bottom, the last line in view, and the columns as wide as the view (no empty band below
    // the last row or right of the header), on a screen too low for the whole grid too.
    void fittedGridShowsWholeRowsWithoutABand() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        settle(*h.window);
        h.runOnce();
        h.runOnce();
        settle(*h.window);
        ResultsGridView* grid = h.window->GridView();
        const int rows = grid->model()->rowCount();
        const int viewHeight = grid->viewport()->height();
        QVERIFY(h.window->frameGeometry().bottom() <= screenRoom().bottom());
        QCOMPARE(grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1), viewHeight);
        QCOMPARE(grid->rowViewportPosition(grid->rowAt(0)), 0);
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            columns += grid->columnWidth(c);
        // A window too narrow for every column scrolls them; else they fill the view exactly.
        if (grid->horizontalScrollBar()->isVisible())
            QVERIFY(columns - grid->horizontalScrollBar()->value() >= grid->viewport()->width());
        else
            QCOMPARE(columns, grid->viewport()->width());
    }

    // The windows a user opens from the main window fit the screen's free area, at any scale.
    void everyWindowFitsTheScreen() {
        WindowHarness h;
        h.window->SetActions(ProgramActions(*h.session, true));
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        settle(*h.window);
        const QRect room = screenRoom();
        const auto fits = [&room](QWidget& window, const char* name) {
            settle(window);
            const QRect frame = window.frameGeometry();
            QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                                                          .arg(QLatin1String(name))
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(frame.width())
                                                          .arg(frame.height())
                                                          .arg(room.width())
                                                          .arg(room.height())));
        };
        fits(*h.window, "main window");

        TFrmAbout about(h.session->APPinformation, h.session->SNXinformation,
                        QPoint(h.session->global().MainLeft, h.session->global().MainTop), nullptr,
                        h.window.get());
        about.show();
        fits(about, "about");
        about.close();

        ProgramOptionsServices services(h.session->settings, *h.session->settingsIni(),
                                        h.session->APPinformation, h.session->SNXinformation,
                                        h.messages, h.session->clock());
        TFrmProgramOptions options(services, h.window.get());
        options.show();
        fits(options, "options");
        // Every field of every page in sight without scrolling, where the screen has the room
        // (at scale 2 the pages scroll).
        const bool roomy = options.sizeHint().height() <= screenRoom().height();
        for (int page = 0; roomy && page < options.pageControl()->count(); ++page) {
            options.pageControl()->setCurrentIndex(page);
            const QStringList hidden = outOfSight(options);
            QVERIFY2(hidden.isEmpty(), qPrintable(options.pageControl()->tabText(page) +
                                                  QStringLiteral(": ") + hidden.join(", ")));
        }
        options.close();

        TfrmHTMLviewerOptions viewerOptions(h.window.get(), h.session->settings,
                                            *h.session->commonIni(), h.messages);
        viewerOptions.show();
        fits(viewerOptions, "HTML viewer options");
        const QWidget* content =
            viewerOptions.findChild<QScrollArea*>(QStringLiteral("OptionsArea"))->widget();
        const int titleBar = viewerOptions.frameGeometry().height() - viewerOptions.height();
        if (content->sizeHint().height() + titleBar <= screenRoom().height()) {
            const QStringList hidden = outOfSight(viewerOptions);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(", ")));
        }
        viewerOptions.close();

        const auto calendar = CalendarFileDialog(h.window.get(), h.path(QStringLiteral("b.ics")));
        calendar->show();
        fits(*calendar, "calendar export");
        calendar->close();

        TFrmUpdateInfo notes(QStringLiteral("http://127.0.0.1:1/notes.htm"), nullptr,
                             h.window.get());
        notes.show();
        fits(notes, "release notes");
        notes.close();
    }

    // A second start asks the running one to come to the front; when that call arrives while
    // the options dialog opens, the dialog stays open until the user closes it.
    // Icons drawn ahead look as the family's own in every mode, at their size and at others,
    // at this screen's scale.
    void preparedIconsLookAsTheFamilysOwn() {
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const PreparedFamilyIcons prepared(
            {{QStringLiteral("print"), QSize(24, 24)}, {QStringLiteral("start"), QSize(20, 20)}},
            ratio);
        for (const QString& name : {QStringLiteral("print"), QStringLiteral("start")}) {
            const QIcon made = prepared.icon(name);
            const QIcon own = FamilyIcon(name);
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                for (const int size : {20, 24, 48}) {
                    const QImage shown = made.pixmap(QSize(size, size), ratio, mode).toImage();
                    QVERIFY(!shown.isNull());
                    QCOMPARE(shown, own.pixmap(QSize(size, size), ratio, mode).toImage());
                }
        }
        // A name not prepared is the family's icon.
        QVERIFY(!prepared.icon(QStringLiteral("help")).pixmap(24).isNull());
    }

    void callToTheFrontLeavesAnOpeningDialogAlone() {
        WindowHarness h;
        h.window->SetActions(ProgramActions(*h.session, true));
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        settle(*h.window);

        const QString name =
            QStringLiteral("NatalisMannersTest%1").arg(QCoreApplication::applicationPid());
        SingleInstanceGuard first(name);
        QVERIFY(first.TryToBeFirst());
        QObject::connect(&first, &SingleInstanceGuard::activationRequested, h.window.get(),
                         &TFrmMain::ShowApplication);

        bool stillOpen = false;
        QString seen;
        QTimer::singleShot(0, [&] {
            // The second start, refused, calls the first to the front.
            SingleInstanceGuard second(name);
            QVERIFY(!second.TryToBeFirst());
            QVERIFY(second.ActivateFirst());
        });
        QTimer::singleShot(600, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            seen = dialog->objectName();
            stillOpen = dialog->isVisible();
            if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")))
                cancel->click();
        });
        QTest::mouseClick(h.window->btnOptions, Qt::LeftButton);
        QCOMPARE(seen, QStringLiteral("frmProgramOptions"));
        QVERIFY(stillOpen);
    }
};

QTEST_MAIN(TestWindowManners)
#include "test_windowmanners.moc"
