#include "levels/036/dinner_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// There is no knife for the endless noodle, but two crossed spoons are a pair of scissors.
class Level36Stage3 : public Level36DinnerStage {
  static constexpr auto kSpoon = "CustomTag1";

  Ref<TriggerEmitter> pastaPiece, zururTrigger;
  List<Ref<TriggerEmitter>> spoons;
  Ref<Object> scissorsCutPosition;
  Sound levelStartSFX, squirtKetchupMayoSFX, scissorsCutShortSFX, bearHappySFX;
  FIELDS(Level36DinnerStage, pastaPiece, zururTrigger, spoons, scissorsCutPosition, levelStartSFX,
         squirtKetchupMayoSFX, scissorsCutShortSFX, bearHappySFX)

  Ref<Dragger> scissors;  // the spoon that the other was laid on
  bool spoonsCombined = false, isForkFilled = false;

  void Prepare() override { man->PlayAnimation("ZururSpagetti"); }

  void Setup() override {
    Play(levelStartSFX);
    // Let go on the other, a spoon is laid across it; carried over it on the way to the noodle, it
    // leaves it be.
    for (auto spoon : spoons) {
      On(spoon->Get<Dragger>()->onDragEnded, [this, spoon] {
        if (spoonsCombined) return;
        for (auto other : spoons) {
          if (other != spoon && spoon->Get<Collider>()->IsTouching(other->Get<Collider>()))
            return Combine(spoon, other);
        }
      });
    }
    // One spoon alone cannot cut it, and wags.
    OnEnter(pastaPiece, kSpoon, [this](auto spoon) {
      if (spoonsCombined) return CutPasta();
      if (IsDragged(spoon)) Refuse(spoon);
    });
    OnForkIn(plate, [this] {
      if (isForkFilled) return;
      Play(forkClankSFX);
      DipFork(0.5f, [this] {
        isForkFilled = true;
        ReplaceWith(plate->Child(0), pastaOnFork);
      });
    });
    OnForkIn(zururTrigger, [this] {
      if (!isForkFilled) return;
      Growl();
      Mistake(1);
    });
    OnSauceOverPlate([this](auto bottle, auto splash) {
      Play(squirtKetchupMayoSFX);
      PourSauce(bottle, splash, saucePourPosition, Return::Afterwards, [this] { Growl(); });
    });
  }

  void Combine(const Ref<TriggerEmitter>& dragged, const Ref<Object>& other) {
    spoonsCombined = true;
    dragged->Deactivate();
    ReplaceWith(dragged, other->Child(0));
    scissors = other->Get<Dragger>();
    Play(forkClankSFX);
  }

  void CutPasta() {
    pastaPiece->Deactivate();
    scissors->CancelDrag();
    Play(scissorsCutShortSFX);
    const auto blade = scissors->Child(0);
    Sequence()
        .Append(Rotate(scissors, 0, 0.25f))
        .Join(Move(scissors, scissorsCutPosition, 0.25f))
        .Append(Rotate(blade, -20, 0.25f).SetLoops(2, LoopType::Yoyo))
        .Call([this] {
          scissors->ResetPosition();
          man->PlayAnimation("ZururHappy");
          Play(bearHappySFX);
          pastaPiece->Hide();
        })
        .Append(Rotate(blade, -80, 0.25f));
    // The scissors are still on their way back when the tick shows, and it would land on them.
    Complete(1, Vec2(-0.1f, -2.4f));
  }
};

REGISTER_COMPONENT(Level36Stage3);

}  // namespace pondero
