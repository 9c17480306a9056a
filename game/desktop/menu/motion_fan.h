#pragma once

#include "game/desktop/menu/motion_entries.h"

namespace pondero {

// The open controls menu: the motions and the information button, fanned out over a dimmed screen.
// Its object is shown from the opening to the end of the closing.
class MotionFan final : public Component {
 public:
  static Ref<MotionFan> Create(const Ref<Object>& levelScreen);
  // A shade over a control, which is swept away while a motion plays.
  static Ref<Image> Shade(const Ref<Image>& control);

  Event<int> onPick;  // with the index in `Motions`
  Event<> onHeld;     // the tilt entry, for long enough
  Event<> onInfo, onOutside;

  bool IsOpen() const { return _open; }
  bool IsShown() const { return IsActiveSelf(); }
  // The seconds since all of it came to rest in the open; nothing before that.
  std::optional<float> SettledFor() const;
  // From 0 when closed to 1 when open.
  float Openness() const;

  void Open();
  void Close();
  void CloseAtOnce();

  // Each frame.
  void WatchForHold(bool mayHold);
  void Draw(Vec2 hub);
  void ShowWait(float fill);

  // The entries, and then the information button.
  const List<Ref<Object>>& Controls() const { return _controls; }
  Ref<Object> Info() const { return _controls.back(); }
  Ref<Object> InfoGlyph() const { return _infoGlyph; }
  Ref<Object> GuideHalo() const { return _guideHalo; }

 private:
  void Build();

  Ref<Object> _wheel;
  Ref<Image> _dim, _holdRing, _guideHalo, _infoGlyph;
  List<Ref<Object>> _controls;
  List<Ref<Image>> _shades;

  bool _open = false;
  double _since = 0;
  std::optional<double> _heldSince;
};

}  // namespace pondero
