#pragma once

#include "support/messages.h"

#include <cstdio>

namespace natalis {

// Messages without a window: both texts to standard error, markup stripped. A question is
// answered with the button that changes nothing (the second), or with the first when told so.
class ConsoleMessages : public Messages {
public:
    explicit ConsoleMessages(bool answerFirst = false, std::FILE* out = stderr)
        : m_answerFirst(answerFirst), m_out(out) {}
    bool ShowSMD(int msgType, int btnD, const QString& btn1, const QString& btn2,
                 const QString& text1, const QString& text2) override;

private:
    bool m_answerFirst;
    std::FILE* m_out;
};

} // namespace natalis
