#pragma once
// A sound by name (the backend finds its samples) and its length.
#include <string>

namespace eng::audio {

struct AudioClip {
    std::string name;
    float length = 1.f;  // seconds
};

}  // namespace eng::audio
