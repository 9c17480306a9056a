#include "levels/024/workshop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// This time the chainsaw only scores the car; it takes the hammer to part the halves.
class Level24Stage3 : public Level24WorkshopStage {
  static constexpr auto kBluntChainsaw = "CustomTag9";

  Ref<Object> _fireOnCar, _line1, _line2;
  Ref<Dragger> _chainsawDragger;
  Sound bonkSFX;
  FIELDS(Level24WorkshopStage, _fireOnCar, _line1, _line2, _chainsawDragger, bonkSFX)
  bool _isCut = false;

  void Setup() override {
    OnEnter(_car, kChainsaw, [this](auto saw) { Score(saw); });
    // Blunted on the first cut, the saw only wags at the car: the hammer parts the halves.
    OnDraggedInto(_car, kBluntChainsaw, [](auto saw) { Refuse(saw); });
    OnEnter(_car, kHammer, [this](auto hammer) {
      Play(bonkSFX);
      _isCut ? KnockApart(hammer) : HammerRuins(hammer, 1);
    });
    FireRuins(_fireOnCar, 2);
    RefuseDropsInVain(_chainsawDragger, _car);
  }

  void Score(Ref<Object> saw) {
    Play(chainsawWhirrSFX);
    ReplaceWith(saw, _animatedSaw);
    _line1->Show();
    _line2->Show();
    _isCut = true;
    saw->SetTag(kBluntChainsaw);
    WaitAndDo(2.5f, [this, saw] {
      ReplaceWith(_animatedSaw, saw);
      saw->Get<Dragger>()->ResetPosition();
    });
  }

  void KnockApart(Ref<Object> hammer) {
    Work(hammer, _animatedHammer, _cutCar, [this] {
      _line1->Hide();
      _line2->Hide();
      Complete();
    });
  }
};

REGISTER_COMPONENT(Level24Stage3);

}  // namespace pondero
