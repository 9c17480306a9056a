/*
 * Forces off the renderers that lie outside the unturned camera's view, and lets them draw again
 * once they come into it. LeaveOutUnseen is made for repeated calls: it tests bounds each time but
 * gathers the renderers anew only every quarter second. _leftOut holds just those that were
 * switched off here, so what other code forced off stays off.
 */
#include "game/desktop/view/unseen_things.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "game/desktop/easing.h"

namespace pondero {
namespace {

constexpr float CountThingsEvery = 0.25f;

// A mask decides how other things are drawn, and a screen's canvas turns with the camera.
bool IsAlwaysDrawn(const Ref<Renderer>& renderer) {
  const Ref<Canvas> canvas = renderer.As<Canvas>();
  return renderer.As<SpriteMask>() || (canvas && !canvas->inWorld);
}

}  // namespace

void UnseenThings::LeaveOutUnseen(const Ref<Object>& scene, const Affine& view, Vec2 size) {
  if (easing::Now() >= _countThingsAt) {
    _countThingsAt = easing::Now() + CountThingsEvery;
    _things = scene->GetAllInChildren<Renderer>(Inactive::Include);
    std::erase_if(_things, IsAlwaysDrawn);
    std::erase_if(_things, [&](const Ref<Renderer>& thing) { return _kept.contains(thing); });
  }
  // In the camera's own axes the view is a plain box around the origin.
  const Affine toView = view.Inverse();
  for (const Ref<Renderer>& thing : _things) {
    // The list may be up to a quarter second old, so a thing in it can be gone by now.
    if (!thing) continue;
    if (toView.Bounds(thing->Bounds()).Overlaps(Box::Around({}, size))) {
      if (_leftOut.erase(thing) > 0) thing->forcedOff = false;
    } else if (!std::exchange(thing->forcedOff, true)) {
      _leftOut.insert(thing);
    }
  }
}

void UnseenThings::KeepDrawing(const Ref<Object>& thing) {
  for (const Ref<Renderer>& renderer : thing->GetAllInChildren<Renderer>(Inactive::Include)) {
    _kept.insert(renderer);
    if (_leftOut.erase(renderer) > 0) renderer->forcedOff = false;
  }
  // _things may still list these renderers, and the next call would force them off again; a zero
  // makes it gather the list afresh, without the kept ones.
  _countThingsAt = 0;
}

// Forgets the kept things too, so KeepDrawing has to be called again before the next use.
void UnseenThings::DrawAll() {
  for (const Ref<Renderer>& thing : _leftOut) {
    if (thing) thing->forcedOff = false;
  }
  *this = {};
}

}  // namespace pondero
