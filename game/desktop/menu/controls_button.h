#pragma once

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// The round button that opens the controls menu, or straightens a turned phone. It rides above the
// game screen's hint button (on the left, whichever way the row runs), and takes from it whether
// the player may act at all.
class ControlsButton final : public Component {
 public:
  static Ref<ControlsButton> Create(const Ref<Object>& levelScreen, const Ref<Object>& gameScreen);
  // The box it takes while the hint button's middle is at `hintAt`, in screen units from the
  // middle of the view. What a stage shows there, the button hides.
  static Box BoxAbove(Vec2 hintAt);

  Event<> onClick;

  // Each frame, even while hidden.
  void Place();
  // The hint button is hidden, or something lies over it.
  bool IsHintCovered() const { return _hintCovered; }

  void ShowHeldPosition();
  void ShowHalo(bool shown);
  void ShowWait(float fill) { _shade->fill = fill; }

 private:
  void Build(const Ref<Object>& halo, const Ref<Object>& gameScreen);
  void ShowMouseMode();
  bool IsCovered(const Ref<Object>& control, Vec2 point) const;

  Ref<Object> _gameScreen, _hint, _halo, _modeBadge;
  Ref<Image> _shade;
  bool _hintCovered = false;
};

}  // namespace pondero
