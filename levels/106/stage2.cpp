#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Hazel wants to be green, but paint on her skin makes her cry. Green paint on the lamp's glass,
// the lamp switched on and Hazel in its light make her green all the same.
class Level106Stage2 : public Stage {
  static constexpr auto kBrush = "CustomTag1", kHazel = "CustomTag2";

  Ref<Character> _hazelAnim, _hazelAnim2;
  Ref<TriggerEmitter> _hazelTrigger, _hazelTrigger2, _paintBox, _torch, _placement;
  Ref<Toucher> _torchToucher;
  Ref<Dragger> _brushDragger;
  Ref<Object> _paintOnBrush, _animBrush1, _animBrush2, _animBrush3, _greenShade;
  Ref<Sprite> _light;
  Picture _greenLight;
  Sound splashSFX, paintBrushSFX, womanStumbleSFX, clickSFX, happyLaughSFX;
  FIELDS(Stage, _hazelAnim, _hazelAnim2, _hazelTrigger, _hazelTrigger2, _paintBox, _torch,
         _placement, _torchToucher, _brushDragger, _paintOnBrush, _animBrush1, _animBrush2,
         _animBrush3, _greenShade, _light, _greenLight, splashSFX, paintBrushSFX, womanStumbleSFX,
         clickSFX, happyLaughSFX)

  bool _isColored = false, _lightChanged = false, _isLightOn = false, _isHazelPlaced = false,
       _dippedThisDrag = false;

  void Prepare() override {}

  void Setup() override {
    On(_paintBox->onTriggerEnter2D, [this](Ref<Collider> other) { OnPaintBox(other); });
    On(_hazelTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHazel(other, _hazelAnim, _animBrush2); });
    On(_hazelTrigger2->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHazel(other, _hazelAnim2, _animBrush3); });
    On(_torch->onTriggerEnter2D, [this](Ref<Collider> other) { OnTorch(other); });
    On(_placement->onTriggerEnter2D, [this](Ref<Collider> other) { OnPlacement(other); });
    On(_torchToucher->onClick, [this] { SwitchOn(); });
    // The brush wags on its way home only when it touched nothing: dipped, it goes home painted.
    On(_brushDragger->onDragStarted, [this] { _dippedThisDrag = false; });
    RefuseWhenDroppedInVain(*this, _brushDragger, [this] { return !_dippedThisDrag; });
    RefuseWhenDroppedInVain(*this, _hazelTrigger->GetObject()->Get<Dragger>());
  }

  // Shared by OnHazel and OnTorch. One dip lasts for later drags, as `_isColored` is never
  // cleared; the dragging test keeps a painted brush from painting what it passes on its way home.
  bool IsPaintingBrush(const Ref<Collider>& other) const {
    return other->HasTag(kBrush) && _brushDragger->IsDragging() && _isColored;
  }

  void OnPaintBox(const Ref<Collider>& other) {
    if (!other->HasTag(kBrush) || !_brushDragger->IsDragging()) return;
    Play(splashSFX);
    _paintOnBrush->Show();
    _isColored = true;
    // Kept apart from `_isColored`, which outlives the drag: a brush painted earlier and now let
    // go over nothing still wags.
    _dippedThisDrag = true;
  }

  // Serves Hazel both before and after she is placed, so paint on her is a mistake in either spot;
  // the caller passes the figure that cries and the brush shown painting her.
  void OnHazel(const Ref<Collider>& other, const Ref<Character>& hazel,
               const Ref<Object>& animBrush) {
    if (!IsPaintingBrush(other)) return;
    Play(womanStumbleSFX);
    ReplaceWith(_brushDragger->GetObject(), animBrush);
    hazel->PlayAnimation("HazelCry");
    Mistake(1, 1.0f);
  }

  void OnTorch(const Ref<Collider>& other) {
    if (!IsPaintingBrush(other)) return;
    Play(paintBrushSFX);
    ReplaceWith(_brushDragger->GetObject(), _animBrush1);
    _greenShade->Show();
    // The picture changes even while the light is still hidden, so a lamp painted first is already
    // green when SwitchOn shows it.
    _light->image = _greenLight;
    _lightChanged = true;
    CheckWin();
  }

  // The switch stays live: each tap clicks and checks again.
  void SwitchOn() {
    Play(clickSFX);
    _light->GetObject()->Show();
    _isLightOn = true;
    CheckWin();
  }

  void OnPlacement(const Ref<Collider>& other) {
    if (!other->HasTag(kHazel) || !IsDragged(other->GetObject())) return;
    ReplaceWith(other->GetObject(), _hazelAnim2->GetObject());
    _isHazelPlaced = true;
    CheckWin();
  }

  // Runs after each of the three flags is set, so the last one wins whichever it is. With Hazel
  // placed and the lamp on, `_lightChanged` is still false and this returns; the brush on the lamp
  // then gets through.
  void CheckWin() {
    if (!_lightChanged || !_isLightOn || !_isHazelPlaced) return;
    Play(happyLaughSFX);
    _hazelAnim2->PlayAnimation("HazelHappy");
    Complete(0);
  }
};

REGISTER_COMPONENT(Level106Stage2);

}  // namespace pondero
