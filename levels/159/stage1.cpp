#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// No toy or treat will do: the smile to put on her face is the word in the question.
class Level159Stage1 : public HintedStage {
  Ref<Character> _girlAnimator;
  Ref<TriggerEmitter> _girlHeadTrigger;
  Ref<Dragger> _smileTextDragger, _gamepadDragger, _cubeDragger, _iceCreamDragger;
  Sound girlYayHappySFX, womanAngryComplainSFX;
  FIELDS(HintedStage, _girlAnimator, _girlHeadTrigger, _smileTextDragger, _gamepadDragger,
         _cubeDragger, _iceCreamDragger, girlYayHappySFX, womanAngryComplainSFX)

  void Prepare() override { _girlAnimator->PlayAnimation("GirlIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {_smileTextDragger, _gamepadDragger, _cubeDragger, _iceCreamDragger})
      RefuseWhenDroppedInVain(*this, thing);
    On(_girlHeadTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!IsDragged(other)) return;
      CancelHint();
      const auto item = other->GetInParent<Dragger>();
      item == _smileTextDragger ? OnSmileDroppedOnGirl() : OnWrongItemDroppedOnGirl(item);
    });
    RestartHintOnDrag({_smileTextDragger, _gamepadDragger, _cubeDragger, _iceCreamDragger});
    RestartHint();
  }

  void ShowHint() override {
    HintDrag(_smileTextDragger->Position(), _girlHeadTrigger->Position());
  }

  void OnSmileDroppedOnGirl() {
    Play(girlYayHappySFX);
    _smileTextDragger->Hide();
    _girlAnimator->PlayAnimation("GirlHappy");
    Complete(0.5f);
  }

  void OnWrongItemDroppedOnGirl(Ref<Dragger> item) {
    Play(womanAngryComplainSFX);
    item->CancelDrag(true);
    _girlAnimator->PlayAnimation("GirlAngry");
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level159Stage1);

}  // namespace pondero
