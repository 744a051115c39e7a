#pragma once
// Pieces of parametrised cases' names, which may hold only letters, digits and underscores.
#include <chrono>
#include <string>

namespace testsupport {

// "3h59m59s", "4h", "0s".
inline std::string durationName(std::chrono::seconds d) {
    const auto h = std::chrono::duration_cast<std::chrono::hours>(d);
    const auto m = std::chrono::duration_cast<std::chrono::minutes>(d - h);
    const auto s = d - h - m;
    std::string name;
    if (h.count()) name += std::to_string(h.count()) + "h";
    if (m.count()) name += std::to_string(m.count()) + "m";
    if (s.count() || name.empty()) name += std::to_string(s.count()) + "s";
    return name;
}

// "Minus1" for -1: a minus sign may not appear in a name.
inline std::string numberName(long n) {
    return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

}  // namespace testsupport
