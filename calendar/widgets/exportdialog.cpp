/*
 * Provides the main window's calendar export: a Qt save dialog with a death-days box picks the
 * file, then ExportCollectionCalendar runs on the run's thread pool while a window-modal progress
 * dialog counts the rows. The worker and the window share an ExportProgress through a shared
 * pointer: the worker stores the rows read and checks the cancel flag after each row, while the
 * window's timer shows the rows and Cancel sets the flag. ExportJob, a child of the progress
 * dialog, holds the future's watcher; when it finishes, the dialog goes, the message is shown and
 * `done` is called.
 */
#include "calendar/widgets/exportdialog.h"

#include "calendar/collectioncalendar.h"
#include "platform/system.h"
#include "report/run.h"
#include "support/messagedialog.h"
#include "support/threadannotations.h"

#include "support/widgets/fitwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace natalis {

namespace {
using ExportOutcome = Expected<CalendarExportResult, QString>;

// What the export's thread and the window's share while the export runs.
struct ExportProgress {
    // Atomic because the export's thread writes these while the window's thread reads them, and
    // the other way round for `cancelled`.
    std::atomic<qint64> rows = 0;
    std::atomic<bool> cancelled = false;
};

// The export on its thread, owned by its progress dialog. A dialog destroyed while the export
// still runs (the program ending) cancels it and lets it stop, since the collection it reads
// goes with the program.
class ExportJob : public QObject {
public:
    // Parented to the dialog, so the job and its watcher are destroyed with it.
    ExportJob(QProgressDialog* dialog, std::shared_ptr<ExportProgress> progress)
        : QObject(dialog), m_progress(std::move(progress)) {}
    ~ExportJob() override {
        if (!m_watcher.isFinished()) {
            // The export's `proceed` then returns false at its next row; the wait blocks the
            // window's thread until it has stopped.
            m_progress->cancelled = true;
            // Only at the program's end: the cancelled export stops at its next row.
            m_watcher.waitForFinished();
        }
    }
    QFutureWatcher<ExportOutcome>& watcher() { return m_watcher; }

private:
    std::shared_ptr<ExportProgress> m_progress;
    QFutureWatcher<ExportOutcome> m_watcher;
};
} // namespace

std::unique_ptr<QFileDialog> CalendarFileDialog(QWidget* parent, const QString& suggested) {
    // Qt's own dialog, so that the box for the death days can sit below the file list.
    auto dialog = std::make_unique<QFileDialog>(
        parent, QCoreApplication::translate("natalis::CalendarExport", "Export calendar"),
        suggested,
        QCoreApplication::translate("natalis::CalendarExport",
                                    "iCalendar files (*.ics);;All files (*)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet; with the default suffix, "Birthdays" becomes
    // "Birthdays.ics".
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("ics"));
    dialog->selectFile(suggested);
    auto* deaths = new QCheckBox(QCoreApplication::translate("natalis::CalendarExport",
                                                             "Also the death and disbanding days"),
                                 dialog.get());
    // The name lets ChooseCalendarFile find the box again after exec.
    deaths->setObjectName(QStringLiteral("deathDays"));
    // The box goes in a new row spanning every column below the dialog's own; with a layout other
    // than a grid it is placed in no layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(deaths, grid->rowCount(), 0, 1, grid->columnCount());
    // No larger than the screen leaves room for, at any scale.
    dialog->resize(SizeOnScreen(*dialog, dialog->sizeHint()));
    return dialog;
}

CalendarFileChoice ChooseCalendarFile(QWidget* parent, const QString& suggested) {
    const auto dialog = CalendarFileDialog(parent, suggested);
    // Rejecting or selecting nothing gives an empty name, the sign of a cancelled choice.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    const auto* deaths = dialog->findChild<QCheckBox*>(QStringLiteral("deathDays"));
    // A box that cannot be found counts as unchecked.
    return {dialog->selectedFiles().constFirst(), deaths && deaths->isChecked()};
}

QString CalendarExportedText(const CalendarExportResult& result, const QString& fileName) {
    // Uses the default translation, so the user reads the summary in the program's language.
    return MessageLines(CalendarExportSummary(result, fileName));
}

QProgressDialog* ExportCalendar(QWidget* parent, const CollectionCalendarSource& source,
                                Messages* messages, const CalendarFileChooser& chooseFile,
                                std::function<void(bool written)> done) {
    const QString collection = QFileInfo(source.collectionFile).completeBaseName();
    // A collection "/x/Rock.db" suggests "Rock birthdays.ics" in the documents folder.
    const QString suggested =
        DocumentsFolder(true) + (collection.isEmpty()
                                     ? QStringLiteral("Birthdays.ics")
                                     : collection + QStringLiteral(" birthdays.ics"));
    const CalendarFileChoice choice = chooseFile(parent, suggested);
    // No file chosen: `done` still hears of it, with false, and no dialog is made.
    if (choice.fileName.isEmpty()) {
        if (done)
            done(false);
        return nullptr;
    }

    auto progress = std::make_shared<ExportProgress>();
    // A range of 0 to 0 shows a busy bar rather than a percentage, since the row count is not
    // known in advance.
    auto* dialog = new QProgressDialog(
        QCoreApplication::translate("natalis::CalendarExport", "Exporting the calendar…"),
        QCoreApplication::translate("natalis::CalendarExport", "Cancel"), 0, 0, parent);
    dialog->setObjectName(QStringLiteral("calendarExportProgress"));
    dialog->setWindowTitle(
        QCoreApplication::translate("natalis::CalendarExport", "Export calendar"));
    // The main window waits for the export: its collection is being read.
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog must not close or reset itself; the finished handler hides and deletes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Cancel stops the export; the dialog stays until the export has let go of the file.
    QObject::disconnect(dialog, &QProgressDialog::canceled, dialog, &QProgressDialog::cancel);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [dialog, progress] {
        progress->cancelled = true;
        dialog->setLabelText(QCoreApplication::translate("natalis::CalendarExport", "Cancelling…"));
        if (auto* cancel = dialog->findChild<QPushButton*>())
            cancel->setEnabled(false);
    });
    // The label is refreshed every 100 ms from the shared counter instead of by a signal for each
    // row; as the dialog's child, the timer goes with it.
    auto* shown = new QTimer(dialog);
    shown->setInterval(100);
    QObject::connect(shown, &QTimer::timeout, dialog, [dialog, progress] {
        // After Cancel the label keeps "Cancelling…".
        if (!progress->cancelled)
            dialog->setLabelText(QCoreApplication::translate("natalis::CalendarExport",
                                                             "Exporting the calendar… %1 rows read")
                                     .arg(progress->rows.load()));
    });
    shown->start();

    auto* job = new ExportJob(dialog, progress);
    // Connected before the future is set, so a finish cannot come before the connection; with the
    // dialog as context the handler no longer runs once the dialog is gone.
    QObject::connect(
        &job->watcher(), &QFutureWatcher<ExportOutcome>::finished, dialog,
        [dialog, job, progress, messages, fileName = choice.fileName, done = std::move(done)] {
            const ExportOutcome exported = job->watcher().result();
            dialog->hide();
            // Deleted later because the handler runs inside a signal of the job the dialog owns.
            dialog->deleteLater();
            // A cancelled export shows no message; the error text is escaped because the message's
            // body is markup.
            if (messages && !progress->cancelled) {
                if (!exported)
                    messages->ShowSMD(
                        MsgError, 0, QStringLiteral("OK"), QString(),
                        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                         "The calendar could not be exported.")),
                        exported.error().toHtmlEscaped());
                else
                    messages->ShowSMD(
                        MsgInformation, 0, QStringLiteral("OK"), QString(),
                        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                         "The calendar has been exported.")),
                        CalendarExportedText(*exported, fileName));
            }
            // A cancelled export ends in an error, so `done` then gets false.
            if (done)
                done(bool(exported));
        });
    job->watcher().setFuture(
        QtConcurrent::run(&RunThreadPool(), HandOver([source, choice, progress]() -> ExportOutcome {
            return ExportCollectionCalendar(source, choice.fileName, choice.deathDays,
                                            [&progress](qint64 rows) {
                                                progress->rows = rows;
                                                return !progress->cancelled;
                                            });
        })));
    dialog->show();
    return dialog;
}

} // namespace natalis
