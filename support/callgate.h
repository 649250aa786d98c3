#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace natalis {

struct CallGateState;

// The calls a worker thread makes on another thread (a window's) and waits for. The thread that
// is asked can give them up when it will answer no more (a window going): a call being waited
// for then returns at once unanswered, one not yet begun never runs, and later ones return at
// once. Copies share one gate.
class CallGate {
public:
    CallGate();
    void cancel();
    bool cancelled() const;

private:
    friend class CallGateScope;
    std::shared_ptr<CallGateState> m_state;
};

// While it lives, this thread's CallAndWait calls go through `gate`.
class CallGateScope {
public:
    explicit CallGateScope(const CallGate& gate);
    ~CallGateScope();
    CallGateScope(const CallGateScope&) = delete;
    CallGateScope& operator=(const CallGateScope&) = delete;

private:
    std::shared_ptr<CallGateState> m_before;
};

// Runs `call` on the thread of `context` and waits until it has ended; false when it was given
// up, or dropped unrun because `context` went first. On context's own thread it runs at once.
bool CallAndWaitFor(QObject& context, std::function<void()> call);

// The same, with the call's answer; none when the call was given up. The answer is kept where
// the call can still write it after its caller stopped waiting.
template <typename Call> auto CallAndWait(QObject& context, Call call) {
    using Answer = std::invoke_result_t<Call&>;
    if constexpr (std::is_void_v<Answer>) {
        return CallAndWaitFor(context, std::move(call));
    } else {
        auto answer = std::make_shared<std::optional<Answer>>();
        if (!CallAndWaitFor(context,
                            [answer, call = std::move(call)]() mutable { *answer = call(); }))
            return std::optional<Answer>();
        return std::move(*answer);
    }
}

} // namespace natalis
