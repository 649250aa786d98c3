/*
 * Implements the update check's window hooks over a parent widget. Release notes and folder
 * choosing run modally and return. The progress window is created by ShowDownloadProgress, fed by
 * UpdateDownloadProgress and ended by CloseDownloadProgress.
 */
#include "update/widgets/updatecheckwindows.h"

#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"

#include <QFileDialog>

namespace natalis {

WindowUpdateCheckFace::WindowUpdateCheckFace(QWidget* parent, LogFile* log)
    : m_parent(parent), m_log(log) {}

WindowUpdateCheckFace::~WindowUpdateCheckFace() {
    delete m_progress;
}

void WindowUpdateCheckFace::ShowReleaseNotes(const QString& url) {
    natalis::ShowReleaseNotes(m_parent, url, m_log);
}

QString WindowUpdateCheckFace::ChooseFolder(const QString& caption, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(m_parent, caption, startFolder,
                                             QFileDialog::ShowDirsOnly);
}

void WindowUpdateCheckFace::ShowDownloadProgress(const DownloadTarget& target,
                                                 std::function<void()> cancel) {
    // A window left from an earlier download is deleted first, so at most one exists. QPointer
    // becomes null if Qt destroys the window, for example with its parent.
    delete m_progress;
    m_progress = new DownloadProgressWindow(target, std::move(cancel), m_parent);
    m_progress->show();
}

void WindowUpdateCheckFace::UpdateDownloadProgress(const DownloadProgress& progress) {
    if (m_progress)
        m_progress->SetProgress(progress);
}

void WindowUpdateCheckFace::CloseDownloadProgress() {
    if (!m_progress)
        return;
    // Finish first, so the window closes without the close being taken as a cancel request.
    m_progress->Finish();
    m_progress->deleteLater();
    m_progress = nullptr;
}

} // namespace natalis
