/*
 * Builds the marked-up body of a message dialog and routes ShowSMD through the log and the right
 * thread to a face's Present. MessageIconName maps a kind to a picture name, and MessageIconTag
 * wraps that name in an image tag. MessageBody centres the tag, the headline and an optional
 * second text, and MessageRequest::Make stores that body with the other fields. ShowSMD logs the
 * texts, builds the request with the current caption, and presents it directly or on the
 * application's thread.
 */
#include "support/messagedialog.h"

#include "support/callgate.h"
#include "support/logfile.h"

#include <QCoreApplication>
#include <QThread>

namespace natalis {

QString MessageIconName(int msgType) {
    switch (msgType) {
    case MsgWarning:
        return QStringLiteral("Warning3");
    case MsgQuestion:
        return QStringLiteral("Question");
    case MsgError:
        return QStringLiteral("Error4");
    case MsgInformation:
        return QStringLiteral("Information");
    default:
        return QString();
    }
}

QString MessageIconTag(int msgType) {
    const QString name = MessageIconName(msgType);
    // An unknown kind, such as 0 or 5, gets no tag, so the body starts with the headline.
    if (name.isEmpty())
        return QString();
    return QStringLiteral("<IMG src=\"") + name +
           QStringLiteral("\" width=\"32\" height=\"32\"><BR>");
}

QString MessageLines(const QStringList& lines) {
    QStringList escaped;
    // Only the lines are escaped; the "<BR>" joins stay markup. MessageBody inserts its texts as
    // given.
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<BR>"));
}

QString MessageBody(int msgType, const QString& text1, const QString& text2) {
    QString body = QStringLiteral("<P align=\"center\">") + MessageIconTag(msgType) + text1;
    if (!text2.isEmpty())
        body += QStringLiteral("<BR>") + text2;
    return body + QStringLiteral("</P>");
}

MessageRequest MessageRequest::Make(int msgType, int btnD, const QString& btn1, const QString& btn2,
                                    const QString& text1, const QString& text2,
                                    const QString& caption) {
    MessageRequest request;
    request.MsgType = msgType;
    request.btnD = btnD;
    request.btn1 = btn1;
    request.btn2 = btn2;
    request.Text1 = text1;
    request.Text2 = text2;
    request.Caption = caption;
    // The body is fixed at creation, so changing Text1 or Text2 afterwards does not change it.
    request.Body = MessageBody(msgType, text1, text2);
    return request;
}

bool MessageDialog::ShowSMD(int msgType, int btnD, const QString& btn1, const QString& btn2,
                            const QString& text1, const QString& text2) {
    // The two texts are logged joined by '*': "Error: x" and an empty second text give "Error:
    // x*".
    if (m_log && btn1 != QLatin1String(ExitProgramCaption))
        m_log->WriteToLog(QStringLiteral("TDM.ShowSMD"), text1 + QLatin1Char('*') + text2);
    const MessageRequest request =
        MessageRequest::Make(msgType, btnD, btn1, btn2, text1, text2, m_caption);
    // Dialogs live on the application's thread: a message from another thread (the window's
    // start-up works on one) is shown there while the asking thread waits for the answer; a
    // wait given up (the window going) counts as the second button.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return CallAndWait(*app, [this, request] { return Present(request); }).value_or(false);
    // On the application's thread, or with no application at all, the face is asked directly.
    return Present(request);
}

} // namespace natalis
