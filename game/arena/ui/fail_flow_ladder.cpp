/*
 * Draws the ladder beside a warning and keeps sliding a marker from the current rung to the first.
 * Show fills the rungs and only raises a flag; LateUpdate lowers it on a frame when the object is
 * active, then starts the loop. Stop ends both the wait and the loop, and OnEnable raises the flag
 * again while a ladder is still shown.
 */
#include "game/arena/ui/fail_flow_ladder.h"

#include "game/arena/flow/fail_flow_warning.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaFailFlowLadderContent);

void ZibboArenaFailFlowLadderContent::Show(const FailFlowWarningData& warning) {
  Stop();
  const auto* data = dynamic_cast<const ZibboArenaFailFlowLadderData*>(warning.content.get());
  if (!data || data->Multipliers.empty()) return Hide();
  const int count = data->Multipliers.Count();
  // An empty list has left by now, so the upper bound is at least 0. With 4 rungs an index of 9
  // becomes 3, and rungs 0 to 2 count as passed.
  _current = std::clamp(data->CurrentIndex, 0, count - 1);
  ZibboArenaLadder rungs;
  for (int i = 0; i < count; ++i)
    rungs.push_back({data->Multipliers[i], i == _current, i < _current});
  ladder->Render(rungs);
  _isWaitingForCanvases = true;
}

void ZibboArenaFailFlowLadderContent::Hide() {
  // Reset first, so that a later OnEnable does not start the wait again.
  _current = NOT_SHOWN;
  Stop();
  FailFlowWarningContent::Hide();
}

void ZibboArenaFailFlowLadderContent::Stop() {
  _isWaitingForCanvases = false;
  _loop.Kill();
  _loop = {};
}

void ZibboArenaFailFlowLadderContent::OnEnable() {
  if (_current != NOT_SHOWN) _isWaitingForCanvases = true;
}

// The rungs stand at their places only once their canvas is laid out.
void ZibboArenaFailFlowLadderContent::LateUpdate() {
  if (!_isWaitingForCanvases || !IsActiveInHierarchy()) return;
  _isWaitingForCanvases = false;
  PlaceAndLoop();
}

Vec3 ZibboArenaFailFlowLadderContent::RungPosition(int index) const {
  const Vec2 middle = ladder->RungRect(index)->WorldBox().Center();
  const Vec3 local = umbrella->GetObject()->Parent()->ToLocal(Vec3(middle));
  // The marker keeps its own depth; only x and y follow the rung.
  return {local.x, local.y, umbrella->GetObject()->LocalPosition().z};
}

void ZibboArenaFailFlowLadderContent::PlaceAndLoop() {
  _loop.Kill();
  // RungPosition reads world boxes, so the layout must be rebuilt before either position is taken.
  ladder->RebuildLayout();
  const Vec3 current = RungPosition(_current);
  umbrella->GetObject()->SetLocalPosition(current);
  // Already on the first rung, the marker has nowhere to slide and just stands there.
  if (_current == 0) return;
  const Vec3 first = RungPosition(0);
  const Ref<Object> marker = umbrella->GetObject();
  TweensOf tweens{Ref<Owner>(this)};
  // With the default times one round lasts 2.4 seconds: 0.8 held, 0.8 moving, 0.8 held, then the
  // jump back.
  _loop = tweens.Sequence()
              .Wait(holdSeconds)
              .Append(tweens.LocalMove(marker, first, moveSeconds).SetEase(Ease::InOutSine))
              .Wait(holdSeconds)
              .Call([marker, current] {
                if (marker) marker->SetLocalPosition(current);
              })
              .SetLoops(kForever)
              .SetUnscaled()
              .SetTarget(marker);
}

}  // namespace pondero
