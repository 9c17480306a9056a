#pragma once

#include <optional>

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// The look of the radial menu: a hub, the pinch track through it, and the hold entry above it.
// Each Draw takes the seconds since its phase began.
class RadialWheel {
 public:
  static constexpr float FillSeconds = 0.5f;
  static constexpr float CloseSeconds = 0.18f;
  static constexpr float PinchDeadZone = 26;
  static constexpr float PinchReach = 200;
  // Near a side of the view the track is shortened to end inside it, though not below this.
  static constexpr float ShortestReach = 60;
  static constexpr float Radius = 150;

  RadialWheel() = default;
  explicit RadialWheel(const Ref<Object>& parent);

  // How far beyond the dead zone a slide from there may go each way, with both ends of the track
  // in the view. `position` is from the middle of the view.
  static float ReachAt(Vec2 position);

  // Puts it there at rest, unseen until it is drawn, with a track for `reach`.
  void Reset(Vec2 position, float reach);
  void DrawArming(float elapsed);
  // `pinchAmount` is how far the pointer is beyond the dead zone, negative on the left. Over a
  // thing that keeps its size the arrows are faint, and `refusedFor` is how long ago a slide tried
  // one.
  void DrawOpen(float elapsed, std::optional<float> pinchAmount, bool onEntry,
                bool canResize = true, std::optional<float> refusedFor = {});
  void DrawClosing(float elapsed, bool picked);
  void Hide();

 private:
  void DrawHub(float scale, float alpha);
  void DrawTrack(float length, float alpha);

  float End() const { return _reach + PinchDeadZone; }

  Ref<CanvasGroup> _wheel;
  Ref<Image> _track, _smaller, _bigger, _knob, _fill, _together, _hub;
  float _reach = PinchReach;
  float _hubFade = 0, _togetherHover = 0;
};

}  // namespace pondero
