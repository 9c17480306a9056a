#include "game/level/tools/pincher.h"
#include "levels/153/fridge_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// This one is wider than the fridge, until it is pinched smaller.
class Level153Stage2 : public Level153FridgeStage {
  static constexpr float kSmallEnough = 0.2f;

  Ref<Dropper> _watermelonDropper;
  Ref<Pincher> _watermelonPincher;
  Ref<Object> _watermelonTarget, _pinchHintAnchor;
  Vec2 _pinchOpenOffset, _pinchClosedOffset;
  FIELDS(Level153FridgeStage, _watermelonDropper, _watermelonPincher, _watermelonTarget,
         _pinchHintAnchor, _pinchOpenOffset, _pinchClosedOffset)

  Vec3 _scaleAtPress;

  // Until the watermelon is small, it cannot be moved, and the fridge does not open for it.
  List<Ref<ITool>> LockedTools() const {
    return {_watermelonDropper, _watermelonDropper->GetDragger()};
  }

  bool MayOpenFridge() const override { return !_watermelonPincher->IsActive(); }

  void Setup() override {
    Level153FridgeStage::Setup();
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _watermelonDropper->GetDragger());
    for (auto tool : LockedTools()) tool->Deactivate();
    On(_watermelonPincher->onPressed, [this] {
      _scaleAtPress = _watermelonPincher->Scale();
      RestartHint();
    });
    // Tapped or pulled at while it is still too big, it only wags: it will not go in like that.
    On(_watermelonPincher->onReleased, [this] {
      if (_watermelonPincher->IsActive() &&
          (_watermelonPincher->Scale() - _scaleAtPress).Length() < 0.01f)
        Refuse(_watermelonPincher);
    });
    On(_watermelonPincher->onPinch, [this](float pinch) { OnWatermelonPinched(pinch); });
    OnWatermelonDropped(_watermelonDropper,
                        [this] { return SuccessSequence(_watermelonDropper, _watermelonTarget); });
    RestartHint();
  }

  void OnWatermelonPinched(float pinch) {
    if (pinch >= kSmallEnough) return;
    CancelHint();
    _watermelonPincher->Deactivate();
    ScaleTo(_watermelonPincher, _watermelonPincher->scaleMin, 0.1f).OnComplete([this] {
      for (auto tool : LockedTools()) tool->Activate();
    });
  }

  void ShowHint() override {
    if (_watermelonPincher->IsActive())
      HintPinch(_pinchHintAnchor->Position(), _pinchOpenOffset, _pinchClosedOffset);
  }
};

REGISTER_COMPONENT(Level153Stage2);

}  // namespace pondero
