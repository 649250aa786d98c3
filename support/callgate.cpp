#include "support/callgate.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <utility>

namespace natalis {

struct CallGateState {
    QMutex mutex;
    QWaitCondition changed;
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
    const QMutexLocker lock(&m_state->mutex);
    m_state->cancelled = true;
    m_state->changed.wakeAll();
}

bool CallGate::cancelled() const {
    const QMutexLocker lock(&m_state->mutex);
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
        const QMutexLocker lock(&gate.mutex);
        if (gate.cancelled)
            return false;
    }
    // Held by the posted call only: its end, after running or dropped with its context, ends
    // the wait.
    std::shared_ptr<void> ending(nullptr, [ticket](void*) {
        const QMutexLocker lock(&ticket->gate->mutex);
        ticket->ended = true;
        ticket->gate->changed.wakeAll();
    });
    QMetaObject::invokeMethod(
        &context,
        [ticket, ending = std::move(ending), call = std::move(call)] {
            {
                const QMutexLocker lock(&ticket->gate->mutex);
                if (ticket->gate->cancelled)
                    return;
            }
            call();
            const QMutexLocker lock(&ticket->gate->mutex);
            ticket->answered = true;
        },
        Qt::QueuedConnection);
    const QMutexLocker lock(&gate.mutex);
    while (!ticket->ended && !ticket->answered && !gate.cancelled)
        gate.changed.wait(&gate.mutex);
    return ticket->answered;
}

} // namespace natalis
