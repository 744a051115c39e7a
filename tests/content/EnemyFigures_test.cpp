// The enemies as the player sees them through the scope: in each mode, every enemy standing in the
// open about a hundred metres out, at the scope's third zoom step on a phone's 1080 rows, is as tall
// as a person of 1.8 m would be, and its figure is well apart in brightness from what is around it
// (clothing that matched the snow or the street would make it vanish). Drawn by the software capture
// with the scene's own light and fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mission/MissionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Meshes.h"

namespace {

using missiontest::MissionTest;
using namespace eng;

constexpr int kPhoneRows = 1080;
constexpr int kCrop = 320;  // pixels around the figure, of the phone's rows
constexpr int kSpareLayer = 30;

float luma(render::Color32 c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.f;
}

struct EnemyHealthPick {
    game::EnemyHealth* enemy = nullptr;
    Vec3 chest{};
    float distance = 0;
};

class EnemyFigures : public MissionTest {
  protected:
    // The living enemies standing 80 to 115 m from the eye whose head and chest a shot from the
    // eye reaches.
    std::vector<EnemyHealthPick> inTheOpen(Vec3 eye) {
        std::vector<EnemyHealthPick> picks;
        for (game::EnemyHealth* h : livingEnemies()) {
            const auto* body = h->transform().child(1)->gameObject().GetComponent<anim::Animator>();
            if (!body || body->controllerName.find("Sit") != std::string::npos) continue;
            auto& w = ballistics::BallisticsWorld::of(e);
            const Vec3 head = w.directHit(h->gameObject(), ballistics::BodyPart::Head, eye, 0).hit.point;
            const Vec3 chest = w.directHit(h->gameObject(), ballistics::BodyPart::Body, eye, 0).hit.point;
            const float d = distance(eye, chest);
            if (d < 80 || d > 115) continue;
            bool open = true;
            for (Vec3 p : {head, chest}) {
                auto hit = physics::Physics::Raycast(eye, (p - eye).normalized(), d + 5);
                open = open && hit && hit->gameObject.get() &&
                       hit->gameObject->transform().isChildOf(h->transform());
            }
            if (open) picks.push_back({h, chest, d});
        }
        return picks;
    }
};

TEST_F(EnemyFigures, AHundredMetresOutThroughTheScopeAFigureIsPersonSizedAndStandsOut) {
    // Each mode's first mission with someone in the open at that distance.
    const struct { int mode, levels; } modes[] = {{1, 30}, {2, 40}, {3, 20}};
    for (const auto& m : modes) {
        std::vector<EnemyHealthPick> picks;
        render::Camera* cam = nullptr;
        ballistics::SniperScope* scope = nullptr;
        Vec3 eye{};
        int level = 0;
        for (; level < m.levels && picks.empty(); ++level) {
            start(m.mode, level);
            okWhenShown();
            run(0.5f);
            cam = render::Camera::main();
            ASSERT_NE(cam, nullptr);
            scope = e.findObjectOfType<ballistics::SniperScope>();
            ASSERT_NE(scope, nullptr);
            eye = cam->transform().position();
            picks = inTheOpen(eye);
        }
        SCOPED_TRACE("mode " + std::to_string(m.mode) + " level index " + std::to_string(level - 1));
        ASSERT_FALSE(picks.empty()) << "no enemy in the open at about 100 m in any mission of the mode";
        for (const EnemyHealthPick& pick : picks) {
            SCOPED_TRACE(pick.enemy->gameObject().name);

            // The middle kCrop pixels of the phone's view at zoom step 3, looking at the chest.
            const float fov = scope->fieldsOfView[3];
            render::CaptureRequest req =
                render::captureRequest(*cam, kCrop, kCrop, render::kAllLayers, {0, 0, 0, 0});
            req.view.position = eye;
            req.view.rotation = Quat::lookRotation(pick.chest - eye);
            req.view.fieldOfView =
                2 * std::atan(std::tan(fov * 0.5f * kDeg2Rad) * kCrop / kPhoneRows) * kRad2Deg;
            const render::Image scene = render::captureSoftware(req);
            // The figure alone, to know which pixels are its own.
            GameObject& go = pick.enemy->gameObject();
            const int layer = go.layer;
            render::setLayerRecursively(go, kSpareLayer);
            req.cullingMask = render::layerMask(kSpareLayer);
            const render::Image alone = render::captureSoftware(req);
            render::setLayerRecursively(go, layer);

            int top = -1, bottom = kCrop, left = kCrop, right = -1;
            for (int y = 0; y < kCrop; ++y)
                for (int x = 0; x < kCrop; ++x)
                    if (alone.pixel(x, y).a > 0) {
                        top = std::max(top, y), bottom = std::min(bottom, y);
                        left = std::min(left, x), right = std::max(right, x);
                    }
            ASSERT_GE(top, 0) << "the figure is in the view";
            const float expected = 1.8f / (2 * pick.distance * std::tan(fov * 0.5f * kDeg2Rad)) * kPhoneRows;
            EXPECT_GT(top - bottom + 1, 0.85f * expected) << "the figure's height in pixels";
            EXPECT_LT(top - bottom + 1, 1.1f * expected);

            // How far its own pixels are from the brightness around it, within a margin of its outline:
            // a figure in two tones, one lighter and one darker than the street, stands out as well
            // as one darker than the snow.
            double around = 0;
            int nAround = 0;
            constexpr int kMargin = 12;
            auto overBox = [&](auto&& f) {
                for (int y = std::max(0, bottom - kMargin); y <= std::min(kCrop - 1, top + kMargin); ++y)
                    for (int x = std::max(0, left - kMargin); x <= std::min(kCrop - 1, right + kMargin); ++x)
                        f(x, y, alone.pixel(x, y).a > 0);
            };
            overBox([&](int x, int y, bool own) {
                if (!own) around += luma(scene.pixel(x, y)), ++nAround;
            });
            ASSERT_GT(nAround, 0);
            around /= nAround;
            double apart = 0;
            int nOwn = 0;
            overBox([&](int x, int y, bool own) {
                if (own) apart += std::fabs(luma(scene.pixel(x, y)) - around), ++nOwn;
            });
            ASSERT_GT(nOwn, 0);
            apart /= nOwn;
            // Against the brightness around it: the eye takes a night street's dark as its black.
            const double contrast = apart / std::max(around, 0.1);
            EXPECT_GT(contrast, 0.5) << "the figure's pixels on average " << apart
                                     << " from the brightness around it, " << around;
        }
    }
}

}  // namespace
