/*
 * Breaks targets into particles that carry their colours, while the targets themselves fade out,
 * in, or out and back in. Enabling the component starts a run: a private camera, matched to the
 * main one, pictures the targets; particle systems cloned from a template are fitted to them; then
 * coroutines, staggered by executionInterval, play and tint the particles and fade the targets.
 * The picture and the view it was taken through are shared by the later steps, so capture has to
 * come before placing and tinting. Disabling stops the coroutines and undoes the fade. Mesh
 * particles belong to the world, while widget particles are drawn by a UI pass.
 */
#include "effects/dispersePixels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "effects/particleHomecoming.h"
#include "effects/selfDestroy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Drawing.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace game::effects {

using eng::Vec3;
using eng::render::Color;
using eng::render::Color32;
namespace render = eng::render;
namespace ui = eng::ui;

// Sorts modes by number: 1 to 4 fade out (0), 5 to 8 fade in (1), 9 to 12 go out and back in (2).
// Any other value, such as none, keeps the group of the run before, so the numbering of FOM must
// not change without this.
int fadingGroup(FOM mode, int previous) {
    int m = static_cast<int>(mode);
    if (m >= 1 && m <= 4) return 0;
    if (m >= 5 && m <= 8) return 1;
    if (m >= 9 && m <= 12) return 2;
    return previous;
}

namespace {

// The zero alpha is what counts: tint takes a pixel with alpha 0 as a place where no target was
// drawn.
constexpr Color kCaptureBackground{0, 1, 0, 0};

// True for the modes that change a material or alpha over several frames; these are the ones that
// may use a substitute material.
bool gradual(FOM m) {
    return m != FOM::none && m != FOM::outInstantly && m != FOM::inInstantly && m != FOM::outInInstantly;
}

Vec3 absVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vec3 mulVec(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The effect's own random source: a run never shifts the game's random sequence (enemy aim and the
// like), so a scene plays the same with or without dispersals.
int effectRandom(int minInclusive, int maxExclusive) {
    static std::mt19937 gen(0x5eed);
    // The distribution includes both ends, hence the minus one: effectRandom(20, 31) yields 20 to
    // 30.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
}

float step01(float t) {
    return std::clamp(t, 0.f, 1.f);
}

// Advances a fade's position by one frame.
float advance(float t, float duration) {
    float dt = eng::Time::deltaTime();
    // A duration of zero or less jumps straight to the end instead of dividing by it. The result
    // may pass 1, so callers clamp it with step01.
    return duration > 0 ? t + dt / duration : 1.f;
}

}  // namespace

dispersePixels::~dispersePixels() {
    // Covers a component that dies with its pass still registered; OnDestroy zeroes the handle, so
    // the pass is not removed twice.
    if (_uiPass) render::removeUiPass(_uiPass);
}

eng::GameObject* dispersePixels::target(size_t i) const {
    // Null both for an index past the list and for a target that no longer exists, so callers test
    // one thing.
    return i < targetObject.size() ? targetObject[i].get() : nullptr;
}

render::Camera* dispersePixels::mainCam() const {
    if (render::Camera* c = mainCamera.get()) return c;
    return render::Camera::main();
}

eng::GameObject* dispersePixels::particleClone(size_t i) const {
    return i < _targets.size() ? _targets[i].psClone.get() : nullptr;
}

// ---- creation

void dispersePixels::Awake() {
    eng::GameObject& self = gameObject();
    // Without a first target the whole list is replaced by one default: this object if it carries
    // a Renderer or an Image, otherwise its parent, or itself when it has none.
    if (targetObject.empty() || !targetObject.front()) {
        bool drawsItself = self.GetComponent<render::Renderer>() || self.GetComponent<ui::Image>();
        eng::Transform* parent = self.transform().parent();
        eng::GameObject* t = drawsItself || !parent ? &self : &parent->gameObject();
        targetObject = {t};
    }
    if (!mainCamera) mainCamera = render::Camera::main();
    const size_t n = targetObject.size();
    // The per-target lists are indexed in step with targetObject, so they take its length. Missing
    // budgets become 0, which means no particles for that target.
    maxParticles.resize(n, 0);
    pSystemOffset.resize(n, Vec3{});
    emitterBoxSize.resize(n, Vec3{});

    // With reinstantiate the clones are made afresh at every run, so nothing is prepared here;
    // capture makes the camera and texture when the run starts.
    if (!reinstantiate) makeCaptureResources();
    classifyTargets();
    if (!reinstantiate)
        for (size_t i = 0; i < n; ++i)
            if (maxParticles[i] != 0) cloneParticles(i, true);

    if (playSound && audioSource && soundOrigin >= 0 && size_t(soundOrigin) < n &&
        target(size_t(soundOrigin))) {
        eng::GameObject& origin = *target(size_t(soundOrigin));
        eng::GameObject& clone = self.engine().instantiate(*audioSource);
        // Positioned in world space first and then attached to the origin target.
        clone.transform().setPosition(origin.transform().position() + soundOffset);
        clone.transform().setParent(&origin.transform(), true);
        _audioClone = &clone;
        _audio = clone.GetComponent<eng::audio::AudioSource>();
    }
}

// Makes only what is still missing, so both Awake and every capture may call it; after cleanUp has
// dropped the texture and pictures, it brings them back.
void dispersePixels::makeCaptureResources() {
    eng::Engine& e = gameObject().engine();
    if (!_disperseCameraClone) {
        eng::GameObject* clone = nullptr;
        std::string base = "Disperse Camera";
        if (disperseCamera) {
            clone = &e.instantiate(*disperseCamera);
            base = disperseCamera->name;
        } else {
            clone = &e.createObject(base);
        }
        // A camera template may lack a Camera component, so one is added before it is looked up
        // below.
        if (!clone->GetComponent<render::Camera>()) clone->AddComponent<render::Camera>();
        eng::GameObject* first = target(0);
        clone->name = base + " of " + (first ? first->name : std::string());
        // It draws only when asked to, never as one of the frame's cameras.
        clone->SetActive(false);
        _disperseCameraClone = clone;
        _disperseCamera = clone->GetComponent<render::Camera>();
    }
    render::Camera* cam = _disperseCamera.get();
    if (!cam) return;
    _viewRect = cam->pixelRect();
    // The picture is smaller than the view by this factor: a 1920 by 1080 view with downsampling 4
    // gives 480 by 270. Zero or a negative factor counts as 1.
    int ds = std::max(1, downsampling);
    _viewW = static_cast<int>(_viewRect.width / float(ds));
    _viewH = static_cast<int>(_viewRect.height / float(ds));
    if (!_renderTexture) _renderTexture = std::make_shared<render::RenderTexture>(_viewW, _viewH, false);
    // With nothing to show them, no pictures are taken (and no particle is tinted).
    if (eng::nothingDraws(gameObject().engine())) return;
    if (_screenCapture1.empty()) _screenCapture1 = render::Image(_viewW, _viewH);
    if (_screenCapture2.empty()) _screenCapture2 = render::Image(_viewW, _viewH);
}

void dispersePixels::classifyTargets() {
    // Starts from blank entries, which also forgets the particle clones held by the old ones.
    // Targets that are gone keep a blank entry, so indices still match targetObject.
    _targets.assign(targetObject.size(), Target{});
    for (size_t i = 0; i < _targets.size(); ++i) {
        eng::GameObject* go = target(i);
        if (!go) continue;
        Target& t = _targets[i];
        // The order decides for an object with several of these: a Renderer wins over an Image,
        // and an Image over a Text. Type 0 means world particles, 1 and 2 mean widget particles.
        if (auto* r = go->GetComponent<render::Renderer>()) {
            t.componentType = 0;
            t.renderer = r;
        } else if (auto* img = go->GetComponent<ui::Image>()) {
            t.componentType = 1;
            t.graphic = img;
        } else if (auto* txt = go->GetComponent<ui::Text>()) {
            t.componentType = 2;
            t.graphic = txt;
        }
        // Just a capsule is tracked here: setUpParticles switches it off for a fading run and
        // cleanUp switches it on again.
        t.collider = go->GetComponentByName("CapsuleCollider");
    }
}

// Makes the particle system of one target and remembers what later runs need from the untouched
// template. With `place` false the caller positions the clone itself once its scale is known.
void dispersePixels::cloneParticles(size_t i, bool place) {
    eng::GameObject* tgt = target(i);
    if (!disperseParticle || !tgt) return;
    eng::Engine& e = gameObject().engine();
    Target& t = _targets[i];
    bool ui = t.componentType != 0;
    // A widget's transform is not a place in the world: its particles are kept at the top level and
    // placed in front of the camera at every run.
    eng::GameObject& clone = e.instantiate(*disperseParticle, transform().position(), transform().rotation(),
                                           ui ? nullptr : &tgt->transform());
    if (!ui && place) clone.transform().setLocalPosition(pSystemOffset[i]);
    t.psClone = &clone;
    // Each run computes the scale anew from this value, so repeated runs do not compound it.
    t.templateScale = clone.transform().localScale();
    t.ps = clone.GetComponent<render::ParticleSystem>();
    // The gravity before any scaling; setUpParticles compares against it to tell a fresh clone
    // from one already scaled.
    if (render::ParticleSystem* ps = t.ps.get()) _PS_orgGravity = ps->main.gravityModifier;
    t.homecoming = clone.GetComponent<particleHomecoming>();
    if (particleHomecoming* h = t.homecoming.get()) {
        // Set once a run of the out-and-in group has happened; until then the clone keeps the
        // position its template came with.
        if (_templateHomecomingTarget) h->newPositionVector = *_templateHomecomingTarget;
        // Held back until particleRoutine plays the system.
        h->setEnabled(false);
    }
    // drawUiParticles paints these particles, so the ordinary renderer must not draw them a second
    // time.
    if (ui)
        if (auto* pr = clone.GetComponent<render::ParticleSystemRenderer>()) pr->setEnabled(false);
}

// ---- a run

void dispersePixels::OnEnable() {
    eng::Engine& e = gameObject().engine();
    bool raised = false;
    if (eng::Time::timeScale() <= 0) {
        // A stopped clock is lifted to a crawl so that the run can get going; restoreTimeScale, or
        // OnDisable if the run is cut short, puts the old value back.
        _orgTimeScale = eng::Time::timeScale();
        eng::Time::setTimeScale(0.01f);
        raised = true;
    }
    _FOMifGroup = fadingGroup(fadingMode, _FOMifGroup);
    // The target list changed length since it was last sorted. The entries are rebuilt before any
    // coroutine of this run takes a reference to one.
    if (_targets.size() != targetObject.size()) classifyTargets();
    // True where a substitute and an original both exist for this target, with one substitute per
    // target; the original is put back after a fade only under this flag.
    for (size_t i = 0; i < _targets.size(); ++i)
        _targets[i].materialChange = materialSubstitute.size() == _targets.size() && materialSubstitute[i] &&
                                     i < materialOriginal.size() && materialOriginal[i];
    // Kept off during the run. fadeRoutine switches it on again after fading in if asked to, and
    // OnDisable does so for groups other than fading in.
    if (eng::Component* a = animator.get()) a->setEnabled(false);

    // The order matters: setUpParticles sizes and places widget particles with the view and canvas
    // found by capture, and the targets must be pictured before a fade hides them.
    capture();
    setUpParticles();

    if (fadingMode != FOM::none) {
        for (Target& t : _targets) {
            // Forgets the previous run's fade, so undoFade does not act on a material or colour
            // that this run has not recorded yet.
            t.material = nullptr;
            t.fadeBegun = false;
        }
        for (size_t i = 0; i < _targets.size(); ++i) {
            // A target that fades in has to be hidden at once, since its routine first waits out
            // fadingDelay and its stagger.
            if (_FOMifGroup == 1) setShown(i, false);
            StartCoroutine(fadeRoutine(i));
        }
    }
    if (_audio && audioClip) StartCoroutine(delayedSound());
    if (raised) StartCoroutine(restoreTimeScale());

    bool anyUi =
        std::any_of(_targets.begin(), _targets.end(), [](const Target& t) { return t.componentType != 0; });
    // Registered once and kept across later runs; OnDestroy or the destructor takes it away.
    if (anyUi && !_uiPass) {
        eng::Ref<dispersePixels> self = this;
        eng::Engine* owner = &e;
        _uiPass = render::addUiPass(
            [self, owner](render::Overlay& o, const render::OverlayFrame&) {
                // The pass can be called while another engine is current; this component must draw
                // in its own engine only.
                if (eng::Engine::currentOrNull() != owner) return;
                if (dispersePixels* d = self.get()) d->drawUiParticles(o);
            },
            10);
    }
}

eng::Routine dispersePixels::restoreTimeScale() {
    co_await eng::WaitForSeconds(0.05f);
    eng::Time::setTimeScale(_orgTimeScale);
    // A value above zero tells OnDisable that there is nothing left to restore.
    _orgTimeScale = 1;
}

eng::Routine dispersePixels::delayedSound() {
    if (soundDelay > 0) co_await eng::WaitForSeconds(soundDelay);
    if (eng::audio::AudioSource* a = _audio.get()) {
        a->clip = audioClip;
        a->Play();
    }
}

// Pictures the targets through the private camera. They are moved to one layer which the camera
// alone is set to show, widgets are routed to it through their canvas, and the view is kept for
// the rest of the run.
void dispersePixels::capture() {
    render::Camera* main = mainCam();
    // Picks a layer from 20 to 30, so these layers should be free of other content when this is
    // on.
    if (randomizeLayer) layerIndex = effectRandom(20, 31);
    for (size_t i = 0; i < _targets.size(); ++i)
        if (eng::GameObject* go = target(i)) {
            // Remembered here and put back after the picture; the culling mask below lets just
            // layerIndex through.
            _targets[i].orgLayer = go->layer;
            go->layer = layerIndex;
        }
    makeCaptureResources();
    render::Camera* cam = _disperseCamera.get();
    eng::GameObject* camObj = _disperseCameraClone.get();
    if (!cam || !camObj) return;
    // The private camera copies the main one's place and lens, so a particle's position on the
    // screen falls on the matching pixel of the picture.
    if (main) {
        camObj->transform().setPosition(main->transform().position());
        camObj->transform().setEulerAngles(main->transform().eulerAngles());
        cam->orthographic = main->orthographic;
        cam->orthographicSize = main->orthographicSize;
        cam->fieldOfView = main->fieldOfView;
        cam->nearClipPlane = main->nearClipPlane;
        cam->farClipPlane = main->farClipPlane;
    }
    camObj->SetActive(true);
    cam->clearFlags = render::ClearFlags::SolidColor;
    cam->backgroundColor = kCaptureBackground;
    cam->cullingMask = render::layerMask(layerIndex);

    for (size_t i = 0; i < _targets.size(); ++i) {
        Target& t = _targets[i];
        eng::GameObject* go = target(i);
        if (!go) continue;
        // Targets that fade in are hidden between runs, yet the picture needs them: they are shown
        // with their original material here and hidden again once it is taken.
        if (_FOMifGroup == 1) {
            setShown(i, true);
            if (render::Renderer* r = t.renderer.get();
                r && materialOriginal.size() == _targets.size() && materialOriginal[i])
                r->setSharedMaterial(materialOriginal[i]);
        }
        if (t.componentType != 0) {
            if (ui::Graphic* g = t.graphic.get()) {
                ui::Canvas* canvas = g->gameObject().GetComponentInParent<ui::Canvas>();
                t.canvas = canvas;
                if (canvas) {
                    t.orgCanvasLayer = canvas->gameObject().layer;
                    t.orgCanvasCamera = canvas->worldCamera;
                    canvas->gameObject().layer = layerIndex;
                    // A widget is drawn through its canvas, so the canvas has to point at the
                    // private camera for the widget to appear in the picture.
                    canvas->worldCamera = camObj;
                }
            }
        }
    }

    // Read again now that the camera is set up, because the size of the view may have changed
    // since Awake.
    _viewRect = cam->pixelRect();
    int ds = std::max(1, downsampling);
    _viewW = static_cast<int>(_viewRect.width / float(ds));
    _viewH = static_cast<int>(_viewRect.height / float(ds));
    if (_renderTexture) {
        _renderTexture->release();
        _renderTexture->width = _viewW;
        _renderTexture->height = _viewH;
    } else {
        _renderTexture = std::make_shared<render::RenderTexture>(_viewW, _viewH, false);
    }

    render::CaptureRequest req =
        render::captureRequest(*cam, _viewW, _viewH, cam->cullingMask, kCaptureBackground);
    req.canvasCamera = camObj;
    // Frozen for the run: tint, placeUiClone and drawUiParticles all project through this view, so
    // a moving camera does not shift the colours.
    _captureView = cam->view();
    const bool drawn = !eng::nothingDraws(gameObject().engine());
    if (drawn) _screenCapture1 = render::capture(req);
    if (drawn && transparentTarget) {
        // For see-through targets a second picture shows the scene as the main camera sees it.
        // tint takes the colour from this one and the alpha from the first.
        req.cullingMask = main ? main->cullingMask : render::kAllLayers;
        req.background = main ? main->backgroundColor : kCaptureBackground;
        _screenCapture2 = render::capture(req);
    }

    if (_FOMifGroup == 1)
        for (size_t i = 0; i < _targets.size(); ++i) setShown(i, false);
    camObj->SetActive(false);

    for (size_t i = 0; i < _targets.size(); ++i) {
        Target& t = _targets[i];
        if (eng::GameObject* go = target(i)) go->layer = t.orgLayer;
        if (ui::Canvas* canvas = t.canvas.get()) {
            canvas->gameObject().layer = t.orgCanvasLayer;
            canvas->worldCamera = t.orgCanvasCamera;
        }
    }
}

// Prepares the particle system of every target with a budget, then starts the routines that play
// them. It may run many times on the same clone, so scale is set from the template and the
// one-time factors are guarded.
void dispersePixels::setUpParticles() {
    // One seed from 1 to 99999 is shared by all systems of the run.
    _runSeed = static_cast<uint32_t>(effectRandom(1, 100000));
    if (_FOMifGroup == 2) _templateHomecomingTarget = outInNewPosition;
    const size_t n = _targets.size();
    size_t last = n;
    for (size_t i = 0; i < n; ++i) {
        Target& t = _targets[i];
        eng::GameObject* tgt = target(i);
        if (!tgt) continue;
        if (fadingMode != FOM::none)
            if (eng::Component* c = t.collider.get()) c->setEnabled(false);
        // A box entered with negative sides would otherwise give the emitter a negative scale.
        emitterBoxSize[i] = absVec(emitterBoxSize[i]);
        if (maxParticles[i] == 0) continue;
        // A new clone is needed on every run with reinstantiate, and otherwise when cleanUp has
        // dropped the old one.
        if (!t.ps || reinstantiate) {
            cloneParticles(i, false);
            if (!destroyOnDisable)
                if (eng::GameObject* c = t.psClone.get())
                    if (auto* sd = c->GetComponent<selfDestroy>()) {
                        // Later targets start later, so their clones live longer: with a
                        // destroyDelay of 3 and an interval of 0.2, target 2 gets 3.4 s.
                        sd->delayInSecond = destroyDelay + executionInterval * float(i);
                        sd->setEnabled(true);
                    }
        }
        render::ParticleSystem* ps = t.ps.get();
        eng::GameObject* clone = t.psClone.get();
        if (!ps || !clone) continue;
        ps->main.simulationSpace = render::SimulationSpace::World;
        // With reinstantiate just the emission is stopped. A reused clone is also cleared, or the
        // last run's particles would mix with the new ones.
        if (reinstantiate)
            ps->stop(true, render::StopBehavior::StopEmitting);
        else
            ps->stop(true, render::StopBehavior::StopEmittingAndClear);
        // The automatic seed must be off for the run's seed to take effect.
        ps->main.useAutoRandomSeed = false;
        ps->main.randomSeed = _runSeed;
        if (!reinstantiate)
            if (particleHomecoming* h = t.homecoming.get()) h->setEnabled(false);

        // Scale: a widget's particles are sized in screen pixels on a plane in front of the camera.
        float f = 1;
        const Vec3 templateScale = t.templateScale;
        if (t.componentType != 0) {
            // World units per screen pixel on the canvas's plane, as the capture saw it.
            float plane = 100;
            if (ui::Canvas* canvas = t.canvas.get()) plane = canvas->planeDistance;
            const render::CameraView& v = _captureView;
            // Half the height of the view at the canvas plane. With a 60 degree view, a plane at
            // 100 and 1080 pixels, this is 57.7, so f is 115.5 / 1080, about 0.107 world units per
            // pixel.
            float g = v.orthographic ? v.orthographicSize
                                     : std::tan(v.fieldOfView * float(M_PI) / 180.f * 0.5f) * plane;
            f = v.pixelRect.height > 0 ? 2 * g / v.pixelRect.height : 1;
            clone->transform().setLocalScale(templateScale * (sizeMultiplier * f));
        } else {
            clone->transform().setLocalScale(mulVec(templateScale, tgt->transform().localScale()) *
                                             sizeMultiplier);
        }
        // Stored before placeUiClone runs, which multiplies the offset by it; drawUiParticles
        // later divides by it to get back to pixels.
        t.scaleFactor = f;
        if (t.componentType != 0)
            placeUiClone(i);
        else
            clone->transform().setLocalPosition(pSystemOffset[i] / f);

        Vec3 ls = tgt->transform().localScale();
        // The average of the three axes, near enough: a target scaled by 2 on each axis gives
        // 1.998.
        float s = (ls.x + ls.y + ls.z) * 0.333f;
        // Equal gravity means this clone has not been scaled yet. The factors below multiply
        // values in place, so applying them again at the next run would make noise and gravity
        // drift.
        if (ps->main.gravityModifier == _PS_orgGravity) {
            // The small nudge, here and in the factor below, makes the gravity differ from the
            // original even when it is 0 or the scale factors are 1, so the test above recognises
            // a scaled clone.
            ps->main.gravityModifier += 0.0001f;
            ps->main.gravityModifier *= f * sizeMultiplier * s * 1.0001f;
            ps->noise.strength *= f * s;
            ps->noise.scrollSpeed *= f * s;
            // Noise frequency goes by the inverse of size, which keeps the swirls in proportion; a
            // zero scale is left out to avoid dividing by it.
            if (f * s != 0) ps->noise.frequency /= f * s;
            if (auto* pr = clone->GetComponent<render::ParticleSystemRenderer>()) {
                pr->lengthScale *= sizeMultiplier * s;
                pr->velocityScale *= sizeMultiplier * s;
            }
        }
        // The product is cut to a whole number: 1.5 times 501 gives 751.
        ps->main.maxParticles = static_cast<int>(maxParticlesMultiplier * float(maxParticles[i]));

        // Particles start on the target's own mesh where it has one; targets without a mesh, such
        // as widgets, use the box.
        if (auto* mr = tgt->GetComponent<render::MeshRenderer>()) {
            ps->shape.type = render::ShapeType::MeshRenderer;
            ps->shape.meshRenderer = mr;
        } else if (auto* skinned = tgt->GetComponentByName("SkinnedMeshRenderer")) {
            ps->shape.type = render::ShapeType::SkinnedMeshRenderer;
            ps->shape.skinnedMeshRenderer = dynamic_cast<render::MeshRenderer*>(skinned);
        } else {
            ps->shape.type = render::ShapeType::Box;
            ps->shape.scale = emitterBoxSize[i];
        }
        last = i;
    }
    // The final clean-up rides on the last target that has particles.
    for (size_t i = 0; i < n; ++i)
        if (_targets[i].ps && target(i) && maxParticles[i] != 0) StartCoroutine(particleRoutine(i));
    // Stays n, which matches no index, when no target has particles. particleRoutine reads it
    // after its tinting wait.
    _lastParticleTarget = last;
}

// A widget's particle system sits in front of the capturing view at the canvas's plane distance, under
// the widget's centre, facing as the camera does; its units are screen pixels.
void dispersePixels::placeUiClone(size_t i) {
    Target& t = _targets[i];
    eng::GameObject* clone = t.psClone.get();
    ui::Graphic* g = t.graphic.get();
    if (!clone || !g) return;
    // Measured now, so a widget that has been moved or resized since the last run gets its
    // particles in the right place.
    ui::Rect r = ui::frameOf(g->gameObject(), ui::screenSize()).screen();
    float plane = 100;
    if (ui::Canvas* canvas = t.canvas.get()) plane = canvas->planeDistance;
    const render::CameraView& v = _captureView;
    Vec3 centre = render::screenToWorldPoint(v, {r.x + r.width * 0.5f, r.y + r.height * 0.5f, plane});
    clone->transform().setRotation(v.rotation);
    // The offset is given in pixels and turned into world units along the camera's axes: 10 pixels
    // at a factor of 0.107 are 1.07 units.
    clone->transform().setPosition(centre + v.rotation * (pSystemOffset[i] * t.scaleFactor));
}

// Plays one target's particles after its stagger, tints them once they exist, and, for the last
// target, ends the run. A clone may vanish during a wait, so the references are looked up again
// after each one.
eng::Routine dispersePixels::particleRoutine(size_t i) {
    if (executionInterval * float(i) > 0) co_await eng::WaitForSeconds(executionInterval * float(i));
    if (render::ParticleSystem* ps = _targets[i].ps.get()) ps->play(true);
    // Homecoming starts together with the particles, not before.
    if (particleHomecoming* h = _targets[i].homecoming.get()) h->setEnabled(true);
    co_await eng::WaitForSeconds(tintingTime);
    // Systems emit in the frame's late update: a system played this frame has no particles yet.
    for (int frames = 0; frames < 5; ++frames) {
        render::ParticleSystem* ps = _targets[i].ps.get();
        if (!ps || ps->particleCount() > 0 || !ps->isPlaying()) break;
        co_await eng::NextFrame();
    }
    tint(i);
    if (i != _lastParticleTarget) co_return;
    // Earlier targets have finished their part; the last one alone waits and tidies up, so the
    // shared pictures outlive the tinting of the others.
    co_await eng::WaitForSeconds(destroyDelay);
    if (_renderTexture) _renderTexture->release();
    // The clones are kept for the next run here; the last target's particles are merely cleared,
    // and that only if its clone has a homecoming.
    if (!reinstantiate && !destroyOnDisable) stopHomecoming(i);
    if (reinstantiate || destroyOnDisable) cleanUp();
}

// Every live particle takes the captured colour under it, or dies where the capture shows no target.
// Works on the system's arrays in place; the projection's matrix is made once.
void dispersePixels::tint(size_t i) {
    render::ParticleSystem* ps = _targets[i].ps.get();
    if (!ps || _screenCapture1.empty()) return;
    render::ParticleArrays a = ps->arrays();
    const render::Mat4 vp = _captureView.viewProjection();
    const float ds = float(std::max(1, downsampling));
    const float w = _viewRect.width, h = _viewRect.height;
    // At least 1, so that the upper bound of the clamps below never drops under the lower one in a
    // tiny view.
    const float maxX = std::max(1.f, w - 1), maxY = std::max(1.f, h - 1);
    for (int k = 0; k < a.count; ++k) {
        auto clip = vp.transform4(a.position[size_t(k)]);
        // Keeps the division finite for a point lying exactly in the camera's plane.
        float cw = std::fabs(clip[3]) < 1e-12f ? 1e-12f : clip[3];
        // Clip space runs from -1 to 1 and is mapped to view pixels, then to the smaller picture:
        // 0.5 in a view 1920 wide gives 1440, and with downsampling 4 column 360.
        float x = std::clamp((clip[0] / cw * 0.5f + 0.5f) * w, 1.f, maxX);
        float y = std::clamp((clip[1] / cw * 0.5f + 0.5f) * h, 1.f, maxY);
        int px = static_cast<int>(x / ds), py = static_cast<int>(y / ds);
        Color32 c = _screenCapture1.pixel(px, py);
        if (c.a == 0) {
            // No target lies under this particle, so its life ends; the remaining ones trace the
            // target's outline.
            a.remainingLifetime[size_t(k)] = 0;
        } else if (!transparentTarget) {
            a.startColor[size_t(k)] = c;
        } else {
            Color32 scene = _screenCapture2.pixel(px, py);
            // The scene's colour already includes what shows through the target, while the alpha
            // still comes from the target alone.
            a.startColor[size_t(k)] = Color32{scene.r, scene.g, scene.b, c.a};
        }
    }
}

// ---- fading

void dispersePixels::setShown(size_t i, bool on) {
    // Switches just the drawing component, so the target object and its other components stay
    // active.
    Target& t = _targets[i];
    if (render::Renderer* r = t.renderer.get())
        r->setEnabled(on);
    else if (ui::Graphic* g = t.graphic.get())
        g->setEnabled(on);
}

void dispersePixels::warnUnsupported(size_t i, std::string_view word) {
    eng::GameObject* go = target(i);
    // The message puts quotes around the whole word, so the inner quotes here make it read
    // 'Instantly' or 'Color'.
    std::string_view alternatives = word == "out-in" ? "Instantly" : "Instantly' or 'Color";
    eng::Log::error(fmt::format(
        "Disperse Pixels: '{}' is using the unsupported '{}' fading mode. Instead use '{}' modes.",
        go ? go->name : std::string(), word, alternatives));
}

// Fades one target according to the mode. All gradual modes share the same steps: a property name
// is chosen first, then small lambdas read and write it on the material or, for a widget, on the
// graphic.
eng::Routine dispersePixels::fadeRoutine(size_t i) {
    // With a fadingDelay of 0.1 and an interval of 0.2, target 2 begins after 0.5 s.
    co_await eng::WaitForSeconds(fadingDelay + executionInterval * float(i));
    // This reference is held across the waits below, so _targets must not be rebuilt while a
    // routine runs. OnDisable stops the routines before the next OnEnable may rebuild the list.
    Target& t = _targets[i];
    // Copied, so that changing the field during a fade does not mix two modes in one routine.
    const FOM mode = fadingMode;
    const int group = _FOMifGroup;
    render::Renderer* rend = t.renderer.get();
    // The substitute goes on before the material is fetched, so the fade works on the substitute
    // and not on the original.
    if (rend && gradual(mode) && materialSubstitute.size() == _targets.size() && materialSubstitute[i])
        rend->setMaterial(materialSubstitute[i]);
    if (rend) t.material = rend->material();
    // Tells undoFade that the recorded values can be used. No wait lies between here and the
    // saving of orgColor, so a run cannot be cut off in between.
    t.fadeBegun = true;
    const bool isUi = t.componentType != 0;

    // The colour, tint or cutoff of the target, read and written through one pair of functions.
    const char* prop = nullptr;
    bool cutoff = false;
    switch (mode) {
        case FOM::outByTransparencyTintColor:
        case FOM::inByTransparencyTintColor:
        case FOM::outInByTransparencyTintColor:
            prop = "_TintColor";
            break;
        case FOM::outByTransparencyColor:
        case FOM::inByTransparencyColor:
        case FOM::outInByTransparencyColor:
            prop = "_Color";
            break;
        case FOM::outByCutoff:
        case FOM::inByCutoff:
        case FOM::outInByCutoff:
            prop = "_Cutoff";
            cutoff = true;
            break;
        default:
            break;
    }
    auto colour = [&]() -> Color {
        if (isUi) return uiColor(i).value_or(Color{});
        return t.material ? t.material->getColor(prop) : Color{};
    };
    auto setAlpha = [&](float a) {
        if (isUi) {
            // A widget fades by its alpha alone, and its colour is left as it is.
            if (ui::Graphic* g = t.graphic.get()) g->alpha = a;
        } else if (t.material) {
            t.material->setColor(prop, colour().withAlpha(a));
        }
    };
    auto getCut = [&]() { return t.material ? t.material->getFloat("_Cutoff") : 0.f; };
    auto setCut = [&](float v) {
        if (t.material) t.material->setFloat("_Cutoff", v);
    };
    if (prop && !cutoff) {
        // The starting alpha is also the goal of a fade in, so it must be read before setAlpha
        // changes it.
        t.orgColor = colour();
        t.orgAlpha = t.orgColor.a;
    }
    float tt = 0;
    // One frame of a gradual fade out; false once the target is fully out.
    auto fadeOutStep = [&]() {
        // Tests the value itself and not the timer, so a target that is already out ends the fade
        // at once.
        if (cutoff ? getCut() >= 1 : colour().a <= 0) return false;
        tt = advance(tt, fadingDuration);
        if (cutoff)
            setCut(1.01f * step01(tt));
        else
            setAlpha(t.orgAlpha * (1 - step01(tt)));
        return true;
    };

    switch (mode) {
        case FOM::none:
            co_return;
        case FOM::outInstantly:
            setShown(i, false);
            co_await eng::NextFrame();
            break;
        case FOM::inInstantly:
            // Stays hidden for fadingDuration more, while the particles fly, and then appears in
            // one step.
            co_await eng::WaitForSeconds(fadingDuration);
            setShown(i, true);
            co_await eng::NextFrame();
            break;
        case FOM::outInInstantly:
            setShown(i, false);
            co_await eng::WaitForSeconds(outInDuration);
            setShown(i, true);
            co_await eng::NextFrame();
            break;
        case FOM::outByTransparencyTintColor:
        case FOM::outByCutoff:
            // Widgets have no material here to tint or cut, so the mode is reported and the widget
            // stays visible.
            if (isUi) {
                warnUnsupported(i, cutoff ? "Cutoff" : "Tint Color");
                co_return;
            }
            [[fallthrough]];
        case FOM::outByTransparencyColor:
            while (fadeOutStep()) co_await eng::NextFrame();
            break;
        case FOM::inByTransparencyTintColor:
        case FOM::inByCutoff:
            if (isUi) {
                // It was hidden when the run began, so it is shown before giving up; otherwise it
                // would stay invisible.
                setShown(i, true);
                warnUnsupported(i, cutoff ? "Cutoff" : "Tint Color");
                co_return;
            }
            [[fallthrough]];
        case FOM::inByTransparencyColor:
            // The alpha or cutoff is set to fully out right after this with no wait between, so no
            // frame shows the target at full strength.
            setShown(i, true);
            if (cutoff) {
                setCut(1.01f);
                while (getCut() > 0) {
                    tt = advance(tt, fadingDuration);
                    setCut(1.01f * (1 - step01(tt)));
                    co_await eng::NextFrame();
                }
            } else {
                setAlpha(0);
                // step01 ends at exactly 1, so the alpha reaches orgAlpha itself and the loop
                // ends.
                while (colour().a < t.orgAlpha) {
                    tt = advance(tt, fadingDuration);
                    setAlpha(t.orgAlpha * step01(tt));
                    co_await eng::NextFrame();
                }
            }
            break;
        case FOM::outInByTransparencyTintColor:
        case FOM::outInByTransparencyColor:
        case FOM::outInByCutoff:
            // This covers the plain colour mode too: a widget gets no gradual fade out and back
            // in.
            if (isUi) {
                setShown(i, true);
                warnUnsupported(i, "out-in");
                co_return;
            }
            while (fadeOutStep()) co_await eng::NextFrame();
            // outInDuration spans both fades as well: with 2 s in all and fades of 0.3 s, the
            // target stays out for 1.4 s.
            co_await eng::WaitForSeconds(outInDuration - 2 * fadingDuration);
            tt = 0;
            if (cutoff) {
                // Starts from the value the fade out really ended on, which may lie a little past
                // 1, so there is no jump.
                float from = getCut();
                while (getCut() > 0) {
                    tt = advance(tt, fadingDuration);
                    setCut(from * (1 - step01(tt)));
                    co_await eng::NextFrame();
                }
            } else {
                float from = colour().a;
                while (colour().a < t.orgAlpha) {
                    tt = advance(tt, fadingDuration);
                    setAlpha(from + (t.orgAlpha - from) * step01(tt));
                    co_await eng::NextFrame();
                }
            }
            break;
    }

    // After fading back in the original material returns. A target that faded out keeps the
    // substitute until undoFade, since the original would make it visible again.
    if (render::Renderer* r = t.renderer.get(); r && gradual(mode) && group != 0 && t.materialChange)
        r->setSharedMaterial(materialOriginal[i]);

    if (animator && group != 0 && animateAfterFadeIn) {
        if (group == 1) {
            // With a fade of 0.3 s and a delay of 0.1 s the animator waits another 0.2 s; a delay
            // longer than the fade adds no wait.
            float wait = fadingDuration - fadingDelay;
            if (wait > 0) co_await eng::WaitForSeconds(wait);
        }
        if (eng::Component* a = animator.get()) a->setEnabled(true);
    }
}

std::optional<Color> dispersePixels::uiColor(size_t i) const {
    const ui::Graphic* g = _targets[i].graphic.get();
    if (!g) return std::nullopt;
    // A graphic keeps its alpha apart from its colour, so the two are joined here.
    return Color{g->color.x, g->color.y, g->color.z, g->alpha};
}

// ---- stopping

void dispersePixels::stopHomecoming(size_t i) {
    Target& t = _targets[i];
    particleHomecoming* h = t.homecoming.get();
    // Clones without a homecoming are left alone, and their particles live out their time.
    if (!h) return;
    h->setEnabled(false);
    if (render::ParticleSystem* ps = t.ps.get()) ps->stop(true, render::StopBehavior::StopEmittingAndClear);
}

// Returns a target to how it was before the run: shown and opaque after fading out, hidden after
// fading in. Modes that go out and back in fall to the default and at most get their material
// back.
void dispersePixels::undoFade(size_t i) {
    Target& t = _targets[i];
    const bool isUi = t.componentType != 0;
    render::Material* m = t.material.get();
    switch (fadingMode) {
        case FOM::outInstantly:
            setShown(i, true);
            break;
        case FOM::outByTransparencyTintColor:
            // fadeBegun guards against a run stopped during its delay, when no colour has been
            // recorded.
            if (!isUi && m && t.fadeBegun) m->setColor("_TintColor", t.orgColor);
            break;
        case FOM::outByTransparencyColor:
            if (!t.fadeBegun) break;
            if (!isUi && m) m->setColor("_Color", t.orgColor);
            if (isUi)
                if (ui::Graphic* g = t.graphic.get()) {
                    g->color = {t.orgColor.r, t.orgColor.g, t.orgColor.b};
                    g->alpha = t.orgColor.a;
                }
            break;
        case FOM::outByCutoff:
            if (!isUi && m && t.fadeBegun) m->setFloat("_Cutoff", 0);
            break;
        case FOM::inInstantly:
        case FOM::inByCutoff:
            setShown(i, false);
            break;
        case FOM::inByTransparencyTintColor:
            if (!isUi) setShown(i, false);
            break;
        case FOM::inByTransparencyColor:
            if (!isUi) {
                setShown(i, false);
            } else {
                setShown(i, false);
                // The widget is hidden, but its colour is restored as well, or the next run would
                // record a half-faded alpha as the goal.
                if (ui::Graphic* g = t.graphic.get(); g && t.fadeBegun) {
                    g->color = {t.orgColor.r, t.orgColor.g, t.orgColor.b};
                    g->alpha = t.orgColor.a;
                }
            }
            break;
        default:
            break;
    }
    if (fadingMode != FOM::outInstantly && fadingMode != FOM::inInstantly && t.materialChange && t.fadeBegun)
        if (render::Renderer* r = t.renderer.get()) r->setSharedMaterial(materialOriginal[i]);
}

void dispersePixels::OnDisable() {
    // Must come first: a routine still running could fade or show a target again after the undo
    // below.
    StopAllCoroutines();
    // A paused run gives the time scale back even when it is cut short.
    if (eng::Time::timeScale() == 0.01f && _orgTimeScale <= 0) {
        // Reached only while the scale is exactly the 0.01 set by OnEnable, so a value set
        // elsewhere in the meantime is not overwritten.
        eng::Time::setTimeScale(_orgTimeScale);
        _orgTimeScale = 1;
    }
    if (destroyOnDisable) cleanUp();
    for (size_t i = 0; i < _targets.size(); ++i) {
        // A clone that is kept has its homecoming stopped and its particles cleared, ready for the
        // next run.
        if (!reinstantiate && !destroyOnDisable) stopHomecoming(i);
        undoFade(i);
    }
    if (eng::Component* a = animator.get())
        if (_FOMifGroup != 1) a->setEnabled(true);
}

void dispersePixels::OnDestroy() {
    cleanUp();
    if (_uiPass) render::removeUiPass(_uiPass);
    // Zero marks the pass as removed, so the destructor leaves it alone.
    _uiPass = 0;
}

// Can be called repeatedly, from the end of a run, from disabling and from destruction, because it
// clears what it releases. With reinstantiate it leaves the clones alone.
void dispersePixels::cleanUp() {
    eng::Engine& e = gameObject().engine();
    for (Target& t : _targets) {
        if (!reinstantiate)
            if (eng::GameObject* c = t.psClone.get()) e.destroy(*c);
        if (!reinstantiate) {
            // Cleared references make the next setUpParticles clone the template again.
            t.psClone = nullptr;
            t.ps = nullptr;
            t.homecoming = nullptr;
        }
        if (fadingMode != FOM::none)
            if (eng::Component* c = t.collider.get()) c->setEnabled(true);
    }
    // Empty pictures make tint return early; makeCaptureResources sizes new ones for the next run.
    _screenCapture1 = {};
    _screenCapture2 = {};
    _renderTexture = nullptr;
}

// ---- UI particles

// Widget particles stay where the widget is on the screen: they are seen through the view they
// were placed with, however the camera moves meanwhile.
void dispersePixels::drawUiParticles(render::Overlay& o) {
    const render::CameraView& view = _captureView;
    const render::Mat4 vp = view.viewProjection();
    const render::Rect r = view.pixelRect;
    for (const Target& t : _targets) {
        if (t.componentType == 0) continue;
        render::ParticleSystem* ps = t.ps.get();
        if (!ps || ps->particleCount(false) == 0) continue;
        render::ParticleArrays a = ps->arrays();
        // World size back to pixels: at 0.107 units per pixel a particle of 0.535 units is drawn 5
        // pixels wide.
        const float perPixel = t.scaleFactor > 0 ? 1.f / t.scaleFactor : 1.f;
        for (int k = 0; k < a.count; ++k) {
            auto clip = vp.transform4(a.position[size_t(k)]);
            if (clip[3] <= 1e-6f) continue;  // behind the camera
            float x = r.x + (clip[0] / clip[3] * 0.5f + 0.5f) * r.width;
            float y = r.y + (clip[1] / clip[3] * 0.5f + 0.5f) * r.height;
            float size = a.startSize[size_t(k)] * perPixel;
            o.fillRect({x - size * 0.5f, y - size * 0.5f, size, size},
                       render::toColor(a.startColor[size_t(k)]));
        }
    }
}

// Lists where particles would start and how large the box is, leaving out targets with no budget.
// It pads the per-target lists as Awake does, so it also changes the component.
std::vector<dispersePixels::PreviewBox> dispersePixels::previewBoxes() {
    std::vector<PreviewBox> out;
    if (targetObject.empty() || !targetObject.front()) return out;
    const size_t n = targetObject.size();
    maxParticles.resize(n, 0);
    pSystemOffset.resize(n, Vec3{});
    emitterBoxSize.resize(n, Vec3{});
    for (size_t i = 0; i < n; ++i)
        if (float(maxParticles[i]) * maxParticlesMultiplier > 0)
            out.push_back({targetObject[i], pSystemOffset[i], emitterBoxSize[i] * sizeMultiplier});
    return out;
}

// Exposes the tuning values by name. The per-target lists maxParticles, pSystemOffset and
// emitterBoxSize, like the materials and templates, are not among them and have to be set from
// code.
void dispersePixels::reflect(eng::TypeBuilder<dispersePixels>& b) {
    b.field("executionInterval", &dispersePixels::executionInterval)
        .ref("targetObject", &dispersePixels::targetObject)
        .field("layerIndex", &dispersePixels::layerIndex)
        .field("randomizeLayer", &dispersePixels::randomizeLayer)
        .field("downsampling", &dispersePixels::downsampling)
        .field("transparentTarget", &dispersePixels::transparentTarget)
        .field("reinstantiate", &dispersePixels::reinstantiate)
        .field("destroyDelay", &dispersePixels::destroyDelay)
        .field("destroyOnDisable", &dispersePixels::destroyOnDisable)
        .field("tintingTime", &dispersePixels::tintingTime)
        .field("sizeMultiplier", &dispersePixels::sizeMultiplier)
        .field("maxParticlesMultiplier", &dispersePixels::maxParticlesMultiplier)
        .field("fadingMode", &dispersePixels::fadingMode)
        .field("fadingDelay", &dispersePixels::fadingDelay)
        .field("fadingDuration", &dispersePixels::fadingDuration)
        .field("animateAfterFadeIn", &dispersePixels::animateAfterFadeIn)
        .field("outInDuration", &dispersePixels::outInDuration)
        .field("playSound", &dispersePixels::playSound)
        .field("soundOrigin", &dispersePixels::soundOrigin)
        .field("soundDelay", &dispersePixels::soundDelay);
}

}  // namespace game::effects
