#pragma once

#include "update/download.h"
#include "update/updatecheck.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace natalis {

// The progress window of a download: the file, where it comes from and goes to, a progress
// bar, the transfer rate, the time left and the time gone by, and Cancel. Cancel, Escape and
// the close box all cancel the download; the window closes when its owner says the download
// has ended.
class DownloadProgressWindow : public QDialog {
    Q_OBJECT
public:
    DownloadProgressWindow(const DownloadTarget& target, std::function<void()> cancel,
                           QWidget* parent = nullptr);

    void SetProgress(const DownloadProgress& progress);
    // Closes the window without cancelling anything.
    void Finish();

    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* progressBar() const { return m_bar; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void requestCancel();

    std::function<void()> m_cancelDownload;
    bool m_finished = false;
    QProgressBar* m_bar = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_rate = nullptr;
    QLabel* m_timeLeft = nullptr;
    QLabel* m_elapsed = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The amount line under the bar: "1.2 MB of 2.7 MB", "1.2 MB" while the size is unknown, and
// "2.7 MB completed" at the end.
QString ProgressAmountText(const DownloadProgress& progress);

} // namespace natalis
