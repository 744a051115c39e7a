#pragma once
// Meshes of our own making, and builders that compose them into simple scenery: people,
// vehicles, buildings, trees and ground. Every builder returns a new object hierarchy (root at
// ground level, facing +z) with a MeshFilter and MeshRenderer on each visible part and one
// material per part, coloured as asked and made of the part's surface kind (cloth and skin,
// lacquer, glass and rubber, plaster and glazing...); callers place, tag and layer it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace eng::render {

namespace meshes {
// Centred on the origin.
std::shared_ptr<Mesh> box(Vec3 size);
// Along y, centred on the origin; a top radius of 0 makes a cone.
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24, float topRadius = -1);
// Along y, centred on the origin; `height` is the whole length, caps included.
std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 16);
std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 16);
// Flat on y = 0, facing up, centred on the origin; uv repeats once per cell.
std::shared_ptr<Mesh> plane(float width, float depth, int cellsX = 1, int cellsZ = 1);
// In the xy plane, facing -z (towards a camera that looks along +z), centred on the origin.
std::shared_ptr<Mesh> quad(float width, float height);
}  // namespace meshes

// Adds a MeshFilter and a MeshRenderer with its own material of that colour and kind.
MeshRenderer& addMesh(GameObject& go, MeshPtr mesh, Color color, ShaderKind kind = ShaderKind::Standard);
// The same with a material shared with other renderers.
MeshRenderer& addSharedMesh(GameObject& go, MeshPtr mesh, MaterialPtr material);
// A child with a mesh at a local position.
GameObject& addPart(GameObject& parent, std::string name, MeshPtr mesh, Color color, Vec3 localPosition,
                    Quat localRotation = {}, ShaderKind kind = ShaderKind::Standard);
void setLayerRecursively(GameObject& go, int layer);

enum class Headgear { Hair, Helmet, Cap, Beanie, Hood };
struct PersonLook {
    std::string name = "Person";
    float height = 1.8f;
    Color skin{0.87f, 0.70f, 0.56f};
    Color shirt{0.25f, 0.35f, 0.25f};
    Color trousers{0.2f, 0.2f, 0.22f};
    Color hair{0.15f, 0.1f, 0.05f};
    Headgear headgear = Headgear::Hair;
    Color headwear{0.2f, 0.24f, 0.18f};  // helmet, cap, beanie or hood
    Color vest{0, 0, 0, 0};              // a vest over the shirt; alpha 0: none
    Color boots{0.12f, 0.1f, 0.08f};
    Color gloves{0, 0, 0, 0};  // alpha 0: bare hands
    bool armed = false;        // a rifle on the weapon joint
};
// An articulated figure, every joint an object whose local rotation poses it (see
// anim::FigurePose): "Pelvis" (at hip height) carries "Spine" and the legs "LeftLeg"/"RightLeg"
// (each with its "...Shin" and the boot); "Spine" carries the "Torso", the "Neck" (with the
// "Head" and its headgear), the arms "LeftArm"/"RightArm" (each with its "...Forearm" and hand)
// and the "Weapon" joint (with the "Rifle" when armed). Limbs hang down from their joints, so
// turning a joint swings what hangs from it; left is -x. Part meshes are shared between figures
// of the same height.
GameObject& buildPerson(Engine& e, const PersonLook& look = {}, Transform* parent = nullptr);

enum class VehicleKind { Car, Truck, Jeep };
struct VehicleLook {
    std::string name;  // empty: "Car", "Truck" or "Jeep"
    VehicleKind kind = VehicleKind::Car;
    Color body{0.7f, 0.1f, 0.1f};
    Color glass{0.15f, 0.2f, 0.28f};
    Color tyres{0.08f, 0.08f, 0.08f};
    Color cargo{0.35f, 0.4f, 0.3f};  // the truck's load box
};
// Children "Body", "Cabin" (truck: "Cab" and "Cargo"), "Windscreen", "Wheel0".."WheelN".
GameObject& buildVehicle(Engine& e, const VehicleLook& look = {}, Transform* parent = nullptr);

struct BuildingLook {
    std::string name = "Building";
    float width = 12, depth = 10;
    int floors = 4;
    float floorHeight = 3;
    Color walls{0.62f, 0.58f, 0.52f};
    Color windows{0.2f, 0.26f, 0.34f};
    Color roof{0.3f, 0.28f, 0.27f};
    Color door{0.3f, 0.2f, 0.12f};
    SurfaceKind wallSurface = SurfaceKind::Plaster;
};
// Children "Walls", "Windows" (every facade, one mesh, one uv unit per pane), "Roof" and "Door"
// (on the -z side).
GameObject& buildBuilding(Engine& e, const BuildingLook& look = {}, Transform* parent = nullptr);

struct TreeLook {
    std::string name = "Tree";
    float height = 6;
    Color trunk{0.35f, 0.25f, 0.15f};
    Color leaves{0.15f, 0.35f, 0.18f};         // a snowy pine: a pale green-white
    SurfaceKind crown = SurfaceKind::Foliage;  // Snow for a pine under snow
};
// A conifer: "Trunk" and three cones "Crown0".."Crown2".
GameObject& buildTree(Engine& e, const TreeLook& look = {}, Transform* parent = nullptr);

// Opaque surfaces lying on the ground draw in this queue, after the scenery that stands on them.
inline constexpr int kGroundQueue = 2100;
// A flat square of ground named "Ground" on y = 0, its uv in metres; it casts no shadow and draws in
// the ground's queue.
GameObject& buildGround(Engine& e, float size, Color color, Transform* parent = nullptr);

}  // namespace eng::render
