#pragma once
// Materials: a shader kind and its properties by name. A material is an asset shared by every
// renderer that uses it; a renderer's `material()` gives it a copy of its own (see MeshRenderer).
//
// Properties every kind reads: "_Color" and "_TintColor" (multiplied; their alphas drive
// transparency) and "_MainTex" with its offset and scale; the cutout kind adds "_Cutoff" (the
// alpha below which fragments are dropped: above 1 nothing shows); lit kinds add
// "_SpecularHighlights" and "_Glossiness" (the keyword "_SPECULARHIGHLIGHTS_OFF" also turns
// highlights off) and "_EmissionColor" (light of its own, added before tone mapping; its alpha is
// unused). The sky kind reads "_HorizonColor", "_ZenithColor" and "_GroundColor", "_Stars" (0..1,
// a night sky's stars) and "_SunSize" (the angular radius in radians of the disc drawn where the
// scene's sun or moon is; 0: none).
//
// Lit kinds also carry a surface kind (SurfaceKind.h): what the surface is made of, drawn as
// procedural detail tuned by "_DetailScale" (pattern size, 1 = the kind's natural size),
// "_Variation" (colour variation, 1 = the kind's own), "_Pattern" and "_Width" (kind-specific: road
// markings and road width, corrugation pitch, window panes, camouflage).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Color.h"
#include "platform/render/SurfaceKind.h"
#include "platform/render/Texture.h"

namespace eng::render {

enum class ShaderKind {
    Standard,     // lit, opaque
    Unlit,        // colour and texture only, opaque
    Cutout,       // lit, fragments with alpha below "_Cutoff" are dropped
    Transparent,  // lit, alpha blended, drawn after opaque geometry, far to near
    Additive,     // unlit, added onto what is behind (glows, flashes)
    Skybox,       // a two-colour gradient sky for RenderSettings
};

const char* shaderName(ShaderKind k);

struct TextureSlot {
    TexturePtr texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
};

class Material {
  public:
    explicit Material(ShaderKind kind = ShaderKind::Standard, std::string name = {});
    std::string name;

    ShaderKind shader() const { return kind_; }
    // Switching kinds keeps the values already set and adds the new kind's defaults.
    void setShader(ShaderKind kind);
    // Drawing order: opaque 2000, cutout 2450, transparent and additive 3000, unless overridden.
    int renderQueue() const;
    void setRenderQueue(int q) { queue_ = q; }

    // What the surface is made of. Setting it also sets the kind's usual "_Glossiness" and
    // "_SpecularHighlights"; set those afterwards to change them.
    SurfaceKind surface() const { return surface_; }
    void setSurface(SurfaceKind k);

    // Whether this material's shader offers the property.
    bool hasProperty(std::string_view prop) const;

    void setColor(std::string_view prop, Color c);
    Color getColor(std::string_view prop) const;  // clear when not set
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    void setFloat(std::string_view prop, float v);
    float getFloat(std::string_view prop) const;  // 0 when not set

    void setTexture(std::string_view prop, TexturePtr t);
    TexturePtr getTexture(std::string_view prop) const;
    void setTextureOffset(std::string_view prop, Vec2 o);
    Vec2 getTextureOffset(std::string_view prop) const;
    void setTextureScale(std::string_view prop, Vec2 s);
    Vec2 getTextureScale(std::string_view prop) const;
    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vec2 o) { setTextureOffset("_MainTex", o); }

    void enableKeyword(std::string_view k) { keywords_.emplace(k); }
    void disableKeyword(std::string_view k);
    bool isKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    // A copy with the same values, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const;

  private:
    void addDefaults();
    ShaderKind kind_;
    SurfaceKind surface_ = SurfaceKind::Plain;
    int queue_ = -1;
    StringMap<Color> colors_;
    StringMap<float> floats_;
    StringMap<TextureSlot> textures_;
    std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

// A new material of that kind and colour.
MaterialPtr makeMaterial(Color c, ShaderKind kind = ShaderKind::Standard, std::string name = {});
// A new lit material of that colour made of `surface` (Standard unless `kind` says otherwise).
MaterialPtr makeSurface(Color c, SurfaceKind surface, std::string name = {},
                        ShaderKind kind = ShaderKind::Standard);
// A sky material for RenderSettings: `horizon` at eye level, `zenith` straight up.
MaterialPtr makeSkybox(Color horizon, Color zenith, std::string name = "Sky");

}  // namespace eng::render
