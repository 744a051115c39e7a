/*
 * Attaches the player's aiming controls to a scene and builds a small range to try them on.
 * addPlayerRigs finds the player, camera and weapon holder by name, so the range creates those
 * objects first and then calls it just as a mission would.
 */
#include "content/PlayerRigs.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Meshes.h"
#include "player/Rigs.h"

namespace game::content {

using namespace eng;

void addPlayerRigs(Engine& e, float* touchSensitivity) {
    GameObject* player = e.find("Player");
    // The camera must be found under the player; without it no rig is added. A missing
    // "WeaponHolder" is accepted and passed on as a null weapon.
    Transform* cam = player ? player->transform().find("playercam") : nullptr;
    if (!cam) return;
    Transform* holder = cam->find("WeaponHolder");
    player::addSniperRig(e, {.player = player,
                             .camera = &cam->gameObject(),
                             .weapon = holder ? &holder->gameObject() : nullptr,
                             .scope = &cam->gameObject(),
                             .touchSensitivity = touchSensitivity});
}

void buildAimRange(Engine& e) {
    auto batch = e.batch();
    auto& ground = e.createObject("Ground");
    render::addMesh(ground, render::meshes::plane(400, 400, 20, 20), render::Color{0.55f, 0.6f, 0.5f});
    ground.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
        // The box is 1 thick and centred at -0.5, so its top lies at height 0, level with the
        // visible plane.
        b.size = {400, 1, 400};
        b.center = {0, -0.5f, 0};
    });
    // Posts 40 units out, every 30 degrees of yaw, so a turn can be read off the view.
    for (int deg = -180; deg < 180; deg += 30) {
        // The loop stops at 150, since 180 would put a post on the spot of -180; that makes
        // twelve. Yaw 0 gives (0, 0, 40), the red post straight ahead.
        Vec3 at = Quat::euler(0, static_cast<float>(deg), 0) * Vec3{0, 0, 40};
        render::Color c = deg == 0 ? render::Color{0.9f, 0.2f, 0.1f} : render::Color{0.85f, 0.85f, 0.8f};
        auto& post = e.createObject("Post" + std::to_string(deg));
        // A post is 4 tall, so raising its centre by 2 stands it on the ground.
        post.transform().setPosition(at + Vec3{0, 2, 0});
        render::addMesh(post, render::meshes::box({1, 4, 1}), c);
    }
    auto& player = e.createObject("Player");
    player.tag = "Player";
    auto& cam = e.createObject("playercam", &player.transform());
    cam.transform().setLocalPosition({0, 1.6f, 0});
    cam.AddComponent<render::Camera>([](render::Camera& c) { c.fieldOfView = 60; });
    auto& holder = e.createObject("WeaponHolder", &cam.transform());
    holder.transform().setLocalPosition({0.22f, -0.2f, 0.45f});
    auto& rifle = e.createObject("Rifle", &holder.transform());
    render::addMesh(rifle, render::meshes::box({0.06f, 0.08f, 0.9f}), render::Color{0.15f, 0.15f, 0.17f});
    // The range has no mission controller to supply a sensitivity value, hence the null.
    addPlayerRigs(e, nullptr);
}

}  // namespace game::content
