#pragma once
// Makes target objects (mesh renderers, UI images or UI texts) break apart into, or assemble out
// of, coloured particles. Each time it is enabled it runs once: it captures the targets alone from
// the main camera's view into a small image, starts one particle system per target and, a moment
// later, gives every live particle the captured colour under it (particles off the target's
// silhouette die), while the target itself fades out, in, or out and back in. Disabling stops the
// run and puts the targets back as they were.
//
// UI widgets have no place in the world, so the particles of a UI target fly on a plane in front
// of the main camera (the canvas's plane distance) under the widget, and are drawn over the
// canvases, since canvases draw over every camera.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

namespace eng::render {
class Camera;
class Renderer;
class ParticleSystem;
}  // namespace eng::render
namespace eng::ui {
class Canvas;
class Graphic;
}  // namespace eng::ui
namespace eng::audio {
class AudioSource;
}

namespace game::effects {

class particleHomecoming;

// How the target itself fades; the numbers are the scenes' values.
enum class FOM {
    none = 0,
    outInstantly = 1,
    outByTransparencyTintColor = 2,
    outByTransparencyColor = 3,
    outByCutoff = 4,
    inInstantly = 5,
    inByTransparencyTintColor = 6,
    inByTransparencyColor = 7,
    inByCutoff = 8,
    outInInstantly = 9,
    outInByTransparencyTintColor = 10,
    outInByTransparencyColor = 11,
    outInByCutoff = 12,
};

// 0 out, 1 in, 2 out-in; none keeps `previous`.
int fadingGroup(FOM mode, int previous = 0);

class dispersePixels : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "dispersePixels";

    float executionInterval = 0;
    std::vector<eng::ObjRef> targetObject;
    eng::Ref<eng::render::Camera> mainCamera;
    const eng::ObjectTemplate* disperseCamera = nullptr;  // none: a plain camera
    int layerIndex = 31;
    bool randomizeLayer = false;
    int downsampling = 4;
    bool transparentTarget = false;
    eng::Ref<eng::Component> animator;
    const eng::ObjectTemplate* disperseParticle = nullptr;
    bool reinstantiate = false;
    float destroyDelay = 3;
    bool destroyOnDisable = false;
    float tintingTime = 0;
    float sizeMultiplier = 1;
    std::vector<int> maxParticles{3000};
    float maxParticlesMultiplier = 1;
    std::vector<eng::Vec3> emitterBoxSize{{1, 1, 0}};
    eng::render::Color gizmosColor{0.5f, 1, 0.5f, 1};
    std::vector<eng::Vec3> pSystemOffset{{0, 0, 0}};
    FOM fadingMode = FOM::outInstantly;
    float fadingDelay = 0.1f;
    float fadingDuration = 0.3f;
    bool animateAfterFadeIn = true;
    eng::Vec3 outInNewPosition{2, 2, -2};
    float outInDuration = 1.8f;
    std::vector<eng::render::MaterialPtr> materialSubstitute;
    std::vector<eng::render::MaterialPtr> materialOriginal;
    bool playSound = true;
    const eng::ObjectTemplate* audioSource = nullptr;
    const eng::audio::AudioClip* audioClip = nullptr;
    int soundOrigin = 0;
    eng::Vec3 soundOffset{0, 0, 0};
    float soundDelay = 0;

    ~dispersePixels() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Read-only views for tools and tests.
    const eng::render::Image& targetCapture() const { return _screenCapture1; }
    const eng::render::Image& sceneCapture() const { return _screenCapture2; }
    bool hasCaptureResources() const { return _renderTexture != nullptr; }
    eng::GameObject* particleClone(size_t target) const;
    eng::GameObject* captureCamera() const { return _disperseCameraClone.get(); }
    int fadingGroupNow() const { return _FOMifGroup; }
    // The wire boxes the editor preview draws: per target with particles, a box of emitterBoxSize ×
    // sizeMultiplier at pSystemOffset in the target's local space.
    struct PreviewBox {
        eng::ObjRef target;
        eng::Vec3 center, size;
    };
    std::vector<PreviewBox> previewBoxes();

    static void reflect(eng::TypeBuilder<dispersePixels>& b);

  private:
    struct Target {
        int componentType = 0;  // 0 renderer, 1 UI image, 2 UI text
        eng::Ref<eng::render::Renderer> renderer;
        eng::Ref<eng::ui::Graphic> graphic;  // the UI image or text
        int orgLayer = 0;
        eng::Ref<eng::ui::Canvas> canvas;
        int orgCanvasLayer = 0;
        eng::ObjRef orgCanvasCamera;
        eng::ObjRef psClone;
        eng::Ref<eng::render::ParticleSystem> ps;
        eng::Ref<particleHomecoming> homecoming;
        eng::render::MaterialPtr material;
        eng::render::Color orgColor;
        float orgAlpha = 1;
        bool fadeBegun = false;
        eng::Ref<eng::Component> collider;
        bool materialChange = false;
        float scaleFactor = 1;                       // world units per clone unit (UI: per screen pixel)
        eng::Vec3 templateScale = eng::Vec3::one();  // the clone's local scale as cloned
    };

    void classifyTargets();
    void makeCaptureResources();
    void cloneParticles(size_t i, bool place);
    void capture();
    void setUpParticles();
    void placeUiClone(size_t i);
    eng::Routine particleRoutine(size_t i);
    eng::Routine fadeRoutine(size_t i);
    eng::Routine restoreTimeScale();
    eng::Routine delayedSound();
    void tint(size_t i);
    void cleanUp();
    void stopHomecoming(size_t i);
    void undoFade(size_t i);
    void setShown(size_t i, bool on);
    void warnUnsupported(size_t i, std::string_view word);
    eng::render::Camera* mainCam() const;
    eng::GameObject* target(size_t i) const;
    std::optional<eng::render::Color> uiColor(size_t i) const;
    void drawUiParticles(eng::render::Overlay& o);

    float _orgTimeScale = 1;
    std::vector<Target> _targets;
    eng::ObjRef _disperseCameraClone;
    eng::Ref<eng::render::Camera> _disperseCamera;
    eng::render::Rect _viewRect;
    int _viewW = 0, _viewH = 0;  // the downsampled size
    eng::render::RenderTexturePtr _renderTexture;
    eng::render::Image _screenCapture1, _screenCapture2;
    eng::render::CameraView _captureView;  // the capture camera as it was when capturing
    float _PS_orgGravity = 0;
    eng::ObjRef _audioClone;
    eng::Ref<eng::audio::AudioSource> _audio;
    int _FOMifGroup = 0;
    std::optional<eng::Vec3> _templateHomecomingTarget;  // set by out-in runs for later clones
    int _uiPass = 0;
    uint32_t _runSeed = 0;
    size_t _lastParticleTarget = 0;
};

}  // namespace game::effects
