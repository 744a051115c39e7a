#pragma once
// Image widgets: a sprite (by name) tinted by the colour, optionally drawn partly (fill), and a raw
// texture (by name).
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace eng::ui {

class Image : public Graphic {
  public:
    static constexpr std::string_view kTypeName = "Image";
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // empty: a plain rectangle in the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The drawn part of a filled image, always within 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = mathf::clamp01(v); }

    static void reflect(TypeBuilder<Image>& b) {
        b.field("sprite", &Image::sprite)
            .field("alpha", &Image::alpha)
            .field("raycastTarget", &Image::raycastTarget)
            .field("fillAmount", ValueKind::Float, [](const Image& i) { return Value(i.fillAmount()); })
            .op("SetFillAmount", &Image::setFillAmount);
    }

  private:
    float fillAmount_ = 1;
};

class RawImage : public Graphic {
  public:
    static constexpr std::string_view kTypeName = "RawImage";
    std::string texture;  // a texture by name, or a camera's off-screen target

    static void reflect(TypeBuilder<RawImage>& b) { b.field("texture", &RawImage::texture); }
};

}  // namespace eng::ui
