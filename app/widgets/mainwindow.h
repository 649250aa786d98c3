#pragma once

#include "app/startup.h"
#include "app/widgets/splash.h"
#include "report/queuedrunoutput.h"
#include "report/resultfile.h"
#include "report/resultsgrid.h"
#include "report/run.h"
#include "report/runview.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <optional>

class QLabel;
class QPrinter;
class QPushButton;
class QSystemTrayIcon;
class QToolButton;

namespace natalis {

class AnnouncementLabel;
class PreparedFamilyIcons;
class ProgressList;
class ResultsGridView;

// The work after a run, as the program gives it when the run's result has arrived: `slow` runs
// on the run's pool with what it was given and may add grid lines; `store` runs on the window's
// thread once `slow` has ended and keeps what is remembered in the settings.
struct RunEndWork {
    std::function<void(GridSink& grid)> slow;
    std::function<void(GridSink& grid)> store;
};

// What the main window's buttons open in the other windows. The program entry sets them; a
// button whose action is empty stays disabled.
struct MainWindowActions {
    // The options dialog; true when it was closed with OK.
    std::function<bool(QWidget* parent)> options;
    // The result files browser.
    std::function<void(QWidget* parent)> resultFiles;
    // The about window.
    std::function<void(QWidget* parent)> about;
    // Starts the update check that the update-check timer runs (the next check date is moved by
    // the timer, not by this) and returns; `done` gets, once the check has ended, why the
    // maker's site could not be reached, or nothing. Empty where the program does not check for
    // updates itself: no check is scheduled.
    std::function<void(QWidget* parent, std::function<void(const QString& unreachable)> done)>
        checkForUpdates;
    // The program's own HTML viewer over a file (the manual, when no browser can be started).
    std::function<void(QWidget* parent, const QString& file)> viewHtml;
    // The export of the birthdays as a calendar ("Export calendar…").
    std::function<void(QWidget* parent)> exportCalendar;
    // Asked on the window's thread when a run that wrote the page has ended: the work after it
    // (the calendar file, the notification), before a quiet run ends.
    std::function<RunEndWork()> runFinished;
};

// The main window: the toolbar, the progress list with Start and Abort, the results grid. It
// shows the start-up (splash, database chooser) and the run; the work itself is the core's.
class TFrmMain : public QWidget, public RunView, public StartupFace {
    Q_OBJECT
public:
    // Room around the grid that the window keeps when it is fitted to the grid.
    static constexpr int GridExtraWidth = 22;
    static constexpr int GridExtraHeight = 259;
    // How long the host may take to show an artist before the grid says it has not answered.
    static constexpr int HostPatienceMs = 2000;

    // When the start-up begins: at FormCreate, or at once, on its thread while the window builds
    // itself, for a window whose event loop turns once it is built (FormCreate does nothing
    // more then).
    enum class StartupBegins { AtFormCreate, WhileBuilding };

    explicit TFrmMain(Session& session, QWidget* parent = nullptr,
                      StartupBegins begins = StartupBegins::AtFormCreate);
    ~TFrmMain() override;

    void SetActions(MainWindowActions actions);
    const MainWindowActions& Actions() const { return m_actions; }

    // Seams for the dialogs of the window system; empty means the system's own dialog.
    // The database file chosen in the file chooser opened at `folder`; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& folder)> chooseDatabaseFile;
    // The print dialog over `printer`; true when the user confirmed it.
    std::function<bool(QWidget* parent, QPrinter& printer)> printDialog;
    // The command that names the desktop's program for web addresses of the scheme given as
    // %1 (it prints nothing where there is none); the help asks it before it opens the site.
    QStringList browserQuery = {QStringLiteral("xdg-mime"), QStringLiteral("query"),
                                QStringLiteral("default"), QStringLiteral("x-scheme-handler/%1")};

    // The window's creation: the start-up of the program and the window's own steps. With
    // `given` the collection and template folder named there are used instead of the host's.
    // The start-up works on a thread of its own while the window's event loop turns (the
    // splash paints, questions are asked here); startupEnded tells its end. When it stopped,
    // the window shows why once it is shown.
    void FormCreate(const GivenCollection* given = nullptr);
    // After startupEnded: shows the window, unless a quiet start sits hidden in the tray.
    void ShowAsStarted();
    // Why FormCreate stopped; unset after a complete start-up.
    const std::optional<StartupFailure>& StartupFailed() const { return m_startupFailure; }

    ResultsGrid& Grid() { return m_grid; }
    ResultsGridView* GridView() const { return m_gridView; }
    ProgressList* Progress() const { return m_progress; }
    RunDriver& Driver() { return m_driver; }
    bool IsRunning() const { return m_runGoing; }
    QSystemTrayIcon* Tray() const { return m_tray; }
    // Quiet mode: hidden in the tray (or, without a tray, hidden in its place).
    bool IsHiddenInTray() const { return m_hiddenInTray; }
    QColor StartBevelColour() const { return m_startBevel; }
    QTimer& timStart() { return m_timStart; }
    QTimer& timEarlyExit() { return m_timEarlyExit; }
    QTimer& timCheckUpdates() { return m_timCheckUpdates; }
    bool IsClosed() const { return m_closed; }

    QToolButton* btnOptions = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnResult = nullptr;
    QToolButton* btnExportCalendar = nullptr;
    QToolButton* btnhelp = nullptr;
    QToolButton* btnAbout = nullptr;
    QToolButton* btnClose = nullptr;
    QPushButton* btnExecute = nullptr;
    QPushButton* btnAbort = nullptr;

    // RunView
    void SetProgressCaption(const QString& caption) override;
    void SetProgressValue(int value) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgressInfo(int item, const QString& text) override;
    void SetAbortVisible(bool visible) override;
    void SetRunControlsEnabled(bool enabled) override;
    void FitWindowToGrid() override;
    bool IsTrayVisible() const override { return m_hiddenInTray; }
    void CloseProgram() override;
    void ShowRunFailure() override;

    // StartupFace
    void ShowSplash(const QString& caption, const QString& html) override;
    void CloseSplash() override;
    bool CanChooseDatabase() const override { return true; }
    QString ChooseDatabase(const QString& folder) override;
    TFrmSplash* Splash() const { return m_splash; }

public slots:
    void btnExecuteClick();
    void btnAbortClick();
    void btnOptionsClick();
    void btnPrintClick();
    void btnResultClick();
    void btnExportCalendarClick();
    void btnHelpClick();
    void btnAboutClick();
    void btnCloseClick();
    void btnExecuteMouseEnter();
    void btnExecuteMouseLeave();
    void STGDblClickCell(int line);
    void TrayClick();
    void HideApplication();
    void ShowApplication();
    // The end of a move or resize: the window kept on the screen, its position remembered.
    void FormMovedOrResized();

signals:
    // FormCreate's start-up and the window's own steps are done; false when the start-up stopped.
    void startupEnded(bool started);
    // The window has closed and the program's closing steps have run.
    void programClosed();
    // A run started by Start has ended with the work after it, and everything it showed is on
    // the screen.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void beginStartup(const GivenCollection* given);
    bool formCreated(const Expected<StartedProgram, StartupFailure>& started);
    QWidget* buildToolbar();
    ProgressList* buildProgress();
    QToolButton* toolButton(const QString& name, const QString& icon, const QString& accessibleName,
                            const QString& hint, const QKeySequence& shortcut = QKeySequence());
    void updateButtons();
    void FormShow();
    void FormClose();
    void timStartTimer();
    void timEarlyExitTimer();
    void timCheckUpdatesTimer();
    void setStartBevel(const QColor& colour);
    void setTrayBusy(bool busy);
    void giveProgramIcon();
    static std::future<QImage> drawSky(const QSize& size, qreal ratio);
    void runEnded();
    void afterRunEnded();
    void finishRun();
    // `step` once what the run said last is on the screen.
    bool runOutputShown(void (TFrmMain::*step)());
    void announceRunOutcome();
    // The help's site in the browser, or the bundled manual where that fails; `error` says why.
    void openHelpSite();
    void showManualInstead(const QString& error);
    // During a run the grid and the progress list are painted at most once a frame, however
    // often the run's lines come: within a frame of the last paint their updates wait until the
    // frame is over. The model takes the lines at once all the same.
    void holdRunPaint();
    void releaseRunPaint();

    Session& m_session;
    std::optional<StartupFailure> m_startupFailure;
    MainWindowActions m_actions;
    // The result file, written as the grid's lines come while the program runs.
    std::unique_ptr<ResultFileStream> m_resultStream;
    ResultsGrid m_grid;
    // The run works on a thread of its own and reaches the window through this.
    QueuedRunOutput m_runOutput{this, *this, m_grid};
    RunDriver m_driver{m_runOutput, m_runOutput};
    QFutureWatcher<RunResult> m_run;
    QFutureWatcher<void> m_afterRun; // the work after a run, on the run's pool
    RunContext m_runContext;         // what the run going was given
    RunResult m_runResult;
    RunEndWork m_runEndWork;
    // Read by screen readers: its name says how the last run ended.
    AnnouncementLabel* m_runOutcome = nullptr;
    bool m_focusBackToStart = false;

    std::unique_ptr<PreparedFamilyIcons> m_icons; // the buttons' icons, drawn ahead
    ProgressList* m_progress = nullptr;
    ResultsGridView* m_gridView = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QPointer<TFrmSplash> m_splash;
    // The start-up's thread; it stays until the window goes, for the database reader it started
    // ends with it.
    QThread m_startupThread;
    CallGate m_startupCalls; // what the start-up's thread asks this window and waits for
    QString m_balloonTitle;

    QPointer<QProcess> m_browserQuery; // while the help asks for the desktop's browser
    QTimer m_timStart;
    QTimer m_timEarlyExit;
    QTimer m_timCheckUpdates;
    QTimer m_moveEnd;    // a move or resize counts as ended when it rests this long
    QTimer m_trayFrames; // the tray icon's frames while a run goes on
    QTimer m_paintFrame; // the end of the frame the run's painting waits for
    QElapsedTimer m_sincePaint;
    bool m_paintHeld = false;
    int m_trayFrame = 0;
    bool m_programIconGiven = false;

    qint64 m_linesShown = 0;
    // The sky drawn on another thread: at the window's size while the window starts, then at
    // the screen's.
    std::future<QImage> m_backgroundDrawn;
    QPixmap m_background; // the sky painted: at the window's first size, or at the screen's

    QColor m_startBevel;
    bool m_controlsEnabled = true;
    bool m_hiddenInTray = false;
    // The start-up has put the window at its remembered place, where the platform tells where
    // windows lie.
    bool m_placed = false;
    bool m_closeAfterRun = false;
    bool m_runGoing = false;         // from Start until the run has ended and its last word arrived
    bool m_settingsReported = false; // the start-up's message about the settings was shown
    bool m_startupGoing = false;
    bool m_startupBegun = false;
    bool m_showWhenStarted = false; // asked to come up while the start-up went on
    bool m_closed = false;
};

} // namespace natalis
