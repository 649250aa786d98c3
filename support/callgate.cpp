#include "support/callgate.h"

#include "support/threadannotations.h"

#include <QThread>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace natalis {

// The standard library's lock and condition, not Qt's: ThreadSanitizer sees the order they give
// (Qt's own are built without it), and the call's answer is read after the wait.
struct CallGateState {
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
};

namespace {
thread_local std::shared_ptr<CallGateState> threadGate;

// One call's progress, guarded by its gate's mutex.
struct CallTicket {
    std::shared_ptr<CallGateState> gate;
    bool answered = false;
    bool ended = false; // the posted call is gone, run or not
};
} // namespace

CallGate::CallGate() : m_state(std::make_shared<CallGateState>()) {}

void CallGate::cancel() {
    const std::lock_guard lock(m_state->mutex);
    m_state->cancelled = true;
    m_state->changed.notify_all();
}

bool CallGate::cancelled() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

CallGateScope::CallGateScope(const CallGate& gate)
    : m_before(std::exchange(threadGate, gate.m_state)) {}

CallGateScope::~CallGateScope() {
    threadGate = std::move(m_before);
}

bool CallAndWaitFor(QObject& context, std::function<void()> call) {
    if (QThread::currentThread() == context.thread()) {
        call();
        return true;
    }
    auto ticket = std::make_shared<CallTicket>();
    ticket->gate = threadGate ? threadGate : std::make_shared<CallGateState>();
    CallGateState& gate = *ticket->gate;
    {
        const std::lock_guard lock(gate.mutex);
        if (gate.cancelled)
            return false;
    }
    // Held by the posted call only: its end, after running or dropped with its context, ends
    // the wait.
    std::shared_ptr<void> ending(nullptr, [ticket](void*) {
        const std::lock_guard lock(ticket->gate->mutex);
        ticket->ended = true;
        ticket->gate->changed.notify_all();
    });
    QMetaObject::invokeMethod(
        &context, HandOver([ticket, ending = std::move(ending), call = std::move(call)] {
            {
                const std::lock_guard lock(ticket->gate->mutex);
                if (ticket->gate->cancelled)
                    return;
            }
            call();
            const std::lock_guard lock(ticket->gate->mutex);
            ticket->answered = true;
        }),
        Qt::QueuedConnection);
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&] { return ticket->ended || ticket->answered || gate.cancelled; });
    return ticket->answered;
}

} // namespace natalis
