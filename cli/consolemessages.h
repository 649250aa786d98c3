#pragma once

#include "support/messagedialog.h"

#include <cstdio>

namespace natalis {

// Messages without a window: both texts to standard error, markup stripped. A question is
// answered with the button that changes nothing (the second), or with the first when told so.
class ConsoleMessages : public MessageDialog {
public:
    explicit ConsoleMessages(bool answerFirst = false, std::FILE* out = stderr)
        : m_answerFirst(answerFirst), m_out(out) {}

protected:
    bool Present(const MessageRequest& request) override;

private:
    bool m_answerFirst;
    std::FILE* m_out;
};

// A text of the dialog's markup as plain text: tags dropped, line breaks as blanks, entities
// resolved, white space collapsed.
QString PlainMessageText(const QString& text);

} // namespace natalis
