/*
 * Keeps a material's colours, floats and texture slots in maps keyed by property name, and fills
 * in the values its shader kind expects. The constructor and setShader both end in addDefaults,
 * which adds only the names that are absent, so values already set survive a change of kind. The
 * getters read the maps alone and fall back to a neutral value, while hasProperty judges by the
 * kind alone, so the two can differ. The factory functions at the end build a default material
 * first and then overwrite what the caller chose.
 */
#include "platform/render/Material.h"

#include <array>

namespace eng::render {

const char* shaderName(ShaderKind k) {
    switch (k) {
        case ShaderKind::Standard:
            return "Standard";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Cutout:
            return "Cutout";
        case ShaderKind::Transparent:
            return "Transparent";
        case ShaderKind::Additive:
            return "Additive";
        case ShaderKind::Skybox:
            return "Skybox";
    }
    // Reached only by a value outside the listed kinds, because every case above returns.
    return "?";
}

namespace {
// Decides which kinds get the highlight, emission and detail defaults, take a finish from
// setSurface and report those properties in hasProperty.
bool lit(ShaderKind k) {
    return k == ShaderKind::Standard || k == ShaderKind::Cutout || k == ShaderKind::Transparent;
}
}  // namespace

Material::Material(ShaderKind kind, std::string n) : name(std::move(n)), kind_(kind) {
    addDefaults();
}

// try_emplace leaves an existing entry untouched, which makes this fit to run again after a change
// of kind. Entries of the former kind stay too: Standard switched to Unlit still returns 0.3 from
// getFloat("_Glossiness"), though hasProperty now denies it.
void Material::addDefaults() {
    if (kind_ == ShaderKind::Skybox) {
        colors_.try_emplace("_HorizonColor", Color(0.8f, 0.85f, 0.9f));
        colors_.try_emplace("_ZenithColor", Color(0.3f, 0.5f, 0.85f));
        // Must follow the horizon entry, since at() throws on a missing key. The ground copies
        // whatever horizon is stored at this moment and does not follow later changes to it.
        colors_.try_emplace("_GroundColor", colors_.at("_HorizonColor"));
        floats_.try_emplace("_Stars", 0.f);
        floats_.try_emplace("_SunSize", 0.f);
        return;
    }
    colors_.try_emplace("_Color", Color::white());
    colors_.try_emplace("_TintColor", Color::white());
    textures_.try_emplace("_MainTex");
    if (kind_ == ShaderKind::Cutout) floats_.try_emplace("_Cutoff", 0.5f);
    if (lit(kind_)) {
        floats_.try_emplace("_SpecularHighlights", 1.f);
        floats_.try_emplace("_Glossiness", 0.3f);
        colors_.try_emplace("_EmissionColor", Color::black());
        floats_.try_emplace("_DetailScale", 1.f);
        floats_.try_emplace("_Variation", 1.f);
        floats_.try_emplace("_Pattern", 0.f);
        floats_.try_emplace("_Width", 0.f);
    }
}

void Material::setSurface(SurfaceKind k) {
    surface_ = k;
    // How shiny each kind usually is: glossiness, then the highlight's strength.
    struct Finish {
        float gloss, specular;
    };
    // The same numbers as the lit defaults. Plain keeps them, so going back to Plain resets the
    // shine to 0.3 and 1 instead of keeping the previous surface's.
    Finish f{0.3f, 1.f};
    switch (k) {
        case SurfaceKind::Snow:
            f = {0.35f, 0.5f};
            break;
        case SurfaceKind::Asphalt:
        case SurfaceKind::Road:
            f = {0.2f, 0.4f};
            break;
        case SurfaceKind::Pavement:
        case SurfaceKind::Concrete:
        case SurfaceKind::Plaster:
            f = {0.15f, 0.3f};
            break;
        case SurfaceKind::Brick:
        case SurfaceKind::Rock:
        case SurfaceKind::Dirt:
            f = {0.1f, 0.2f};
            break;
        case SurfaceKind::Metal:
            f = {0.55f, 1.f};
            break;
        case SurfaceKind::Paint:
            f = {0.85f, 1.f};
            break;
        case SurfaceKind::Glass:
            f = {0.95f, 1.f};
            break;
        case SurfaceKind::Water:
            f = {0.92f, 1.f};
            break;
        case SurfaceKind::Wood:
            f = {0.25f, 0.4f};
            break;
        case SurfaceKind::Foliage:
            f = {0.2f, 0.3f};
            break;
        case SurfaceKind::Skin:
            f = {0.35f, 0.4f};
            break;
        case SurfaceKind::Cloth:
            f = {0.1f, 0.15f};
            break;
        case SurfaceKind::Rubber:
            f = {0.2f, 0.3f};
            break;
        case SurfaceKind::Plain:
            break;
    }
    // Assignment overwrites here, unlike in addDefaults, so gloss set by hand before this call is
    // lost. Unlit kinds record the surface but store no finish.
    if (lit(kind_)) {
        floats_["_Glossiness"] = f.gloss;
        floats_["_SpecularHighlights"] = f.specular;
    }
}

void Material::setShader(ShaderKind kind) {
    kind_ = kind;
    addDefaults();
}

int Material::renderQueue() const {
    // A negative queue means no override, so setRenderQueue(-1) returns to the order of the kind.
    if (queue_ >= 0) return queue_;
    switch (kind_) {
        case ShaderKind::Cutout:
            return 2450;
        case ShaderKind::Transparent:
        case ShaderKind::Additive:
            return 3000;
        case ShaderKind::Skybox:
            return 1000;
        default:
            return 2000;
    }
}

// Looks at the kind and not at the maps: a custom name stored through setFloat still reports
// false, and "_Cutoff" is offered by Cutout alone.
bool Material::hasProperty(std::string_view prop) const {
    static constexpr std::array<std::string_view, 3> kCommon = {"_Color", "_TintColor", "_MainTex"};
    if (kind_ == ShaderKind::Skybox)
        return prop == "_HorizonColor" || prop == "_ZenithColor" || prop == "_GroundColor" ||
               prop == "_Stars" || prop == "_SunSize";
    for (auto c : kCommon)
        if (c == prop) return true;
    if (prop == "_Cutoff") return kind_ == ShaderKind::Cutout;
    static constexpr std::array<std::string_view, 7> kLit = {
        "_SpecularHighlights", "_Glossiness", "_EmissionColor", "_DetailScale",
        "_Variation",          "_Pattern",    "_Width"};
    if (!lit(kind_)) return false;
    for (auto l : kLit)
        if (l == prop) return true;
    return false;
}

void Material::setColor(std::string_view prop, Color c) {
    colors_[std::string(prop)] = c;
}

Color Material::getColor(std::string_view prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::setFloat(std::string_view prop, float v) {
    floats_[std::string(prop)] = v;
}

float Material::getFloat(std::string_view prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::setTexture(std::string_view prop, TexturePtr t) {
    // Creates the slot if needed and replaces only its texture, so an offset or scale set earlier
    // stays.
    textures_[std::string(prop)].texture = std::move(t);
}

TexturePtr Material::getTexture(std::string_view prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(std::string_view prop, Vec2 o) {
    textures_[std::string(prop)].offset = o;
}

Vec2 Material::getTextureOffset(std::string_view prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? Vec2{} : it->second.offset;
}

void Material::setTextureScale(std::string_view prop, Vec2 s) {
    textures_[std::string(prop)].scale = s;
}

Vec2 Material::getTextureScale(std::string_view prop) const {
    auto it = textures_.find(prop);
    // Matches the default in TextureSlot, so a missing slot reads the same as a freshly made one.
    return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}

void Material::disableKeyword(std::string_view k) {
    // Erases through the iterator because std::set looks up a string_view with find, while erasing
    // by such a key needs C++23. A keyword that is not enabled is ignored.
    if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}

std::shared_ptr<Material> Material::clone() const {
    // The copy constructor carries over the maps, keywords, surface and queue override. Cloning a
    // clone adds the suffix again: "Rock (Instance) (Instance)".
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

MaterialPtr makeMaterial(Color c, ShaderKind kind, std::string name) {
    auto m = std::make_shared<Material>(kind, std::move(name));
    m->setColor(c);
    return m;
}

MaterialPtr makeSurface(Color c, SurfaceKind surface, std::string name, ShaderKind kind) {
    auto m = makeMaterial(c, kind, std::move(name));
    // Comes after the defaults are in place so that the surface's finish replaces them: Metal ends
    // with gloss 0.55, not 0.3.
    m->setSurface(surface);
    return m;
}

MaterialPtr makeSkybox(Color horizon, Color zenith, std::string name) {
    auto m = std::make_shared<Material>(ShaderKind::Skybox, std::move(name));
    m->setColor("_HorizonColor", horizon);
    m->setColor("_ZenithColor", zenith);
    // Set explicitly because the constructor has already copied the default horizon into the
    // ground colour.
    m->setColor("_GroundColor", horizon);
    return m;
}

}  // namespace eng::render
