#pragma once
// A navigation agent: moves its scene object along the running scene's navigation mesh toward a
// destination. It plans a corridor of polygons to the destination, steers along the corners of
// the straightest path through it every frame (accelerating, braking before the end, turning at
// its angular speed) and stays on the mesh. Setting a destination within `repathThreshold` of the
// one the path was planned for keeps the path and only moves its end point; farther, it re-plans.
// While the scene's mesh is still being built the agent stands where it is; its first destination
// (or warp) waits for the mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMesh.h"

namespace eng::nav {

class NavMeshAgent : public Component {
  public:
    static constexpr std::string_view kTypeName = "NavMeshAgent";

    float speed = 3.5f;            // units per second
    float acceleration = 8.f;      // units per second²
    float angularSpeed = 120.f;    // degrees per second
    float stoppingDistance = 0;    // stops this far before the end of the path
    float baseOffset = 0;          // the object's height above the mesh
    float repathThreshold = 0.5f;  // a destination this close to the planned one keeps the path
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;
    uint32_t areaMask = kAllAreas;

    // False when the agent is not on a mesh or the destination is not near one.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Path length left to the end point; 0 without a path.
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.f; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    Vec3 velocity() const { return velocity_; }
    Vec3 nextPosition() const { return pos_; }
    const std::vector<Vec3>& corners() const { return corners_; }
    bool isOnNavMesh() const;
    // Moves the agent to the mesh point nearest `position` without walking; drops the path.
    bool Warp(Vec3 position);
    void ResetPath();
    int pathSearches() const { return searches_; }  // corridors planned so far

    void OnEnable() override;
    void Update() override;
    static void reflect(TypeBuilder<NavMeshAgent>& b);

  private:
    bool place(Vec3 at);
    bool ensurePlaced();
    bool plan();
    void refreshCorners();
    void writeTransform();
    void face(float dt);

    std::shared_ptr<const NavMeshData> mesh_;  // the mesh pos_ and poly_ refer to
    PolyRef poly_ = 0;
    Vec3 pos_{};
    Vec3 written_{};
    bool placed_ = false;
    Vec3 destination_{};
    Vec3 plannedFor_{};
    Vec3 end_{};
    std::vector<PolyRef> corridor_;
    std::vector<Vec3> corners_;
    float remaining_ = 0;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    float currentSpeed_ = 0;
    Vec3 velocity_{};
    int searches_ = 0;
    bool warned_ = false;
};

}  // namespace eng::nav
