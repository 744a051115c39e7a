/*
 * Draws the engine's scene and the 2D overlays through OpenGL, keeping GPU copies of meshes,
 * textures and render targets that are made on first use. A frame gathers the enabled components
 * once, then for a camera draws the sun's shadow maps, uploads the frame block, sorts and draws
 * the meshes with the sky between opaque and blended ones, and adds lines, trails and particles.
 * The overlays come last. Sky, ribbons, particles and overlays share one vertex batch, verts,
 * which streamDraw sends and empties. A GL context must be current during construction, drawing
 * and destruction.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Drawables.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NoiseTile.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLights.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Shading.h"
#include "platform/render/ShadowCascades.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiDraw.h"

namespace eng::render {

namespace {

// The renderer constructed last, or null. The destructor clears it only if it still points to the
// one being destroyed, and an older renderer does not become current again.
GlRenderer* g_current = nullptr;

// Texture units: the material's texture, the noise tile, the shadow atlas.
constexpr GLint kMainUnit = 0, kNoiseUnit = 1, kShadowUnit = 2;
constexpr GLuint kFrameBinding = 0;
// Sizes the uniform arrays in drawMesh and bounds the quality setting. DrawItem::chosen and the
// array in drawScene have room for the same 8 indices, so they must change together.
constexpr int kMaxPointLights = 8;
// Mesh programs: lit by surface kind, the same for cutout surfaces, then unlit and unlit cutout.
constexpr int kCutoutLit = kSurfaceKindCount;
// With K surface kinds, base programs 0 to K - 1 are lit, K to 2K - 1 lit cutouts, 2K is unlit and
// 2K + 1 unlit cutout. If K were 4, cutouts would start at 4, unlit would be 8, unlit cutout 9,
// and there would be 10 in all.
constexpr int kUnlitProgram = 2 * kSurfaceKindCount;
constexpr int kUnlitCutout = kUnlitProgram + 1;
constexpr int kMeshProgramCount = kUnlitCutout + 1;
// Each lit program in four variants: with or without point lights, with or without shadows.
constexpr int kLampsVariant = 1, kShadowsVariant = 2, kVariants = 4;
// A program index is the base times four plus the variant: index 14 is base 3 in variant 2, since
// 14 / 4 = 3 and 14 % 4 = 2.
int baseProgram(int index) {
    return index / kVariants;
}
bool unlitProgram(int index) {
    return baseProgram(index) >= kUnlitProgram;
}

// Nine packed floats, 36 bytes: position at byte 0, texture coordinates at 12, colour at 20. The
// attribute pointers set in init rely on this order.
struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
};

// The weak pointer does not keep the mesh alive. It tells that the source has died, even when a
// new mesh has since taken the same address and so the same map key.
struct GpuMesh {
    std::weak_ptr<const Mesh> src;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

struct GpuTexture {
    std::weak_ptr<const void> src;
    uint64_t version = 0;
    GLuint tex = 0;
};

// Remembers the settings its GL objects were built with; gpuTarget rebuilds them when the size,
// the depth flag or the release count no longer matches.
struct GpuTarget {
    std::weak_ptr<RenderTexture> src;
    int w = 0, h = 0;
    bool depth = false;
    uint64_t releases = 0;
    GLuint fbo = 0, color = 0, depthRb = 0;
};

// A mesh renderer as this frame sees it, worked out once and used by every camera and shadow.
struct SceneMesh {
    const MeshRenderer* renderer;
    MeshPtr mesh;
    Mat4 model;
    Bounds bounds;
    int layer;
    bool casts;  // into the sun's shadow maps
};

// One material of one mesh in one view. It points into sceneMeshes and at the renderer's material,
// so it holds only until the scene is gathered again.
struct DrawItem {
    const SceneMesh* scene;
    const Material* material;
    int program;  // the base program (surface kind, cutout or not, lit or not) times its variant
    int lights;   // the point lights it takes, indices into the frame's list
    std::array<int, 8> chosen;
    int queue;
    float distance;
    int order;  // position in the scene, to keep the sort stable
};

// The frame's values shared by every scene program (std140: only vec4 and mat4 members; the
// GLSL block in ShaderSources.cpp lists the same fields in the same order).
struct FrameBlock {
    float viewProj[16];
    float shadowMatrix[4][16];
    float camera[4];
    float cameraForward[4];
    float sunDir[4];
    float sunColor[4];
    float sunDisplay[4];
    float ambientSky[4];
    float ambientGround[4];
    float fogColor[4];
    float fogParams[4];
    float shadowSplits[4];
    float shadowTexel[4];
    float shadowAtlas[4];
    float skyHorizon[4];
    float skyZenith[4];
    float windowLight[4];
};
// Five matrices of 64 bytes and fifteen vec4 of 16 make 320 + 240 = 560 bytes. The check catches a
// change of size, but not two fields that swapped places.
static_assert(sizeof(FrameBlock) == 16 * 4 * 5 + 16 * 15, "std140 layout of the Frame block");

void put(float* dst, Vec3 v, float w) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
    dst[3] = w;
}

void put(float* dst, const Mat4& m) {
    std::memcpy(dst, m.data(), sizeof(float) * 16);
}

// Kinds drawn with the lit programs; others, Additive included, use the unlit ones.
bool litKind(ShaderKind k) {
    return k == ShaderKind::Standard || k == ShaderKind::Cutout || k == ShaderKind::Transparent;
}

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// The public drawing methods bind a target, call gatherScene and then drawScene. The raw pointers
// kept in the vectors are refilled by gatherScene and must not be relied on between frames.
struct GlRenderer::Impl {
    gl::Functions g;
    bool es = false;
    RenderQuality quality;

    struct MeshProgram {
        GLuint id = 0;
        GLint model = -1, normalMatrix = -1, uvTransform = -1, color = -1, emission = -1, material = -1,
              detail = -1, textured = -1, pointCount = -1, pointPos = -1, pointColor = -1;
    };
    // Filled on demand by meshProgram; an id of 0 marks a program not made yet.
    std::array<MeshProgram, kMeshProgramCount * kVariants> meshPrograms;
    struct ShadowProgram {
        GLuint id = 0;
        GLint model = -1, lightViewProj = -1, uvTransform = -1, color = -1, cutoff = -1;
    };
    ShadowProgram shadowOpaque, shadowCutout;
    struct SkyProgram {
        GLuint id = 0;
        GLint invViewProj = -1, horizon = -1, zenith = -1, ground = -1, sun = -1, sunColor = -1, stars = -1;
    } sky;
    struct SpriteProgram {
        GLuint id = 0;
        GLint mvp = -1, tex = -1, alphaOnly = -1;
    } sprite;

    GLuint streamVao = 0, streamVbo = 0;
    GLuint whiteTex = 0, noiseTex = 0;
    GLuint frameUbo = 0;
    FrameBlock frame{};
    // The sun's shadow maps: one depth texture holding a tile per cascade.
    GLuint shadowFbo = 0, shadowTex = 0;
    // The layout the atlas was last built with, compared by makeShadowAtlas to decide whether to
    // rebuild it.
    int shadowTileSize = 0, shadowCols = 0, shadowRows = 0;
    std::unordered_map<const void*, GpuMesh> meshes;
    // Keyed by address, with textures and fonts sharing the map; the weak pointer in the entry
    // guards against a reused address.
    std::unordered_map<const void*, GpuTexture> textures;
    std::unordered_map<const void*, GpuTarget> targets;
    Overlay overlay;
    Overlay uiOverlay;
    FrameStats stats;
    uint64_t frames = 0;
    bool reportedError = false;

    // Storage reused from frame to frame, so that drawing allocates nothing once warmed up.
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<LineRenderer*> lineRenderers;
    std::vector<TrailRenderer*> trailRenderers;
    std::vector<ParticleSystemRenderer*> particleRenderers;
    std::vector<Camera*> cameras;
    std::vector<SceneMesh> sceneMeshes;
    std::vector<DrawItem> items;
    std::vector<PointLightData> pointLights;
    // The shared batch of triangles. Code that fills it relies on finding it empty, as streamDraw
    // leaves it.
    std::vector<SpriteVertex> verts;
    std::vector<ParticleVertex> particleVerts;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    std::vector<RibbonVertex> ribbon;
    std::vector<Rect> clips;
    struct ParticleItem {
        const ParticleSystemRenderer* renderer;
        const ParticleSystem* system;
        float distance;
        int order;
    };
    std::vector<ParticleItem> particleItems;
    // The strongest directional light of the gathered scene, or null; the shadows, the frame block
    // and the sky's disc all read it.
    const Light* sun = nullptr;
    Bounds casterBounds;

    // ---- set-up
    GLuint compile(GLenum type, const std::string& text) {
        GLuint s = g.CreateShader(type);
        const char* src = text.c_str();
        g.ShaderSource(s, 1, &src, nullptr);
        g.CompileShader(s);
        GLint ok = 0;
        g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // GL cuts the log to the buffer and ends it with a zero, so a long message loses only
            // its tail.
            char log[4096];
            g.GetShaderInfoLog(s, sizeof log, nullptr, log);
            g.DeleteShader(s);
            throw std::runtime_error(std::string("shader does not compile: ") + log);
        }
        return s;
    }
    // Builds both stages with the same switches, so that what the vertex shader passes on matches
    // what the fragment shader expects. Throws when compiling or linking fails, so an id that is
    // returned belongs to a linked program.
    GLuint link(const shaders::Source& src, bool lit, SurfaceKind surface, bool cutout, bool frameBlock,
                bool lamps = false, bool shadows = false) {
        GLuint v = compile(GL_VERTEX_SHADER, shaders::assemble(es, src.vertex, lit, surface, cutout,
                                                               frameBlock, lamps, shadows));
        GLuint f = compile(GL_FRAGMENT_SHADER, shaders::assemble(es, src.fragment, lit, surface, cutout,
                                                                 frameBlock, lamps, shadows));
        GLuint p = g.CreateProgram();
        g.AttachShader(p, v);
        g.AttachShader(p, f);
        g.LinkProgram(p);
        // DeleteShader only flags a shader that is still attached, and it goes when the program
        // does. The handles can therefore be given up here whether linking worked or not.
        g.DeleteShader(v);
        g.DeleteShader(f);
        GLint ok = 0;
        g.GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[4096];
            g.GetProgramInfoLog(p, sizeof log, nullptr, log);
            g.DeleteProgram(p);
            throw std::runtime_error(std::string("shaders do not link: ") + log);
        }
        if (frameBlock) {
            // GLSL 3.30 and ES 3.00 cannot state the binding in the source, so it is set here. The
            // index is invalid when the program has no active block of that name.
            GLuint block = g.GetUniformBlockIndex(p, "Frame");
            if (block != GL_INVALID_INDEX) g.UniformBlockBinding(p, block, kFrameBinding);
        }
        return p;
    }
    // Lit programs are made the first time a surface kind is drawn.
    const MeshProgram& meshProgram(int index) {
        MeshProgram& mp = meshPrograms[size_t(index)];
        if (mp.id) return mp;
        // Splits the index back into its parts: 4 * b + 3 is base b with both lamps and shadows.
        // Unlit bases have no surface kind and are built as Plain.
        const int base = baseProgram(index), variant = index % kVariants;
        const bool lit = !unlitProgram(index);
        const bool cutout = base == kUnlitCutout || (lit && base >= kCutoutLit);
        const SurfaceKind surface = lit ? SurfaceKind(base % kSurfaceKindCount) : SurfaceKind::Plain;
        GLuint p = mp.id = link(shaders::mesh(), lit, surface, cutout, true, (variant & kLampsVariant) != 0,
                                (variant & kShadowsVariant) != 0);
        auto u = [&](const char* n) { return g.GetUniformLocation(p, n); };
        // A name the variant does not use gives -1, and GL ignores a write to location -1, so
        // drawMesh can set them all without asking which exist.
        mp.model = u("u_model");
        mp.normalMatrix = u("u_normalMatrix");
        mp.uvTransform = u("u_uvTransform");
        mp.color = u("u_color");
        mp.emission = u("u_emission");
        mp.material = u("u_material");
        mp.detail = u("u_detail");
        mp.textured = u("u_textured");
        mp.pointCount = u("u_pointCount");
        mp.pointPos = u("u_pointPos");
        mp.pointColor = u("u_pointColor");
        // Sampler units are stored in the program and keep their value, so they are set once here.
        // This leaves the new program in use; drawMesh then binds the one it wants.
        g.UseProgram(p);
        g.Uniform1i(u("u_mainTex"), kMainUnit);
        g.Uniform1i(u("u_noise"), kNoiseUnit);
        g.Uniform1i(u("u_shadowMap"), kShadowUnit);
        return mp;
    }
    void init() {
        const char* missing = nullptr;
        if (!gl::load(g, &missing))
            throw std::runtime_error(std::string("OpenGL function missing: ") + missing);
        const char* version = reinterpret_cast<const char*>(g.GetString(GL_VERSION));
        // ES contexts begin their version string with this prefix; the flag is handed to
        // shaders::assemble for each stage.
        es = version && std::string_view(version).starts_with("OpenGL ES");
        // Programs every frame uses are made now, so a context that cannot serve fails here.
        meshProgram(kUnlitProgram * kVariants);
        meshProgram(int(SurfaceKind::Plain) * kVariants);
        GLuint p = 0;
        // Captures p by reference, so after each assignment to p the lookups that follow go to the
        // new program.
        auto u = [&](const char* n) { return g.GetUniformLocation(p, n); };
        for (bool cutout : {false, true}) {
            ShadowProgram& sp = cutout ? shadowCutout : shadowOpaque;
            p = sp.id = link(shaders::shadow(), false, SurfaceKind::Plain, cutout, false);
            sp.model = u("u_model");
            sp.lightViewProj = u("u_lightViewProj");
            sp.uvTransform = u("u_uvTransform");
            sp.color = u("u_color");
            sp.cutoff = u("u_cutoff");
            g.UseProgram(p);
            g.Uniform1i(u("u_mainTex"), kMainUnit);
        }
        p = sky.id = link(shaders::sky(), false, SurfaceKind::Plain, false, false);
        sky.invViewProj = u("u_invViewProj");
        sky.horizon = u("u_horizon");
        sky.zenith = u("u_zenith");
        sky.ground = u("u_ground");
        sky.sun = u("u_sun");
        sky.sunColor = u("u_sunColor");
        sky.stars = u("u_stars");
        p = sprite.id = link(shaders::sprite(), false, SurfaceKind::Plain, false, false);
        sprite.mvp = u("u_mvp");
        sprite.tex = u("u_tex");
        sprite.alphaOnly = u("u_alphaOnly");

        g.GenVertexArrays(1, &streamVao);
        g.GenBuffers(1, &streamVbo);
        g.BindVertexArray(streamVao);
        g.BindBuffer(GL_ARRAY_BUFFER, streamVbo);
        g.EnableVertexAttribArray(0);
        g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(0));
        g.EnableVertexAttribArray(1);
        g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(12));
        g.EnableVertexAttribArray(2);
        g.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(20));
        g.BindVertexArray(0);

        g.GenBuffers(1, &frameUbo);
        g.BindBuffer(GL_UNIFORM_BUFFER, frameUbo);
        // Only reserves the storage; fillFrame writes the contents for each view.
        g.BufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        g.BindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUbo);

        // gpuTexture returns this single white texel for a missing or empty image, and drawMesh
        // compares against its name to tell whether a surface is textured.
        uint32_t white = 0xffffffffu;
        g.GenTextures(1, &whiteTex);
        g.BindTexture(GL_TEXTURE_2D, whiteTex);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        // The default minifying filter expects mipmaps; without them this texture would count as
        // incomplete and would not sample as white.
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        const Image noise = makeNoiseTile();
        g.GenTextures(1, &noiseTex);
        g.BindTexture(GL_TEXTURE_2D, noiseTex);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, noise.width(), noise.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     noise.data());
        g.GenerateMipmap(GL_TEXTURE_2D);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        makeShadowAtlas();
    }
    // The shadow atlas for the quality's cascades (a 1 x 1 stand-in when shadows are off, so the
    // shadow sampler always has a depth texture behind it).
    void makeShadowAtlas() {
        // Two cascades of 1024 make a 2048 x 1024 atlas, three or four a 2048 x 2048 one, where
        // three leave a tile empty. This layout must match the viewports in drawShadows, which put
        // tile i at column i % 2 and row i / 2.
        const int cascades = std::clamp(quality.shadowCascades, 0, 4);
        const int tile = cascades > 0 ? std::clamp(quality.shadowResolution, 64, 2048) : 1;
        const int cols = cascades > 1 ? 2 : 1, rows = cascades > 2 ? 2 : 1;
        // Returns at once when the layout is unchanged, so drawShadows can afford to call this for
        // each view.
        if (shadowTex && tile == shadowTileSize && cols == shadowCols && rows == shadowRows) return;
        if (shadowFbo) g.DeleteFramebuffers(1, &shadowFbo);
        if (shadowTex) g.DeleteTextures(1, &shadowTex);
        shadowTileSize = tile;
        shadowCols = cols;
        shadowRows = rows;
        g.GenTextures(1, &shadowTex);
        g.BindTexture(GL_TEXTURE_2D, shadowTex);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, tile * cols, tile * rows, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in the sampler, filtered: each lookup is a 2 x 2 soft test.
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Saved because this may run in the middle of a frame, with a camera's target bound.
        GLint previous = 0;
        g.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        g.GenFramebuffers(1, &shadowFbo);
        g.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        // There is no colour attachment, so both the draw and the read buffer must be none, or
        // desktop GL 3.3 would report the framebuffer as incomplete.
        const GLenum none = GL_NONE;
        g.DrawBuffers(1, &none);
        g.ReadBuffer(GL_NONE);
        if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("the shadow map cannot be drawn into; shadows are off");
            quality.shadowCascades = 0;
        }
        g.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    }
    // Deletes the GL objects, so the context they came from must still be current. Programs with
    // id 0 are variants that were not needed.
    void shutdown() {
        for (auto& [k, m] : meshes) freeMesh(m);
        for (auto& [k, t] : textures) g.DeleteTextures(1, &t.tex);
        for (auto& [k, t] : targets) freeTarget(t);
        meshes.clear();
        textures.clear();
        targets.clear();
        for (GLuint t : {whiteTex, noiseTex, shadowTex})
            if (t) g.DeleteTextures(1, &t);
        if (shadowFbo) g.DeleteFramebuffers(1, &shadowFbo);
        if (streamVbo) g.DeleteBuffers(1, &streamVbo);
        if (frameUbo) g.DeleteBuffers(1, &frameUbo);
        if (streamVao) g.DeleteVertexArrays(1, &streamVao);
        for (const MeshProgram& mp : meshPrograms)
            if (mp.id) g.DeleteProgram(mp.id);
        for (GLuint p : {shadowOpaque.id, shadowCutout.id, sky.id, sprite.id})
            if (p) g.DeleteProgram(p);
    }

    // ---- GPU copies, made on first use and refreshed when their source changes
    void freeMesh(GpuMesh& m) {
        g.DeleteBuffers(1, &m.vbo);
        g.DeleteBuffers(1, &m.ibo);
        g.DeleteVertexArrays(1, &m.vao);
    }
    void freeTarget(GpuTarget& t) {
        g.DeleteFramebuffers(1, &t.fbo);
        g.DeleteTextures(1, &t.color);
        if (t.depthRb) g.DeleteRenderbuffers(1, &t.depthRb);
        // Resetting the entry also empties its weak pointer, so gpuTarget sees it as stale and
        // builds it anew.
        t = GpuTarget{};
    }
    GpuMesh* gpuMesh(const MeshPtr& m) {
        if (!m || m->indices.empty()) return nullptr;
        GpuMesh& gm = meshes[m.get()];
        // A fresh entry has an empty weak pointer, which counts as expired, so it gets filled even
        // if the mesh's version is 0. The returned address survives later insertions, since
        // unordered_map does not move its elements.
        if (gm.version == m->version() && !gm.src.expired()) return &gm;
        if (!gm.vao) {
            g.GenVertexArrays(1, &gm.vao);
            g.GenBuffers(1, &gm.vbo);
            g.GenBuffers(1, &gm.ibo);
        }
        gm.src = m;
        gm.version = m->version();
        std::vector<float> data;
        data.reserve(m->positions.size() * 8);
        for (size_t i = 0; i < m->positions.size(); ++i) {
            Vec3 p = m->positions[i];
            // Missing normals become straight up and missing texture coordinates zero, so a vertex
            // stays at eight floats, the 32 bytes that the attribute pointers below expect.
            Vec3 n = i < m->normals.size() ? m->normals[i] : Vec3{0, 1, 0};
            Vec2 t = i < m->uvs.size() ? m->uvs[i] : Vec2{};
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        g.BindVertexArray(gm.vao);
        g.BindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        // The element buffer binding is recorded in the vertex array, so it must happen while
        // gm.vao is bound. Unbinding the vertex array at the end keeps later binds from altering
        // it.
        g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
        g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m->indices.size() * sizeof(uint32_t)),
                     m->indices.data(), GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) g.EnableVertexAttribArray(a);
        g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        g.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        g.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        g.BindVertexArray(0);
        gm.count = GLsizei(m->indices.size());
        return &gm;
    }
    // Making or refilling a GPU texture or target binds it. The overlay resolves textures while it
    // batches rectangles: the batch waiting is drawn first, with its own texture, and the texture
    // and framebuffer bound before are bound again after.
    struct UploadGuard {
        explicit UploadGuard(Impl& i) : impl(i) {
            impl.streamDraw();
            impl.g.GetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
            impl.g.GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        }
        ~UploadGuard() {
            impl.g.BindTexture(GL_TEXTURE_2D, GLuint(tex));
            impl.g.BindFramebuffer(GL_FRAMEBUFFER, GLuint(fbo));
        }
        // A name about to be deleted is not bound again.
        void forget(GLuint deletedTex, GLuint deletedFbo) {
            if (GLuint(tex) == deletedTex) tex = 0;
            if (GLuint(fbo) == deletedFbo) fbo = 0;
        }
        UploadGuard(const UploadGuard&) = delete;
        UploadGuard& operator=(const UploadGuard&) = delete;
        Impl& impl;
        GLint tex = 0, fbo = 0;
    };
    GLuint gpuTexture(const TexturePtr& t) {
        if (!t || t->image().empty()) return whiteTex;
        GpuTexture& gt = textures[t.get()];
        if (gt.tex && gt.version == t->version() && !gt.src.expired()) return gt.tex;
        UploadGuard guard(*this);
        // The name is kept across refreshes: TexImage2D replaces size and pixels in place, so a
        // changed image needs no new object.
        if (!gt.tex) g.GenTextures(1, &gt.tex);
        gt.src = t;
        gt.version = t->version();
        g.BindTexture(GL_TEXTURE_2D, gt.tex);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->image().data());
        bool smooth = t->filter == FilterMode::Bilinear;
        // Mipmaps are computed from the level just uploaded, so this must follow TexImage2D; the
        // smooth minifying filter set next would find the texture incomplete without them.
        if (smooth) g.GenerateMipmap(GL_TEXTURE_2D);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        GLint wrap = t->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return gt.tex;
    }
    GLuint fontTexture(const FontPtr& f) {
        // The font must not be null; drawOverlay skips text without one before it calls this.
        GpuTexture& gt = textures[f.get()];
        if (gt.tex && gt.version == f->atlasVersion() && !gt.src.expired()) return gt.tex;
        UploadGuard guard(*this);
        if (!gt.tex) g.GenTextures(1, &gt.tex);
        gt.src = f;
        gt.version = f->atlasVersion();
        g.BindTexture(GL_TEXTURE_2D, gt.tex);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The coverage arrives in the red channel alone, and drawOverlay draws text with alphaOnly
        // set to 1.
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, f->atlasWidth(), f->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     f->atlasPixels().data());
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return gt.tex;
    }
    GpuTarget* gpuTarget(const RenderTexturePtr& rt) {
        if (!rt || rt->width <= 0 || rt->height <= 0) return nullptr;
        GpuTarget& t = targets[rt.get()];
        // An entry made this moment has an empty weak pointer and so counts as stale. A changed
        // release count forces a rebuild even at the same size.
        bool stale = t.src.expired() || t.w != rt->width || t.h != rt->height || t.depth != rt->depthBuffer ||
                     t.releases != rt->releaseCount();
        if (t.fbo && !stale) return &t;
        UploadGuard guard(*this);
        if (t.fbo) {
            guard.forget(t.color, t.fbo);
            freeTarget(t);
        }
        t.src = rt;
        t.w = rt->width;
        t.h = rt->height;
        t.depth = rt->depthBuffer;
        t.releases = rt->releaseCount();
        g.GenFramebuffers(1, &t.fbo);
        g.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        g.GenTextures(1, &t.color);
        g.BindTexture(GL_TEXTURE_2D, t.color);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (t.depth) {
            g.GenRenderbuffers(1, &t.depthRb);
            g.BindRenderbuffer(GL_RENDERBUFFER, t.depthRb);
            g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.w, t.h);
            g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthRb);
        }
        if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("render texture cannot be drawn into");
            g.BindFramebuffer(GL_FRAMEBUFFER, 0);
            // The emptied entry makes the next call try again, and the callers treat null as
            // having no target.
            freeTarget(t);
            return nullptr;
        }
        return &t;
    }
    // Drops GPU copies whose source is gone.
    void collect() {
        // Called by renderFrame once in 120 frames, so the copies of a dead source can linger that
        // long.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.src.expired()) {
                freeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.src.expired()) {
                g.DeleteTextures(1, &it->second.tex);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = targets.begin(); it != targets.end();) {
            if (it->second.src.expired()) {
                freeTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Binds a target (none: the default framebuffer) and returns its size.
    bool bindTarget(const RenderTexturePtr& rt, int& w, int& h) {
        // For the default framebuffer w and h stay as they were, so a caller that uses them must
        // pass the screen's size in.
        if (!rt) {
            g.BindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        GpuTarget* t = gpuTarget(rt);
        if (!t) return false;
        // Bound explicitly because gpuTarget may just have built the target, and its guard puts
        // the earlier framebuffer back on the way out.
        g.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        w = t->w;
        h = t->h;
        return true;
    }

    // ---- the scene, gathered once per frame
    void gatherScene(Engine& e) {
        // Copies of the kept lists (no allocation once warm): nothing is enabled or disabled while
        // drawing, but a copy keeps the frame safe if something is.
        const Drawables& d = Drawables::of(e);
        meshRenderers = d.meshes.items();
        lights = d.lights.items();
        lineRenderers = d.lines.items();
        trailRenderers = d.trails.items();
        particleRenderers = d.particles.items();
        sceneMeshes.clear();
        casterBounds = {};
        for (MeshRenderer* mr : meshRenderers) {
            if (!mr->visible()) continue;
            MeshPtr m = mr->mesh();
            if (!m || m->indices.empty()) continue;
            Mat4 model = worldMatrix(mr->transform());
            // The world box is worked out once here and serves the frustum tests of the shadow
            // maps and of the views.
            Bounds b = transformBounds(m->bounds(), model);
            bool casts = mr->castShadows;
            if (casts) {
                // Only opaque lit surfaces block the sun.
                casts = false;
                for (const MaterialPtr& mat : mr->sharedMaterials())
                    if (mat && (mat->shader() == ShaderKind::Standard || mat->shader() == ShaderKind::Cutout))
                        casts = true;
                // Without materials the mesh is drawn by drawScene with a Standard default, so it
                // blocks light too.
                if (mr->sharedMaterials().empty()) casts = true;
            }
            if (casts) casterBounds.encapsulate(b);
            // Draw items keep pointers into this vector, so it must be complete before drawScene
            // starts.
            sceneMeshes.push_back({mr, std::move(m), model, b, mr->gameObject().layer, casts});
        }
        sun = nullptr;
        pointLights.clear();
        for (Light* l : lights) {
            if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
            if (l->type == LightType::Directional) {
                // The strictly greater test keeps the first of two equally strong lights, so the
                // sun does not flip between them from frame to frame.
                if (!sun || l->intensity > sun->intensity) sun = l;
            } else {
                const Vec3 c = shading::toLinear(l->color) * l->intensity;
                // The last value is a brightness whose weights 0.3, 0.6 and 0.1 add up to 1: a
                // pure red light of intensity 2 gives 2 * 0.3 = 0.6.
                pointLights.push_back(
                    {l->transform().position(), std::max(0.01f, l->range), c,
                     l->intensity * (0.3f * l->color.r + 0.6f * l->color.g + 0.1f * l->color.b)});
            }
        }
    }

    // ---- the frame block of one view
    void fillFrame(Engine& e, const CameraView& view, const ShadowCascades& sc) {
        // Runs once per view, after the cascades are settled. Fourth components carry separate
        // scalars: the cascade count goes with the sun's direction, the exposure with its colour
        // and the fog mode with the fog colour.
        const RenderSettingsData& rs = RenderSettings::current();
        const shading::SceneLight sl = shading::sceneLight(rs, sun);
        FrameBlock& f = frame;
        put(f.viewProj, view.viewProjection());
        for (int i = 0; i < 4; ++i)
            put(f.shadowMatrix[i], i < sc.count ? sc.cascades[size_t(i)].toMap : Mat4{});
        // Wrapped at an hour, since a float loses the small steps of animation as the time grows;
        // near 3600 it still resolves about 0.00024 seconds.
        put(f.camera, view.position, float(std::fmod(e.time().unscaledTime, 3600.0)));
        put(f.cameraForward, view.rotation * Vec3::forward(), 0);
        put(f.sunDir, sl.sunDirection, float(sc.count));
        put(f.sunColor, sl.sunColor, sl.exposure);
        put(f.sunDisplay, rgb(sl.sunDisplay), rs.fogSunScatter);
        put(f.ambientSky, sl.ambientSky, std::clamp(rs.windowLights, 0.f, 1.f));
        put(f.ambientGround, sl.ambientGround, 0);
        int fogMode = 0;
        // The shader gets a number: 0 for no fog, 1 for linear, 2 for exponential and 3 for what
        // remains.
        if (rs.fog) fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
        put(f.fogColor, rgb(rs.fogColor), float(fogMode));
        put(f.fogParams, {rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity}, 0);
        for (int i = 0; i < 4; ++i) {
            const bool used = i < sc.count;
            f.shadowSplits[i] = used ? sc.cascades[size_t(i)].farDepth : 0.f;
            f.shadowTexel[i] = used ? sc.cascades[size_t(i)].texelSize : 0.f;
        }
        f.shadowAtlas[0] = float(shadowCols);
        f.shadowAtlas[1] = float(shadowRows);
        // The size of one texel in atlas coordinates: two columns of 1024 give 1 / 2048.
        f.shadowAtlas[2] = 1.f / float(shadowTileSize * shadowCols);
        f.shadowAtlas[3] = 1.f / float(shadowTileSize * shadowRows);
        // Reflections mirror the scene's sky, or a plain grey one.
        Color horizon{0.6f, 0.62f, 0.65f}, zenith{0.4f, 0.45f, 0.55f};
        if (rs.skybox) {
            horizon = rs.skybox->getColor("_HorizonColor");
            zenith = rs.skybox->getColor("_ZenithColor");
        }
        put(f.skyHorizon, shading::toLinear(horizon), 0);
        put(f.skyZenith, shading::toLinear(zenith), 0);
        put(f.windowLight, rgb(rs.windowLightColor), 0);
        g.BindBuffer(GL_UNIFORM_BUFFER, frameUbo);
        g.BufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &f);
        g.BindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUbo);
    }

    // ---- the sun's shadow maps for one view
    ShadowCascades drawShadows(const CameraView& view, uint32_t mask) {
        // Returned as it is, with a count of 0, whenever there is nothing to cast; fillFrame and
        // drawScene take that as no shadows.
        ShadowCascades sc;
        if (!sun || quality.shadowCascades <= 0 || casterBounds.empty()) return sc;
        makeShadowAtlas();
        // makeShadowAtlas sets the count to 0 when the atlas cannot be drawn into, hence the
        // second look.
        if (quality.shadowCascades <= 0) return sc;
        const Vec3 towardSun = -sun->transform().forward();
        if (towardSun.y <= 0.02f) return sc;  // a sun on or below the horizon casts nothing
        sc = fitShadowCascades(view, towardSun, std::min(quality.shadowCascades, 4), shadowTileSize,
                               quality.shadowDistance, casterBounds);
        GLint previous = 0;
        g.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        g.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        // Clear obeys the scissor rectangle and the depth mask. With an earlier camera's scissor
        // still on, part of the atlas would keep the depths of another view.
        g.Disable(GL_SCISSOR_TEST);
        g.Viewport(0, 0, shadowTileSize * shadowCols, shadowTileSize * shadowRows);
        g.DepthMask(GL_TRUE);
        g.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        g.Clear(GL_DEPTH_BUFFER_BIT);
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Disable(GL_BLEND);
        g.Enable(GL_CULL_FACE);
        g.CullFace(GL_BACK);
        g.FrontFace(GL_CW);
        // Pushes the stored depths slightly away from the light, more so on slopes steep to it, so
        // that a lit surface does not shadow itself through rounding.
        g.Enable(GL_POLYGON_OFFSET_FILL);
        g.PolygonOffset(1.5f, 2.f);
        g.ActiveTexture(GL_TEXTURE0 + kMainUnit);
        for (int i = 0; i < sc.count; ++i) {
            const ShadowCascade& c = sc.cascades[size_t(i)];
            // With tiles of 1024, cascade 3 lands at (1024, 1024). Geometry is clipped to the
            // cascade's own clip space, so the viewport is enough to keep it out of the
            // neighbouring tiles.
            g.Viewport((i % 2) * shadowTileSize, (i / 2) * shadowTileSize, shadowTileSize, shadowTileSize);
            // Uniforms belong to a program, so both get the cascade's matrix up front and the loop
            // below can switch between them freely.
            for (const ShadowProgram* sp : {&shadowOpaque, &shadowCutout}) {
                g.UseProgram(sp->id);
                g.UniformMatrix4fv(sp->lightViewProj, 1, GL_FALSE, c.lightViewProj.data());
            }
            const Frustum fr(c.lightViewProj);
            const ShadowProgram* current = nullptr;
            for (const SceneMesh& sm : sceneMeshes) {
                // The view's layer mask applies to casters too: an object hidden from this camera
                // casts no shadow in its picture.
                if (!sm.casts || !(mask & layerMask(sm.layer)) || !fr.visible(sm.bounds)) continue;
                // A caster smaller than a couple of this map's texels would leave no shadow in it.
                const Vec3 size = sm.bounds.size();
                if (std::max({size.x, size.y, size.z}) < 2.f * c.texelSize) continue;
                GpuMesh* gm = gpuMesh(sm.mesh);
                if (!gm) continue;
                const MaterialPtr& mat = sm.renderer->sharedMaterial();
                const bool cutout = mat && mat->shader() == ShaderKind::Cutout;
                const ShadowProgram& sp = cutout ? shadowCutout : shadowOpaque;
                if (current != &sp) {
                    g.UseProgram(sp.id);
                    current = &sp;
                }
                // Cutouts need the texture and the alpha threshold so that their holes let light
                // through; solid casters only need their shape.
                if (cutout) {
                    const Color tint = mat->getColor("_Color") * mat->getColor("_TintColor");
                    const Vec2 sc2 = mat->getTextureScale("_MainTex"), of = mat->getTextureOffset("_MainTex");
                    g.BindTexture(GL_TEXTURE_2D, gpuTexture(mat->mainTexture()));
                    g.Uniform1f(sp.cutoff, mat->getFloat("_Cutoff"));
                    g.Uniform4f(sp.color, tint.r, tint.g, tint.b, tint.a);
                    g.Uniform4f(sp.uvTransform, sc2.x, sc2.y, of.x, of.y);
                }
                g.UniformMatrix4fv(sp.model, 1, GL_FALSE, sm.model.data());
                g.BindVertexArray(gm->vao);
                g.DrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
                ++stats.shadowDrawCalls;
            }
        }
        // The offset and the closed colour mask would otherwise carry over into the view's own
        // drawing.
        g.Disable(GL_POLYGON_OFFSET_FILL);
        g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        g.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        return sc;
    }

    void drawSky(const CameraView& view) {
        const RenderSettingsData& rs = RenderSettings::current();
        if (!rs.skybox) return;
        Color h = rs.skybox->getColor("_HorizonColor"), z = rs.skybox->getColor("_ZenithColor"),
              gr = rs.skybox->getColor("_GroundColor");
        g.UseProgram(sky.id);
        Mat4 inv = view.viewProjection().inverse();
        g.UniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, inv.data());
        g.Uniform3f(sky.horizon, h.r, h.g, h.b);
        g.Uniform3f(sky.zenith, z.r, z.g, z.b);
        g.Uniform3f(sky.ground, gr.r, gr.g, gr.b);
        // The sun (or the moon) as a disc where the scene's directional light comes from.
        const float size = rs.skybox->getFloat("_SunSize");
        if (sun && size > 0) {
            const Vec3 d = -sun->transform().forward();
            g.Uniform4f(sky.sun, d.x, d.y, d.z, size);
            g.Uniform3f(sky.sunColor, sun->color.r, sun->color.g, sun->color.b);
        } else {
            // A size of 0 goes with no disc; the direction is then only a unit-length filler.
            g.Uniform4f(sky.sun, 0, 1, 0, 0);
        }
        g.Uniform1f(sky.stars, rs.skybox->getFloat("_Stars"));
        // At the far plane, where nothing opaque was drawn.
        g.Enable(GL_DEPTH_TEST);
        // LEQUAL lets the sky pass at depth 1, the value Clear left where nothing was drawn; LESS
        // would reject it there.
        g.DepthFunc(GL_LEQUAL);
        g.DepthMask(GL_FALSE);
        g.Disable(GL_BLEND);
        g.Disable(GL_CULL_FACE);
        verts.clear();
        // One triangle larger than the screen: its long edge runs from (3, -1) to (-1, 3) through
        // the corner (1, 1), so it covers the whole clip square without a seam.
        verts.push_back({-1, -1, 0, 0, 0, 1, 1, 1, 1});
        verts.push_back({3, -1, 0, 0, 0, 1, 1, 1, 1});
        verts.push_back({-1, 3, 0, 0, 0, 1, 1, 1, 1});
        streamDraw();
        g.DepthMask(GL_TRUE);
        g.Enable(GL_CULL_FACE);
    }

    // Sends the batch with whatever program, texture and blending are set now, so those must be in
    // place before the call. BufferData gives the buffer a new store each time, so the driver need
    // not wait for a draw still reading the old one.
    void streamDraw() {
        if (verts.empty()) return;
        g.BindVertexArray(streamVao);
        g.BindBuffer(GL_ARRAY_BUFFER, streamVbo);
        g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(SpriteVertex)), verts.data(),
                     GL_STREAM_DRAW);
        g.DrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
        g.BindVertexArray(0);
        ++stats.drawCalls;
        stats.triangles += int(verts.size() / 3);
        verts.clear();
    }

    void setBlend(ShaderKind k) {
        if (k == ShaderKind::Transparent) {
            g.Enable(GL_BLEND);
            // Alpha gets its own factors so that a render texture ends with its true coverage: 0.5
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else if (k == ShaderKind::Additive) {
            g.Enable(GL_BLEND);
            // Adds light to the colour and leaves the alpha already there as it is.
            g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            g.Disable(GL_BLEND);
        }
    }

    // The base program of a material, times the variant count (lit ones add their variant).
    int programFor(const Material& m) const {
        // With surfaceDetail off, lit materials share the plain kind while cutouts keep their own
        // range. The result is a multiple of four, to which drawScene adds the variant of a lit
        // program.
        const bool cutout = m.shader() == ShaderKind::Cutout;
        if (!litKind(m.shader())) return (cutout ? kUnlitCutout : kUnlitProgram) * kVariants;
        return ((quality.surfaceDetail ? int(m.surface()) : int(SurfaceKind::Plain)) +
                (cutout ? kCutoutLit : 0)) *
               kVariants;
    }

    // The caller carries the program in use from item to item in current, where -1 means unknown.
    // Uniforms are set again for each item, because a program keeps the values of whatever it drew
    // last.
    void drawMesh(const DrawItem& it, int& current) {
        GpuMesh* gm = gpuMesh(it.scene->mesh);
        if (!gm) return;
        const Material& m = *it.material;
        ShaderKind k = m.shader();
        Color c = m.getColor("_Color") * m.getColor("_TintColor");
        if ((k == ShaderKind::Transparent || k == ShaderKind::Additive) && c.a <= 0.f) return;
        const MeshProgram& mp = meshProgram(it.program);
        if (it.program != current) {
            g.UseProgram(mp.id);
            current = it.program;
        }
        setBlend(k);
        g.DepthMask(k == ShaderKind::Transparent || k == ShaderKind::Additive ? GL_FALSE : GL_TRUE);
        g.UniformMatrix4fv(mp.model, 1, GL_FALSE, it.scene->model.data());
        // Multiplying normals by the model matrix itself would tilt them on an unevenly scaled
        // mesh.
        auto nm = normalMatrix(it.scene->model);
        g.UniformMatrix3fv(mp.normalMatrix, 1, GL_FALSE, nm.data());
        Vec2 sc = m.getTextureScale("_MainTex"), of = m.getTextureOffset("_MainTex");
        g.Uniform4f(mp.uvTransform, sc.x, sc.y, of.x, of.y);
        const GLuint tex = gpuTexture(m.mainTexture());
        g.ActiveTexture(GL_TEXTURE0 + kMainUnit);
        g.BindTexture(GL_TEXTURE_2D, tex);
        g.Uniform1i(mp.textured, tex != whiteTex ? 1 : 0);
        g.Uniform4f(mp.color, c.r, c.g, c.b, c.a);
        const bool opaque = k != ShaderKind::Transparent && k != ShaderKind::Additive;
        const float cutoff = k == ShaderKind::Cutout ? m.getFloat("_Cutoff") : -1.f;
        if (unlitProgram(it.program)) {
            // The third value says whether the surface adds light (it fades to black in fog).
            g.Uniform4f(mp.material, cutoff, opaque ? 1.f : 0.f, k == ShaderKind::Additive ? 1.f : 0.f, 0.f);
        } else {
            const bool highlights = !m.isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF");
            g.Uniform4f(mp.material, cutoff, opaque ? 1.f : 0.f,
                        highlights ? m.getFloat("_SpecularHighlights") : 0.f,
                        std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f));
            const Color em = m.getColor("_EmissionColor");
            g.Uniform4f(mp.emission, em.r, em.g, em.b, 0.f);
            g.Uniform4f(mp.detail, m.getFloat("_DetailScale"), m.getFloat("_Pattern"), m.getFloat("_Width"),
                        m.getFloat("_Variation"));
            const int n = it.lights;
            g.Uniform1i(mp.pointCount, n);
            if (n > 0) {
                // Packs the chosen lights into vec4 arrays, with the range in the fourth component
                // of the position. Only the first n are sent; elements past pointCount still hold
                // lights from earlier draws.
                std::array<float, kMaxPointLights * 4> pos{}, col{};
                for (int i = 0; i < n; ++i) {
                    const PointLightData& l = pointLights[size_t(it.chosen[size_t(i)])];
                    put(&pos[size_t(i) * 4], l.position, l.range);
                    put(&col[size_t(i) * 4], l.color, 0);
                }
                g.Uniform4fv(mp.pointPos, n, pos.data());
                g.Uniform4fv(mp.pointColor, n, col.data());
            }
        }
        g.BindVertexArray(gm->vao);
        g.DrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gm->count / 3;
    }

    void drawRibbon(const MaterialPtr& mat, const CameraView& view, const Mat4& vp) {
        buildRibbon(pts, widths, colors, view.position, ribbon);
        // Two cross-sections of two vertices are the least that form a quad.
        if (ribbon.size() < 4) return;
        Color tint = mat ? mat->getColor("_Color") * mat->getColor("_TintColor") : Color::white();
        ShaderKind k =
            mat && mat->shader() == ShaderKind::Additive ? ShaderKind::Additive : ShaderKind::Transparent;
        // Vertices come in pairs, and neighbouring quads share a pair. Six vertices give quads at
        // i = 0 and i = 2, each split into the triangles 0, 1, 3 and 0, 3, 2, so 12 vertices enter
        // the batch.
        for (size_t i = 0; i + 3 < ribbon.size(); i += 2) {
            const RibbonVertex* q[4] = {&ribbon[i], &ribbon[i + 1], &ribbon[i + 2], &ribbon[i + 3]};
            for (int idx : {0, 1, 3, 0, 3, 2}) {
                const RibbonVertex& r = *q[idx];
                Color c = r.color * tint;
                verts.push_back({r.position.x, r.position.y, r.position.z, r.u, r.v, c.r, c.g, c.b, c.a});
            }
        }
        g.UseProgram(sprite.id);
        g.UniformMatrix4fv(sprite.mvp, 1, GL_FALSE, vp.data());
        g.ActiveTexture(GL_TEXTURE0);
        g.BindTexture(GL_TEXTURE_2D, gpuTexture(mat ? mat->mainTexture() : nullptr));
        g.Uniform1i(sprite.tex, 0);
        g.Uniform1i(sprite.alphaOnly, 0);
        setBlend(k);
        g.DepthMask(GL_FALSE);
        // The strip can show either face to the camera, so culling is off for it and back on for
        // what follows.
        g.Disable(GL_CULL_FACE);
        streamDraw();
        g.Enable(GL_CULL_FACE);
    }

    // Particle systems after everything else in the view, blended and depth-tested without writing
    // depth, the farthest system first (higher sortingOrder later).
    void drawParticles(const CameraView& view, uint32_t mask, const Frustum& fr, const Mat4& vp) {
        particleItems.clear();
        int order = 0;
        for (ParticleSystemRenderer* pr : particleRenderers) {
            if (!pr->visible() || !(mask & layerMask(pr->gameObject().layer))) continue;
            const ParticleSystem* ps = pr->gameObject().GetComponent<ParticleSystem>();
            if (!ps || ps->particleCount(false) == 0) continue;
            Bounds b = pr->bounds();
            if (!fr.visible(b)) continue;
            particleItems.push_back({pr, ps, distance(b.center(), view.position), order++});
        }
        if (particleItems.empty()) return;
        std::sort(particleItems.begin(), particleItems.end(),
                  [](const ParticleItem& a, const ParticleItem& b) {
                      if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                          return a.renderer->sortingOrder < b.renderer->sortingOrder;
                      if (a.distance != b.distance) return a.distance > b.distance;
                      // std::sort may reorder equals, so the gathering order settles ties and two
                      // systems at one distance do not swap between frames.
                      return a.order < b.order;
                  });
        g.UseProgram(sprite.id);
        g.UniformMatrix4fv(sprite.mvp, 1, GL_FALSE, vp.data());
        g.ActiveTexture(GL_TEXTURE0);
        g.Uniform1i(sprite.tex, 0);
        g.Uniform1i(sprite.alphaOnly, 0);
        g.DepthMask(GL_FALSE);
        g.Disable(GL_CULL_FACE);
        for (const ParticleItem& it : particleItems) {
            particleVerts.clear();
            buildParticleQuads(*it.system, *it.renderer, view, particleVerts);
            MaterialPtr mat = it.renderer->sharedMaterial();
            // The texture is resolved while verts is still empty, so an upload, which flushes the
            // batch, finds nothing waiting.
            g.BindTexture(GL_TEXTURE_2D, gpuTexture(mat ? mat->mainTexture() : nullptr));
            setBlend(mat && mat->shader() == ShaderKind::Additive ? ShaderKind::Additive
                                                                  : ShaderKind::Transparent);
            for (const ParticleVertex& v : particleVerts)
                verts.push_back({v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.color.r,
                                 v.color.g, v.color.b, v.color.a});
            streamDraw();
        }
        g.Enable(GL_CULL_FACE);
    }

    // Draws one view into the framebuffer the caller has bound, using what gatherScene collected.
    // Shadows come first because they change the viewport and the scissor test, and because the
    // frame block needs their cascades. An empty rectangle draws nothing but still counts in the
    // stats.
    void drawScene(Engine& e, const CameraView& view, uint32_t mask, ClearFlags clear, Color bg,
                   bool shadows) {
        ++stats.cameras;
        const Rect& r = view.pixelRect;
        int x = int(std::lround(r.x)), y = int(std::lround(r.y)), w = int(std::lround(r.width)),
            h = int(std::lround(r.height));
        if (w <= 0 || h <= 0) return;
        const ShadowCascades sc = shadows ? drawShadows(view, mask) : ShadowCascades{};
        fillFrame(e, view, sc);
        g.Viewport(x, y, w, h);
        g.Scissor(x, y, w, h);
        // Clear ignores the viewport but obeys the scissor, so without this a camera with a
        // smaller rectangle would wipe the whole target.
        g.Enable(GL_SCISSOR_TEST);
        g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        g.DepthMask(GL_TRUE);
        const RenderSettingsData& rs = RenderSettings::current();
        if (clear == ClearFlags::Skybox) {
            // Without a sky material the background colour shows.
            g.ClearColor(bg.r, bg.g, bg.b, 1.f);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == ClearFlags::SolidColor) {
            g.ClearColor(bg.r, bg.g, bg.b, bg.a);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == ClearFlags::Depth) {
            g.Clear(GL_DEPTH_BUFFER_BIT);
        }
        const Mat4 vp = view.viewProjection();
        const Frustum fr(vp);
        static const Material kDefault(ShaderKind::Standard, "Default");
        items.clear();
        int order = 0;
        const float shadowReach = sc.count > 0 ? sc.cascades[size_t(sc.count - 1)].farDepth : 0.f;
        for (const SceneMesh& sm : sceneMeshes) {
            if (!(mask & layerMask(sm.layer)) || !fr.visible(sm.bounds)) continue;
            const float d = distance(sm.bounds.center(), view.position);
            // The lamps that reach it, and whether any of it lies within the shadows' reach: only
            // then does it take the programs that pay for them.
            std::array<int, 8> chosen{};
            // The span limits the choice to the quality's number of lights, at most 8; the result
            // says how many entries of chosen count.
            const int lights = pickPointLights(
                pointLights, sm.bounds, view.position,
                std::span(chosen).first(size_t(std::clamp(quality.pointLights, 0, kMaxPointLights))));
            // The point of the box closest to the camera, found by clamping each coordinate: a
            // camera at x = 0 and a box from 5 to 9 give x = 5. From inside the box the distance
            // is 0.
            const Vec3 nearest{std::clamp(view.position.x, sm.bounds.min.x, sm.bounds.max.x),
                               std::clamp(view.position.y, sm.bounds.min.y, sm.bounds.max.y),
                               std::clamp(view.position.z, sm.bounds.min.z, sm.bounds.max.z)};
            const bool shaded = shadowReach > 0 && distance(nearest, view.position) < shadowReach;
            const int variant = (lights > 0 ? kLampsVariant : 0) | (shaded ? kShadowsVariant : 0);
            auto add = [&](const Material& mat, int queue) {
                // Unlit programs exist in variant 0 only. For a lit one at index 8, lamps and
                // shadows give 8 + 1 + 2 = 11.
                const int p = programFor(mat);
                items.push_back(
                    {&sm, &mat, unlitProgram(p) ? p : p + variant, lights, chosen, queue, d, order++});
            };
            const auto& mats = sm.renderer->sharedMaterials();
            for (const MaterialPtr& mat : mats)
                if (mat && mat->shader() != ShaderKind::Skybox) add(*mat, mat->renderQueue());
            if (mats.empty()) add(kDefault, 2000);
        }
        // Opaque first (by queue, then program and state), then blended far to near.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            // Queues above 2500 hold the blended surfaces. Items at 3000, 2000 and 2450 come out
            // as 2000, 2450, 3000, and the first drawing loop below stops before 3000 to let the
            // sky in.
            const bool ta = a.queue > 2500, tb = b.queue > 2500;
            if (ta != tb) return tb;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (ta) {
                const int sa = a.scene->renderer->sortingOrder, sb = b.scene->renderer->sortingOrder;
                if (sa != sb) return sa < sb;
                if (a.distance != b.distance) return a.distance > b.distance;
                return a.order < b.order;
            }
            // By program, then near to far, so the depth test spares hidden surfaces their shading.
            if (a.program != b.program) return a.program < b.program;
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.order < b.order;
        });
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Enable(GL_CULL_FACE);
        g.CullFace(GL_BACK);
        g.FrontFace(GL_CW);
        g.ActiveTexture(GL_TEXTURE0 + kNoiseUnit);
        // The noise and the shadow map stay on their units for the whole view. The main unit is
        // made active again last, because uploads and material textures bind to the active unit.
        g.BindTexture(GL_TEXTURE_2D, noiseTex);
        g.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
        g.BindTexture(GL_TEXTURE_2D, shadowTex);
        g.ActiveTexture(GL_TEXTURE0 + kMainUnit);
        int current = -1;
        // Opaque surfaces, the sky behind them (only where they left the screen empty), then blended.
        size_t next = 0;
        for (; next < items.size() && items[next].queue <= 2500; ++next) drawMesh(items[next], current);
        if (clear == ClearFlags::Skybox && rs.skybox) {
            drawSky(view);
            // drawSky put its own program in use, so the next mesh has to bind one again.
            current = -1;
        }
        for (; next < items.size(); ++next) drawMesh(items[next], current);

        // Lines and trails over the meshes, depth-tested but not writing depth.
        for (LineRenderer* lr : lineRenderers) {
            if (!lr->visible() || !(mask & layerMask(lr->gameObject().layer))) continue;
            lr->worldPositions(pts);
            widths.clear();
            colors.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                // The share of the way along the line, by point count and not by length: five
                // points get 0, 0.25, 0.5, 0.75 and 1. A lone point gets 0, which avoids dividing
                // by zero.
                float t = pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.f;
                widths.push_back(lr->startWidth + (lr->endWidth - lr->startWidth) * t);
                colors.push_back(Color::lerp(lr->startColor, lr->endColor, t));
            }
            drawRibbon(lr->sharedMaterial(), view, vp);
        }
        for (TrailRenderer* tr : trailRenderers) {
            if (!tr->visible() || !(mask & layerMask(tr->gameObject().layer))) continue;
            tr->ribbon(pts, widths, colors);
            drawRibbon(tr->sharedMaterial(), view, vp);
        }
        drawParticles(view, mask, fr, vp);
        // Later depth clears need depth writes on, and the next target must not inherit this
        // view's scissor.
        g.DepthMask(GL_TRUE);
        g.Disable(GL_BLEND);
        g.Disable(GL_SCISSOR_TEST);
    }

    // ---- overlay
    void drawOverlay(Overlay& o, int w, int h) {
        // Replays the recorded commands in order, batching neighbours that share a texture and
        // mode. A new texture, alpha mode or clip flushes the waiting vertices first, so later
        // commands land on top of earlier ones.
        g.Viewport(0, 0, w, h);
        g.Disable(GL_DEPTH_TEST);
        g.DepthMask(GL_FALSE);
        g.Disable(GL_CULL_FACE);
        g.Enable(GL_BLEND);
        g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        g.UseProgram(sprite.id);
        Mat4 px = Mat4::pixels(float(w), float(h));
        g.UniformMatrix4fv(sprite.mvp, 1, GL_FALSE, px.data());
        g.ActiveTexture(GL_TEXTURE0);
        g.Uniform1i(sprite.tex, 0);
        GLuint boundTex = 0;
        // -1 matches neither mode, so the first command is certain to bind its texture.
        int alphaOnly = -1;
        clips.clear();
        auto bind = [&](GLuint tex, int alpha) {
            if (tex != boundTex || alpha != alphaOnly) {
                streamDraw();
                g.BindTexture(GL_TEXTURE_2D, tex);
                g.Uniform1i(sprite.alphaOnly, alpha);
                boundTex = tex;
                alphaOnly = alpha;
            }
        };
        auto quad = [&](Rect r, Rect uv, Color c) {
            SpriteVertex v[4] = {{r.x, r.y, 0, uv.x, uv.y, c.r, c.g, c.b, c.a},
                                 {r.xMax(), r.y, 0, uv.xMax(), uv.y, c.r, c.g, c.b, c.a},
                                 {r.xMax(), r.yMax(), 0, uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a},
                                 {r.x, r.yMax(), 0, uv.x, uv.yMax(), c.r, c.g, c.b, c.a}};
            for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back(v[i]);
        };
        auto applyClip = [&] {
            // The waiting vertices belong to the old clip and must be drawn before the scissor
            // changes.
            streamDraw();
            if (clips.empty()) {
                g.Disable(GL_SCISSOR_TEST);
                return;
            }
            Rect c = clips.back();
            g.Enable(GL_SCISSOR_TEST);
            g.Scissor(int(std::floor(c.x)), int(std::floor(c.y)), std::max(0, int(std::ceil(c.width))),
                      std::max(0, int(std::ceil(c.height))));
        };
        for (const auto& cmd : o.commands()) {
            if (auto* f = std::get_if<Overlay::FillRect>(&cmd)) {
                bind(whiteTex, 0);
                quad(f->rect, {0, 0, 1, 1}, f->color);
            } else if (auto* im = std::get_if<Overlay::DrawImage>(&cmd)) {
                GLuint tex = whiteTex;
                if (im->renderTexture) {
                    // A render texture without a usable target shows as plain white, tinted by the
                    // command.
                    if (GpuTarget* t = gpuTarget(im->renderTexture)) tex = t->color;
                } else {
                    tex = gpuTexture(im->texture);
                }
                bind(tex, 0);
                quad(im->rect, im->uv, im->tint);
            } else if (auto* tx = std::get_if<Overlay::DrawText>(&cmd)) {
                if (!tx->font) continue;
                bind(fontTexture(tx->font), 1);
                // Quads store atlas positions in pixels, so dividing by the present size stays
                // right even if the atlas has grown since the text was laid out.
                float aw = float(tx->font->atlasWidth()), ah = float(tx->font->atlasHeight());
                for (const GlyphQuad& q : tx->layout->quads) {
                    // Atlas rows run from the top: the quad's top samples the glyph's first row.
                    Rect uv{float(q.atlasX) / aw, float(q.atlasY + q.atlasH) / ah, float(q.atlasW) / aw,
                            -float(q.atlasH) / ah};
                    quad(q.rect, uv, q.color);
                }
            } else if (auto* tr = std::get_if<Overlay::DrawTriangles>(&cmd)) {
                bind(gpuTexture(tr->texture), 0);
                for (const Overlay::Vertex& v : *tr->vertices)
                    verts.push_back({v.position.x, v.position.y, 0, v.uv.x, v.uv.y, v.color.r, v.color.g,
                                     v.color.b, v.color.a});
            } else if (auto* pc = std::get_if<Overlay::PushClip>(&cmd)) {
                Rect r = pc->rect;
                // A nested clip can only shrink. Inside {0, 0, 100, 100}, a clip {80, 50, 50, 20}
                // runs from x 80 to min(130, 100) = 100 and becomes {80, 50, 20, 20}. Clips that
                // do not overlap end with zero size.
                if (!clips.empty()) {
                    const Rect& p = clips.back();
                    float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
                    float x1 = std::min(r.xMax(), p.xMax()), y1 = std::min(r.yMax(), p.yMax());
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                clips.push_back(r);
                applyClip();
            } else if (std::holds_alternative<Overlay::PopClip>(cmd)) {
                // A pop without a push is ignored; popping the last clip switches the scissor test
                // off.
                if (!clips.empty()) clips.pop_back();
                applyClip();
            }
        }
        streamDraw();
        g.Disable(GL_SCISSOR_TEST);
        g.Disable(GL_BLEND);
        g.DepthMask(GL_TRUE);
    }

    // Turns the camera's 0 to 1 rectangle into pixels by clamping its edges, not its size: x 0.5
    // with width 1 on 800 pixels runs from 400 to 800. A rectangle wholly outside ends with zero
    // size, and drawScene skips it.
    CameraView viewFor(const Camera& cam, int targetW, int targetH) {
        CameraView v = cam.view();
        const Rect& n = cam.rect;
        float x0 = std::clamp(n.x, 0.f, 1.f) * float(targetW),
              y0 = std::clamp(n.y, 0.f, 1.f) * float(targetH);
        float x1 = std::clamp(n.x + n.width, 0.f, 1.f) * float(targetW);
        float y1 = std::clamp(n.y + n.height, 0.f, 1.f) * float(targetH);
        v.pixelRect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        return v;
    }

    bool shadowsFor(const Camera& cam) const { return cam.renderShadows && quality.shadowCascades > 0; }

    void checkErrors() {
        GLenum err = g.GetError();
        // Logged once per renderer, as an error that comes back every frame would flood the log.
        if (err != GL_NO_ERROR && !reportedError) {
            reportedError = true;
            Log::error("OpenGL error " + std::to_string(err) + " while drawing");
        }
    }
};

// The quality is copied first because init sizes the shadow atlas from it. init throws when a GL
// function is missing or a shader fails, and g_current is set after it, so a failed renderer does
// not become the current one.
GlRenderer::GlRenderer(const RenderQuality& quality) : impl_(std::make_unique<Impl>()) {
    impl_->quality = quality;
    impl_->init();
    g_current = this;
}

GlRenderer::~GlRenderer() {
    impl_->shutdown();
    if (g_current == this) g_current = nullptr;
}

GlRenderer* GlRenderer::current() {
    return g_current;
}

Overlay& GlRenderer::overlay() {
    return impl_->overlay;
}
const FrameStats& GlRenderer::stats() const {
    return impl_->stats;
}
const char* GlRenderer::glVersion() const {
    return reinterpret_cast<const char*>(impl_->g.GetString(GL_VERSION));
}
bool GlRenderer::isGles() const {
    return impl_->es;
}
const RenderQuality& GlRenderer::quality() const {
    return impl_->quality;
}
// Takes effect at the next draw, when programFor reads the surface detail and drawShadows checks
// the atlas size.
void GlRenderer::setQuality(const RenderQuality& q) {
    impl_->quality = q;
}

void GlRenderer::renderFrame(int width, int height, const RenderTexturePtr& target) {
    Impl& I = *impl_;
    // The counts start afresh only here, so calls to renderCamera and renderView made between
    // frames add to those of the last frame.
    I.stats = {};
    Engine* e = Engine::currentOrNull();
    if (e) {
        I.gatherScene(*e);
        Camera::allCameras(I.cameras);
        // Cameras drawing into textures go first, so the screen can show what they drew (moved
        // forward in place, keeping their order: the list is short).
        for (size_t i = 1; i < I.cameras.size(); ++i)
            for (size_t j = i; j > 0 && I.cameras[j]->targetTexture && !I.cameras[j - 1]->targetTexture; --j)
                std::swap(I.cameras[j], I.cameras[j - 1]);
        // Cameras listed as screen S1, texture T1, screen S2, texture T2 now run as T1, T2, S1,
        // S2.
        for (Camera* c : I.cameras) {
            int w = width, h = height;
            const RenderTexturePtr& dst = c->targetTexture ? c->targetTexture : target;
            // A camera whose target cannot be built is left out, and the others still draw.
            if (!I.bindTarget(dst, w, h)) continue;
            // A target standing in for the screen is drawn at the caller's size, the same one the
            // overlays below are laid out in.
            if (!c->targetTexture && target) {
                w = width;
                h = height;
            }
            I.drawScene(*e, I.viewFor(*c, w, h), c->cullingMask, c->clearFlags, c->backgroundColor,
                        I.shadowsFor(*c));
        }
    }
    int w = width, h = height;
    // The last camera may have left its texture bound, so the final target is bound again before
    // the overlays.
    if (!I.bindTarget(target, w, h)) return;
    if (!e || I.cameras.empty()) {
        // Nothing drew the screen: clear it so that the overlay has a defined background.
        I.g.Viewport(0, 0, width, height);
        I.g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        I.g.DepthMask(GL_TRUE);
        I.g.ClearColor(0, 0, 0, 1);
        I.g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The canvases and the UI passes record into uiOverlay, which is rebuilt each frame. The
    // overlay filled by callers is drawn on top and then emptied.
    I.uiOverlay.clear();
    OverlayFrame frame{width, height};
    if (e) drawCanvases(*e, I.uiOverlay, {float(width), float(height)});
    runUiPasses(I.uiOverlay, frame);
    I.drawOverlay(I.uiOverlay, width, height);
    I.drawOverlay(I.overlay, width, height);
    I.overlay.clear();
    if (++I.frames % 120 == 0) I.collect();
    I.checkErrors();
}

void GlRenderer::renderCamera(const Camera& cam, const RenderTexturePtr& target) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    // An explicit target wins over the camera's own texture; with neither, the default framebuffer
    // is used at the camera's target size.
    const RenderTexturePtr& dst = target ? target : cam.targetTexture;
    int w = cam.targetWidth(), h = cam.targetHeight();
    if (!impl_->bindTarget(dst, w, h)) return;
    // Gathered anew, since this can be called outside renderFrame after the scene has changed.
    impl_->gatherScene(*e);
    impl_->drawScene(*e, impl_->viewFor(cam, w, h), cam.cullingMask, cam.clearFlags, cam.backgroundColor,
                     impl_->shadowsFor(cam));
    impl_->checkErrors();
}

// Draws from a view that needs no Camera, and without shadows. The size from bindTarget goes
// unused, as view.pixelRect already says where to draw.
void GlRenderer::renderView(const CameraView& view, uint32_t mask, ClearFlags clear, Color bg,
                            const RenderTexturePtr& target) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    int w = 0, h = 0;
    if (!impl_->bindTarget(target, w, h)) return;
    impl_->gatherScene(*e);
    impl_->drawScene(*e, view, mask, clear, bg, false);
    impl_->checkErrors();
}

// Returns an empty image when the target cannot be built. Rows come bottom first, as GL stores
// them, and the default framebuffer is left bound afterwards.
Image GlRenderer::readPixels(const RenderTexturePtr& rt) {
    Impl& I = *impl_;
    GpuTarget* t = I.gpuTarget(rt);
    if (!t) return {};
    Image img(t->w, t->h);
    I.g.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    I.g.ReadBuffer(GL_COLOR_ATTACHMENT0);
    I.g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    I.g.ReadPixels(0, 0, t->w, t->h, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    I.g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return img;
}

// Waits until the GPU has carried out the commands issued so far; a draw call by itself may return
// while its work is still queued.
void GlRenderer::finish() {
    impl_->g.Finish();
}

// Reads the back buffer, so it belongs after drawing and before the window swaps, as a swap leaves
// the contents undefined. Rows come bottom first.
Image GlRenderer::readScreen(int width, int height) {
    Impl& I = *impl_;
    Image img(width, height);
    I.g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    I.g.ReadBuffer(GL_BACK);
    I.g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    I.g.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    return img;
}

}  // namespace eng::render
