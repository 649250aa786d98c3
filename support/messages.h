#pragma once

#include <QString>

namespace natalis {

// The kinds of message the program shows.
enum MsgType { MsgWarning = 1, MsgQuestion = 2, MsgError = 3, MsgInformation = 4 };

// Every message and question to the user goes through here. The window face shows the program's
// dialog; the headless face prints; tests script the answers.
class Messages {
public:
    virtual ~Messages() = default;
    // Returns true when the first button was chosen. btn2 empty means a single button.
    // btnD is passed as 0 by every caller and has no effect.
    virtual bool ShowSMD(int msgType, int btnD, const QString& btn1, const QString& btn2,
                         const QString& text1, const QString& text2) = 0;
};

} // namespace natalis
