#pragma once

#include <box2d/b2_math.h>

#include "engine/base/math.h"

// For this folder's sources only.
namespace engine {

inline b2Vec2 ToBox2d(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromBox2d(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
