/*
 * Builds and drives the modal window shown while a download runs. The constructor lays out the
 * file, source and destination rows, then the bar and its four figure labels. The owner then feeds
 * DownloadProgress snapshots to SetProgress and ends with Finish. Until Finish sets the finished
 * flag, the Cancel button, Escape (through reject) and the close box all lead to requestCancel,
 * which calls the owner's cancel callback and leaves the window open. ProgressAmountText formats
 * the amount line from the same snapshot.
 */
#include "update/widgets/downloadprogresswindow.h"

#include "support/widgets/palette.h"
#include "support/widgets/pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace natalis {

namespace {

// Captions sit right-aligned in the left column of each grid, all in one fixed text colour set by
// style sheet.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1F2F6F;"));
    return label;
}

// Values can be selected with the mouse, so a path or a figure can be copied out of the window.
QLabel* value(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(80);
    return label;
}

} // namespace

// Picks one of three forms from the snapshot. A negative total means the size is unknown, so only
// the received count is shown. A received count at or past a known total gives the completed form.
// A total of 0 counts as completed at once. With 1,350,000 of 2,700,000 received, the result is
// the "of" form.
QString ProgressAmountText(const DownloadProgress& progress) {
    if (progress.total >= 0 && progress.received >= progress.total)
        return QCoreApplication::translate("natalis::DownloadProgressWindow", "%1 completed")
            .arg(FormatByteCount(progress.received));
    if (progress.total >= 0)
        return QCoreApplication::translate("natalis::DownloadProgressWindow", "%1 of %2")
            .arg(FormatByteCount(progress.received), FormatByteCount(progress.total));
    return FormatByteCount(progress.received);
}

// The cancel callback is only stored here and runs only from requestCancel. Application modality
// keeps the program's other windows from taking input while this one is up.
DownloadProgressWindow::DownloadProgressWindow(const DownloadTarget& target,
                                               std::function<void()> cancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_cancelDownload(std::move(cancel)) {
    UseProgramPalette(this);
    setWindowTitle(tr("Downloading"));
    setWindowIcon(FamilyIcon(QStringLiteral("download.svg")));
    setWindowModality(Qt::ApplicationModal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* picture = new QLabel(this);
    picture->setPixmap(FamilyIcon(QStringLiteral("download.svg")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    head->addWidget(picture, 0, Qt::AlignTop);

    auto* where = new QGridLayout;
    where->setHorizontalSpacing(10);
    where->setVerticalSpacing(4);
    // The file name is bold with the full address as its tooltip. The folder row shows
    // target.folder with native separators and wraps long paths, and gives target.file as its
    // tooltip.
    auto* file = value(target.fileName, this);
    QFont bold = file->font();
    bold.setBold(true);
    file->setFont(bold);
    file->setToolTip(target.address);
    where->addWidget(caption(tr("File :"), this), 0, 0, Qt::AlignRight);
    where->addWidget(file, 0, 1);
    where->addWidget(caption(tr("from"), this), 1, 0, Qt::AlignRight);
    where->addWidget(value(target.server, this), 1, 1);
    where->addWidget(caption(tr("to"), this), 2, 0, Qt::AlignRight);
    auto* folder = value(QDir::toNativeSeparators(target.folder), this);
    folder->setWordWrap(true);
    folder->setToolTip(target.file);
    where->addWidget(folder, 2, 1);
    where->setColumnStretch(1, 1);
    head->addLayout(where, 1);
    outer->addLayout(head);

    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(10);
    numbers->setVerticalSpacing(6);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 0); // busy until the size is known
    m_bar->setTextVisible(true);
    m_bar->setMinimumWidth(300);
    m_bar->setAccessibleName(tr("Progress"));
    m_amount = value(QString(), this);
    m_rate = value(QString(), this);
    m_timeLeft = value(QString(), this);
    m_elapsed = value(QString(), this);
    numbers->addWidget(caption(tr("Progress :"), this), 0, 0, Qt::AlignRight);
    numbers->addWidget(m_bar, 0, 1);
    numbers->addWidget(m_amount, 1, 1);
    numbers->addWidget(caption(tr("Transfer rate :"), this), 2, 0, Qt::AlignRight);
    numbers->addWidget(m_rate, 2, 1);
    numbers->addWidget(caption(tr("Estimated time left :"), this), 3, 0, Qt::AlignRight);
    numbers->addWidget(m_timeLeft, 3, 1);
    numbers->addWidget(caption(tr("Elapsed time :"), this), 4, 0, Qt::AlignRight);
    numbers->addWidget(m_elapsed, 4, 1);
    numbers->setColumnStretch(1, 1);
    outer->addLayout(numbers);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Auto-default is off, so pressing Enter in the dialog does not trigger Cancel.
    m_cancel = new QPushButton(FamilyIcon(QStringLiteral("cancel.svg")), tr("Cancel"), this);
    m_cancel->setIconSize(QSize(16, 16));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &DownloadProgressWindow::requestCancel);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    // Fills the labels from a default snapshot before sizeHint is taken below, so the starting
    // size accounts for their texts.
    SetProgress(DownloadProgress());
    setMinimumWidth(460);
    // At least 480 wide; the height is whatever the layout asks for.
    resize(sizeHint().expandedTo(QSize(480, 0)));
}

// Three cases, chosen by total. A positive total gives a determinate bar. Zero means an empty
// file, shown full at 100%. A negative total means the size is unknown, and the 0..0 range turns
// the bar back into a busy indicator. For example, 1,350,000 of 2,700,000 gives value 500 and the
// text "50%"; 999 of 1,000 shows "99%" because the division truncates.
void DownloadProgressWindow::SetProgress(const DownloadProgress& progress) {
    if (progress.total > 0) {
        // The bar counts in thousandths, so that large files fit its integer range.
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::min<qint64>(1000, progress.received * 1000 / progress.total)));
        m_bar->setFormat(QStringLiteral("%1%").arg(progress.received * 100 / progress.total));
    } else if (progress.total == 0) {
        m_bar->setRange(0, 1000);
        m_bar->setValue(1000);
        m_bar->setFormat(QStringLiteral("100%"));
    } else {
        m_bar->setRange(0, 0);
    }
    m_amount->setText(ProgressAmountText(progress));
    m_rate->setText(FormatTransferRate(progress.bytesPerSecond));
    // A negative estimate means none is known, and an en dash is shown instead of a time.
    m_timeLeft->setText(progress.secondsLeft >= 0 ? FormatSeconds(progress.secondsLeft)
                                                  : QStringLiteral("\u2013"));
    // Elapsed time arrives in milliseconds and is shown in whole seconds, truncated: 61,999 ms
    // shows as 61 seconds.
    m_elapsed->setText(FormatSeconds(progress.elapsedMs / 1000));
}

// The flag is set before accept, so that later reject or close events let the window go instead of
// turning into a cancel request.
void DownloadProgressWindow::Finish() {
    m_finished = true;
    accept();
}

// Does nothing after Finish. Disabling Cancel shows the request was taken; the window itself stays
// until the owner calls Finish. A null callback is skipped.
void DownloadProgressWindow::requestCancel() {
    if (m_finished)
        return;
    m_cancel->setEnabled(false);
    if (m_cancelDownload)
        m_cancelDownload();
}

// Escape lands here. Before Finish it becomes a cancel request and the dialog stays open.
void DownloadProgressWindow::reject() {
    if (m_finished)
        QDialog::reject();
    else
        requestCancel();
}

void DownloadProgressWindow::closeEvent(QCloseEvent* event) {
    // The window goes when the download has ended; closing it before means Cancel.
    if (!m_finished) {
        requestCancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace natalis
