#pragma once

#include "support/messagedialog.h"

#include <QList>

#include <functional>

namespace natalis {

// The message face for tests: records every request and answers from a script. Without a
// scripted answer it chooses the first button.
class ScriptedMessages : public MessageDialog {
public:
    QList<MessageRequest> calls;
    QList<bool> answers;
    bool defaultAnswer = true;
    // Runs while the "dialog" is open, as a user's wait would let timers run.
    std::function<void(const MessageRequest&)> whileShown;

    void answerNext(bool first) { answers.append(first); }
    const MessageRequest& last() const { return calls.last(); }

protected:
    bool Present(const MessageRequest& request) override {
        calls.append(request);
        if (whileShown)
            whileShown(request);
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
};

} // namespace natalis
