/*
 * Walks the canvases of an engine and turns their widgets into overlay calls. sortedLayers picks
 * and orders the canvases, drawObject recurses through one canvas, and drawImage, drawText and
 * fillShape handle the single widgets. Pictures are looked up by name in process-wide tables, and
 * texture names missing there go to the texture source if one is set. Text layouts are cached and
 * aged by a frame counter that only the unfiltered drawCanvases advances.
 */
#include "platform/render/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng::render {

namespace {

// A static inside a function is built on its first call, so registering works even from another
// file's static initialiser. The tables are shared by every engine in the process.
StringMap<TexturePtr>& textures() {
    static StringMap<TexturePtr> t;
    return t;
}
StringMap<RenderTexturePtr>& renderTextures() {
    static StringMap<RenderTexturePtr> t;
    return t;
}
TextureSource& textureSource() {
    static TextureSource s;
    return s;
}
// Names the source had nothing for.
StringMap<bool>& unknownNames() {
    static StringMap<bool> u;
    return u;
}

// Whether a finger or the held mouse is over the rect this frame.
bool heldOver(const Engine& e, const Rect& r) {
    // An engine nobody feeds input to has no pointer down.
    const auto* state = e.findService<input::InputState>();
    if (!state) return false;
    const auto& in = *state;
    auto inside = [&r](Vec2 p) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    };
    if (in.mouseButtonHeld(0) && inside(in.mousePosition())) return true;
    for (const auto& t : in.touches())
        if (t.phase != input::TouchPhase::Ended && t.phase != input::TouchPhase::Canceled &&
            inside(t.position))
            return true;
    return false;
}

// Text layouts of the widgets, kept while their text, size, colour, alignment and rect stay the
// same (most labels do for many frames); dropped when their widget was not drawn last frame.
struct TextCache {
    explicit TextCache(Engine&) {}
    struct Entry {
        std::string text;
        TextStyle style;
        Rect box;
        std::shared_ptr<const TextLayout> layout;
        // 0 never counts as a match in drawText, so a fresh entry is laid out.
        uint64_t frame = 0;
    };
    std::unordered_map<Handle, Entry> entries;
    uint64_t frame = 0;
    std::vector<ui::Canvas*> canvases, layers;  // kept from frame to frame
};

Rect toRect(const ui::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
Color colorOf(const ui::Graphic& g) {
    return {g.color.x, g.color.y, g.color.z, g.alpha};
}

int nesting(const GameObject& go) {
    int n = 0;
    // Starts at the parent, so a top canvas counts 0 and one nested directly in it counts 1.
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<ui::Canvas>()) ++n;
    return n;
}

// The part of `r` a texture of that aspect covers when its aspect is kept.
Rect fitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The rect is too wide, so the width shrinks: 200 x 100 at aspect 1 becomes 100 x 100, moved
    // right by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

StringMap<VectorSprite>& vectorSprites() {
    static StringMap<VectorSprite> m;
    return m;
}

void drawImage(Overlay& o, const ui::Image& img, Rect r) {
    Color c = colorOf(img);
    // A vector sprite paints itself over the whole rect and could not be cut, so filled images go
    // on to fillShape.
    if (!img.sprite.empty() && img.type != ui::Image::Type::Filled) {
        auto it = vectorSprites().find(img.sprite);
        if (it != vectorSprites().end()) return it->second(o, r, c);
    }
    TexturePtr tex = img.sprite.empty() ? nullptr : findTexture(img.sprite);
    if (const auto* b = img.gameObject().GetComponent<ui::Button>(); b && b->enabled()) {
        if (!b->interactable) {
            c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
        } else if (tex && heldOver(img.gameObject().engine(), r)) {
            std::string pressed = img.sprite;
            pressed += kPressedSuffix;
            // Without a pressed picture the normal one stays. findTexture remembers a name the
            // source could not make, so holding the button does not ask again each frame.
            if (TexturePtr p = findTexture(pressed)) tex = std::move(p);
        }
    }
    // Done after the press test, so the whole rect reacts and not just the fitted picture; a
    // pressed picture is fitted by its own shape.
    if (tex && img.preserveAspect && tex->height() > 0)
        r = fitAspect(r, float(tex->width()) / float(tex->height()));
    if (img.type == ui::Image::Type::Filled && img.fillAmount() < 1.f) {
        if (img.fillAmount() <= 0.f) return;
        o.triangles(fillShape(img, r, c), tex);
        return;
    }
    if (tex)
        o.image(r, tex, c);
    else
        o.fillRect(r, c);
}

void drawText(Overlay& o, TextCache& cache, const ui::Text& txt, const ui::Frame& fr, const Rect& r) {
    FontPtr font = Font::defaultFont();
    if (!font) return;
    TextStyle st;
    // A mirrored frame has a negative scale, and a text size must stay positive.
    st.size = txt.fontSize * std::fabs(fr.sy);
    st.color = colorOf(txt);
    // The number is carried over as it is, so the ui alignments must keep the order of TextAnchor.
    st.alignment = TextAnchor(int(txt.alignment));
    TextCache::Entry& e = cache.entries[txt.handle()];
    // Only size, colour and alignment are compared because the other style fields keep their
    // defaults here.
    bool same = e.frame != 0 && e.text == txt.text && e.box == r && e.style.size == st.size &&
                e.style.color == st.color && e.style.alignment == st.alignment;
    if (!same) {
        e.text = txt.text;
        e.style = st;
        e.box = r;
        e.layout = std::make_shared<const TextLayout>(layoutText(*font, txt.text, st, r));
    }
    // Stamped on a cache hit too; otherwise the clean-up in drawCanvases would drop a label still
    // in use.
    e.frame = cache.frame;
    o.text(e.layout, font);
}

using ObjectFilter = std::function<bool(const GameObject&)>;

void drawObject(Overlay& o, TextCache& cache, const GameObject& go, const ui::Frame& fr,
                const ObjectFilter* include = nullptr) {
    Rect r = toRect(fr.screen());
    for (const Component* comp : go.components()) {
        // Leaves only the component loop; the children below are still visited.
        if (include && !(*include)(go)) break;
        if (comp->isDestroying() || !comp->enabled() || !(ui::uiKind(*comp) & ui::kGraphic)) continue;
        if (auto* img = dynamic_cast<const ui::Image*>(comp)) {
            drawImage(o, *img, r);
        } else if (auto* raw = dynamic_cast<const ui::RawImage*>(comp)) {
            // A render texture wins over a plain texture of the same name.
            if (RenderTexturePtr rt = findRenderTexture(raw->texture))
                o.image(r, rt, colorOf(*raw));
            else if (TexturePtr t = findTexture(raw->texture))
                o.image(r, t, colorOf(*raw));
            else
                o.fillRect(r, colorOf(*raw));
        } else if (auto* txt = dynamic_cast<const ui::Text*>(comp)) {
            if (!txt->text.empty()) drawText(o, cache, *txt, fr, r);
        }
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.child(i)->gameObject();
        if (!child.activeSelf() || child.isDestroying()) continue;
        if (ui::uiFind<const ui::Canvas>(child, ui::kCanvas)) continue;  // a layer of its own
        drawObject(o, cache, child, ui::childFrame(fr, child), include);
    }
}

// The screen-space canvases to draw, in drawing order, into `layers`.
void sortedLayers(Engine& e, TextCache& cache, const std::function<bool(const GameObject&)>* include) {
    ui::liveCanvases(e, cache.canvases);
    cache.layers.clear();
    for (ui::Canvas* c : cache.canvases)
        if (c->enabled() && c->renderMode != ui::RenderMode::WorldSpace &&
            (!include || (c->gameObject().activeInHierarchy() && (*include)(c->gameObject()))))
            cache.layers.push_back(c);
    // Insertion sort: stable and in place (there are a few canvases).
    auto before = [](const ui::Canvas* a, const ui::Canvas* b) {
        // Equal orders fall back on nesting: with a parent at 0, its nested canvas at 0 and
        // another at -1, the drawing order is other, parent, nested.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return nesting(a->gameObject()) < nesting(b->gameObject());
    };
    auto& l = cache.layers;
    for (size_t i = 1; i < l.size(); ++i)
        for (size_t j = i; j > 0 && before(l[j], l[j - 1]); --j) std::swap(l[j], l[j - 1]);
}

}  // namespace

void drawCanvases(Engine& e, Overlay& o, Vec2 screen) {
    TextCache& cache = e.service<TextCache>();
    sortedLayers(e, cache, nullptr);
    ++cache.frame;
    for (ui::Canvas* c : cache.layers)
        drawObject(o, cache, c->gameObject(), ui::frameOf(c->gameObject(), screen));
    // A layout outlives one frame of absence: last drawn in frame 7, it stays through frame 8 and
    // goes at the end of frame 9.
    std::erase_if(cache.entries, [&](const auto& kv) { return kv.second.frame + 1 < cache.frame; });
}

// The frame counter is left alone and nothing is evicted, so a capture does not age the layouts of
// widgets it leaves out.
void drawCanvases(Engine& e, Overlay& o, Vec2 screen, const std::function<bool(const GameObject&)>& include) {
    TextCache& cache = e.service<TextCache>();
    sortedLayers(e, cache, &include);
    for (ui::Canvas* c : cache.layers)
        drawObject(o, cache, c->gameObject(), ui::frameOf(c->gameObject(), screen), &include);
}

std::vector<Overlay::Vertex> fillShape(const ui::Image& img, const Rect& r, Color c) {
    using FM = ui::Image::FillMethod;
    float f = img.fillAmount();
    int origin = img.fillOrigin;
    auto vert = [&](Vec2 p) {
        // Texture coordinates are measured over the full rect, so a part fill shows a part of the
        // picture and does not squeeze it; a side of no length gives 0.
        Vec2 uv{r.width > 0 ? (p.x - r.x) / r.width : 0.f, r.height > 0 ? (p.y - r.y) / r.height : 0.f};
        return Overlay::Vertex{p, uv, c};
    };
    std::vector<Overlay::Vertex> out;
    if (img.fillMethod == FM::Horizontal || img.fillMethod == FM::Vertical) {
        Rect part = r;
        if (img.fillMethod == FM::Horizontal) {
            // At 0.25 a 200 wide rect fills 50; origin 1 moves that strip to start 150 in, against
            // the far edge.
            part.width = r.width * f;
            if (origin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * f;
            if (origin == 1) part.y = r.yMax() - part.height;
        }
        Vec2 a{part.x, part.y}, b{part.xMax(), part.y}, cc{part.xMax(), part.yMax()}, d{part.x, part.yMax()};
        for (Vec2 p : {a, b, cc, a, cc, d}) out.push_back(vert(p));
        return out;
    }
    // Radial fills: a fan from the centre (the rect's middle, the middle of an edge or a corner),
    // sweeping from the origin clockwise or the other way, cut by the rect.
    origin = ((origin % 4) + 4) % 4;
    Vec2 centre;
    // Angles are in degrees counterclockwise from the x axis, y pointing up. cwStart is where a
    // clockwise sweep begins, so such a sweep runs towards smaller angles.
    float total, cwStart;
    switch (img.fillMethod) {
        case FM::Radial90: {
            const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float starts[4] = {90, 0, -90, 180};
            centre = corners[origin];
            total = 90;
            cwStart = starts[origin];
            break;
        }
        case FM::Radial180: {
            const Vec2 edges[4] = {{r.x + r.width / 2, r.y},
                                   {r.x, r.y + r.height / 2},
                                   {r.x + r.width / 2, r.yMax()},
                                   {r.xMax(), r.y + r.height / 2}};
            const float starts[4] = {180, 90, 0, -90};
            centre = edges[origin];
            total = 180;
            cwStart = starts[origin];
            break;
        }
        default: {
            const float starts[4] = {-90, 0, 90, 180};
            centre = {r.x + r.width / 2, r.y + r.height / 2};
            total = 360;
            cwStart = starts[origin];
            break;
        }
    }
    // A counterclockwise sweep starts at the far end of the clockwise one. A full-circle fill from
    // origin 2 at 0.25 runs from 90 to 0 clockwise, the upper right quarter, or from -270 to -180
    // the other way, the upper left.
    float a0 = img.fillClockwise ? cwStart : cwStart - total;
    float a1 = img.fillClockwise ? cwStart - total * f : a0 + total * f;
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // Sample the sweep finely, and at the rect's corners so that they are not cut off.
    std::vector<float> angles;
    int steps = std::max(2, int(std::ceil((hi - lo) / 5.f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(lo + (hi - lo) * float(i) / float(steps));
    for (Vec2 k : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
        Vec2 d = k - centre;
        // In a quarter fill one corner is the centre itself and has no direction.
        if (d.magnitude() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        // atan2 answers within -180 to 180 while a sweep can reach down to -450, so each corner is
        // also tried at whole turns away.
        for (float turn : {-720.f, -360.f, 0.f, 360.f})
            if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
    }
    // The corner angles were appended last, and the fan below joins neighbours.
    std::sort(angles.begin(), angles.end());
    auto boundary = [&](float deg) {
        Vec2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        // Takes the nearest edge the ray meets. From the middle of a 200 by 100 rect at 45
        // degrees, the top is 70.7 away and the side 141.4, so it stops at the top.
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        if (t > 1e29f || t < 0) t = 0;
        return centre + d * t;
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(vert(centre));
        out.push_back(vert(boundary(angles[i])));
        out.push_back(vert(boundary(angles[i + 1])));
    }
    return out;
}

void registerVectorSprite(std::string name, VectorSprite draw) {
    if (draw)
        vectorSprites()[std::move(name)] = std::move(draw);
    else
        vectorSprites().erase(name);
}

bool hasVectorSprite(std::string_view name) {
    return vectorSprites().find(name) != vectorSprites().end();
}

void registerTexture(std::string name, TexturePtr t) {
    textures()[std::move(name)] = std::move(t);
}
void registerRenderTexture(std::string name, RenderTexturePtr t) {
    renderTextures()[std::move(name)] = std::move(t);
}

TexturePtr findTexture(std::string_view name) {
    auto it = textures().find(name);
    // Checked before the unknown names, so registering a texture later makes a once unknown name
    // work.
    if (it != textures().end()) return it->second;
    if (!textureSource() || name.empty() || unknownNames().count(name)) return nullptr;
    TexturePtr made = textureSource()(name);
    if (!made) {
        unknownNames()[std::string(name)] = true;
        return nullptr;
    }
    textures()[std::string(name)] = made;
    return made;
}

void setTextureSource(TextureSource source) {
    textureSource() = std::move(source);
    // The new source may know names the last one did not; textures already made stay.
    unknownNames().clear();
}

RenderTexturePtr findRenderTexture(std::string_view name) {
    auto it = renderTextures().find(name);
    return it == renderTextures().end() ? nullptr : it->second;
}

// Leaves the texture source and the vector sprites in place, so pictures can be made again on
// demand.
void clearTextures() {
    textures().clear();
    renderTextures().clear();
    unknownNames().clear();
}

}  // namespace eng::render
