// Queue of actions to run on the main thread. Any thread enqueues; the engine drains it once per
// frame on the main thread. A drain runs, in order, exactly the actions that were queued before it
// started; what they (or other threads) queue meanwhile waits for the next drain.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::sdk {

class MainThreadDispatcher {
  public:
    using Action = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& what)>;

    void enqueue(Action action);
    // Runs the queued actions; returns how many ran. An action that throws is reported to the error
    // handler (stderr when none is set) and the drain goes on with the next one.
    std::size_t drain();
    std::size_t pending() const;
    // The thread that drains is the main thread; true there (and before the first drain, false).
    bool onMainThread() const;
    void setErrorHandler(ErrorHandler handler);

  private:
    mutable std::mutex m_;
    std::vector<Action> queue_;
    std::thread::id mainThread_;
    ErrorHandler onError_;
};

}  // namespace eng::sdk
