#pragma once

#include "support/expected.h"
#include "update/download.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace natalis {

class Messages;

// What the update check needs to know: where to look, which version this is, and how loud to be.
struct UpdateCheckSetup {
    QString INFfileURL;      // the maker's site + "download/" + program name + ".inf"
    QString INFfileName;     // where the information file is kept while it is read
    QString ReleaseNotesURL; // shown when the user wants the release notes
    QString Version;         // this program's version text, such as 10.52
    qint64 VersionN = 0;     // the same as a number (a * 1000000 + b * 10000 + c * 100 + d)
    bool DontTell = true;    // say nothing when no newer version exists
    QString DocumentsFolder; // where the folder chooser starts
    // Set for the check that runs by itself: a site that cannot be reached (no connection, the
    // information file not downloaded) is handed here, with the reason, instead of being shown
    // in a message that nobody asked for. Empty for "Check now", which tells the user.
    std::function<void(const QString& reason)> unreachable;

    // The information file is small: its download is kept short.
    DownloadLimits informationFileLimits{
        .maxBytes = 64 * 1024, .stallTimeoutMs = 15000, .maxDurationMs = 30000};
    DownloadLimits updateFileLimits; // 1 GiB, 30 seconds without data
};

// The download the progress window shows.
struct DownloadTarget {
    QString address;  // the whole address of the file
    QString fileName; // the file's name
    QString server;   // the server it comes from (host, and port when not the usual one)
    QString folder;   // the folder it goes into
    QString file;     // the full path it is saved under
};

// What the update check shows besides its messages: the release notes, the folder chooser and
// the progress window of the update file's download.
class UpdateCheckFace {
public:
    virtual ~UpdateCheckFace() = default;
    // Shows the release notes page and returns when the user has closed it.
    virtual void ShowReleaseNotes(const QString& url) = 0;
    // The folder the user chose, starting in `startFolder`; empty when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& startFolder) = 0;
    // Shows the progress window, which stays until CloseDownloadProgress. Its Cancel calls
    // `cancel`, which must not be called after the window was closed.
    virtual void ShowDownloadProgress(const DownloadTarget& target,
                                      std::function<void()> cancel) = 0;
    virtual void UpdateDownloadProgress(const DownloadProgress& progress) = 0;
    virtual void CloseDownloadProgress() = 0;
};

// The update information file as the check reads it.
struct UpdateInformation {
    QString versionText;   // the first line up to its first blank, such as 10.53
    qint64 VersionN = 0;   // that version as a number; missing or non-numeric parts count 0
    QString UpdateFileURL; // the second line
};

// Reads the information file's bytes: a UTF-8 or UTF-16 byte-order mark is skipped, lines may
// end in CR LF, LF or CR, and blanks around either line are ignored. Further lines are ignored.
UpdateInformation ReadUpdateInformation(const QByteArray& bytes);

// The name the update file is saved under: the last segment of the address's path, decoded.
// An address that is not http or https, or whose name is empty, "." or "..", or holds a path
// separator, is refused with the reason.
Expected<QString, QString> UpdateFileNameOf(const QString& address);

// "<B>Checking for updates</B>" and a line break: the head of every message of the check.
QString UpdateCheckHeadline();

// Whether the system says a connection to the internet may exist; true when it cannot tell,
// and for an address on this computer, which needs no network.
bool InternetConnectionAvailable(const QUrl& address);

// The update check: looks on the maker's site for a newer version, offers its release notes and
// downloads its installation file into a folder the user chooses. It only informs and downloads;
// nothing downloaded is ever run or opened. CheckForUpdates starts the check and returns; the
// check goes on as the downloads come, with its questions asked in between, and says
// `finished` when it has ended. Destroyed before, the check stops where it is.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(UpdateCheckSetup setup, Messages& messages, UpdateCheckFace& face,
                QObject* parent = nullptr);
    ~UpdateCheck() override;

    // A call while any check of the program runs (the timer's and "Check now" can meet) ends
    // at once: it only says `finished`.
    void CheckForUpdates();
    bool isRunning() const { return m_running; }

    // Where the check asks whether a connection exists; the system's answer by default.
    std::function<bool(const QUrl&)> connectionAvailable = InternetConnectionAvailable;

    // The state of the current download, as the messages report it; its failure's text when it
    // failed.
    Expected<void, QString> DownloadResult;
    bool DownloadCancelled = false;
    bool OverwriteDeclined = false;
    QString UpdateFileURL;
    QString UpdateFileName;

    // What the two downloads report.
    void WebCopyINFErrorInfo(const QString& ErrorInfo);
    void WebCopyUPDErrorInfo(const QString& ErrorInfo);
    void WebCopyINFCopyDone();
    void WebCopyUPDCopyDone();
    void WebCopyUPDCopyCancel();
    void WebCopyUPDCopyOverWrite(const QString& tgtfile, bool& allow);

signals:
    void finished();

private:
    void check();
    Download& startDownload();
    void dropDownload();
    void informationArrived();
    void downloadUpdateFile(const QString& folder);
    void updateFileArrived();
    void deleteInformationFile();
    void end();

    UpdateCheckSetup m_setup;
    Messages& m_messages;
    UpdateCheckFace& m_face;
    QNetworkAccessManager m_network;
    std::unique_ptr<Download> m_download;
    bool m_running = false;
};

} // namespace natalis
