/*
 * Renders a view into an image, on the GPU when a GL renderer is current and otherwise with a CPU
 * rasteriser, then paints the requested camera's canvases over either result. The software path
 * gathers and sorts meshes, clips and projects their triangles, and resolves each pixel against a
 * depth buffer in float colour before packing to bytes. Overlay drawing is a separate pass that
 * maps screen pixels to image pixels and replays the commands in order, since later ones blend
 * over earlier ones and clip pushes and pops affect what follows.
 */
#include "platform/render/Capture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shading.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"

namespace eng::render {

// Only the copy gets the capture's rectangle. The request's own view keeps the screen rectangle,
// which drawCapturedCanvases still needs to place widgets.
CameraView CaptureRequest::sizedView() const {
    CameraView v = view;
    v.pixelRect = {0, 0, float(width), float(height)};
    return v;
}

// Leaves canvasCamera at its default, so a caller that wants canvases in the picture sets it
// afterwards.
CaptureRequest captureRequest(const Camera& cam, int width, int height, uint32_t mask, Color bg) {
    CaptureRequest r;
    r.view = cam.view();
    r.width = width;
    r.height = height;
    r.cullingMask = mask;
    r.background = bg;
    return r;
}

namespace {

// The canvases seen by the capturing camera, drawn in software over the scene's image on both
// paths, so a widget captures the same in the window and headless.
void drawCapturedCanvases(const CaptureRequest& req, Image& img) {
    Engine* e = Engine::currentOrNull();
    const GameObject* cam = req.canvasCamera.get();
    if (!e || !cam || img.empty()) return;
    // The layer test applies to every object offered. An object that carries a Canvas must also
    // name this camera as its world camera; one without a Canvas passes on its layer alone.
    auto include = [&](const GameObject& go) {
        if (!(req.cullingMask & layerMask(go.layer))) return false;
        if (auto* canvas = go.GetComponent<ui::Canvas>()) return canvas->worldCamera.get() == cam;
        return true;
    };
    Overlay o;
    drawCanvases(*e, o, ui::screenSize(), include);
    // The overlay is laid out in screen pixels, so the area passed is the view's original
    // rectangle, not the capture's size. The two may differ in scale.
    drawOverlaySoftware(o, img, req.view.pixelRect);
}

}  // namespace

Image capture(const CaptureRequest& req) {
    if (req.width <= 0 || req.height <= 0) return {};
    Image img;
    if (GlRenderer* gl = GlRenderer::current()) {
        auto rt = std::make_shared<RenderTexture>(req.width, req.height, true);
        gl->renderView(req.sizedView(), req.cullingMask, ClearFlags::SolidColor, req.background, rt);
        img = gl->readPixels(rt);
    } else {
        img = captureSoftware(req);
    }
    drawCapturedCanvases(req, img);
    return img;
}

namespace {

// Maps between screen and image pixels and blends into the image. With a 200-pixel area starting
// at 50 shown in a 100-pixel image, sx is 0.5 and screen x 150 lands on image x 50. It holds the
// image by reference, so it must not outlive it.
struct Blender {
    Image& img;
    float sx, sy, ox, oy;  // screen pixel -> image pixel: (p - o) * s
    std::vector<Rect> clips;

    // The image pixels a screen rect covers, cut to the image and the clip.
    bool span(Rect r, int& x0, int& y0, int& x1, int& y1) const {
        // Only the innermost clip is tested, because each pushed clip has already been cut to the
        // one around it. Rects that do not overlap give a negative size here, which the next check
        // rejects.
        if (!clips.empty()) {
            const Rect& c = clips.back();
            float ax = std::max(r.x, c.x), ay = std::max(r.y, c.y);
            float bx = std::min(r.xMax(), c.xMax()), by = std::min(r.yMax(), c.yMax());
            r = {ax, ay, bx - ax, by - ay};
        }
        if (r.width <= 0 || r.height <= 0) return false;
        // The bounds are inclusive and take in partly covered pixels. At scale 1 and origin 0, a
        // rect from 10 to 12.5 gives 10 to 12, while one ending exactly at 12 stops at 11, so
        // abutting rects do not share a column.
        x0 = std::max(0, int(std::floor((r.x - ox) * sx)));
        y0 = std::max(0, int(std::floor((r.y - oy) * sy)));
        x1 = std::min(img.width() - 1, int(std::ceil((r.xMax() - ox) * sx)) - 1);
        y1 = std::min(img.height() - 1, int(std::ceil((r.yMax() - oy) * sy)) - 1);
        return x0 <= x1 && y0 <= y1;
    }
    // The screen point at the centre of an image pixel.
    Vec2 screenAt(int x, int y) const { return {(float(x) + 0.5f) / sx + ox, (float(y) + 0.5f) / sy + oy}; }
    // Source-over blending that also accumulates coverage in alpha: 0.5 over an existing 0.5 gives
    // 0.75. Alpha above 1 is capped so that the weight of the old colour cannot go negative.
    void blend(int x, int y, Color c) {
        if (c.a <= 0) return;
        Color d = toColor(img.pixel(x, y));
        float a = std::min(1.f, c.a);
        img.setPixel(x, y,
                     toColor32({c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a),
                                a + d.a * (1 - a)}));
    }
};

Color sampleTexture(const Texture& t, float u, float v) {
    const Image& im = t.image();
    if (im.empty()) return Color::white();
    u -= std::floor(u);
    v -= std::floor(v);
    return toColor(im.pixel(int(u * float(im.width())), int(v * float(im.height()))));
}

}  // namespace

void drawOverlaySoftware(const Overlay& o, Image& img, Rect area) {
    // Besides skipping useless work, this keeps the area's size from being a zero divisor in the
    // scales below.
    if (img.empty() || area.width <= 0 || area.height <= 0) return;
    Blender b{img, float(img.width()) / area.width, float(img.height()) / area.height, area.x, area.y, {}};
    int x0, y0, x1, y1;
    for (const Overlay::Command& cmd : o.commands()) {
        if (auto* f = std::get_if<Overlay::FillRect>(&cmd)) {
            if (b.span(f->rect, x0, y0, x1, y1))
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) b.blend(x, y, f->color);
        } else if (auto* im = std::get_if<Overlay::DrawImage>(&cmd)) {
            if (!b.span(im->rect, x0, y0, x1, y1) || im->renderTexture) continue;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vec2 p = b.screenAt(x, y);
                    // The pixel centre's fraction across the rect selects the same fraction of the
                    // uv window: halfway across a window starting at 0.25 and 0.5 wide gives u
                    // 0.5. Division is fine here because span has already refused rects without a
                    // positive size.
                    float u = im->uv.x + (p.x - im->rect.x) / im->rect.width * im->uv.width;
                    float v = im->uv.y + (p.y - im->rect.y) / im->rect.height * im->uv.height;
                    Color c = im->tint;
                    if (im->texture) c = c * sampleTexture(*im->texture, u, v);
                    b.blend(x, y, c);
                }
        } else if (auto* tx = std::get_if<Overlay::DrawText>(&cmd)) {
            if (!tx->font) continue;
            const auto& atlas = tx->font->atlasPixels();
            const int aw = tx->font->atlasWidth();
            for (const GlyphQuad& q : tx->layout->quads) {
                if (q.atlasW <= 0 || q.atlasH <= 0 || !b.span(q.rect, x0, y0, x1, y1)) continue;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        Vec2 p = b.screenAt(x, y);
                        // A partly covered edge pixel can have its centre outside the quad, so the
                        // texel is clamped to this glyph's cell; otherwise it could pick up a
                        // neighbouring glyph in the atlas.
                        int ax = q.atlasX + std::clamp(int((p.x - q.rect.x) / q.rect.width * float(q.atlasW)),
                                                       0, q.atlasW - 1);
                        // Measured down from the top edge, since atlas rows run opposite to screen
                        // y. With the top at 20, height 10 and 10 atlas rows, a centre at 19.5
                        // reads the cell's first row.
                        int ay = q.atlasY +
                                 std::clamp(int((q.rect.yMax() - p.y) / q.rect.height * float(q.atlasH)), 0,
                                            q.atlasH - 1);
                        size_t at = size_t(ay) * size_t(aw) + size_t(ax);
                        // The atlas holds one coverage byte per texel, which scales the glyph's
                        // alpha. A position past the end of the atlas counts as uncovered.
                        float cover = at < atlas.size() ? float(atlas[at]) / 255.f : 0.f;
                        b.blend(x, y, q.color.withAlpha(q.color.a * cover));
                    }
            }
        } else if (auto* tr = std::get_if<Overlay::DrawTriangles>(&cmd)) {
            const auto& verts = *tr->vertices;
            // Vertices are taken in independent threes; an incomplete group at the end is ignored.
            for (size_t t = 0; t + 2 < verts.size(); t += 3) {
                const Overlay::Vertex &va = verts[t], &vb = verts[t + 1], &vc = verts[t + 2];
                float minX = std::min({va.position.x, vb.position.x, vc.position.x});
                float minY = std::min({va.position.y, vb.position.y, vc.position.y});
                float maxX = std::max({va.position.x, vb.position.x, vc.position.x});
                float maxY = std::max({va.position.y, vb.position.y, vc.position.y});
                if (!b.span({minX, minY, maxX - minX, maxY - minY}, x0, y0, x1, y1)) continue;
                Vec2 a = va.position, p1 = vb.position, p2 = vc.position;
                // Twice the signed area. Dividing the weights by it cancels its sign, so triangles
                // of either winding are filled; near-zero areas are skipped because they would
                // make that division blow up.
                float area = (p1.x - a.x) * (p2.y - a.y) - (p2.x - a.x) * (p1.y - a.y);
                if (std::fabs(area) < 1e-6f) continue;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        Vec2 p = b.screenAt(x, y);
                        // Barycentric weights: w1 belongs to the second vertex, w2 to the third,
                        // and w0 is the remainder. A negative weight means the pixel centre lies
                        // beyond the edge opposite that vertex.
                        float w1 = ((p.x - a.x) * (p2.y - a.y) - (p2.x - a.x) * (p.y - a.y)) / area;
                        float w2 = ((p1.x - a.x) * (p.y - a.y) - (p.x - a.x) * (p1.y - a.y)) / area;
                        float w0 = 1 - w1 - w2;
                        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                        Color c = va.color * w0 + vb.color * w1 + vc.color * w2;
                        if (tr->texture)
                            c = c * sampleTexture(*tr->texture, va.uv.x * w0 + vb.uv.x * w1 + vc.uv.x * w2,
                                                  va.uv.y * w0 + vb.uv.y * w1 + vc.uv.y * w2);
                        b.blend(x, y, c);
                    }
            }
        } else if (auto* pc = std::get_if<Overlay::PushClip>(&cmd)) {
            // Stores the overlap with the enclosing clip: 50 to 150 inside 0 to 100 becomes 50 to
            // 100. An empty overlap is still pushed, with zero size, so that it hides everything
            // drawn inside it and the matching pop removes the right entry.
            Rect r = pc->rect;
            if (!b.clips.empty()) {
                const Rect& c = b.clips.back();
                float ax = std::max(r.x, c.x), ay = std::max(r.y, c.y);
                r = {ax, ay, std::max(0.f, std::min(r.xMax(), c.xMax()) - ax),
                     std::max(0.f, std::min(r.yMax(), c.yMax()) - ay)};
            }
            b.clips.push_back(r);
        } else if (std::holds_alternative<Overlay::PopClip>(cmd)) {
            // A pop without a matching push is ignored.
            if (!b.clips.empty()) b.clips.pop_back();
        }
    }
}

namespace {

struct ClipVertex {
    float x, y, z, w;  // clip space
    Vec3 world;
    Vec3 normal;
    Vec2 uv;
};

// Interpolates in clip space, before the division by w, where position and attributes still vary
// linearly along an edge. The normal is not renormalised.
ClipVertex lerpVertex(const ClipVertex& a, const ClipVertex& b, float t) {
    auto l = [t](float p, float q) { return p + (q - p) * t; };
    return {l(a.x, b.x),
            l(a.y, b.y),
            l(a.z, b.z),
            l(a.w, b.w),
            a.world + (b.world - a.world) * t,
            a.normal + (b.normal - a.normal) * t,
            {l(a.uv.x, b.uv.x), l(a.uv.y, b.uv.y)}};
}

// Keeps the part of a polygon in front of the near plane (z >= -w in GL clip space).
std::vector<ClipVertex> clipNear(const std::vector<ClipVertex>& in) {
    // Walks the edges in order, keeping front vertices and adding a point wherever an edge crosses
    // the plane, so the winding survives. A triangle can come back empty, as a triangle or as a
    // quad.
    std::vector<ClipVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        float da = a.z + a.w, db = b.z + b.w;
        if (da >= 0) out.push_back(a);
        // The signed distances da and db locate the crossing: 3 and -1 give t = 0.75. They lie on
        // different sides of the test, so the divisor cannot be zero.
        if ((da >= 0) != (db >= 0)) out.push_back(lerpVertex(a, b, da / (da - db)));
    }
    return out;
}

// A material's values, read once per draw rather than per pixel.
struct Surface {
    ShaderKind kind;
    Color base;
    Color emission;
    // Points into the texture without sharing ownership, so the texture must stay alive for as
    // long as this Surface is used.
    const Image* texture = nullptr;
    Vec2 scale{1, 1}, offset{};
    bool lit;

    explicit Surface(const Material& m) : kind(m.shader()) {
        base = m.getColor("_Color") * m.getColor("_TintColor");
        emission = m.getColor("_EmissionColor");
        // A texture without pixels counts as none, which leaves the base colour as it is and
        // spares shade from sampling an empty image.
        if (TexturePtr t = m.mainTexture(); t && !t->image().empty()) {
            texture = &t->image();
            scale = m.getTextureScale("_MainTex");
            offset = m.getTextureOffset("_MainTex");
        }
        // The other kinds skip litColor, and with it the emission colour, but still go through
        // fog.
        lit = kind == ShaderKind::Standard || kind == ShaderKind::Cutout || kind == ShaderKind::Transparent;
    }

    // The colour pipeline of Shading.h, without shadows, highlights or surface detail.
    Color shade(const RenderSettingsData& rs, const shading::SceneLight& light, Vec3 world, Vec3 normal,
                Vec2 uv, Vec3 camPos) const {
        Color c = base;
        // Tiling and offset are applied first and the result is wrapped, so a scale of 2 repeats
        // the texture twice across uv 0 to 1.
        if (texture) {
            float u = uv.x * scale.x + offset.x, v = uv.y * scale.y + offset.y;
            u -= std::floor(u);
            v -= std::floor(v);
            c = c *
                toColor(texture->pixel(int(u * float(texture->width())), int(v * float(texture->height()))));
        }
        Vec3 rgb{c.r, c.g, c.b};
        if (lit) rgb = shading::litColor(light, c, normal, emission);
        rgb = shading::fogged(rs, light, rgb, world, camPos, kind == ShaderKind::Additive);
        return {rgb.x, rgb.y, rgb.z,
                kind != ShaderKind::Transparent && kind != ShaderKind::Additive ? 1.f : c.a};
    }
};

}  // namespace

Image captureSoftware(const CaptureRequest& req) {
    if (req.width <= 0 || req.height <= 0) return {};
    const int W = req.width, H = req.height;
    // Colour starts as the background and depth at 1, the far plane. Without an engine nothing is
    // drawn, and the result is the plain background.
    std::vector<Color> color(size_t(W) * size_t(H), req.background);
    std::vector<float> depth(size_t(W) * size_t(H), 1.f);
    Engine* e = Engine::currentOrNull();
    CameraView view = req.sizedView();
    Mat4 vp = view.viewProjection();

    if (e) {
        const RenderSettingsData& rs = RenderSettings::current();
        // Picks the strongest enabled directional light; on a tie the first one found stays. It
        // remains null when there is none, and sceneLight is given that null.
        const Light* sun = nullptr;
        for (Light* l : e->findObjectsOfType<Light>())
            if (l->isActiveAndEnabled() && l->type == LightType::Directional && l->intensity > 0 &&
                (!sun || l->intensity > sun->intensity))
                sun = l;
        const shading::SceneLight light = shading::sceneLight(rs, sun);

        struct Item {
            MeshRenderer* r;
            MaterialPtr m;
            float dist;
        };
        std::vector<Item> items;
        for (MeshRenderer* mr : e->findObjectsOfType<MeshRenderer>()) {
            if (!mr->visible() || !(req.cullingMask & layerMask(mr->gameObject().layer)) || !mr->mesh())
                continue;
            MaterialPtr m = mr->sharedMaterial();
            // A renderer without a material is drawn with a default one rather than dropped.
            if (!m) m = std::make_shared<Material>();
            if (m->shader() == ShaderKind::Skybox) continue;
            items.push_back({mr, m, distance(mr->bounds().center(), view.position)});
        }
        // Opaque first, then blended far to near, as on the GPU.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // Two opaque items compare as equal, and the stable sort leaves them in the order
            // found, since the depth test settles which is seen. Blended items need the distance
            // order because they do not write depth. The split here goes by render queue, while
            // the blending below goes by shader kind.
            bool ta = a.m->renderQueue() > 2500, tb = b.m->renderQueue() > 2500;
            if (ta != tb) return tb;
            return ta && a.dist > b.dist;
        });

        for (const Item& it : items) {
            const Mesh& mesh = *it.r->mesh();
            const Material& mat = *it.m;
            const Surface surface(mat);
            ShaderKind k = mat.shader();
            bool blended = k == ShaderKind::Transparent || k == ShaderKind::Additive;
            float cutoff = k == ShaderKind::Cutout ? mat.getFloat("_Cutoff") : -1.f;
            Mat4 model = worldMatrix(it.r->transform());
            auto nm = normalMatrix(model);
            // Carries one mesh vertex to clip space along with its world position and normal. The
            // normal matrix is read with its columns stored one after another. Missing normals
            // default to straight up and missing uvs to zero, so meshes with shorter arrays still
            // draw.
            auto toClip = [&](uint32_t i) {
                Vec3 p = model.transformPoint(mesh.positions[i]);
                auto c = vp.transform4(p);
                Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
                Vec3 wn{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z, nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                        nm[2] * n.x + nm[5] * n.y + nm[8] * n.z};
                return ClipVertex{c[0], c[1], c[2], c[3], p, wn, i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}};
            };
            // Each vertex is transformed once up front, so triangles sharing it through the index
            // list reuse the result.
            std::vector<ClipVertex> clip(mesh.positions.size());
            for (size_t i = 0; i < clip.size(); ++i) clip[i] = toClip(uint32_t(i));
            std::vector<ClipVertex> poly;
            for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const ClipVertex& c0 = clip[mesh.indices[t]];
                const ClipVertex& c1 = clip[mesh.indices[t + 1]];
                const ClipVertex& c2 = clip[mesh.indices[t + 2]];
                // Wholly outside one side of the view: nothing to draw.
                auto out = [](float a, float b, float c) { return a > 0 && b > 0 && c > 0; };
                // A triangle is dropped only when all three vertices lie beyond the same plane, so
                // one that spans a corner of the view is kept. The near plane is left out because
                // clipping handles it below.
                if (out(c0.x - c0.w, c1.x - c1.w, c2.x - c2.w) ||
                    out(-c0.x - c0.w, -c1.x - c1.w, -c2.x - c2.w) ||
                    out(c0.y - c0.w, c1.y - c1.w, c2.y - c2.w) ||
                    out(-c0.y - c0.w, -c1.y - c1.w, -c2.y - c2.w) ||
                    out(c0.z - c0.w, c1.z - c1.w, c2.z - c2.w))
                    continue;
                // Triangles wholly in front of the near plane, the usual case, skip the clipper
                // and its temporary vectors.
                if (c0.z >= -c0.w && c1.z >= -c1.w && c2.z >= -c2.w)
                    poly = {c0, c1, c2};
                else
                    poly = clipNear({c0, c1, c2});
                if (poly.size() < 3) continue;
                // Screen positions with 1/w for perspective-correct interpolation.
                struct S {
                    float x, y, z, iw;
                };
                std::vector<S> sp;
                for (const ClipVertex& v : poly) {
                    // Must come after near clipping: in a perspective view w shrinks to zero at
                    // the eye and turns negative behind it, which would mirror the point. The
                    // mapping takes -1..1 to 0..W and 0..H, and depth to 0..1 to match the
                    // buffer's starting value.
                    float iw = 1.f / v.w;
                    sp.push_back({(v.x * iw * 0.5f + 0.5f) * float(W), (v.y * iw * 0.5f + 0.5f) * float(H),
                                  v.z * iw * 0.5f + 0.5f, iw});
                }
                // Splits the polygon into a fan around vertex 0; a clipped quad becomes 0,1,2 and
                // 0,2,3.
                for (size_t f = 1; f + 1 < poly.size(); ++f) {
                    const S &a = sp[0], &b = sp[f], &c = sp[f + 1];
                    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                    // Also drops triangles of zero area, so the weights below are not divided by
                    // zero.
                    if (area >= 0) continue;  // front faces wind clockwise on screen
                    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
                    int x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
                    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
                    int y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
                    const ClipVertex &va = poly[0], &vb = poly[f], &vc = poly[f + 1];
                    for (int y = y0; y <= y1; ++y)
                        for (int x = x0; x <= x1; ++x) {
                            float px = float(x) + 0.5f, py = float(y) + 0.5f;
                            // Inside the triangle these cross products share the negative sign of
                            // area, so the weights come out positive. At vertex a, w0 is exactly
                            // area / area = 1.
                            float w0 = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                            float w1 = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                            float w2 = 1.f - w0 - w1;
                            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                            // Depth has already been divided by w, so it is linear on screen and
                            // takes the plain weights, unlike the attributes below.
                            float z = w0 * a.z + w1 * b.z + w2 * c.z;
                            size_t idx = size_t(y) * size_t(W) + size_t(x);
                            // Equal depth passes, so of two coincident opaque surfaces the one
                            // drawn later shows. Testing before shading saves the cost of hidden
                            // pixels.
                            if (z < 0 || z > depth[idx]) continue;
                            // Weights each vertex by 1/w and rescales the sum to 1. Midway between
                            // vertices with w 1 and 3, the shares become 0.75 and 0.25 instead of
                            // equal halves, so textures do not slide across surfaces seen at an
                            // angle.
                            float pa = w0 * a.iw, pb = w1 * b.iw, pc = w2 * c.iw, sum = pa + pb + pc;
                            pa /= sum;
                            pb /= sum;
                            pc /= sum;
                            Vec3 world = va.world * pa + vb.world * pb + vc.world * pc;
                            Vec3 normal = va.normal * pa + vb.normal * pb + vc.normal * pc;
                            Vec2 uv{va.uv.x * pa + vb.uv.x * pb + vc.uv.x * pc,
                                    va.uv.y * pa + vb.uv.y * pb + vc.uv.y * pc};
                            Color col = surface.shade(rs, light, world, normal, uv, view.position);
                            if (cutoff >= 0 && col.a < cutoff) continue;
                            Color& dst = color[idx];
                            if (k == ShaderKind::Additive) {
                                // Adds light in proportion to alpha and leaves the destination's
                                // alpha alone, so a glow over the background does not raise its
                                // coverage.
                                dst = {dst.r + col.r * col.a, dst.g + col.g * col.a, dst.b + col.b * col.a,
                                       dst.a};
                            } else if (blended) {
                                float a2 = col.a;
                                dst = {col.r * a2 + dst.r * (1 - a2), col.g * a2 + dst.g * (1 - a2),
                                       col.b * a2 + dst.b * (1 - a2), a2 + dst.a * (1 - a2)};
                            } else {
                                dst = col;
                                // Only unblended surfaces write depth. Blended ones are hidden by
                                // nearer opaque ones but do not hide each other.
                                depth[idx] = z;
                            }
                        }
                }
            }
        }
    }
    // Bytes are packed only now, so overlapping blends do not build up rounding errors. Rows go
    // out in buffer order, with row 0 at the bottom of the view.
    Image img(W, H);
    uint8_t* px = img.data();
    for (const Color& c : color) {
        Color32 q = toColor32(c);
        *px++ = q.r;
        *px++ = q.g;
        *px++ = q.b;
        *px++ = q.a;
    }
    return img;
}

}  // namespace eng::render
