// Small helpers shared by the SDK layer's tests.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::sdk::testing {

// Collects what callbacks report, from any thread, with the thread each line came from.
class Log {
  public:
    void add(std::string line) {
        std::lock_guard lock(m_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(m_);
        return lines_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(m_);
        return threads_;
    }
    std::vector<std::string> take() {
        std::lock_guard lock(m_);
        threads_.clear();
        return std::exchange(lines_, {});
    }
    std::size_t size() const {
        std::lock_guard lock(m_);
        return lines_.size();
    }

  private:
    mutable std::mutex m_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
};

// Polls until pred holds or the timeout passes; returns whether it held.
inline bool waitFor(const std::function<bool()>& pred,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using Lines = std::vector<std::string>;

}  // namespace eng::sdk::testing
