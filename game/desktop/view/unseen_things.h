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
  // Brings back exactly those that were left out here.
  void DrawAll();

 private:
  List<Ref<Renderer>> _things;
  std::set<Ref<Renderer>> _leftOut;
  double _countThingsAt = 0;
};

}  // namespace pondero
