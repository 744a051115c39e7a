#pragma once
// The tile of noise the shaders build surface detail from: it repeats seamlessly, and its mipmaps
// fade detail to its average where it would be smaller than a pixel. Red is a smooth height of a
// few octaves, green and blue its slope along x and y (0.5 is flat, for bumps), alpha a finer
// noise of its own. The same on every run.
#include "platform/render/Texture.h"

namespace eng::render {

Image makeNoiseTile(int size = 256);

}  // namespace eng::render
