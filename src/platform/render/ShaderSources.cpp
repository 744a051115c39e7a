/*
 * Holds the GLSL text of four programs and builds complete shader sources from it. mesh(),
 * shadow(), sky() and sprite() return pairs of vertex and fragment bodies without a version line.
 * assemble() puts the header, the feature defines and, if asked, the shared Frame block ahead of
 * one body, so the preprocessor picks the variant instead of branches at run time. Both stages of
 * a mesh program need the same defines, because some of its varyings exist only in some variants.
 */
#include "platform/render/ShaderSources.h"

#include <string>

namespace eng::render::shaders {

// GLSL wants the version directive ahead of other code, so this text has to stay at the front of
// what assemble() builds. The shadow sampler line is needed even without shadows, since the mesh
// fragment body declares u_shadowMap in each variant.
std::string header(bool es) {
    // GLSL ES 3.00 has no default float precision in fragment shaders and none at all for shadow
    // samplers; desktop GLSL accepts the float and int lines and ignores them.
    if (es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

// std140 fixes the offsets, so the code that fills the buffer must match the order and sizes here.
// The first matrix takes 64 bytes and the four shadow matrices 256, so f_camera starts at byte
// 320; fifteen vec4s follow, for 560 bytes in total. Using vec4 throughout avoids padding, which
// is why single values ride in w components. A member added anywhere but the end shifts those
// after it.
const char* const kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 f_viewProj;
    mat4 f_shadowMatrix[4];  // world to a cascade's 0..1 square and depth
    vec4 f_camera;           // position; w: time in seconds
    vec4 f_cameraForward;    // w: unused
    vec4 f_sunDir;           // toward the sun; w: shadow cascades in use (0: none)
    vec4 f_sunColor;         // linear, times intensity; w: exposure
    vec4 f_sunDisplay;       // as authored; w: how much fog brightens toward the sun
    vec4 f_ambientSky;       // linear; w: share of window panes lit
    vec4 f_ambientGround;    // linear
    vec4 f_fogColor;         // display; w: 0 none, 1 linear, 2 exponential, 3 exponential squared
    vec4 f_fogParams;        // start, end, density
    vec4 f_shadowSplits;     // far view depth of each cascade
    vec4 f_shadowTexel;      // world size of a texel of each cascade
    vec4 f_shadowAtlas;      // tile columns, rows, 1 / atlas width, 1 / atlas height
    vec4 f_skyHorizon;       // linear, for reflections
    vec4 f_skyZenith;        // linear
    vec4 f_windowLight;      // display colour of lit panes
};
)";

namespace {

// The world position is computed once, for the fragment stage and for f_viewProj, so this body
// needs the Frame block. Normals take their own matrix because a non-uniform scale in u_model
// would tilt them; the fragment stage normalises them again. The uv transform scales by xy and
// adds zw: 0.5 with scale 2 and offset 0.25 gives 1.25. v_meshUv bypasses it, so texture tiling
// cannot move road markings or panes. The guards must match those on the inputs of kMeshFs, or the
// stages will not link.
const char* kMeshVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#if defined(LIT) && SURFACE != 0
out vec3 v_object;  // surface detail on things that move stays put on them
out vec2 v_meshUv;  // road markings and window panes follow the mesh's own uv
#endif
void main() {
    vec4 w = u_model * vec4(a_position, 1.0);
    v_world = w.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#if defined(LIT) && SURFACE != 0
    v_object = a_position;
    v_meshUv = a_uv;
#endif
    gl_Position = f_viewProj * w;
}
)";

// Colour pipeline (Shading.h repeats it on the CPU), shadows, noise and the surface kinds.
const char* kMeshFs = R"(
#define SURFACE_PLAIN 0
#define SURFACE_SNOW 1
#define SURFACE_ASPHALT 2
#define SURFACE_ROAD 3
#define SURFACE_PAVEMENT 4
#define SURFACE_CONCRETE 5
#define SURFACE_BRICK 6
#define SURFACE_PLASTER 7
#define SURFACE_METAL 8
#define SURFACE_PAINT 9
#define SURFACE_GLASS 10
#define SURFACE_WOOD 11
#define SURFACE_WATER 12
#define SURFACE_FOLIAGE 13
#define SURFACE_ROCK 14
#define SURFACE_DIRT 15
#define SURFACE_SKIN 16
#define SURFACE_CLOTH 17
#define SURFACE_RUBBER 18

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#if defined(LIT) && SURFACE != 0
in vec3 v_object;
in vec2 v_meshUv;
#endif
uniform mat4 u_model;
uniform sampler2D u_mainTex;
uniform sampler2D u_noise;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_color;     // display
uniform vec4 u_emission;  // display
uniform vec4 u_material;  // cutoff, opaque, highlight strength, glossiness
uniform vec4 u_detail;    // detail scale, pattern, width, variation
uniform int u_textured;   // 0: the material has no texture (spares the lookup)
uniform int u_pointCount;
uniform vec4 u_pointPos[8];    // w: range
uniform vec4 u_pointColor[8];  // linear, times intensity
out vec4 o_color;

// A gamma of 2: a square and a square root, far cheaper than powers where pixels are shaded in
// software, and close enough to the display's curve for flat-shaded scenery.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
vec3 toneMap(vec3 x) {
    x *= f_sunColor.w;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 applyFog(vec3 c, bool additive) {
    int mode = int(f_fogColor.w + 0.5);
    if (mode == 0) return c;
    vec3 toPoint = v_world - f_camera.xyz;
    float d = length(toPoint);
    float f = 1.0;
    if (mode == 1) f = (f_fogParams.y - d) / max(f_fogParams.y - f_fogParams.x, 0.0001);
    else if (mode == 2) f = exp(-f_fogParams.z * d);
    else { float k = f_fogParams.z * d; f = exp(-k * k); }
    vec3 fog = f_fogColor.rgb;
    if (f_sunDisplay.w > 0.0 && d > 0.0001) {
        float s = max(dot(toPoint / d, f_sunDir.xyz), 0.0);
        s *= s;
        s *= s;
        s *= s * f_sunDisplay.w;
        fog = mix(fog, f_sunDisplay.rgb, s);
    }
    if (additive) fog = vec3(0.0);
    return mix(fog, c, clamp(f, 0.0, 1.0));
}

#ifdef LIT
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// Noise tile: r a smooth height, gb its slope (0.5 is flat), a finer noise. Mipmapped, so it
// fades to its average where it would be smaller than a pixel.
vec4 noiseAt(vec2 p) { return texture(u_noise, p); }

// A surface's own plane: the ground's xz, or a wall's horizontal axis and height. `t` and `b`
// are the world directions of the plane's two coordinates.
vec2 planar(vec3 p, vec3 n, out vec3 t, out vec3 b) {
    vec3 a = abs(n);
    if (a.y > 0.7) { t = vec3(1.0, 0.0, 0.0); b = vec3(0.0, 0.0, 1.0); return p.xz; }
    b = vec3(0.0, 1.0, 0.0);
    if (a.x > a.z) { t = vec3(0.0, 0.0, 1.0); return p.zy; }
    t = vec3(1.0, 0.0, 0.0);
    return p.xy;
}

// Tilts a normal by the noise's slope at `uv` (in the plane of t and b).
vec3 bump(vec3 n, vec2 uv, vec3 t, vec3 b, float strength) {
    vec2 g = (noiseAt(uv).gb - 0.5) * 2.0;
    return normalize(n - (t * g.x + b * g.y) * strength);
}

// 1 on a line of half-width `w` about 0 in coordinate x, anti-aliased by the pixel's footprint.
float stripe(float x, float w) {
    float aa = max(fwidth(x), 0.0001);
    return 1.0 - smoothstep(w - aa, w + aa, abs(x));
}

// How much of a pattern of `cells` per unit survives at this pixel's footprint: 1 when a cell is
// many pixels wide, 0 when it shrinks below about two.
float keep(vec2 cells) {
    vec2 fw = fwidth(cells);
    return clamp(1.5 - 2.0 * max(fw.x, fw.y), 0.0, 1.0);
}

struct SurfacePoint {
    vec3 albedo;       // linear
    vec3 n;
    float gloss;
    float highlight;
    float reflectivity;  // how much of the sky it mirrors at grazing angles
    float wrap;          // light reaching round the shadow side (foliage, skin)
    vec3 emission;       // linear
};

vec3 skyAt(vec3 r) {
    if (r.y >= 0.0) return mix(f_skyHorizon.rgb, f_skyZenith.rgb, pow(clamp(r.y, 0.0, 1.0), 0.6));
    return f_skyHorizon.rgb * mix(0.6, 0.25, clamp(-r.y * 4.0, 0.0, 1.0));
}

void surfaceDetail(inout SurfacePoint s, vec3 view) {
    float ds = max(u_detail.x, 0.0001);
    float variation = u_detail.w;
    vec3 t;
    vec3 b;
#if SURFACE == SURFACE_SNOW
    vec2 p = v_world.xz;
    if (s.n.y > 0.5) {
        // Wind drifts: long low swells, then ripples across them.
        vec4 big = noiseAt(p / (47.0 * ds) * vec2(1.0, 0.5));
        vec4 mid = noiseAt(p / (6.0 * ds) * vec2(0.7, 1.2));
        vec2 g = (big.gb - 0.5) * 0.9 + (mid.gb - 0.5) * 0.15;
        s.n = normalize(s.n - vec3(g.x, 0.0, g.y));
        s.albedo *= 1.0 - variation * (0.1 * (1.0 - big.r) + 0.05 * mid.a);
    } else {
        s.albedo *= 1.0 - variation * 0.08 * noiseAt(planar(v_world, s.n, t, b) / 3.0).r;
    }
    // Glints of single crystals near the viewer.
    float d = length(v_world - f_camera.xyz);
    if (d < 35.0) {
        vec2 cell = floor(p * 28.0);
        float h = hash12(cell + floor(view.xz * 9.0));
        s.emission += f_sunColor.rgb * step(0.996, h) * 0.6 * (1.0 - d / 35.0) * max(dot(s.n, f_sunDir.xyz), 0.0);
    }
#elif SURFACE == SURFACE_ASPHALT || SURFACE == SURFACE_ROAD
    vec2 p = v_world.xz;
    vec4 fine = noiseAt(p * 1.3 / ds);
    vec4 repair = noiseAt(p / (13.0 * ds));
    s.albedo *= (0.8 + 0.4 * fine.a) * (1.0 + variation * 0.28 * (smoothstep(0.45, 0.62, repair.r) - 0.5));
    s.n = bump(s.n, p * 1.3 / ds, vec3(1.0, 0.0, 0.0), vec3(0.0, 0.0, 1.0), 0.12);
#if SURFACE == SURFACE_ROAD
    // Markings: uv.x is metres across from the centre line, uv.y metres along.
    float u = v_meshUv.x, along = v_meshUv.y, width = u_detail.z;
    int mode = int(u_detail.y + 0.5);
    float paint = 0.0;
    vec3 paintColour = vec3(0.85);
    if (mode == 1 || mode == 2) {
        float edge = width * 0.5 - 0.35;
        if (width > 1.0) paint = max(paint, stripe(abs(u) - edge, 0.07));
        if (mode == 1) {
            float dash = fract(along / 9.0);
            float aa = max(fwidth(along / 9.0), 0.0001);
            paint = max(paint, stripe(u, 0.07) * (smoothstep(0.0, aa, dash) - smoothstep(0.34 - aa, 0.34, dash)));
        } else {
            float yellow = stripe(abs(u) - 0.16, 0.06);
            paint = max(paint, yellow);
            if (yellow > 0.0) paintColour = mix(paintColour, vec3(0.85, 0.62, 0.1), yellow);
        }
    } else if (mode == 3) {
        // A zebra crossing: bands along the road, a metre apart.
        float band = fract(u / 1.0 + 0.25);
        float aa = max(fwidth(u), 0.0001);
        paint = smoothstep(0.0, aa, band) - smoothstep(0.5 - aa, 0.5, band);
        paint *= step(abs(u), width * 0.5 - 0.3);
    }
    float worn = 0.7 + 0.3 * fine.r;
    s.albedo = mix(s.albedo, toLinear(paintColour), clamp(paint * worn, 0.0, 1.0));
    s.gloss = mix(s.gloss, 0.4, paint);
#endif
#elif SURFACE == SURFACE_PAVEMENT || SURFACE == SURFACE_CONCRETE
    vec2 p = planar(v_world, s.n, t, b);
    vec4 blot = noiseAt(p / (9.0 * ds));
    vec4 fine = noiseAt(p * 1.1 / ds);
    s.albedo *= (1.0 + variation * 0.16 * (blot.r - 0.5)) * (0.92 + 0.16 * fine.a);
#if SURFACE == SURFACE_PAVEMENT
    vec2 slabs = p / (1.2 * ds);
#else
    vec2 slabs = p / (vec2(3.0, 1.5) * ds);
#endif
    bool jointed = SURFACE == SURFACE_PAVEMENT || u_detail.y > 0.5;
    if (jointed) {
        vec2 f = fract(slabs);
        float joint = max(stripe(min(f.x, 1.0 - f.x), 0.012), stripe(min(f.y, 1.0 - f.y), 0.012));
        float k = keep(slabs);
        float tone = hash12(floor(slabs));
        s.albedo *= mix(1.0, (0.88 + 0.24 * tone * variation) * (1.0 - 0.45 * joint), k);
    }
    s.n = bump(s.n, p * 1.1 / ds, t, b, 0.08);
#elif SURFACE == SURFACE_BRICK
    vec2 p = planar(v_world, s.n, t, b);
    if (abs(s.n.y) < 0.7) {
        // Running bond: 24 x 8 cm bricks, each row shifted half a brick.
        vec2 c = p / (vec2(0.24, 0.08) * ds);
        float row = floor(c.y);
        c.x += 0.5 * mod(row, 2.0);
        vec2 cell = floor(c);
        vec2 f = fract(c);
        float mortar = max(stripe(min(f.x, 1.0 - f.x), 0.05), stripe(min(f.y, 1.0 - f.y), 0.08));
        float k = keep(c);
        float h = hash12(cell);
        vec3 brick = s.albedo * (0.78 + 0.44 * h * variation) * vec3(1.0, 0.97 - 0.06 * h, 0.95);
        vec3 mortarColour = toLinear(vec3(0.62, 0.6, 0.56));
        vec3 closeUp = mix(brick, mortarColour, mortar);
        vec3 distant = mix(s.albedo, mortarColour, 0.18);
        s.albedo = mix(distant, closeUp, k);
    }
    s.albedo *= 0.9 + 0.2 * noiseAt(p / (6.0 * ds)).r;
#elif SURFACE == SURFACE_PLASTER
    vec2 p = planar(v_world, s.n, t, b);
    s.albedo *= (1.0 + variation * 0.22 * (noiseAt(p / (7.0 * ds)).r - 0.5)) * (0.94 + 0.12 * noiseAt(p * 2.0).a);
    // Rain streaks and grime near the ground.
    s.albedo *= 1.0 - 0.12 * variation * noiseAt(vec2(p.x * 0.7, p.y * 0.05)).a;
    s.albedo *= mix(0.72, 1.0, clamp(v_world.y / 2.5, 0.0, 1.0));
#elif SURFACE == SURFACE_METAL
    vec2 p = planar(v_object, s.n, t, b);
    s.albedo *= 1.0 - variation * 0.25 * noiseAt(vec2(p.x * 0.6, p.y * 0.08) / ds).a;
    s.reflectivity = 0.35;
    float pitch = u_detail.y;
    if (pitch > 0.0 && abs(s.n.y) < 0.7) {
        float a = p.x / pitch;
        float k = keep(vec2(a, 0.0));
        s.n = normalize(s.n + t * cos(6.2831853 * a) * 0.45 * k);
        s.albedo *= 1.0 - 0.1 * k * (0.5 + 0.5 * sin(6.2831853 * a));
    }
#elif SURFACE == SURFACE_PAINT
    s.reflectivity = 0.85;
    s.albedo *= 0.97 + 0.06 * noiseAt(planar(v_object, s.n, t, b) * 3.0).a;
#elif SURFACE == SURFACE_GLASS
    s.reflectivity = 1.0;
    if (u_detail.y > 0.5) {
        // One pane per uv unit: a frame round it, a bar across, lit from inside at night.
        vec2 cell = floor(v_meshUv);
        vec2 f = fract(v_meshUv);
        float frame = max(stripe(min(f.x, 1.0 - f.x), 0.07), stripe(min(f.y, 1.0 - f.y), 0.07));
        frame = max(frame, stripe(f.y - 0.62, 0.025));
        float k = keep(v_meshUv * 2.0);
        vec2 seed = cell + floor(u_model[3].xz * 0.37);
        float h = hash12(seed);
        float lit = step(h, f_ambientSky.w);
        float tone = hash12(seed + 17.0);
        vec3 room = toLinear(f_windowLight.rgb) * (0.55 + 0.9 * tone) * mix(0.6, 1.1, f.y);
        s.emission += room * lit * (1.0 - frame);
        s.reflectivity = mix(1.0, 0.35, lit);
        s.albedo *= 0.6 + 0.8 * hash12(seed + 5.0);
        vec3 frameColour = toLinear(vec3(0.78, 0.78, 0.76));
        s.albedo = mix(s.albedo, frameColour, frame * k);
        s.reflectivity *= 1.0 - frame * k;
        s.gloss = mix(s.gloss, 0.3, frame * k);
    }
#elif SURFACE == SURFACE_WOOD
    vec2 p = planar(v_object, s.n, t, b);
    vec4 grain = noiseAt(vec2(p.x * 0.35, p.y * 5.0) / ds);
    s.albedo *= (0.78 + 0.4 * grain.a * variation) * (0.9 + 0.2 * noiseAt(p / 2.0).r);
#elif SURFACE == SURFACE_WATER
    vec2 p = v_world.xz;
    float time = f_camera.w;
    vec2 g = (noiseAt(p / 23.0 + vec2(time * 0.011, time * 0.007)).gb - 0.5) +
             (noiseAt(p / 7.0 - vec2(time * 0.017, -time * 0.013)).gb - 0.5) * 0.6;
    s.n = normalize(vec3(0.0, 1.0, 0.0) - vec3(g.x, 0.0, g.y) * 0.35);
    s.reflectivity = 1.0;
#elif SURFACE == SURFACE_FOLIAGE
    vec3 q = v_world;
    vec4 clump = noiseAt(q.xz * 0.6 + vec2(q.y * 0.9, q.y * 0.4));
    s.albedo *= (0.65 + 0.6 * clump.r * variation) * (0.85 + 0.3 * clump.a);
    s.n = normalize(s.n + (vec3(clump.g, 0.5, clump.b) - 0.5) * 0.8);
    s.wrap = 0.45;
#elif SURFACE == SURFACE_ROCK
    vec2 p = planar(v_world, s.n, t, b);
    vec4 r = noiseAt(p / (3.0 * ds));
    s.albedo *= (0.7 + 0.5 * r.r * variation) * (0.85 + 0.3 * noiseAt(p * 1.7).a);
    s.n = bump(s.n, p / (3.0 * ds), t, b, 0.7);
    s.n = bump(s.n, p * 1.7, t, b, 0.25);
#elif SURFACE == SURFACE_DIRT
    vec2 p = planar(v_world, s.n, t, b);
    vec4 clods = noiseAt(p / (4.0 * ds));
    s.albedo *= (0.75 + 0.5 * clods.r * variation) * (0.8 + 0.4 * noiseAt(p * 2.3).a);
    s.n = bump(s.n, p / (4.0 * ds), t, b, 0.3);
#elif SURFACE == SURFACE_SKIN
    s.wrap = 0.3;
    s.albedo *= 0.95 + 0.1 * noiseAt(v_object.xy * 4.0).r;
#elif SURFACE == SURFACE_CLOTH
    vec2 p = planar(v_object, s.n, t, b);
    vec4 weave = noiseAt(p * 9.0 / ds);
    s.albedo *= 0.88 + 0.24 * weave.a * variation;
    if (u_detail.y > 0.5) {
        // Camouflage: blotches of a darker and a lighter shade of the cloth's colour.
        float m = noiseAt(p / (0.9 * ds) + v_object.zx * 0.3).r;
        s.albedo *= m < 0.42 ? 0.55 : (m > 0.6 ? 1.3 : 1.0);
    }
    s.wrap = 0.15;
#elif SURFACE == SURFACE_RUBBER
    s.albedo *= 0.85 + 0.3 * noiseAt(planar(v_object, s.n, t, b) * 6.0).a;
#endif
}

// Straight-line code (no early returns): where pixels are shaded in software, branches and loops
// cost even when they are not taken, so callers test whether shadows apply first.
float shadowAt(vec3 world, vec3 n, float ndl, int count) {
    float depth = dot(world - f_camera.xyz, f_cameraForward.xyz);
    // The first slice that holds the point (each slice's map holds the whole slice).
    int i = depth <= f_shadowSplits.x ? 0 : depth <= f_shadowSplits.y ? 1 : depth <= f_shadowSplits.z ? 2 : 3;
    // Pushed off the surface by a texel or two, more where the light grazes it.
    vec3 p = world + n * f_shadowTexel[i] * (1.2 + 2.0 * (1.0 - ndl));
    vec4 s = f_shadowMatrix[i] * vec4(p, 1.0);
    vec2 tile = vec2(float(i - (i / 2) * 2), float(i / 2));
    vec2 uv = (clamp(s.xy, 0.0, 1.0) + tile) / f_shadowAtlas.xy;
    // One lookup: the sampler compares the four nearest texels and blends them.
    float lit = texture(u_shadowMap, vec3(uv, min(s.z, 1.0)));
    // Shadows fade out toward the end of the last slice rather than stop at a line.
    return mix(lit, 1.0, smoothstep(0.85, 1.0, depth / f_shadowSplits[count - 1]));
}
#endif

void main() {
    vec4 albedo = u_color;
    if (u_textured != 0) albedo *= texture(u_mainTex, v_uv);
#ifdef CUTOUT
    if (albedo.a < u_material.x) discard;
#endif
#ifdef LIT
    vec3 geometric = normalize(v_normal);
    vec3 view = normalize(f_camera.xyz - v_world);
    SurfacePoint s;
    s.albedo = toLinear(albedo.rgb);
    s.n = geometric;
    s.gloss = u_material.w;
    s.highlight = u_material.z;
    s.reflectivity = 0.0;
    s.wrap = 0.0;
    s.emission = toLinear(u_emission.rgb);
#if SURFACE != SURFACE_PLAIN
    surfaceDetail(s, view);
#endif
    vec3 l = f_sunDir.xyz;
    float ndl = dot(s.n, l);
    float shadow = 1.0;
#ifdef SHADOWS
    int cascades = int(f_sunDir.w + 0.5);
    float facing = dot(geometric, l);
    if (facing > 0.0) shadow = shadowAt(v_world, geometric, facing, cascades);
#endif
    float sunLight = max((ndl + s.wrap) / (1.0 + s.wrap), 0.0) * shadow;
    vec3 light = mix(f_ambientGround.rgb, f_ambientSky.rgb, clamp(0.5 + 0.5 * s.n.y, 0.0, 1.0)) +
                 f_sunColor.rgb * sunLight;
#ifdef LAMPS
    {
        for (int i = 0; i < u_pointCount; ++i) {
        vec3 d = u_pointPos[i].xyz - v_world;
        float dist = length(d);
        float att = clamp(1.0 - dist / u_pointPos[i].w, 0.0, 1.0);
        float nd = max((dot(s.n, d / max(dist, 0.0001)) + s.wrap) / (1.0 + s.wrap), 0.0);
        light += u_pointColor[i].rgb * nd * att * att;
        }
    }
#endif
    vec3 lin = s.albedo * light;
    if (s.highlight > 0.0 && ndl > 0.0) {
        vec3 h = normalize(l + view);
        float power = mix(8.0, 256.0, s.gloss * s.gloss);
        // exp2 of the power times (cos - 1): the shape of cos to the power near the highlight,
        // without a logarithm per pixel.
        float lobe = exp2(power * 1.442695 * (max(dot(s.n, h), 0.0) - 1.0));
        lin += f_sunColor.rgb * lobe * s.highlight * s.gloss * shadow;
    }
    if (s.reflectivity > 0.0) {
        float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(s.n, view), 0.0), 5.0);
        float amount = fresnel * s.reflectivity * mix(0.3, 1.0, s.gloss);
        lin = mix(lin, skyAt(reflect(-view, s.n)) * mix(0.35, 1.0, shadow), amount);
    }
    lin += s.emission;
    vec3 rgb = applyFog(toDisplay(toneMap(lin)), false);
#else
    vec3 rgb = applyFog(albedo.rgb, u_material.z > 0.5);
#endif
    o_color = vec4(rgb, u_material.y > 0.5 ? 1.0 : albedo.a);
}
)";

// Position and uv keep the locations they have in kMeshVs, so the same vertex layout serves both
// passes. The uv transform is repeated too, so that holes in a cutout's shadow line up with the
// visible ones. The light matrix is a plain uniform rather than part of the Frame block, which
// lets it change between cascades within one frame.
const char* kShadowVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
uniform vec4 u_uvTransform;
out vec2 v_uv;
void main() {
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_lightViewProj * (u_model * vec4(a_position, 1.0));
}
)";

// The later lookup compares depth, so the colour written here is a constant. The cutout test
// multiplies texture and colour alpha just as kMeshFs does; otherwise shadow and shape would
// differ. Texture alpha 0.8 with colour alpha 0.5 gives 0.4, which a cutoff of 0.5 discards. There
// is no u_textured switch, so the cutout variant needs a texture bound.
const char* kShadowFs = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform float u_cutoff;
out vec4 o_color;
void main() {
#ifdef CUTOUT
    if (texture(u_mainTex, v_uv).a * u_color.a < u_cutoff) discard;
#endif
    o_color = vec4(1.0);
}
)";

// Positions are used as clip coordinates without a matrix, so the geometry must span -1..1 in x
// and y. Setting z and w to 1 puts the sky at the far plane: a less-or-equal depth test keeps it
// behind drawn objects, while a strict less test would reject it against a buffer cleared to 1.
const char* kSkyVs = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_ndc;
void main() {
    v_ndc = a_position.xy;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

// Each pixel is unprojected at the near and far ends and the two points subtracted, which gives a
// view direction for perspective and orthographic cameras alike; the divisions by w must come
// before the subtraction. Above the horizon the 0.6 exponent makes the zenith colour come in
// early: y = 0.25 already blends about 0.44 of it. Below, the ground colour is complete at y =
// -0.25. Stars hash the direction's cell, and roughly one cell in 400 passes the 0.9975 threshold.
const char* kSkyFs = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_ground;
uniform vec4 u_sun;        // toward the sun; w: its disc's angular radius (0: no disc)
uniform vec3 u_sunColor;   // as authored
uniform float u_stars;
out vec4 o_color;
float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
void main() {
    vec4 pn = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
    vec4 pf = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(pf.xyz / pf.w - pn.xyz / pn.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(y, 0.0, 1.0), 0.6))
                      : mix(u_horizon, u_ground, clamp(-y * 4.0, 0.0, 1.0));
    if (u_stars > 0.0 && y > 0.02) {
        vec3 q = dir * 260.0;
        vec3 cell = floor(q);
        float h = hash13(cell);
        float star = step(0.9975, h) * (1.0 - smoothstep(0.12, 0.32, length(fract(q) - 0.5)));
        c += vec3(star * u_stars * (0.5 + 0.5 * fract(h * 91.0)) * smoothstep(0.02, 0.2, y));
    }
    if (u_sun.w > 0.0) {
        float mu = dot(dir, u_sun.xyz);
        float above = smoothstep(-0.05, 0.02, y);
        c += u_sunColor * (pow(max(mu, 0.0), 400.0) * 0.5 + pow(max(mu, 0.0), 24.0) * 0.18) * above;
        float edge = cos(u_sun.w);
        float aa = max(fwidth(mu), 0.00002);
        float disc = smoothstep(edge - aa, edge + aa, mu) * above;
        c = mix(c, mix(u_sunColor, vec3(1.0), 0.55), disc);
    }
    o_color = vec4(c, 1.0);
}
)";

// Here uv is at location 1 and colour at 2, unlike the mesh layout, so the two vertex formats are
// not interchangeable. Colour per vertex lets differently tinted quads share one draw.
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

// With u_alphaOnly at 1 the red channel counts as coverage and the colour comes from the vertex
// alone: red 0.5 with vertex alpha 0.8 gives alpha 0.4 and unchanged rgb. The blend function
// therefore has to apply the alpha.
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

}  // namespace

// The lit fragment path fills a SurfacePoint from the material, lets surfaceDetail() alter it and
// only then lights it, so a surface kind works by changing albedo, normal or gloss, not the final
// colour. The closing order matters: emission is added after the sky reflection so that the
// reflection cannot dim it, then come tone mapping and display conversion, and fog last because
// its colour is a display value. Additive materials fog toward black, so a distant glow fades out
// instead of adding the fog's colour.
Source mesh() {
    // keep() fades patterns before they shimmer: 0.25 cells per pixel keeps all of a pattern, 0.5
    // half and 0.75 none. Brick rows shift by parity: at scale 1, a height of 0.28 is row 3, so x
    // = 0.6 moves from 2.5 to 3.0 bricks. A window pane is lit when its hash is at most the lit
    // share, so 0.3 lights about three in ten; the object's position feeds the hash so that
    // buildings differ.
    return {kMeshVs, kMeshFs};
}
// CUTOUT is the one define that changes this pair; the others have no effect on it.
Source shadow() {
    return {kShadowVs, kShadowFs};
}
// Neither body tests a define or reads the Frame block. The 0.6 exponent also stands in skyAt() of
// the mesh shader, so changing one alone makes reflections disagree with the sky. A sun radius of
// 0 drops the glow along with the disc.
Source sky() {
    return {kSkyVs, kSkyFs};
}
// Like the sky pair, this one takes its inputs from plain uniforms and needs no define.
Source sprite() {
    return {kSpriteVs, kSpriteFs};
}

// Builds one stage, so a program takes two calls. A lit mesh of surface 4 with shadows gets the
// header, LIT, SHADOWS, SURFACE 4, the Frame block and then the body. A body that uses f_ names
// needs frame set.
std::string assemble(bool es, const char* body, bool lit, SurfaceKind surface, bool cutout, bool frame,
                     bool lamps, bool shadows) {
    std::string s = header(es);
    // LIT also changes what u_material.z means: highlight strength with it, the additive fog
    // switch without it. LAMPS and SHADOWS act only inside the lit part of the mesh body.
    if (lit) s += "#define LIT 1\n";
    // A discard can stop the GPU from settling depth before shading, so only materials that need
    // it should carry it. Alpha equal to the cutoff is kept.
    if (cutout) s += "#define CUTOUT 1\n";
    // u_pointCount must not exceed 8, the size of the uniform arrays, and each range must be above
    // zero because it divides the distance. Falloff is squared: 5 units from a lamp of range 10
    // gives 0.5 * 0.5 = 0.25. The shadow term does not touch lamp light.
    if (lamps) s += "#define LAMPS 1\n";
    // Needs f_sunDir.w to be at least 1, since the cascade count minus one indexes f_shadowSplits.
    // Cascade i reads atlas column i mod 2 and row i / 2, so cascade 3 is at column 1, row 1, and
    // the pass that draws the atlas must place it there. With a last split of 280 the fade starts
    // at 238 and is complete at 280, so beyond it the tile read no longer matters.
    if (shadows) s += "#define SHADOWS 1\n";
    // Written for every variant because GLSL, unlike C, does not read an undefined name in #if as
    // 0. The number is the enumerator's value, so SurfaceKind and the SURFACE_ constants in
    // kMeshFs must stay in step. The vertex body compares with a literal 0, as those constants are
    // not defined there.
    s += "#define SURFACE " + std::to_string(int(surface)) + "\n";
    // Goes before the body because GLSL needs names declared before use. Both mesh stages read the
    // block, and identical text in each lets the linker treat it as one.
    if (frame) s += kFrameBlock;
    s += body;
    return s;
}

}  // namespace eng::render::shaders
