#pragma once

#include "update/updatecheck.h"

#include <QPointer>

class QWidget;

namespace natalis {

class DownloadProgressWindow;
class LogFile;
class Messages;

// The update check's windows: the release notes window, the system's folder chooser and the
// download's progress window, each over `parent`.
class WindowUpdateCheckFace : public UpdateCheckFace {
public:
    explicit WindowUpdateCheckFace(QWidget* parent, LogFile* log = nullptr);
    ~WindowUpdateCheckFace() override;

    void ShowReleaseNotes(const QString& url) override;
    QString ChooseFolder(const QString& caption, const QString& startFolder) override;
    void ShowDownloadProgress(const DownloadTarget& target, std::function<void()> cancel) override;
    void UpdateDownloadProgress(const DownloadProgress& progress) override;
    void CloseDownloadProgress() override;

    // The progress window while a download runs, else null.
    DownloadProgressWindow* progressWindow() const { return m_progress; }

private:
    QPointer<QWidget> m_parent;
    LogFile* m_log;
    QPointer<DownloadProgressWindow> m_progress;
};

} // namespace natalis
