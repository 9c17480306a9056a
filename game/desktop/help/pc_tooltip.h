#pragma once

#include "engine/ui/pointer_events.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {

// A speech bubble that points at one control and follows it: from above, or from the right if it
// would otherwise cover a control that must stay visible.
class PcTooltip final : public Component {
 public:
  static Ref<PcTooltip> Create(const Ref<Object>& levelScreen);

  Event<> Clicked;

  void Show(const Ref<Object>& target, Phrase text, bool clickable,
            const List<Ref<Object>>& keepClear = {});
  void Hide();

  bool IsShown() const { return IsActiveSelf(); }
  Ref<Object> Target() const { return _target; }
  bool PointerOnIt() const;

  void LateUpdate() override;

 private:
  enum class Side { Above, Right };
  struct Placement {
    Box bubble;
    Vec2 tip, tailRoot;
  };

  void Build();
  void Write(Side side, float width);
  Placement Place() const;
  bool Covers(const List<Ref<Object>>& controls) const;
  void Follow();

  Ref<PointerEvents> _clicks;
  Ref<Rect> _bubble, _tail;
  Ref<Label> _text;
  Ref<Object> _target;
  Side _side = Side::Above;
  double _shownAt = 0;
};

}  // namespace pondero
