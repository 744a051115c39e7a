#pragma once
// Shrinks a screenshot for the documentation: every output pixel is the area-weighted mean of the
// source pixels it covers, so thin lines and text fade rather than vanish or alias.
#include "platform/render/Texture.h"

namespace sniper {

// `src` shrunk to `width` x `height`. A size that is not smaller in both directions, or not
// positive, returns `src` unchanged.
eng::render::Image downscale(const eng::render::Image& src, int width, int height);

}  // namespace sniper
