#include "app/widgets/mainwindow.h"

#include "support/widgets/accessibility.h"
#include "support/widgets/pictures.h"

#include "app/mainwindowrules.h"
#include "app/programfiles.h"
#include "app/session.h"
#include "app/widgets/gridprinter.h"
#include "app/widgets/progresslist.h"
#include "app/widgets/resultsgridview.h"
#include "data/dataserver.h"
#include "report/cssinstall.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/messagedialog.h"
#include "support/shell.h"
#include "support/threadannotations.h"
#include "support/widgets/desktop.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "support/widgets/preparedicons.h"
#include "update/updates.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace natalis {

namespace {

const QString formCreate = QStringLiteral("frmMain.FormCreate");
const QColor bevelGrey(0x80, 0x80, 0x80);
const QColor bevelMagenta(0xFF, 0x00, 0xFF);
constexpr int moveEndMs = 300;
constexpr int trayFrameMs = 250;
// While a run goes on, the grid and the progress are painted at most this often: thirty frames a
// second look as smooth as sixty on a scrolling list, and leave the processor to the run.
constexpr int paintFrameMs = 33;
constexpr int trayFrames = 4;

// The icons' sizes: the toolbar's, and those of Start and Abort.
constexpr int toolIconSize = 24;
constexpr int startIconSize = 20;

// The program's icon from the drawings of each size, sharp at 16, 22, 24, 32 and 48 pixels; a
// busy frame (1 to 4) while a run goes on.
QIcon programIcon(int busyFrame = 0) {
    const QString busy = busyFrame > 0 ? QStringLiteral("-busy-%1").arg(busyFrame) : QString();
    QIcon result;
    for (const QString& size : {QStringLiteral("-16"), QStringLiteral("-22"), QString()})
        result.addPixmap(
            QPixmap(QStringLiteral(":/icons/natalis") + size + busy + QStringLiteral(".svg")));
    if (busyFrame == 0)
        result.addPixmap(QPixmap(QStringLiteral(":/icons/natalis-32.svg")));
    result.addPixmap(
        QIcon(QStringLiteral(":/icons/natalis") + busy + QStringLiteral(".svg")).pixmap(48));
    return result;
}

const char* const toolbarStyle = R"(
QToolButton {
    border: 1px solid transparent; border-radius: 6px; padding: 5px;
    background: transparent;
}
QToolButton:hover { background: rgba(255, 255, 255, 150); border-color: rgba(31, 47, 111, 90); }
QToolButton:pressed { background: rgba(255, 255, 255, 220); }
QToolButton:disabled { background: transparent; }
)";

// The hint window of the toolbar and of Start and Abort.
const char* const hintStyle =
    R"(QToolTip { font-family: "Trebuchet MS", "DejaVu Sans"; font-size: 10pt; })";

// A hint in bold, with the control's keyboard shortcut beside it and the help line below it, as
// every hint of the window shows it.
QString hintText(const QString& hint, const QKeySequence& shortcut = QKeySequence()) {
    const QString keys =
        shortcut.isEmpty() ? QString()
                           : QStringLiteral("&nbsp;&nbsp;<span style=\"color:#4A5A8A\">%1</span>")
                                 .arg(shortcut.toString(QKeySequence::NativeText).toHtmlEscaped());
    return QStringLiteral("<p style=\"white-space:pre\"><b>%1</b>%2<br>%3</p>")
        .arg(hint.toHtmlEscaped(), keys,
             QCoreApplication::translate("natalis::TFrmMain", "Press F1 for more help.")
                 .toHtmlEscaped());
}

// What a screen reader says of a control: its name, and the hint (without the markup of the
// hint window) as its description.
void setAccessibleText(QWidget* control, const QString& name, const QString& hint) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(hint);
}

QString startButtonStyle(const QColor& bevel) {
    return QStringLiteral(
               "QPushButton { border: 2px solid %1; border-radius: 6px; padding: 4px 12px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,"
               " stop:1 #DDF1FA); color: #1F2F6F; font-weight: bold; }"
               "QPushButton:pressed { background: #DDF1FA; }"
               "QPushButton:disabled { color: #8A93B0; }")
               .arg(bevel.name()) +
           QLatin1String(hintStyle);
}

// The toolbar: its separators are drawn between the buttons, no controls of their own, so that
// a screen reader meets only the buttons.
class ToolbarPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QPainter painter(this);
        const QColor line(31, 47, 111, 60);
        const QToolButton* before = nullptr;
        for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (before) {
                const int x = (before->geometry().right() + button->geometry().left() + 1) / 2;
                painter.fillRect(QRect(x, (height() - 24) / 2, 1, 24), line);
            }
            before = button;
        }
    }
};

// Screen readers take the main window for what it is, a window with a title: a plain widget
// would count as a panel.
QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TFrmMain::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TFrmMain::TFrmMain(Session& session, QWidget* parent, StartupBegins begins)
    : QWidget(parent), m_session(session) {
    // What the start-up posts to this window (its splash too) waits in the event queue until the
    // window is built and its event loop turns.
    if (begins == StartupBegins::WhileBuilding) {
        m_startupBegun = true;
        beginStartup(nullptr);
    }
    UseProgramPalette(this);
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(mainWindowAccessible);
        UseDesktopServices();
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);
    InitFamilyPictures();
    // The buttons' icons are drawn at their sizes on another thread while the window is built
    // and started.
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        QList<std::pair<QString, QSize>> icons;
        for (const char* name : {"start", "abort"})
            icons.append({QLatin1String(name), QSize(startIconSize, startIconSize)});
        for (const char* name :
             {"options", "print", "result-files", "export-calendar", "help", "about", "close"})
            icons.append({QLatin1String(name), QSize(toolIconSize, toolIconSize)});
        m_icons = std::make_unique<PreparedFamilyIcons>(icons, ratio);
    }
    setObjectName(QStringLiteral("FrmMain"));
    // The sky covers every part that is painted: no ground is filled under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Natalis"));
    buildWindow();
    // The sky at the window's size, meanwhile (see paintEvent).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_backgroundDrawn = drawSky(size(), screen->devicePixelRatio());

    // Its icon comes after the window's first paint, or when the tray is shown first.
    m_tray = new QSystemTrayIcon(this);
    m_tray->setToolTip(session.APPinformation.Name);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    TrayClick();
            });
    m_trayFrames.setInterval(trayFrameMs);
    connect(&m_trayFrames, &QTimer::timeout, this, [this] {
        m_trayFrame = m_trayFrame % trayFrames + 1;
        m_tray->setIcon(programIcon(m_trayFrame));
    });

    for (QTimer* timer : {&m_timStart, &m_timEarlyExit, &m_timCheckUpdates, &m_moveEnd})
        timer->setSingleShot(true);
    m_timStart.setInterval(1000);
    m_timEarlyExit.setInterval(100);
    m_timCheckUpdates.setInterval(1000);
    m_moveEnd.setInterval(moveEndMs);
    connect(&m_timStart, &QTimer::timeout, this, &TFrmMain::timStartTimer);
    connect(&m_timEarlyExit, &QTimer::timeout, this, &TFrmMain::timEarlyExitTimer);
    connect(&m_timCheckUpdates, &QTimer::timeout, this, &TFrmMain::timCheckUpdatesTimer);
    connect(&m_moveEnd, &QTimer::timeout, this, &TFrmMain::FormMovedOrResized);
    connect(&m_run, &QFutureWatcher<RunResult>::finished, this, &TFrmMain::runEnded);
    connect(&m_afterRun, &QFutureWatcher<void>::finished, this, &TFrmMain::afterRunEnded);
    m_paintFrame.setSingleShot(true);
    m_paintFrame.setTimerType(Qt::PreciseTimer);
    connect(&m_paintFrame, &QTimer::timeout, this, &TFrmMain::releaseRunPaint);
    connect(&m_grid, &QAbstractItemModel::rowsAboutToBeInserted, this, &TFrmMain::holdRunPaint);

    updateButtons();
}

TFrmMain::~TFrmMain() {
    // A start-up waiting for an answer of this window's thread would wait for ever, and this
    // thread for it: what it asks from here on counts as cancelled.
    m_startupCalls.cancel();
    m_startupThread.quit();
    m_startupThread.wait();
    // A run still going is stopped and waited for; what it says from here on is dropped. The
    // waits are short: the run stops at its next row, and closing has let the work after it end.
    m_driver.abortAll();
    m_runOutput.release();
    m_run.waitForFinished();
    m_afterRun.waitForFinished();
    CloseSplash();
}

void TFrmMain::buildWindow() {
    setMinimumWidth(390);
    resize(390, 492);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(GridExtraWidth / 2, 0, GridExtraWidth / 2, GridExtraWidth / 2);
    page->setSpacing(8);

    page->addWidget(buildToolbar());
    page->addWidget(buildProgress(), 0, Qt::AlignLeft);
    // Heard, not seen: the progress list shows the same outcome to the eye.
    m_runOutcome = new AnnouncementLabel(m_progress);
    m_runOutcome->setObjectName(QStringLiteral("runOutcome"));
    m_runOutcome->setAccessibleDescription(tr("How the last run ended"));

    // The results grid.
    m_gridView = new ResultsGridView(&m_grid, this);
    m_gridView->setAccessibleName(tr("Results"));
    page->addWidget(m_gridView, 1);
    connect(m_gridView, &ResultsGridView::lineDoubleClicked, this, &TFrmMain::STGDblClickCell);
}

// The toolbar TB: picture buttons with separators between them.
QWidget* TFrmMain::buildToolbar() {
    auto* toolbar = new ToolbarPanel(this);
    toolbar->setObjectName(QStringLiteral("TB"));
    toolbar->setStyleSheet(QLatin1String(toolbarStyle) + QLatin1String(hintStyle));
    toolbar->setFixedHeight(46);
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(0, 4, 0, 4);
    tools->setSpacing(3);
    // The shortcuts of desktop programs: Ctrl+, options, Ctrl+P print, F1 help, Ctrl+Q close.
    btnOptions = toolButton(QStringLiteral("btnOptions"), QStringLiteral("options"), tr("Options"),
                            tr("Set program options"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    btnPrint = toolButton(QStringLiteral("btnPrint"), QStringLiteral("print"), tr("Print"),
                          tr("Print the result"), QKeySequence(Qt::CTRL | Qt::Key_P));
    btnResult = toolButton(QStringLiteral("btnResult"), QStringLiteral("result-files"),
                           tr("Result files"), tr("View resultfiles."));
    btnExportCalendar =
        toolButton(QStringLiteral("btnExportCalendar"), QStringLiteral("export-calendar"),
                   tr("Export calendar"), tr("Export calendar\u2026"));
    btnhelp = toolButton(QStringLiteral("btnhelp"), QStringLiteral("help"), tr("Help"),
                         tr("Get help from QEL's web-site."));
    // The help key works through its own shortcut below (the button may not be visible).
    btnhelp->setToolTip(
        hintText(tr("Get help from QEL's web-site."), QKeySequence(QKeySequence::HelpContents)));
    btnAbout = toolButton(QStringLiteral("btnAbout"), QStringLiteral("about"), tr("About"),
                          tr("View various information about the program."));
    btnClose = toolButton(QStringLiteral("btnClose"), QStringLiteral("close"), tr("Close"),
                          tr("Close the program."), QKeySequence(Qt::CTRL | Qt::Key_Q));
    const QList<QToolButton*> buttons{btnOptions, btnPrint, btnResult, btnExportCalendar,
                                      btnhelp,    btnAbout, btnClose};
    for (QToolButton* button : buttons) {
        if (button != btnOptions)
            tools->addSpacing(1); // a separator's room
        button->setParent(toolbar);
        tools->addWidget(button);
    }
    tools->addStretch(1);

    connect(btnOptions, &QToolButton::clicked, this, &TFrmMain::btnOptionsClick);
    connect(btnPrint, &QToolButton::clicked, this, &TFrmMain::btnPrintClick);
    connect(btnResult, &QToolButton::clicked, this, &TFrmMain::btnResultClick);
    connect(btnExportCalendar, &QToolButton::clicked, this, &TFrmMain::btnExportCalendarClick);
    connect(btnhelp, &QToolButton::clicked, this, &TFrmMain::btnHelpClick);
    connect(btnAbout, &QToolButton::clicked, this, &TFrmMain::btnAboutClick);
    connect(btnClose, &QToolButton::clicked, this, &TFrmMain::btnCloseClick);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (btnhelp->isEnabled())
            btnHelpClick();
    });
    return toolbar;
}

// The progress list with Start and Abort at the same place.
ProgressList* TFrmMain::buildProgress() {
    m_progress = new ProgressList(this);
    m_progress->setFixedSize(352, GridExtraHeight - 46 - 2 * 8 - GridExtraWidth / 2);
    btnExecute = new QPushButton(m_icons->icon(QStringLiteral("start")), tr("Start"), this);
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    // F5 starts a run, as it brings a view up to date elsewhere; Escape stops it at once, as
    // a click on Abort does. Each works while its button is shown.
    const QString startHint = tr("Update birthdates now!");
    btnExecute->setShortcut(QKeySequence(Qt::Key_F5));
    btnExecute->setToolTip(hintText(startHint, btnExecute->shortcut()));
    setAccessibleText(btnExecute, tr("Start"), startHint);
    btnAbort = new QPushButton(m_icons->icon(QStringLiteral("abort")), tr("Abort"), this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    const QString abortHint = tr("Abort update of birthdates now!");
    const QKeySequence abortKey(Qt::Key_Escape);
    btnAbort->setToolTip(hintText(abortHint, abortKey));
    auto* abort = new QShortcut(abortKey, this);
    connect(abort, &QShortcut::activated, this, [this] {
        if (btnAbort->isVisible() && btnAbort->isEnabled())
            btnAbort->click();
    });
    setAccessibleText(btnAbort, tr("Abort"), abortHint);
    for (QPushButton* button : {btnExecute, btnAbort}) {
        button->setIconSize(QSize(startIconSize, startIconSize));
        button->setToolTipDuration(10000);
        button->setAutoDefault(false);
        button->installEventFilter(this);
        m_progress->addButton(button);
    }
    setStartBevel(bevelGrey);
    btnAbort->setStyleSheet(startButtonStyle(QColor(0xE0, 0x34, 0x2B)));
    // One size for both, at one place: wider only where a language's words need it.
    const int width = std::max({104, btnExecute->sizeHint().width(), btnAbort->sizeHint().width()});
    btnExecute->setFixedSize(width, 32);
    btnAbort->setFixedSize(width, 32);
    btnAbort->hide();
    connect(btnExecute, &QPushButton::clicked, this, &TFrmMain::btnExecuteClick);
    connect(btnAbort, &QPushButton::clicked, this, &TFrmMain::btnAbortClick);
    return m_progress;
}

QToolButton* TFrmMain::toolButton(const QString& name, const QString& iconName,
                                  const QString& accessibleName, const QString& hint,
                                  const QKeySequence& shortcut) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(m_icons->icon(iconName));
    button->setIconSize(QSize(toolIconSize, toolIconSize));
    button->setFixedSize(36, 36);
    button->setAutoRaise(true);
    button->setShortcut(shortcut);
    button->setToolTip(hintText(hint, shortcut));
    setAccessibleText(button, accessibleName, hint);
    button->setToolTipDuration(10000);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TFrmMain::SetActions(MainWindowActions actions) {
    m_actions = std::move(actions);
    updateButtons();
}

void TFrmMain::updateButtons() {
    const bool on = m_controlsEnabled;
    btnExecute->setEnabled(on);
    btnOptions->setEnabled(on && bool(m_actions.options));
    btnPrint->setEnabled(on);
    btnResult->setEnabled(on && bool(m_actions.resultFiles));
    btnExportCalendar->setEnabled(on && bool(m_actions.exportCalendar));
    btnhelp->setEnabled(on);
    btnAbout->setEnabled(on && bool(m_actions.about));
    btnClose->setEnabled(on);
}

// ---- Start-up --------------------------------------------------------------------------------

void TFrmMain::FormCreate(const GivenCollection* given) {
    if (std::exchange(m_startupBegun, true))
        return;
    // Outside the event loop (the window built before), the splash that the start-up shows
    // while it asks the host is shown here before the start-up begins: Qt turns the events while
    // it shows a splash window outside an event loop, and nothing the start-up posts may arrive
    // then. The start-up finds it there.
    if (!given && !m_session.QuietMode)
        ShowSplash(m_session.APPinformation.Name, SplashText(m_session));
    beginStartup(given);
}

void TFrmMain::beginStartup(const GivenCollection* given) {
    m_startupThread.setObjectName(QStringLiteral("Start-up"));
    m_startupThread.start();
    m_startupGoing = true;
    StartProgramOnThread(m_session, *this, *this, m_startupThread,
                         given ? std::optional<GivenCollection>(*given) : std::nullopt,
                         m_startupCalls, [this](Expected<StartedProgram, StartupFailure> started) {
                             CloseSplash(); // when the start-up stopped before it asked the host
                             const bool ok = formCreated(started);
                             m_startupGoing = false;
                             emit startupEnded(ok);
                             if (std::exchange(m_showWhenStarted, false) && ok)
                                 ShowApplication();
                         });
}

bool TFrmMain::formCreated(const Expected<StartedProgram, StartupFailure>& started) {
    AppInformation& app = m_session.APPinformation;
    if (!started) {
        m_startupFailure = started.error();
        return false;
    }
    // The grid kept as the result file is written as its lines come: closing only ends it.
    if (m_session.global().SaveResultFile && !m_session.global().ResultFn.isEmpty()) {
        m_resultStream = std::make_unique<ResultFileStream>(m_session.global().ResultFn);
        m_resultStream->add(m_grid.lines());
        m_grid.setResultStream(m_resultStream.get());
    }
    for (const QString& warning : std::as_const(started->warnings))
        m_grid.AddGridLine(-1, warning, {}, {}, {}, QStringLiteral("Warning"));

    btnAbort->hide();
    btnExecute->show();
    m_progress->setCaption(0, tr("Waiting for start"));
    m_progress->progressBar()->setValue(0);

    // At the remembered place, no larger than the screen leaves room for.
    const WindowBounds bounds = StartupWindowBounds(
        m_session.global().MainTop, m_session.global().MainLeft, app.ScreenWidth, app.ScreenHeight);
    // The remembered place is that of the window's inside (its frame is the window manager's and
    // may not be known yet), as it is stored on closing: the window opens where it was left.
    // On a small screen or at a large scale the window is made smaller and moved so that it
    // lies in the screen's free area.
    resize(SizeOnScreen(*this, size()).expandedTo(minimumSizeHint()));
    setGeometry(QRect(InsideOnScreen(*this, QPoint(bounds.left, bounds.top)), size()));
    if (app.ScreenWidth > 0 && app.ScreenHeight > 0)
        setMaximumSize(std::max(bounds.maxWidth, minimumWidth()),
                       std::max(bounds.maxHeight, minimumHeight()));
    // Wayland tells a program nothing of where its window lies: no place to keep or correct.
    m_placed = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));

    setWindowTitle(app.Name + QStringLiteral(" (") + app.Version + QLatin1Char(')'));
    m_balloonTitle = app.Name;
    m_tray->setToolTip(app.Name);

    if (m_session.QuietMode) {
        giveProgramIcon();
        m_tray->show();
        HideApplication();
        m_session.WriteToLog(formCreate, QStringLiteral("Started in system tray"));
        m_timStart.start();
    } else {
        m_tray->hide();
    }
    FinishStartup(m_session, *started);
    // What could not be read from the settings stays in sight in the grid.
    for (const QString& unreadable : std::as_const(m_session.UnreadableSettings))
        m_grid.AddGridLine(-1, tr("Settings: %1").arg(unreadable));
    return true;
}

void TFrmMain::ShowAsStarted() {
    if (!m_session.StartupComplete() || !m_session.QuietMode)
        show();
}

void TFrmMain::ShowSplash(const QString& caption, const QString& html) {
    // A splash already up (shown before the start-up began) takes the text; no second one.
    if (m_splash) {
        m_splash->setContent(caption, html);
        return;
    }
    auto* splash = new TFrmSplash(this);
    m_splash = splash;
    splash->setContent(caption, html);
    // Outside an event loop, showing a splash window turns the events: its closing may come.
    splash->show();
    if (m_splash == splash)
        splash->repaint();
}

void TFrmMain::CloseSplash() {
    // Freed later: this may run inside the splash's own show().
    if (TFrmSplash* splash = std::exchange(m_splash, nullptr)) {
        splash->close();
        splash->deleteLater();
    }
}

QString TFrmMain::ChooseDatabase(const QString& folder) {
    if (chooseDatabaseFile)
        return chooseDatabaseFile(this, folder);
    return QFileDialog::getOpenFileName(this, tr("Choose the default database"), folder,
                                        tr("Database file (*.mdb)"));
}

void TFrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmMain::FormShow() {
    m_session.WriteToLog(QStringLiteral("frmMain.FormShow"), QStringLiteral("Enter"));
    if (!m_session.StartupComplete()) {
        m_timEarlyExit.start();
        return;
    }
    if (m_actions.checkForUpdates &&
        UpdateCheckDue(m_session.options(), &m_session.clock(), m_session.QuietMode,
                       !m_session.StartupComplete()))
        m_timCheckUpdates.start();
    // Once, when the window is first there to see: what was wrong in the settings.
    if (!m_settingsReported && !m_session.UnreadableSettings.isEmpty() && !m_session.QuietMode) {
        m_settingsReported = true;
        QTimer::singleShot(0, this, [this] {
            m_session.messages().ShowSMD(
                MsgWarning, 0, QStringLiteral("OK"), QString(),
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "Some settings could not be used.")),
                MessageLines(m_session.UnreadableSettings));
        });
    }
    if (btnExecute->isEnabled())
        btnExecute->setFocus();
    else
        btnAbort->setFocus();
}

void TFrmMain::timEarlyExitTimer() {
    m_timEarlyExit.stop();
    const StartupFailure failure = m_startupFailure.value_or(StartupFailure());
    m_session.messages().ShowSMD(MsgError, 0, QLatin1String(ExitProgramCaption), QString(),
                                 failure.text1, failure.text2);
    close();
}

void TFrmMain::timCheckUpdatesTimer() {
    m_timCheckUpdates.stop();
    // Not in the middle of a run: the check may ask questions.
    if (m_runGoing) {
        m_timCheckUpdates.start();
        return;
    }
    const auto ended = [this](const QString& unreachable) {
        // Nobody asked for this check: a site out of reach is noted, not announced.
        if (!unreachable.isEmpty()) {
            m_session.WriteToLog(QStringLiteral("frmMain.timCheckUpdatesTimer"),
                                 QStringLiteral("Update check: ") + unreachable);
            m_grid.AddGridLine(0, tr("Update check: %1").arg(unreachable));
        }
        ScheduleNextUpdateCheck(m_session.settings, &m_session.clock(), m_session.settingsIni());
    };
    if (m_actions.checkForUpdates)
        m_actions.checkForUpdates(this, ended);
    else
        ended(QString());
}

void TFrmMain::timStartTimer() {
    m_timStart.stop();
    if (m_tray->isVisible() && QSystemTrayIcon::supportsMessages())
        m_tray->showMessage(m_balloonTitle, tr("Processing!"), QSystemTrayIcon::Information);
    else
        m_session.WriteToLog(QStringLiteral("frmMain.timStartTimer"),
                             QStringLiteral("Processing!"));
    btnExecuteClick();
}

// ---- Tray ------------------------------------------------------------------------------------

void TFrmMain::HideApplication() {
    const QString proName = QStringLiteral("frmMain.HideApplication");
    m_session.WriteToLog(proName, QStringLiteral("Trying to HideApplication"));
    hide();
    m_hiddenInTray = true;
    m_runOutput.setTrayVisible(true);
    // Where the desktop has no tray the window stays hidden all the same.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        giveProgramIcon();
        m_tray->show();
    }
    m_session.WriteToLog(proName, QStringLiteral("Hidden"));
}

void TFrmMain::ShowApplication() {
    const QString proName = QStringLiteral("frmMain.ShowApplication");
    m_session.WriteToLog(proName, QStringLiteral("Trying to ShowApplication"));
    // A dialog open over the window (a second start calling while it opens) keeps the front.
    const auto dialogToFront = [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == this)
            return false;
        dialog->raise();
        dialog->activateWindow();
        return true;
    };
    // A half-started window is not shown: it comes up once the start-up has ended.
    if (m_startupGoing) {
        m_showWhenStarted = true;
        dialogToFront();
        m_session.WriteToLog(proName, QStringLiteral("Waits for the start-up"));
        return;
    }
    m_hiddenInTray = false;
    m_runOutput.setTrayVisible(false);
    if (dialogToFront()) {
        m_tray->hide();
        m_session.WriteToLog(proName, QStringLiteral("Showed"));
        return;
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    m_tray->hide();
    m_session.WriteToLog(proName, QStringLiteral("Showed"));
}

void TFrmMain::TrayClick() {
    if (m_tray->isVisible())
        ShowApplication();
    else
        HideApplication();
}

void TFrmMain::setTrayBusy(bool busy) {
    if (busy) {
        m_trayFrame = 0;
        m_trayFrames.start();
    } else {
        m_trayFrames.stop();
        // Back to the program's own picture where a frame of the busy one is shown.
        if (m_trayFrame != 0)
            m_tray->setIcon(windowIcon());
        m_trayFrame = 0;
    }
}

// ---- The run ---------------------------------------------------------------------------------

void TFrmMain::btnExecuteClick() {
    if (m_runGoing)
        return;
    m_runGoing = true;
    // Started from Start (or with nothing focused), the focus comes back to Start at the end.
    const QWidget* focused = focusWidget();
    m_focusBackToStart = !focused || focused == btnExecute || focused == btnAbort;
    // The run's own copy of the options, the paths and the day: nothing changed meanwhile
    // reaches it, and its thread touches no settings.
    m_runContext = m_session.runContext();
    m_session.log().takeLogMode();
    // The reader that opened the collection at the start-up is given the run's reading now: it
    // reads while the run's thread starts and plans the merge. (The run takes that reading, or
    // reads again where the file or the day has changed meanwhile.)
    if (m_runContext.database)
        ReadAheadForRun(*m_runContext.database, m_runContext.options, m_runContext.today);
    // What the run says last reaches the window before the run counts as ended.
    m_run.setFuture(m_driver.start(m_runContext, [this] { m_runOutput.flush(); }));
}

bool TFrmMain::runOutputShown(void (TFrmMain::*step)()) {
    // What the run said last may still wait for the next frame. When the end is heard while the
    // window shows what came before it (fitting the window lets posted events run), the step
    // waits until that is done: a timer, as posted events would come back at once.
    if (m_runOutput.showPending())
        return true;
    QTimer::singleShot(QueuedRunOutput::FrameMs, this, step);
    return false;
}

void TFrmMain::runEnded() {
    if (!runOutputShown(&TFrmMain::runEnded))
        return;
    m_runResult = m_run.result();
    m_runEndWork =
        m_runResult.written && m_actions.runFinished ? m_actions.runFinished() : RunEndWork();
    if (!m_runResult.written) {
        finishRun();
        return;
    }
    // The host's refresh, the calendar file and the notification wait for answers and read the
    // collection: on the run's pool, their lines queued as the run's were.
    m_afterRun.setFuture(QtConcurrent::run(
        &RunThreadPool(), HandOver([this, context = m_runContext, slow = m_runEndWork.slow] {
            RefreshHostAfterRun(context);
            if (slow)
                slow(m_runOutput);
            m_runOutput.flush();
            // What the work wrote (the result the store takes) is seen where its end is heard.
            ReleaseAt(&m_afterRun);
        })));
}

void TFrmMain::afterRunEnded() {
    AcquireAfter(&m_afterRun);
    if (!runOutputShown(&TFrmMain::afterRunEnded))
        return;
    if (m_runEndWork.store)
        m_runEndWork.store(m_grid);
    finishRun();
}

void TFrmMain::finishRun() {
    m_runEndWork = RunEndWork();
    // After the run's last line, whatever added it.
    FitWindowToGrid();
    SetRunControlsEnabled(true);
    m_runGoing = false;
    releaseRunPaint();
    const QWidget* focused = focusWidget();
    if (m_focusBackToStart || !focused || !focused->isVisible() || !focused->isEnabled())
        btnExecute->setFocus(Qt::OtherFocusReason);
    m_focusBackToStart = false;
    announceRunOutcome();
    EndQuietRun(m_runContext, m_runResult.written, *this, m_grid);
    emit runFinished();
    // Closing was asked for while the run went on: it has unwound now.
    if (m_closeAfterRun && !m_closed)
        close();
}

void TFrmMain::announceRunOutcome() {
    const RunCounters& counters = m_runResult.counters;
    QString text;
    if (!m_runResult.failure.isEmpty())
        text = tr("Error: run stopped: %1").arg(m_runResult.failure);
    else
        text = tr("Run finished: %1 today, %2 forthcoming; %3")
                   .arg(tr("%n birthday(s)", nullptr, counters.BirthdatesFound))
                   .arg(counters.ForthcomingFound)
                   .arg(m_runResult.written ? tr("Index.xsl updated")
                                            : tr("Index.xsl left as it was"));
    m_runOutcome->announce(text);
}

void TFrmMain::holdRunPaint() {
    if (!m_runGoing || m_paintHeld)
        return;
    const qint64 since = m_sincePaint.isValid() ? m_sincePaint.elapsed() : paintFrameMs;
    if (since >= paintFrameMs) {
        // What comes now is painted next: the frame starts.
        m_sincePaint.start();
        return;
    }
    m_paintHeld = true;
    m_gridView->setUpdatesEnabled(false);
    m_progress->setUpdatesEnabled(false);
    m_paintFrame.start(int(paintFrameMs - since));
}

void TFrmMain::releaseRunPaint() {
    m_paintFrame.stop();
    if (!m_paintHeld)
        return;
    m_paintHeld = false;
    // Each paints whole once, as it stands now.
    m_gridView->setUpdatesEnabled(true);
    m_progress->setUpdatesEnabled(true);
    m_sincePaint.start();
}

void TFrmMain::btnAbortClick() {
    if (m_runGoing)
        m_driver.abort();
}

void TFrmMain::SetProgressCaption(const QString& caption) {
    holdRunPaint();
    m_progress->setCaption(0, caption);
}

// The run's values come a few times a second, with the grid lines since the last.
void TFrmMain::SetProgressValue(int value) {
    holdRunPaint();
    m_progress->progressBar()->setValue(value);
    if (m_grid.lineCount() != m_linesShown) {
        m_linesShown = m_grid.lineCount();
        m_gridView->scrollToBottom();
    }
}

void TFrmMain::SetProgressMaximum(int maximum) {
    holdRunPaint();
    // A range of 0 to 0 would make the bar a busy indicator; an empty section shows empty.
    m_progress->progressBar()->setMaximum(std::max(maximum, 1));
}

void TFrmMain::SetProgressInfo(int item, const QString& text) {
    holdRunPaint();
    if (item < 0 || item >= ProgressList::ItemCount)
        return;
    m_progress->setInfo(item, text);
}

void TFrmMain::SetAbortVisible(bool visible) {
    // The focus moves with the button shown in its place.
    QPushButton* shown = visible ? btnAbort : btnExecute;
    QPushButton* hidden = visible ? btnExecute : btnAbort;
    const bool focused = hidden->hasFocus();
    shown->setVisible(true);
    if (focused)
        shown->setFocus(Qt::OtherFocusReason);
    hidden->setVisible(false);
}

void TFrmMain::SetRunControlsEnabled(bool enabled) {
    m_controlsEnabled = enabled;
    updateButtons();
    setTrayBusy(!enabled && m_tray->isVisible());
    if (enabled)
        m_gridView->scrollToBottom();
}

void TFrmMain::FitWindowToGrid() {
    // Within the size limits, and on the screen as it is, at any scale.
    natalis::FitWindowToWholeGrid(m_gridView, this, [this] { return RoomBelow(*this); });
    m_linesShown = m_grid.lineCount();
}

void TFrmMain::CloseProgram() {
    btnCloseClick();
}

void TFrmMain::ShowRunFailure() {
    ShowApplication();
}

// ---- Buttons ---------------------------------------------------------------------------------

void TFrmMain::btnOptionsClick() {
    if (!m_actions.options || !m_actions.options(this))
        return;
    // The options may name another style sheet.
    if (const auto linked =
            InsertCSSlink(m_session.program().indexXslFile, m_session.program().indexBackupFile,
                          m_session.options().CSSfile, &m_session.log());
        !linked)
        m_session.messages().ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                                     linked.error(), QString());
}

void TFrmMain::btnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_session.APPinformation.Name);
    LoadPrintSettings(printer, m_session.APPinformation.PrinterSettings);
    const GridPrinter grid(m_grid.lines(), PrintTitleLines(m_session.APPinformation.Name),
                           m_session.clock().now());
    const auto ask = [&] {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, grid.pageCount(printer));
        // A modal dialog's own loop: the windows under it go on painting and answering.
        return dialog.exec() == QDialog::Accepted;
    };
    const bool confirmed = printDialog ? printDialog(this, printer) : ask();
    if (!confirmed)
        return;
    SavePrintSettings(printer, m_session.APPinformation.PrinterSettings);
    if (!grid.print(printer))
        m_session.messages().ShowSMD(
            MsgError, 0, QStringLiteral("Continue"), QString(),
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                             "The result could not be printed.")),
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
}

void TFrmMain::btnResultClick() {
    // The current result is listed among the files.
    if (GridWorthKeeping(m_grid.lineCount())) {
        QString error;
        if (!m_grid.saveAsHtml(m_session.global().ResultFn, &error))
            m_session.messages().ShowSMD(
                MsgError, 0, QStringLiteral("Continue"), QString(),
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "The result file could not be written.")),
                tr("Error: %1").arg(error));
    }
    if (m_actions.resultFiles)
        m_actions.resultFiles(this);
}

void TFrmMain::btnExportCalendarClick() {
    if (m_actions.exportCalendar)
        m_actions.exportCalendar(this);
}

void TFrmMain::btnHelpClick() {
    const QUrl site(m_session.APPinformation.WebName);
    const QString scheme = site.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        browserQuery.isEmpty()) {
        openHelpSite();
        return;
    }
    if (m_browserQuery)
        return; // the question is asked already
    // xdg-open "succeeds" as soon as it starts, even where no browser is set up, so the
    // desktop is asked first. The window does not wait for the answer.
    auto* query = new QProcess(this);
    m_browserQuery = query;
    connect(query, &QProcess::finished, this, [this, query](int code, QProcess::ExitStatus status) {
        query->deleteLater();
        const bool browser = status == QProcess::NormalExit && code == 0 &&
                             !query->readAllStandardOutput().trimmed().isEmpty();
        if (browser)
            openHelpSite();
        else
            showManualInstead(tr("No web browser is set up on this desktop."));
    });
    connect(query, &QProcess::errorOccurred, this, [this, query](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        query->deleteLater();
        // Without the query the desktop's own way is tried.
        openHelpSite();
    });
    QStringList arguments = browserQuery.mid(1);
    for (QString& argument : arguments)
        argument.replace(QLatin1String("%1"), scheme);
    query->start(browserQuery.first(), arguments);
}

void TFrmMain::openHelpSite() {
    QString error;
    if (!ShellOpen(QStringLiteral("open"), m_session.APPinformation.WebName, ShellShowNormal,
                   &error))
        showManualInstead(error);
}

void TFrmMain::showManualInstead(const QString& error) {
    // Without a browser the manual that comes with the program is the help.
    const QString manual = ManualFile(m_session.APPinformation.ProgramDir);
    const bool offline = m_actions.viewHtml && QFileInfo::exists(manual);
    const QString instead = offline
                                ? tr("The manual that came with the program is shown instead (%1).")
                                      .arg(manual.toHtmlEscaped())
                                : tr("The manual page tells how the program is used: man natalis");
    m_session.messages().ShowSMD(
        MsgError, 0, QStringLiteral("Continue"), QString(),
        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Error opening browser.")),
        MessageLines({error, instead}));
    if (offline)
        m_actions.viewHtml(this, manual);
}

void TFrmMain::btnAboutClick() {
    if (m_actions.about)
        m_actions.about(this);
}

void TFrmMain::btnCloseClick() {
    close();
}

void TFrmMain::setStartBevel(const QColor& colour) {
    m_startBevel = colour;
    btnExecute->setStyleSheet(startButtonStyle(colour));
}

void TFrmMain::btnExecuteMouseEnter() {
    setStartBevel(bevelMagenta);
}

void TFrmMain::btnExecuteMouseLeave() {
    setStartBevel(bevelGrey);
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnExecute || watched == btnAbort) {
        if (event->type() == QEvent::Enter)
            btnExecuteMouseEnter();
        else if (event->type() == QEvent::Leave)
            btnExecuteMouseLeave();
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmMain::STGDblClickCell(int line) {
    const auto& lines = m_grid.lines();
    if (line < 0 || line >= int(lines.size()))
        return;
    // The host may take its time: the window goes on meanwhile and says so when it waits long.
    auto answered = std::make_shared<bool>(false);
    const bool asked = ExploreGridLine(
        m_session.dataServer(), lines[size_t(line)],
        [window = QPointer<TFrmMain>(this), answered](const Expected<void, QString>& shown) {
            *answered = true;
            if (window && !shown)
                window->m_session.messages().ShowSMD(
                    MsgError, 0, QStringLiteral("Continue"), QString(),
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "Problem showing track information")),
                    tr("Error: %1").arg(shown.error()));
        });
    if (!asked || *answered)
        return;
    QTimer::singleShot(HostPatienceMs, this, [this, answered] {
        // A run's lines keep their order.
        if (*answered || m_runGoing)
            return;
        m_grid.AddGridLine(0, tr("%1 has not answered yet.")
                                  .arg(DataServerName(
                                      HostProductName(m_session.APPinformation.IsVideoVariant()))));
        m_gridView->scrollToBottom();
    });
}

// ---- Moving, painting, closing ---------------------------------------------------------------

void TFrmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        m_moveEnd.start();
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        m_moveEnd.start();
}

void TFrmMain::FormMovedOrResized() {
    m_moveEnd.stop();
    const AppInformation& app = m_session.APPinformation;
    if (!m_placed || app.ScreenWidth <= 0 || app.ScreenHeight <= 0)
        return;
    // The whole window, frame included, is kept on the screen; its inside is remembered.
    const QRect frame = frameGeometry();
    const QPoint inside = geometry().topLeft() - frame.topLeft();
    const WindowBounds bounds =
        KeepWindowOnScreen(frame.top(), frame.left(), frame.width(), frame.height(),
                           app.ScreenWidth, app.ScreenHeight);
    if (bounds.top != frame.top() || bounds.left != frame.left())
        move(bounds.left, bounds.top);
    setMaximumSize(std::max(bounds.maxWidth, minimumWidth()),
                   std::max(bounds.maxHeight, minimumHeight()));
    m_session.global().MainTop = bounds.top + inside.y();
    m_session.global().MainLeft = bounds.left + inside.x();
    m_moveEnd.stop();
}

// The program's icon is drawn in all its sizes: the window's first paint does not wait for it.
void TFrmMain::giveProgramIcon() {
    if (m_programIconGiven)
        return;
    m_programIconGiven = true;
    const QIcon icon = programIcon();
    setWindowIcon(icon);
    m_tray->setIcon(icon);
}

std::future<QImage> TFrmMain::drawSky(const QSize& size, qreal ratio) {
    // The sky has no transparent part: without an alpha channel the window takes it as it is,
    // and paints it without blending.
    return std::async(std::launch::async, [size, ratio] {
        return FamilyPicture(QStringLiteral("background-main"), size, ratio)
            .convertToFormat(QImage::Format_RGB32);
    });
}

void TFrmMain::paintEvent(QPaintEvent* event) {
    // The sky, stretched over the whole window. The first paint has it drawn at the window's
    // size; the window's later sizes (fitted to the grid during a run) take it drawn at the
    // screen's size meanwhile, so that no new size costs a new drawing of the picture.
    const auto drawnFor = [this](const QImage& drawn, const QSize& size) {
        return !drawn.isNull() && drawn.deviceIndependentSize().toSize() == size &&
               drawn.devicePixelRatio() == devicePixelRatio();
    };
    const auto take = [this, &drawnFor](const QSize& size) {
        QImage drawn = m_backgroundDrawn.valid() ? m_backgroundDrawn.get() : QImage();
        if (!drawnFor(drawn, size))
            drawn = FamilyPicture(QStringLiteral("background-main"), size, devicePixelRatio());
        m_background = QPixmap::fromImage(std::move(drawn));
    };
    const QScreen* screen = this->screen();
    const QSize screenSize = screen ? screen->size() : QSize(1366, 768);
    if (m_background.isNull()) {
        QTimer::singleShot(0, this, &TFrmMain::giveProgramIcon);
        take(size());
        m_backgroundDrawn = drawSky(screenSize, devicePixelRatio());
    } else if (m_background.deviceIndependentSize().toSize() != size() &&
               m_background.deviceIndependentSize().toSize() != screenSize) {
        take(screenSize);
    }
    QPainter painter(this);
    if (m_background.isNull()) {
        painter.fillRect(rect(), QColor(0x87, 0xCE, 0xEB));
        return;
    }
    // Stretched as it is drawn, the part to paint only: a window of a new size (fitted to the
    // grid during a run) costs no stretching of the whole picture first.
    const QRectF part = event->rect();
    const qreal across = m_background.width() / qreal(std::max(width(), 1));
    const qreal down = m_background.height() / qreal(std::max(height(), 1));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(
        part, m_background,
        QRectF(part.x() * across, part.y() * down, part.width() * across, part.height() * down));
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_runGoing) {
        // The run is stopped first, each section at its next row; the window closes once it has
        // unwound, so that the template is written whole or not at all.
        m_closeAfterRun = true;
        m_driver.abortAll();
        event->ignore();
        return;
    }
    FormClose();
    m_closed = true;
    CloseSplash();
    m_tray->hide();
    event->accept();
    emit programClosed();
}

void TFrmMain::FormClose() {
    // Where the window's inside stands now, once the start-up has placed it: the same frame of
    // reference as the start-up's placing, so that the next start opens at the same place.
    if (m_placed) {
        m_session.global().MainTop = geometry().top();
        m_session.global().MainLeft = geometry().left();
    }
    // A result file to keep is ended and synced on its own thread while the settings are
    // written.
    if (m_resultStream && m_session.global().SaveResultFile && GridWorthKeeping(m_grid.lineCount()))
        m_resultStream->end();
    const QStringList failures =
        ProgramClosing(m_session, m_grid.lineCount(), [this](const QString& file) {
            // The file written as the lines came, unless it missed some; else written whole now.
            if (m_resultStream && m_resultStream->fileName() == file &&
                m_resultStream->lineCount() == m_grid.lineCount() && m_resultStream->commit())
                return Expected<void, QString>();
            QString error;
            if (!m_grid.saveAsHtml(file, &error))
                return Expected<void, QString>(unexpected(error));
            return Expected<void, QString>();
        });
    // A result file not kept is not left half-written.
    m_grid.setResultStream(nullptr);
    m_resultStream.reset();
    // The old files are kept; the user hears what this session could not store.
    if (!failures.isEmpty())
        m_session.messages().ShowSMD(
            MsgError, 0, QStringLiteral("OK"), QString(),
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                             "Not everything could be saved.")),
            MessageLines(failures));
}

} // namespace natalis
