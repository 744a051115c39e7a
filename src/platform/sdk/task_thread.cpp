#include "platform/sdk/task_thread.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace eng::sdk {

TaskThread::TaskThread(std::string name, ClockMode mode)
    : name_(std::move(name)), mode_(mode), start_(std::chrono::steady_clock::now()) {
    std::unique_lock lock(m_);
    thread_ = std::thread([this] { run(); });
    id_ = thread_.get_id();
}

TaskThread::~TaskThread() {
    stop();
}

double TaskThread::nowLocked() const {
    if (mode_ == ClockMode::Manual) return manualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double TaskThread::now() const {
    std::lock_guard lock(m_);
    return nowLocked();
}

bool TaskThread::onThisThread() const {
    return std::this_thread::get_id() == id_;
}

std::size_t TaskThread::pending() const {
    std::lock_guard lock(m_);
    return tasks_.size();
}

std::uint64_t TaskThread::wakeups() const {
    std::lock_guard lock(m_);
    return wakeups_;
}

void TaskThread::post(double delaySeconds, std::function<void()> fn, const void* owner) {
    std::unique_lock lock(m_);
    if (stop_) {
        lock.unlock();
        return;  // fn is released outside the lock: its captures may cancel on this thread
    }
    double due = nowLocked() + std::max(0.0, delaySeconds);
    const bool here = onThisThread();
    std::uint64_t epoch = here ? epoch_ : epoch_ + 1;
    auto it = tasks_.emplace(std::make_pair(due, seq_++), Task{epoch, owner, std::move(fn)}).first;
    // The thread is woken only when this task changes when it must next run: on the real clock,
    // when it is the earliest; on the manual clock never, since it waits for the next advanceTo.
    // Posted from the thread itself, it is seen when the running task returns.
    if (!here && mode_ == ClockMode::Real && it == tasks_.begin()) workCv_.notify_one();
}

TaskThread::Queue::iterator TaskThread::nextRunnableLocked() {
    double now = nowLocked();
    for (auto it = tasks_.begin(); it != tasks_.end() && it->first.first <= now; ++it) {
        if (mode_ == ClockMode::Real || it->second.epoch <= epoch_) return it;
    }
    return tasks_.end();
}

bool TaskThread::idleLocked() {
    return stop_ || (!running_ && nextRunnableLocked() == tasks_.end());
}

void TaskThread::cancel(const void* owner) {
    if (!owner) return;
    Queue dropped;
    {
        std::unique_lock lock(m_);
        for (auto it = tasks_.begin(); it != tasks_.end();) {
            if (it->second.owner == owner)
                dropped.insert(tasks_.extract(it++));
            else
                ++it;
        }
        if (!onThisThread()) idleCv_.wait(lock, [&] { return runningOwner_ != owner || stop_; });
        idleCv_.notify_all();
    }
    // `dropped` is released here, outside the lock.
}

void TaskThread::advanceTo(double t) {
    if (mode_ != ClockMode::Manual) return;
    std::unique_lock lock(m_);
    manualNow_ = std::max(manualNow_, t);
    ++epoch_;
    // From inside one of its own tasks, the thread sees the new time when the task returns.
    if (onThisThread()) return;
    // Nothing due by then: the thread sleeps on, and nothing needs waiting for.
    if (idleLocked()) return;
    workCv_.notify_all();
    idleCv_.wait(lock, [&] { return idleLocked(); });
}

void TaskThread::waitIdle() {
    if (onThisThread()) return;
    std::unique_lock lock(m_);
    if (mode_ == ClockMode::Real) {
        // Real time moves on by itself: wake up when the next task falls due.
        while (!idleLocked()) idleCv_.wait_for(lock, std::chrono::milliseconds(1));
    } else {
        idleCv_.wait(lock, [&] { return idleLocked(); });
    }
}

void TaskThread::stop() {
    Queue dropped;
    {
        std::lock_guard lock(m_);
        if (stop_ && !thread_.joinable()) return;
        stop_ = true;
        workCv_.notify_all();
        idleCv_.notify_all();
    }
    // Destroying a service from inside one of its own tasks cannot join; that is a bug in the caller.
    if (thread_.joinable() && !onThisThread()) thread_.join();
    std::lock_guard lock(m_);
    dropped.swap(tasks_);
}

void TaskThread::run() {
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock lock(m_);
    while (!stop_) {
        auto it = nextRunnableLocked();
        if (it != tasks_.end()) {
            Task task = std::move(it->second);
            tasks_.erase(it);
            running_ = true;
            runningOwner_ = task.owner;
            lock.unlock();
            try {
                task.fn();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: a callback threw: %s\n", name_.c_str(), e.what());
            } catch (...) {
                std::fprintf(stderr, "%s: a callback threw\n", name_.c_str());
            }
            task.fn = nullptr;  // release captures before taking the lock again
            lock.lock();
            running_ = false;
            runningOwner_ = nullptr;
            idleCv_.notify_all();
            continue;
        }
        idleCv_.notify_all();
        if (mode_ == ClockMode::Real && !tasks_.empty()) {
            workCv_.wait_until(lock,
                               start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(tasks_.begin()->first.first)));
        } else {
            workCv_.wait(lock);
        }
        ++wakeups_;
    }
    running_ = false;
    idleCv_.notify_all();
}

}  // namespace eng::sdk
