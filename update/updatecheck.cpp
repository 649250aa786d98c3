/*
 * Runs the update check as a chain of steps driven by signals. check fetches the information file;
 * informationArrived reads it, compares versions and asks the user; downloadUpdateFile fetches the
 * installation file into the chosen folder; updateFileArrived reports the result. Every path
 * finishes in end, which clears both running flags and emits finished. DownloadResult,
 * DownloadCancelled and OverwriteDeclined carry each download's outcome to the WebCopy reporting
 * methods. The file-scope checkRunning flag keeps a second UpdateCheck from starting while one
 * runs.
 */
#include "update/updatecheck.h"

#include "support/files.h"
#include "support/fileversion.h"
#include "support/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace natalis {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A UTF-16 byte-order mark picks the matching byte order and is dropped before decoding.
QString decodeInformation(QByteArray bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    // A UTF-8 byte-order mark is removed so it does not end up in the version text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A file of single-byte characters that is not valid UTF-8 is Latin-1.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The file's bytes, refused when it is larger than the limit.
Expected<QByteArray, QString> readLimited(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unexpected(QStringLiteral("%1 cannot be read: %2.").arg(path, file.errorString()));
    // Reading one byte past the limit tells whether the file is too large without reading all of
    // it. With a limit of 65536, a result of 65537 bytes is refused.
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit)
        return unexpected(
            QStringLiteral("%1 is larger than %2.").arg(path, FormatByteCount(limit)));
    // The size test comes first, so an oversized file is reported as too large even if a read
    // error also occurred.
    if (file.error() != QFileDevice::NoError)
        return unexpected(QStringLiteral("%1 cannot be read: %2.").arg(path, file.errorString()));
    return bytes;
}

bool isLoopback(const QUrl& address) {
    const QString host = address.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

} // namespace

UpdateInformation ReadUpdateInformation(const QByteArray& bytes) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // A missing line reads as empty, because value() returns an empty string for an index past the
    // end.
    const QStringList lines = decodeInformation(bytes).split(lineEnd);
    UpdateInformation info;
    const QString first = lines.value(0).trimmed();
    // The version ends at the first blank, so "10.53 beta" gives "10.53".
    const qsizetype end = first.indexOf(blank);
    info.versionText = end < 0 ? first : first.left(end);
    info.VersionN = VersionToNumber(info.versionText);
    info.UpdateFileURL = lines.value(1).trimmed();
    return info;
}

// Each refusal returns a readable reason, and only a name that passes every test is returned.
Expected<QString, QString> UpdateFileNameOf(const QString& address) {
    if (address.isEmpty())
        return unexpected(QStringLiteral("The information file names no address for the update "
                                         "file."));
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return unexpected(QStringLiteral("\"%1\" is not an http or https address.").arg(address));
    // Decoded by hand: the URL class keeps an escaped slash escaped, even when asked to decode.
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toLatin1();
    // lastIndexOf gives -1 when there is no slash, and mid(0) then takes the whole path. A path
    // such as "/dl/" or an empty one gives an empty name.
    const QString name =
        QUrl::fromPercentEncoding(encodedPath.mid(encodedPath.lastIndexOf('/') + 1));
    if (name.isEmpty())
        return unexpected(QStringLiteral("The address \"%1\" names no file.").arg(address));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return unexpected(
            QStringLiteral("The address \"%1\" names no file but \"%2\".").arg(address, name));
    // Tested after decoding, so %2F, %5C and %00 are caught: ".../setup%2F.exe" decodes to
    // "setup/.exe" and is refused.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return unexpected(QStringLiteral("The file name \"%1\" in the address \"%2\" holds a "
                                         "path separator.")
                              .arg(name, address));
    // A line break or another control character would make a name no one can read or type.
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return unexpected(QStringLiteral("The file name in the address \"%1\" holds a control "
                                         "character.")
                              .arg(address));
    // A file whose name begins with a dot would be hidden in the folder the user chose.
    if (name.startsWith(QLatin1Char('.')))
        return unexpected(QStringLiteral("The file name \"%1\" in the address \"%2\" begins "
                                         "with a dot: the file would be hidden.")
                              .arg(name, address));
    return name;
}

// QT_TRANSLATE_NOOP only marks the text for translation and leaves it unchanged, so the result is
// the English line.
QString UpdateCheckHeadline() {
    // English for the log; the message dialog shows the line translated.
    return QStringLiteral("<B>") +
           QStringLiteral(
               QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Checking for updates")) +
           QStringLiteral("</B>") + CRLF;
}

bool InternetConnectionAvailable(const QUrl& address) {
    if (isLoopback(address))
        return true;
    // The backend is loaded once, on the first call, and that outcome is kept for every later
    // call.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    // When no backend, no instance or no reachability support is available, the answer is true and
    // the download itself decides.
    if (!loaded || !info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    // Only a clear "disconnected" stops the check: a local network may still reach the site.
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

UpdateCheck::UpdateCheck(UpdateCheckSetup setup, Messages& messages, UpdateCheckFace& face,
                         QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_messages(messages), m_face(face) {}

namespace {
// One check at a time in the whole program: two would share the information file.
bool checkRunning = false;
} // namespace

// Only the instance that set checkRunning clears it, so destroying a refused instance does not
// release another instance's lock.
UpdateCheck::~UpdateCheck() {
    // A check dropped halfway (its window closed) must not leave the next one refused.
    if (m_running)
        checkRunning = false;
}

void UpdateCheck::CheckForUpdates() {
    // finished is emitted before this call returns, so callers must connect to it before calling.
    if (checkRunning || m_running) {
        emit finished();
        return;
    }
    checkRunning = true;
    m_running = true;
    check();
}

// The flags are cleared before finished is emitted, so a handler of finished can start a new check
// at once.
void UpdateCheck::end() {
    dropDownload();
    m_running = false;
    checkRunning = false;
    emit finished();
}

void UpdateCheck::check() {
    const QString H = UpdateCheckHeadline();
    // When the callback is set, the reason goes to it and no message is shown.
    if (!connectionAvailable(QUrl(m_setup.INFfileURL))) {
        if (m_setup.unreachable)
            m_setup.unreachable(QStringLiteral(QT_TRANSLATE_NOOP(
                "natalis::MessageDialogWindow", "You're not connected to the internet!")));
        else
            m_messages.ShowSMD(
                MsgError, 0, QStringLiteral("Continue"), QString(), H,
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "You're not connected to the internet!")));
        end();
        return;
    }

    // Starts from success, so a failure left over from an earlier run is not reported again.
    DownloadResult = {};
    // The check goes on when the information file has come; the window goes on meanwhile.
    Download& information = startDownload();
    connect(&information, &Download::finished, this, &UpdateCheck::informationArrived);
    // The handler is connected before start, so the download's end is handled whenever it comes.
    information.start(QUrl(m_setup.INFfileURL), m_setup.INFfileName, m_setup.informationFileLimits);
}

Download& UpdateCheck::startDownload() {
    // At most one download exists at a time; any earlier one is dropped first.
    dropDownload();
    m_download = std::make_unique<Download>(m_network);
    return *m_download;
}

// release() nulls m_download before the object is deleted. deleteLater waits until control returns
// to the event loop, so a download emitting finished is not deleted during its own emission.
void UpdateCheck::dropDownload() {
    // It may be the download whose end is being handled.
    if (m_download)
        m_download.release()->deleteLater();
}

void UpdateCheck::informationArrived() {
    const QString H = UpdateCheckHeadline();
    // An error is recorded first so that WebCopyINFCopyDone reports it, through the callback or a
    // message.
    if (m_download->errorCode() != 0)
        WebCopyINFErrorInfo(m_download->errorText());
    WebCopyINFCopyDone();
    // After a failed download, DownloadResult is reset to success before ending.
    if (!DownloadResult) {
        DownloadResult = {};
        end();
        return;
    }

    // The file is read back with the same byte limit as its download.
    const auto bytes = readLimited(m_setup.INFfileName, m_setup.informationFileLimits.maxBytes);
    if (!bytes) {
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                           H + QStringLiteral("Error reading info-file!"),
                           bytes.error().toHtmlEscaped());
        deleteInformationFile();
        end();
        return;
    }
    const UpdateInformation info = ReadUpdateInformation(*bytes);
    const QString V = FormatVersion(info.VersionN, 3);

    // Only a strictly larger number offers the update; an equal or smaller one counts as no new
    // version.
    if (m_setup.VersionN < info.VersionN) {
        if (m_messages.ShowSMD(
                MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                H + QStringLiteral("A new version is available."),
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "Do you want to see the release notes?"))))
            m_face.ShowReleaseNotes(m_setup.ReleaseNotesURL);
        // This question is asked whether or not the release notes were shown, and only after their
        // window has closed.
        const bool download =
            m_messages.ShowSMD(MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                               H + QStringLiteral("You are using version ") + m_setup.Version +
                                   QLatin1Char('.') + CRLF + QStringLiteral("Version ") + V +
                                   QStringLiteral(" is available for download."),
                               QStringLiteral("Do you want to download the update now?"));
        if (!download) {
            deleteInformationFile();
            end();
            return;
        }
        // The address is kept before the information file is deleted, because the update download
        // needs it later.
        UpdateFileURL = info.UpdateFileURL;
        deleteInformationFile();
        const QString folder = m_face.ChooseFolder(
            QStringLiteral("Select folder for the updatefile"), m_setup.DocumentsFolder);
        // A cancelled folder chooser ends the check without any message.
        if (folder.isEmpty()) {
            end();
            return;
        }
        downloadUpdateFile(folder);
        return;
    }

    if (!m_setup.DontTell)
        m_messages.ShowSMD(MsgInformation, 0, QStringLiteral("OK"), QString(), H,
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "No new version is available!")));
    deleteInformationFile();
    end();
}

void UpdateCheck::downloadUpdateFile(const QString& chosenFolder) {
    QString folder = chosenFolder;
    // Trailing slashes are removed but a lone "/" is kept: "/home/u/Downloads//" becomes
    // "/home/u/Downloads", and "/" gives "/name".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const auto name = UpdateFileNameOf(UpdateFileURL);
    // UpdateFileName is built even when the name is refused, in which case it is only the folder
    // and a slash.
    UpdateFileName = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) +
                     (name ? *name : QString());
    // All three outcome fields are reset so that WebCopyUPDCopyDone reports only this download.
    DownloadResult = {};
    OverwriteDeclined = false;
    DownloadCancelled = false;

    // An address without a usable name ends here, before anything is fetched or written.
    if (!name) {
        WebCopyUPDErrorInfo(name.error());
        WebCopyUPDCopyDone();
        end();
        return;
    }
    // An existing folder with the file's name cannot be overwritten, so it is refused before any
    // question is asked.
    const QFileInfo existing(UpdateFileName);
    if (existing.isDir()) {
        WebCopyUPDErrorInfo(QStringLiteral("%1 is a folder; the update file cannot be saved "
                                           "under its name.")
                                .arg(UpdateFileName));
        WebCopyUPDCopyDone();
        end();
        return;
    }
    // exists() follows symbolic links, so a link whose target is missing reports false;
    // isSymLink() still catches it for the overwrite question.
    if (existing.exists() || existing.isSymLink()) {
        bool allow = false;
        WebCopyUPDCopyOverWrite(UpdateFileName, allow);
        if (!allow) {
            WebCopyUPDCopyDone();
            end();
            return;
        }
    }

    const QUrl url(UpdateFileURL);
    DownloadTarget target;
    target.address = DisplayAddress(url);
    target.fileName = *name;
    // port() is -1 when the address names no port, and then only the host is shown.
    target.server =
        url.port() < 0 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
    target.folder = folder;
    target.file = UpdateFileName;

    Download& update = startDownload();
    connect(&update, &Download::progressed, this,
            [this](const DownloadProgress& progress) { m_face.UpdateDownloadProgress(progress); });
    connect(&update, &Download::finished, this, &UpdateCheck::updateFileArrived);
    // The QPointer goes null once the download is deleted, and isRunning is false once it has
    // ended, so a late click on Cancel does nothing.
    m_face.ShowDownloadProgress(target, [this, update = QPointer<Download>(&update)] {
        if (!update || !update->isRunning())
            return;
        // DownloadCancelled is set before cancelling, so it is already true when the end of the
        // download is reported.
        WebCopyUPDCopyCancel();
        update->cancel();
    });
    // The existing file is replaced only when the new one is complete.
    update.start(url, UpdateFileName, m_setup.updateFileLimits);
}

void UpdateCheck::updateFileArrived() {
    // The progress window is closed before any message, and after this its cancel callback is no
    // longer called.
    m_face.CloseDownloadProgress();
    if (m_download->errorCode() != 0)
        WebCopyUPDErrorInfo(m_download->errorText());
    WebCopyUPDCopyDone();
    end();
}

void UpdateCheck::deleteInformationFile() {
    // A file that cannot be deleted is no reason to bother the user.
    (void)DeleteSingleFile(m_setup.INFfileName);
}

// Records the failure; WebCopyINFCopyDone reports it later.
void UpdateCheck::WebCopyINFErrorInfo(const QString& ErrorInfo) {
    DownloadResult = unexpected(ErrorInfo);
}

void UpdateCheck::WebCopyUPDErrorInfo(const QString& ErrorInfo) {
    DownloadResult = unexpected(ErrorInfo);
}

// Reports only a failure; a successful download shows nothing here. The callback receives the
// English text followed by the reason.
void UpdateCheck::WebCopyINFCopyDone() {
    if (!DownloadResult && m_setup.unreachable)
        m_setup.unreachable(QStringLiteral("Error downloading info-file! ") +
                            DownloadResult.error());
    else if (!DownloadResult)
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                           UpdateCheckHeadline() + QStringLiteral("Error downloading info-file!"),
                           DownloadResult.error().toHtmlEscaped());
}

// One message at most, in this order of precedence: a download error, then a cancel, then a
// declined overwrite, then success.
void UpdateCheck::WebCopyUPDCopyDone() {
    const QString H = UpdateCheckHeadline();
    if (!DownloadResult)
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                           H + QStringLiteral("Error downloading updatefile!"),
                           DownloadResult.error().toHtmlEscaped());
    else if (DownloadCancelled)
        m_messages.ShowSMD(MsgInformation, 0, QStringLiteral("OK"), QString(), H,
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "Download has been cancelled!")));
    else if (OverwriteDeclined)
        m_messages.ShowSMD(
            MsgInformation, 0, QStringLiteral("OK"), QString(), H,
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                             "Download was cancelled by the user!")));
    else
        m_messages.ShowSMD(MsgInformation, 0, QStringLiteral("OK"), QString(),
                           H + UpdateFileName.toHtmlEscaped(),
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "has been downloaded!")));
}

void UpdateCheck::WebCopyUPDCopyCancel() {
    DownloadCancelled = true;
}

// allow takes the dialog's result, with true meaning the first button, Yes. OverwriteDeclined
// records a No so that WebCopyUPDCopyDone can report it.
void UpdateCheck::WebCopyUPDCopyOverWrite(const QString& tgtfile, bool& allow) {
    allow = m_messages.ShowSMD(MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                               UpdateCheckHeadline() + tgtfile.toHtmlEscaped() +
                                   QStringLiteral(" already exists."),
                               QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                                "Do you want to overwrite it?")));
    OverwriteDeclined = !allow;
}

} // namespace natalis
