#pragma once

#include "engine/assets/bitmap.h"

namespace engine {

// The view as it is now, this many pixels wide: Screenshot().SavePng("view.png").
// Throws a GraphicsError on a machine without OpenGL.
Bitmap Screenshot(int width = 540);

}  // namespace engine
