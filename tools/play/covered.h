#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene_item.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// A shown renderer that a mark reaches over, and the share of its box that the mark covers.
struct Covered {
  Ref<Renderer> renderer;
  float share = 0;
};

// What a mark whose box is `mark` reaches over on and beneath `root`, in the order of the tree.
std::vector<Covered> CoveredBy(const Box& mark, const SceneItem& root);

}  // namespace pondero::play
