#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace engine {
class Renderer;
}

namespace pondero::play {

// A piece of the HUD around the stages, in world units while the camera is at rest. The view keeps
// its shape in every window, so the pieces lie where they do in all of them.
struct HudPiece {
  std::string name;
  Box box;
};
std::vector<HudPiece> HudPieces();

// A picture as wide or as tall as most of the view, which the stage is drawn against.
bool IsScenery(const Box& box);

// The box of a picture in its stage's space, if the card's edge cuts it: its box and its ink lie
// partly on the card and partly beyond it, and it is no scenery, nor shown only within a mask.
// `toStage` maps the world into the stage's space.
std::optional<Box> CutByCard(const Ref<Renderer>& renderer, const Affine& toStage);

// A thing that the card's edge cuts: its path from the stage's parent, and what is wrong.
struct OffCard {
  std::string path, fault;
};

// What a stage lets be touched, or shows of what its script works with, that the card's edge cuts
// as the stage is loaded, with the HUD's pieces that it runs under. Scenery as wide or as tall as
// most of the view may reach the edge, which ends it; a thing wholly off the card is on its way in,
// and a touchable area that shows nothing of itself may reach beyond it.
std::vector<OffCard> ThingsOffCard(const Ref<Object>& stage, const std::vector<HudPiece>& hud);

}  // namespace pondero::play
