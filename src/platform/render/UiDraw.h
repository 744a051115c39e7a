#pragma once
// Draws the UI widgets (eng::ui) into the overlay: screen-space canvases in increasing
// sortingOrder (nested canvases after their parent at equal order), and in each canvas its
// objects depth first, children over their parents and later siblings over earlier ones, which is
// the order taps test them in. Images draw their sprite (a plain rectangle in their colour when
// the sprite is not known), filled images only their filled part; texts draw with rich text,
// scaled with the canvas; raw images show a texture or a camera's render texture by name.
// World-space canvases are not drawn.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/render/Overlay.h"
#include "platform/render/Texture.h"

namespace eng::ui {
class Image;
}

namespace eng::render {

void drawCanvases(Engine& e, Overlay& o, Vec2 screenSize);
// Only the canvases `include` accepts, and in them only the widgets on objects it accepts (the
// children of a refused object are still visited): a capture of chosen widgets alone.
void drawCanvases(Engine& e, Overlay& o, Vec2 screenSize,
                  const std::function<bool(const GameObject&)>& include);

// Images by the names sprites and raw images use.
void registerTexture(std::string name, TexturePtr t);
void registerRenderTexture(std::string name, RenderTexturePtr t);
TexturePtr findTexture(std::string_view name);
RenderTexturePtr findRenderTexture(std::string_view name);
void clearTextures();
// Makes pictures on demand: findTexture asks the source for a name it does not hold yet and keeps
// what comes back (nullptr: the name stays unknown and is not asked again until the next
// clearTextures). One source at a time; an empty function removes it.
using TextureSource = std::function<TexturePtr(std::string_view name)>;
void setTextureSource(TextureSource source);

// Pictures drawn as shapes at the size they are shown, instead of from a texture: crisp lines at
// any screen size and round circles at any aspect (the scope's lens and reticle). An image whose
// sprite names one draws it over its rect, tinted by its colour; the name is looked up before
// textures. An empty function removes the name.
using VectorSprite = std::function<void(Overlay& o, const Rect& r, Color tint)>;
void registerVectorSprite(std::string name, VectorSprite draw);
bool hasVectorSprite(std::string_view name);

// A button's look while a finger or the mouse holds it down: its sprite name + "_pressed" when
// that picture exists. A button that is not interactable is drawn dimmed.
inline constexpr std::string_view kPressedSuffix = "_pressed";

// The triangles of a filled image's filled part over `r` (uv 0..1 across the rect).
std::vector<Overlay::Vertex> fillShape(const ui::Image& img, const Rect& r, Color c);

}  // namespace eng::render
