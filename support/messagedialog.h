#pragma once

#include "support/messages.h"

#include <QString>
#include <QStringList>

namespace natalis {

class LogFile;

// The picture name of a message kind (Warning3, Question, Error4, Information); empty for others.
QString MessageIconName(int msgType);
// The tag that puts the kind's picture above the headline; empty for other kinds.
QString MessageIconTag(int msgType);
// Plain sentences as a message text, one below the other, each escaped for the body's markup.
QString MessageLines(const QStringList& lines);
// The dialog body: the centred paragraph with the picture, the headline and the second text.
QString MessageBody(int msgType, const QString& text1, const QString& text2);

// The caption of the early-exit dialog, whose texts are logged where they are set.
inline constexpr char ExitProgramCaption[] = "Exit Program";

// Everything a face needs to show one message.
struct MessageRequest {
    int MsgType = 0;
    int btnD = 0;
    QString btn1;
    QString btn2; // empty: a single button
    QString Text1;
    QString Text2;
    QString Caption; // the program name
    QString Body;
    bool hasSecondButton() const { return !btn2.isEmpty(); }

    // A request with its body built from the kind and the two texts.
    static MessageRequest Make(int msgType, int btnD, const QString& btn1, const QString& btn2,
                               const QString& text1, const QString& text2, const QString& caption);
};

// What every face of the message dialog shares: the log line and the body. The face shows the
// request and tells whether the first button was chosen.
class MessageDialog : public Messages {
public:
    void SetLog(LogFile* log) { m_log = log; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    const QString& Caption() const { return m_caption; }

    bool ShowSMD(int msgType, int btnD, const QString& btn1, const QString& btn2,
                 const QString& text1, const QString& text2) final;

protected:
    virtual bool Present(const MessageRequest& request) = 0;

private:
    LogFile* m_log = nullptr;
    QString m_caption = QStringLiteral("Natalis");
};

} // namespace natalis
