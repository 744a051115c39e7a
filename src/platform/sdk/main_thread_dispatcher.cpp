/*
 * Collects actions from other threads under a mutex and runs them in batches on whichever thread
 * calls drain(), which is recorded as the main thread.
 */
#include "platform/sdk/main_thread_dispatcher.h"

#include <cstdio>
#include <exception>

namespace eng::sdk {

void MainThreadDispatcher::enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(m_);
    queue_.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::drain() {
    ErrorHandler onError;
    std::vector<Action> batch;
    {
        // The lock covers only the swap and the copy of the handler, so actions can enqueue
        // without deadlock. A handler set during a drain takes effect at the next one.
        std::lock_guard lock(m_);
        mainThread_ = std::this_thread::get_id();
        batch.swap(queue_);
        onError = onError_;
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            onError ? onError(e.what())
                    : void(std::fprintf(stderr, "main-thread action threw: %s\n", e.what()));
        } catch (...) {
            onError ? onError("unknown error") : void(std::fprintf(stderr, "main-thread action threw\n"));
        }
        action = nullptr;  // release captures in order, before the next action runs
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(m_);
    return queue_.size();
}

bool MainThreadDispatcher::onMainThread() const {
    std::lock_guard lock(m_);
    // A default-constructed id matches no running thread, which gives false before the first
    // drain.
    return mainThread_ == std::this_thread::get_id();
}

void MainThreadDispatcher::setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(m_);
    onError_ = std::move(handler);
}

}  // namespace eng::sdk
