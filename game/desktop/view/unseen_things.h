#pragma once

#include <set>

#include "engine/render/renderer.h"
#include "game/libs/prelude.h"

namespace pondero {

// Levels park things just off the screen. A turned view would show them, so this keeps them out of
// the picture.
class UnseenThings {
 public:
  // `view` is the pose of the unturned camera, and `size` what it sees, in world units.
  void LeaveOutUnseen(const Ref<Object>& scene, const Affine& view, Vec2 size);
  // Something that stays in sight however far the view turns, and all that draws it.
  void KeepDrawing(const Ref<Object>& thing);
  // Brings back exactly those that were left out here.
  void DrawAll();

 private:
  List<Ref<Renderer>> _things;
  std::set<Ref<Renderer>> _leftOut;
  std::set<Ref<Renderer>> _kept;
  double _countThingsAt = 0;
};

}  // namespace pondero
