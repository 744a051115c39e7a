/*
 * Holds two replaceable callbacks and asks them again on each query, so an answer is as current as
 * the bound source makes it.
 */
#include "enemies/ShotRecord.h"

namespace game::enemies {

namespace {
// A function-local static is built on first use, so a binding made during another file's static
// initialisation still finds it ready.
std::function<std::optional<ShotRecord>()>& shotSource() {
    static std::function<std::optional<ShotRecord>()> s;
    return s;
}
std::function<std::string(int)>& effectSource() {
    static std::function<std::string(int)> s;
    return s;
}
}  // namespace

void bindLastShot(std::function<std::optional<ShotRecord>()> source) {
    shotSource() = std::move(source);
}
std::optional<ShotRecord> lastShot() {
    return shotSource() ? shotSource()() : std::nullopt;
}

void bindBulletTimeEffectName(std::function<std::string(int)> source) {
    effectSource() = std::move(source);
}
std::string bulletTimeEffectName(int index) {
    return effectSource() ? effectSource()(index) : std::string();
}

}  // namespace game::enemies
