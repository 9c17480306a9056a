#pragma once

#include "engine/assets/bitmap.h"

namespace engine {

// The view as it is now, this many pixels wide: Screenshot().SavePng("view.png").
// Throws a GraphicsError on a machine without OpenGL.
Bitmap Screenshot(int width = 540);
// The window as a player sees it, this many pixels wide: the view letterboxed in the window's
// shape, between black bars.
Bitmap WindowScreenshot(int width);

}  // namespace engine
