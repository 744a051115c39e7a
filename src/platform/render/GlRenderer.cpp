#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiDraw.h"

namespace eng::render {

namespace {

GlRenderer* g_current = nullptr;

// Shader bodies are written for GLSL 330 core and GLSL ES 300 alike; only the header differs.
const char* kHeader = "#version 330 core\nprecision highp float;\n";

const char* kMeshVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 w = u_model * vec4(a_position, 1.0);
    v_world = w.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProj * w;
}
)";

const char* kMeshFs = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform int u_lit;
uniform float u_cutoff;
uniform int u_opaque;
uniform vec3 u_ambient;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform int u_pointCount;
uniform vec3 u_pointPos[4];
uniform vec3 u_pointColor[4];
uniform float u_pointRange[4];
uniform vec3 u_cameraPos;
uniform float u_specular;
uniform float u_gloss;
uniform int u_fogMode;
uniform vec3 u_fogParams;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color;
    if (u_cutoff >= 0.0 && albedo.a < u_cutoff) discard;
    vec3 rgb = albedo.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        float ndl = max(dot(n, u_lightDir), 0.0);
        vec3 light = u_ambient + u_lightColor * ndl;
        for (int i = 0; i < 4; ++i) {
            if (i >= u_pointCount) break;
            vec3 d = u_pointPos[i] - v_world;
            float dist = length(d);
            float att = clamp(1.0 - dist / u_pointRange[i], 0.0, 1.0);
            light += u_pointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * att * att;
        }
        rgb *= light;
        if (u_specular > 0.0 && ndl > 0.0) {
            vec3 h = normalize(u_lightDir + normalize(u_cameraPos - v_world));
            rgb += u_lightColor * pow(max(dot(n, h), 0.0), mix(8.0, 96.0, u_gloss)) * u_specular * u_gloss;
        }
    }
    if (u_fogMode > 0) {
        float d = length(v_world - u_cameraPos);
        float f = 1.0;
        if (u_fogMode == 1) f = (u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 0.0001);
        else if (u_fogMode == 2) f = exp(-u_fogParams.z * d);
        else { float k = u_fogParams.z * d; f = exp(-k * k); }
        rgb = mix(u_fogColor, rgb, clamp(f, 0.0, 1.0));
    }
    o_color = vec4(rgb, u_opaque == 1 ? 1.0 : albedo.a);
}
)";

const char* kSkyVs = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_ndc;
void main() {
    v_ndc = a_position.xy;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_ground;
out vec4 o_color;
void main() {
    vec4 pn = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
    vec4 pf = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(pf.xyz / pf.w - pn.xyz / pn.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(y, 0.0, 1.0), 0.6))
                      : mix(u_horizon, u_ground, clamp(-y * 4.0, 0.0, 1.0));
    o_color = vec4(c, 1.0);
}
)";

const char* kSpriteVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

const char* kSpriteFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_alphaOnly;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    if (u_alphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    o_color = v_color * t;
}
)";

struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
};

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

struct GpuTarget {
    std::weak_ptr<RenderTexture> src;
    int w = 0, h = 0;
    bool depth = false;
    uint64_t releases = 0;
    GLuint fbo = 0, color = 0, depthRb = 0;
};

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;  // none for lines and trails
    MeshPtr meshRef;
    MaterialPtr material;
    Mat4 model;
    int queue;
    float distance;
};

// The six planes of a view-projection's frustum, for box culling.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float sign = s == 0 ? 1.f : -1.f;
                auto& p = planes[size_t(i * 2 + s)];
                for (int c = 0; c < 4; ++c) p[size_t(c)] = vp.at(3, c) + sign * vp.at(i, c);
            }
    }
    bool visible(const Bounds& b) const {
        if (b.empty()) return false;
        for (const auto& p : planes) {
            Vec3 v{p[0] >= 0 ? b.max.x : b.min.x, p[1] >= 0 ? b.max.y : b.min.y,
                   p[2] >= 0 ? b.max.z : b.min.z};
            if (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3] < 0) return false;
        }
        return true;
    }
};

}  // namespace

struct GlRenderer::Impl {
    gl::Functions g;
    struct MeshProgram {
        GLuint id = 0;
        GLint model, viewProj, normalMatrix, uvTransform, mainTex, color, lit, cutoff, opaque, ambient,
            lightDir, lightColor, pointCount, pointPos, pointColor, pointRange, cameraPos, specular, gloss,
            fogMode, fogParams, fogColor;
    } mesh;
    struct SkyProgram {
        GLuint id = 0;
        GLint invViewProj, cameraPos, horizon, zenith, ground;
    } sky;
    struct SpriteProgram {
        GLuint id = 0;
        GLint mvp, tex, alphaOnly;
    } sprite;

    GLuint streamVao = 0, streamVbo = 0;
    GLuint whiteTex = 0;
    std::unordered_map<const void*, GpuMesh> meshes;
    std::unordered_map<const void*, GpuTexture> textures;
    std::unordered_map<const void*, GpuTarget> targets;
    Overlay overlay;
    FrameStats stats;
    std::vector<SpriteVertex> verts;
    std::vector<ParticleVertex> particleVerts;
    uint64_t frames = 0;
    bool reportedError = false;

    // ---- set-up
    GLuint compile(GLenum type, const char* body) {
        GLuint s = g.CreateShader(type);
        const char* parts[2] = {kHeader, body};
        g.ShaderSource(s, 2, parts, nullptr);
        g.CompileShader(s);
        GLint ok = 0;
        g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            g.GetShaderInfoLog(s, sizeof log, nullptr, log);
            g.DeleteShader(s);
            throw std::runtime_error(std::string("shader does not compile: ") + log);
        }
        return s;
    }
    GLuint link(const char* vs, const char* fs) {
        GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
        GLuint p = g.CreateProgram();
        g.AttachShader(p, v);
        g.AttachShader(p, f);
        g.LinkProgram(p);
        g.DeleteShader(v);
        g.DeleteShader(f);
        GLint ok = 0;
        g.GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            g.GetProgramInfoLog(p, sizeof log, nullptr, log);
            g.DeleteProgram(p);
            throw std::runtime_error(std::string("shaders do not link: ") + log);
        }
        return p;
    }
    void init() {
        const char* missing = nullptr;
        if (!gl::load(g, &missing))
            throw std::runtime_error(std::string("OpenGL function missing: ") + missing);
        GLuint p = mesh.id = link(kMeshVs, kMeshFs);
        auto u = [&](const char* n) { return g.GetUniformLocation(p, n); };
        mesh.model = u("u_model");
        mesh.viewProj = u("u_viewProj");
        mesh.normalMatrix = u("u_normalMatrix");
        mesh.uvTransform = u("u_uvTransform");
        mesh.mainTex = u("u_mainTex");
        mesh.color = u("u_color");
        mesh.lit = u("u_lit");
        mesh.cutoff = u("u_cutoff");
        mesh.opaque = u("u_opaque");
        mesh.ambient = u("u_ambient");
        mesh.lightDir = u("u_lightDir");
        mesh.lightColor = u("u_lightColor");
        mesh.pointCount = u("u_pointCount");
        mesh.pointPos = u("u_pointPos");
        mesh.pointColor = u("u_pointColor");
        mesh.pointRange = u("u_pointRange");
        mesh.cameraPos = u("u_cameraPos");
        mesh.specular = u("u_specular");
        mesh.gloss = u("u_gloss");
        mesh.fogMode = u("u_fogMode");
        mesh.fogParams = u("u_fogParams");
        mesh.fogColor = u("u_fogColor");
        p = sky.id = link(kSkyVs, kSkyFs);
        sky.invViewProj = u("u_invViewProj");
        sky.cameraPos = u("u_cameraPos");
        sky.horizon = u("u_horizon");
        sky.zenith = u("u_zenith");
        sky.ground = u("u_ground");
        p = sprite.id = link(kSpriteVs, kSpriteFs);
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

        uint32_t white = 0xffffffffu;
        g.GenTextures(1, &whiteTex);
        g.BindTexture(GL_TEXTURE_2D, whiteTex);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    void shutdown() {
        for (auto& [k, m] : meshes) freeMesh(m);
        for (auto& [k, t] : textures) g.DeleteTextures(1, &t.tex);
        for (auto& [k, t] : targets) freeTarget(t);
        meshes.clear();
        textures.clear();
        targets.clear();
        if (whiteTex) g.DeleteTextures(1, &whiteTex);
        if (streamVbo) g.DeleteBuffers(1, &streamVbo);
        if (streamVao) g.DeleteVertexArrays(1, &streamVao);
        for (GLuint p : {mesh.id, sky.id, sprite.id})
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
        t = GpuTarget{};
    }
    GpuMesh* gpuMesh(const MeshPtr& m) {
        if (!m || m->indices.empty()) return nullptr;
        GpuMesh& gm = meshes[m.get()];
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
            Vec3 n = i < m->normals.size() ? m->normals[i] : Vec3{0, 1, 0};
            Vec2 t = i < m->uvs.size() ? m->uvs[i] : Vec2{};
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        g.BindVertexArray(gm.vao);
        g.BindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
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
        if (!gt.tex) g.GenTextures(1, &gt.tex);
        gt.src = t;
        gt.version = t->version();
        g.BindTexture(GL_TEXTURE_2D, gt.tex);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->image().data());
        bool smooth = t->filter == FilterMode::Bilinear;
        if (smooth) g.GenerateMipmap(GL_TEXTURE_2D);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        GLint wrap = t->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return gt.tex;
    }
    GLuint fontTexture(const FontPtr& f) {
        GpuTexture& gt = textures[f.get()];
        if (gt.tex && gt.version == f->atlasVersion() && !gt.src.expired()) return gt.tex;
        UploadGuard guard(*this);
        if (!gt.tex) g.GenTextures(1, &gt.tex);
        gt.src = f;
        gt.version = f->atlasVersion();
        g.BindTexture(GL_TEXTURE_2D, gt.tex);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
            freeTarget(t);
            return nullptr;
        }
        return &t;
    }
    // Drops GPU copies whose source is gone.
    void collect() {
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
        if (!rt) {
            g.BindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        GpuTarget* t = gpuTarget(rt);
        if (!t) return false;
        g.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        w = t->w;
        h = t->h;
        return true;
    }

    // ---- scene drawing
    struct Lighting {
        Vec3 ambient, dir{0, 1, 0}, dirColor;
        int points = 0;
        float pointPos[12] = {}, pointColor[12] = {}, pointRange[4] = {};
        int fogMode = 0;
        Vec3 fogParams, fogColor;
    };
    Lighting gatherLighting(Engine& e) {
        Lighting L;
        const RenderSettingsData& rs = RenderSettings::current();
        L.ambient = Vec3{rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b} * rs.ambientIntensity;
        const Light* sun = nullptr;
        std::vector<const Light*> points;
        for (Light* l : e.findObjectsOfType<Light>()) {
            if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
            if (l->type == LightType::Directional) {
                if (!sun || l->intensity > sun->intensity) sun = l;
            } else {
                points.push_back(l);
            }
        }
        if (sun) {
            L.dir = -sun->transform().forward();
            L.dirColor = Vec3{sun->color.r, sun->color.g, sun->color.b} * sun->intensity;
        }
        std::stable_sort(points.begin(), points.end(),
                         [](auto* a, auto* b) { return a->intensity > b->intensity; });
        for (const Light* l : points) {
            if (L.points == 4) break;
            Vec3 p = l->transform().position();
            int i = L.points++;
            L.pointPos[i * 3] = p.x;
            L.pointPos[i * 3 + 1] = p.y;
            L.pointPos[i * 3 + 2] = p.z;
            L.pointColor[i * 3] = l->color.r * l->intensity;
            L.pointColor[i * 3 + 1] = l->color.g * l->intensity;
            L.pointColor[i * 3 + 2] = l->color.b * l->intensity;
            L.pointRange[i] = std::max(0.01f, l->range);
        }
        if (rs.fog) {
            L.fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
            L.fogParams = {rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity};
            L.fogColor = {rs.fogColor.r, rs.fogColor.g, rs.fogColor.b};
        }
        return L;
    }

    void drawSky(const CameraView& view) {
        const RenderSettingsData& rs = RenderSettings::current();
        if (!rs.skybox) return;
        Color h = rs.skybox->getColor("_HorizonColor"), z = rs.skybox->getColor("_ZenithColor"),
              gr = rs.skybox->getColor("_GroundColor");
        g.UseProgram(sky.id);
        Mat4 inv = view.viewProjection().inverse();
        g.UniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, inv.data());
        g.Uniform3f(sky.cameraPos, view.position.x, view.position.y, view.position.z);
        g.Uniform3f(sky.horizon, h.r, h.g, h.b);
        g.Uniform3f(sky.zenith, z.r, z.g, z.b);
        g.Uniform3f(sky.ground, gr.r, gr.g, gr.b);
        g.Disable(GL_DEPTH_TEST);
        g.DepthMask(GL_FALSE);
        g.Disable(GL_BLEND);
        g.Disable(GL_CULL_FACE);
        verts = {{-1, -1, 0, 0, 0, 1, 1, 1, 1}, {3, -1, 0, 0, 0, 1, 1, 1, 1}, {-1, 3, 0, 0, 0, 1, 1, 1, 1}};
        streamDraw();
        g.DepthMask(GL_TRUE);
        g.Enable(GL_DEPTH_TEST);
    }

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
            g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else if (k == ShaderKind::Additive) {
            g.Enable(GL_BLEND);
            g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            g.Disable(GL_BLEND);
        }
    }

    void drawMesh(const DrawItem& it, const CameraView& view, const Lighting& L, const Mat4& vp) {
        GpuMesh* gm = gpuMesh(it.meshRef);
        if (!gm) return;
        const Material& m = *it.material;
        ShaderKind k = m.shader();
        bool lit = k == ShaderKind::Standard || k == ShaderKind::Cutout || k == ShaderKind::Transparent;
        Color c = m.getColor("_Color") * m.getColor("_TintColor");
        if (k == ShaderKind::Transparent || k == ShaderKind::Additive) {
            if (c.a <= 0.f) return;
        }
        setBlend(k);
        g.DepthMask(k == ShaderKind::Transparent || k == ShaderKind::Additive ? GL_FALSE : GL_TRUE);
        g.UniformMatrix4fv(mesh.model, 1, GL_FALSE, it.model.data());
        g.UniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, vp.data());
        auto nm = normalMatrix(it.model);
        g.UniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, nm.data());
        Vec2 sc = m.getTextureScale("_MainTex"), of = m.getTextureOffset("_MainTex");
        g.Uniform4f(mesh.uvTransform, sc.x, sc.y, of.x, of.y);
        g.ActiveTexture(GL_TEXTURE0);
        g.BindTexture(GL_TEXTURE_2D, gpuTexture(m.mainTexture()));
        g.Uniform1i(mesh.mainTex, 0);
        g.Uniform4f(mesh.color, c.r, c.g, c.b, c.a);
        g.Uniform1i(mesh.lit, lit ? 1 : 0);
        g.Uniform1f(mesh.cutoff, k == ShaderKind::Cutout ? m.getFloat("_Cutoff") : -1.f);
        g.Uniform1i(mesh.opaque, k == ShaderKind::Transparent || k == ShaderKind::Additive ? 0 : 1);
        bool highlights = lit && !m.isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF");
        g.Uniform1f(mesh.specular, highlights ? m.getFloat("_SpecularHighlights") : 0.f);
        g.Uniform1f(mesh.gloss, std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f));
        g.Uniform3f(mesh.ambient, L.ambient.x, L.ambient.y, L.ambient.z);
        g.Uniform3f(mesh.lightDir, L.dir.x, L.dir.y, L.dir.z);
        g.Uniform3f(mesh.lightColor, L.dirColor.x, L.dirColor.y, L.dirColor.z);
        g.Uniform1i(mesh.pointCount, L.points);
        if (L.points > 0) {
            g.Uniform3fv(mesh.pointPos, L.points, L.pointPos);
            g.Uniform3fv(mesh.pointColor, L.points, L.pointColor);
            g.Uniform1fv(mesh.pointRange, L.points, L.pointRange);
        }
        g.Uniform3f(mesh.cameraPos, view.position.x, view.position.y, view.position.z);
        g.Uniform1i(mesh.fogMode, L.fogMode);
        g.Uniform3f(mesh.fogParams, L.fogParams.x, L.fogParams.y, L.fogParams.z);
        // Added light fades to nothing in fog rather than to the fog's colour.
        Vec3 fc = k == ShaderKind::Additive ? Vec3{} : L.fogColor;
        g.Uniform3f(mesh.fogColor, fc.x, fc.y, fc.z);
        g.BindVertexArray(gm->vao);
        g.DrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gm->count / 3;
    }

    void drawRibbon(const std::vector<Vec3>& pts, const std::vector<float>& widths,
                    const std::vector<Color>& colors, const MaterialPtr& mat, const CameraView& view,
                    const Mat4& vp) {
        auto rib = buildRibbon(pts, widths, colors, view.position);
        if (rib.size() < 4) return;
        Color tint = mat ? mat->getColor("_Color") * mat->getColor("_TintColor") : Color::white();
        ShaderKind k =
            mat && mat->shader() == ShaderKind::Additive ? ShaderKind::Additive : ShaderKind::Transparent;
        for (size_t i = 0; i + 3 < rib.size(); i += 2) {
            const RibbonVertex* q[4] = {&rib[i], &rib[i + 1], &rib[i + 2], &rib[i + 3]};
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
        g.Disable(GL_CULL_FACE);
        streamDraw();
        g.Enable(GL_CULL_FACE);
    }

    // Particle systems after everything else in the view, blended and depth-tested without writing
    // depth, the farthest system first (higher sortingOrder later).
    void drawParticles(Engine& e, const CameraView& view, uint32_t mask, const Frustum& fr, const Mat4& vp) {
        struct Item {
            const ParticleSystemRenderer* renderer;
            const ParticleSystem* system;
            float distance;
        };
        std::vector<Item> list;
        for (ParticleSystemRenderer* pr : e.findObjectsOfType<ParticleSystemRenderer>()) {
            if (!pr->visible() || !(mask & layerMask(pr->gameObject().layer))) continue;
            const ParticleSystem* ps = pr->gameObject().GetComponent<ParticleSystem>();
            if (!ps || ps->particleCount(false) == 0) continue;
            Bounds b = pr->bounds();
            if (!fr.visible(b)) continue;
            list.push_back({pr, ps, distance(b.center(), view.position)});
        }
        if (list.empty()) return;
        std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        });
        g.UseProgram(sprite.id);
        g.UniformMatrix4fv(sprite.mvp, 1, GL_FALSE, vp.data());
        g.ActiveTexture(GL_TEXTURE0);
        g.Uniform1i(sprite.tex, 0);
        g.Uniform1i(sprite.alphaOnly, 0);
        g.DepthMask(GL_FALSE);
        g.Disable(GL_CULL_FACE);
        for (const Item& it : list) {
            particleVerts.clear();
            buildParticleQuads(*it.system, *it.renderer, view, particleVerts);
            MaterialPtr mat = it.renderer->sharedMaterial();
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

    void drawScene(Engine& e, const CameraView& view, uint32_t mask, ClearFlags clear, Color bg) {
        ++stats.cameras;
        const Rect& r = view.pixelRect;
        int x = int(std::lround(r.x)), y = int(std::lround(r.y)), w = int(std::lround(r.width)),
            h = int(std::lround(r.height));
        if (w <= 0 || h <= 0) return;
        g.Viewport(x, y, w, h);
        g.Scissor(x, y, w, h);
        g.Enable(GL_SCISSOR_TEST);
        g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        g.DepthMask(GL_TRUE);
        const RenderSettingsData& rs = RenderSettings::current();
        if (clear == ClearFlags::Skybox) {
            // Without a sky material the background colour shows.
            Color c = bg;
            g.ClearColor(c.r, c.g, c.b, 1.f);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == ClearFlags::SolidColor) {
            g.ClearColor(bg.r, bg.g, bg.b, bg.a);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == ClearFlags::Depth) {
            g.Clear(GL_DEPTH_BUFFER_BIT);
        }
        if (clear == ClearFlags::Skybox && rs.skybox) drawSky(view);

        Mat4 vp = view.viewProjection();
        Frustum fr(vp);
        Lighting L = gatherLighting(e);
        std::vector<DrawItem> items;
        for (MeshRenderer* mr : e.findObjectsOfType<MeshRenderer>()) {
            if (!mr->visible() || !(mask & layerMask(mr->gameObject().layer))) continue;
            MeshPtr m = mr->mesh();
            if (!m) continue;
            Mat4 model = worldMatrix(mr->transform());
            Bounds b = transformBounds(m->bounds(), model);
            if (!fr.visible(b)) continue;
            float d = distance(b.center(), view.position);
            for (const MaterialPtr& mat : mr->sharedMaterials()) {
                if (!mat || mat->shader() == ShaderKind::Skybox) continue;
                items.push_back({mr, m.get(), m, mat, model, mat->renderQueue(), d});
            }
            if (mr->sharedMaterials().empty()) {
                static const MaterialPtr kDefault =
                    std::make_shared<Material>(ShaderKind::Standard, "Default");
                items.push_back({mr, m.get(), m, kDefault, model, 2000, d});
            }
        }
        // Opaque first (by queue, then state), then blended far to near.
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            bool ta = a.queue > 2500, tb = b.queue > 2500;
            if (ta != tb) return tb;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (ta) {
                if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                    return a.renderer->sortingOrder < b.renderer->sortingOrder;
                return a.distance > b.distance;
            }
            if (a.material != b.material) return a.material < b.material;
            return a.mesh < b.mesh;
        });
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Enable(GL_CULL_FACE);
        g.CullFace(GL_BACK);
        g.FrontFace(GL_CW);
        g.UseProgram(mesh.id);
        for (const DrawItem& it : items) drawMesh(it, view, L, vp);

        // Lines and trails over the meshes, depth-tested but not writing depth.
        std::vector<Vec3> pts;
        std::vector<float> widths;
        std::vector<Color> colors;
        for (LineRenderer* lr : e.findObjectsOfType<LineRenderer>()) {
            if (!lr->visible() || !(mask & layerMask(lr->gameObject().layer))) continue;
            pts = lr->worldPositions();
            widths.clear();
            colors.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                float t = pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.f;
                widths.push_back(lr->startWidth + (lr->endWidth - lr->startWidth) * t);
                colors.push_back(Color::lerp(lr->startColor, lr->endColor, t));
            }
            drawRibbon(pts, widths, colors, lr->sharedMaterial(), view, vp);
        }
        for (TrailRenderer* tr : e.findObjectsOfType<TrailRenderer>()) {
            if (!tr->visible() || !(mask & layerMask(tr->gameObject().layer))) continue;
            tr->ribbon(pts, widths, colors);
            drawRibbon(pts, widths, colors, tr->sharedMaterial(), view, vp);
        }
        drawParticles(e, view, mask, fr, vp);
        g.DepthMask(GL_TRUE);
        g.Disable(GL_BLEND);
        g.Disable(GL_SCISSOR_TEST);
    }

    // ---- overlay
    void drawOverlay(Overlay& o, int w, int h) {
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
        int alphaOnly = -1;
        std::vector<Rect> clips;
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
                    if (GpuTarget* t = gpuTarget(im->renderTexture)) tex = t->color;
                } else {
                    tex = gpuTexture(im->texture);
                }
                bind(tex, 0);
                quad(im->rect, im->uv, im->tint);
            } else if (auto* tx = std::get_if<Overlay::DrawText>(&cmd)) {
                if (!tx->font) continue;
                bind(fontTexture(tx->font), 1);
                float aw = float(tx->font->atlasWidth()), ah = float(tx->font->atlasHeight());
                for (const GlyphQuad& q : tx->layout.quads) {
                    // Atlas rows run from the top: the quad's top samples the glyph's first row.
                    Rect uv{float(q.atlasX) / aw, float(q.atlasY + q.atlasH) / ah, float(q.atlasW) / aw,
                            -float(q.atlasH) / ah};
                    quad(q.rect, uv, q.color);
                }
            } else if (auto* tr = std::get_if<Overlay::DrawTriangles>(&cmd)) {
                bind(gpuTexture(tr->texture), 0);
                for (const Overlay::Vertex& v : tr->vertices)
                    verts.push_back({v.position.x, v.position.y, 0, v.uv.x, v.uv.y, v.color.r, v.color.g,
                                     v.color.b, v.color.a});
            } else if (auto* pc = std::get_if<Overlay::PushClip>(&cmd)) {
                Rect r = pc->rect;
                if (!clips.empty()) {
                    const Rect& p = clips.back();
                    float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
                    float x1 = std::min(r.xMax(), p.xMax()), y1 = std::min(r.yMax(), p.yMax());
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                clips.push_back(r);
                applyClip();
            } else if (std::holds_alternative<Overlay::PopClip>(cmd)) {
                if (!clips.empty()) clips.pop_back();
                applyClip();
            }
        }
        streamDraw();
        g.Disable(GL_SCISSOR_TEST);
        g.Disable(GL_BLEND);
        g.DepthMask(GL_TRUE);
    }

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

    void checkErrors() {
        GLenum err = g.GetError();
        if (err != GL_NO_ERROR && !reportedError) {
            reportedError = true;
            Log::error("OpenGL error " + std::to_string(err) + " while drawing");
        }
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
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

void GlRenderer::renderFrame(int width, int height, const RenderTexturePtr& target) {
    Impl& I = *impl_;
    I.stats = {};
    Engine* e = Engine::currentOrNull();
    if (e) {
        std::vector<Camera*> cams = Camera::allCameras();
        // Cameras drawing into textures go first, so the screen can show what they drew.
        std::stable_partition(cams.begin(), cams.end(),
                              [](const Camera* c) { return c->targetTexture != nullptr; });
        for (Camera* c : cams) {
            int w = width, h = height;
            const RenderTexturePtr& dst = c->targetTexture ? c->targetTexture : target;
            if (!I.bindTarget(dst, w, h)) continue;
            if (!c->targetTexture && target) {
                w = width;
                h = height;
            }
            I.drawScene(*e, I.viewFor(*c, w, h), c->cullingMask, c->clearFlags, c->backgroundColor);
        }
    }
    int w = width, h = height;
    if (!I.bindTarget(target, w, h)) return;
    if (!e || Camera::allCameras().empty()) {
        // Nothing drew the screen: clear it so that the overlay has a defined background.
        I.g.Viewport(0, 0, width, height);
        I.g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        I.g.DepthMask(GL_TRUE);
        I.g.ClearColor(0, 0, 0, 1);
        I.g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Overlay ui;
    OverlayFrame frame{width, height};
    if (e) drawCanvases(*e, ui, {float(width), float(height)});
    runUiPasses(ui, frame);
    I.drawOverlay(ui, width, height);
    I.drawOverlay(I.overlay, width, height);
    I.overlay.clear();
    if (++I.frames % 120 == 0) I.collect();
    I.checkErrors();
}

void GlRenderer::renderCamera(const Camera& cam, const RenderTexturePtr& target) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const RenderTexturePtr& dst = target ? target : cam.targetTexture;
    int w = cam.targetWidth(), h = cam.targetHeight();
    if (!impl_->bindTarget(dst, w, h)) return;
    impl_->drawScene(*e, impl_->viewFor(cam, w, h), cam.cullingMask, cam.clearFlags, cam.backgroundColor);
    impl_->checkErrors();
}

void GlRenderer::renderView(const CameraView& view, uint32_t mask, ClearFlags clear, Color bg,
                            const RenderTexturePtr& target) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    int w = 0, h = 0;
    if (!impl_->bindTarget(target, w, h)) return;
    impl_->drawScene(*e, view, mask, clear, bg);
    impl_->checkErrors();
}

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
