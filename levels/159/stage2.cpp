#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// The park is wider than the picture: slide it aside to find the umbrella. Leave the clouds alone.
class Level159Stage2 : public HintedStage {
  static constexpr auto kUmbrella = "CustomTag1";
  // The umbrella only peeks in at first; it can be taken once the slide brings it all into view.
  static constexpr float kFoundX = 2;

  Ref<Character> _womanAnimator;
  Ref<Dragger> _screenDragger, _umbrellaDragger;
  Ref<Object> _umbrellaOpened, _dragHintReference;
  Ref<TriggerEmitter> _womanTrigger;
  List<Ref<Toucher>> _cloudTouchers;
  List<Ref<Object>> _lightnings;
  Vec2 _dragHintStartOffset, _dragHintEndOffset;
  Sound happyWomanLaughSFX, distantThunderSFX, electricShockSFX;
  FIELDS(HintedStage, _womanAnimator, _screenDragger, _umbrellaDragger, _umbrellaOpened,
         _dragHintReference, _womanTrigger, _cloudTouchers, _lightnings, _dragHintStartOffset,
         _dragHintEndOffset, happyWomanLaughSFX, distantThunderSFX, electricShockSFX)

  void Prepare() override { _womanAnimator->PlayAnimation("WomanIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _umbrellaDragger);
    OnDraggedInto(_womanTrigger, kUmbrella, [this] { OpenUmbrella(); });
    for (const auto& cloud : _cloudTouchers) On(cloud->onClick, [this] { OnCloudClicked(); });
    RestartHintOnDrag({_screenDragger});
    RestartHint();
    const auto umbrella = _umbrellaDragger->Get<Collider>();
    umbrella->SetEnabled(false);
    On(_screenDragger->onDrag, [this, umbrella] {
      if (_umbrellaDragger->Position().x <= kFoundX) umbrella->SetEnabled(true);
    });
  }

  void ShowHint() override {
    const Vec2 reference = _dragHintReference->Position();
    HintDrag(reference + _dragHintStartOffset, reference + _dragHintEndOffset);
  }

  void OpenUmbrella() {
    CancelHint();
    Play(happyWomanLaughSFX);
    ReplaceWith(_umbrellaDragger, _umbrellaOpened);
    _womanAnimator->PlayAnimation("WomanHappy");
    Complete(1);
  }

  void OnCloudClicked() {
    CancelHint();
    Play(distantThunderSFX);
    Play(electricShockSFX);
    for (const auto& bolt : _lightnings) {
      bolt->Show();
      ScaleTo(bolt, 0, 0.2f).From().SetEase(Ease::OutBack).SetDelay(Random::Range(0.f, 0.1f));
    }
    _womanAnimator->PlayAnimation("WomanLightning");
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level159Stage2);

}  // namespace pondero
