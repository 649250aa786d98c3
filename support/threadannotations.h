#pragma once

// What one thread hands another through Qt (a queued call, a task on a thread pool) is ordered
// there by Qt's own locks, which ThreadSanitizer does not see: the distribution's Qt is not built
// for it. These tell it that order at our own posting and receiving points. In a build without
// ThreadSanitizer they do nothing.

#if defined(__SANITIZE_THREAD__)
#define NATALIS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NATALIS_THREAD_SANITIZER 1
#endif
#endif

#ifdef NATALIS_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#include <type_traits>
#include <utility>

namespace natalis {

// All this thread has done so far happens before what follows AcquireAfter(address) on another.
inline void ReleaseAt([[maybe_unused]] const void* address) {
#ifdef NATALIS_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(address));
#endif
}

inline void AcquireAfter([[maybe_unused]] const void* address) {
#ifdef NATALIS_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(address));
#endif
}

// A call handed to another thread that carries the order with it: whoever calls, moves, copies
// or destroys it sees first all that was done before it was made. Its own address is the one
// released and acquired, so that the receiving thread need read nothing to find it; Qt keeps
// the last copy made, and a thread pool may move it once more on the thread that runs it.
template <typename Call> class HandedCall {
public:
    explicit HandedCall(Call call) : m_call(std::move(call)) { ReleaseAt(this); }
    HandedCall(HandedCall&& other) noexcept(std::is_nothrow_move_constructible_v<Call>)
        : m_call(taken(other)) {
        ReleaseAt(this);
    }
    HandedCall(const HandedCall& other) : m_call(taken(other)) { ReleaseAt(this); }
    HandedCall& operator=(const HandedCall&) = delete;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall() { AcquireAfter(this); }

    decltype(auto) operator()() {
        AcquireAfter(this);
        return m_call();
    }

private:
    static Call&& taken(HandedCall& other) {
        AcquireAfter(&other);
        return std::move(other.m_call);
    }
    static const Call& taken(const HandedCall& other) {
        AcquireAfter(&other);
        return other.m_call;
    }

    Call m_call;
};

// Wraps a call posted to another thread (QMetaObject::invokeMethod, QtConcurrent::run,
// QThreadPool::start): `QMetaObject::invokeMethod(&window, HandOver([..] { .. }), ..)`.
template <typename Call> HandedCall<std::decay_t<Call>> HandOver(Call&& call) {
    return HandedCall<std::decay_t<Call>>(std::forward<Call>(call));
}

} // namespace natalis
