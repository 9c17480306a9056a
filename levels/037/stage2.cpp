#include "levels/kit/gags.h"

namespace pondero {

// Under the headphones is hair, and under the hair are earplugs: one shows its end through it.
class Level37Stage2 : public Stage {
  // He fills the stage above the desk: the tick and the cross go on its front, off his face.
  static constexpr Vec2 kOnTheDesk{1.2f, -2.5f};
  Ref<Character> man;
  List<Ref<TriggerEmitter>> hairTriggerEmitters;
  List<Ref<Toucher>> earPlugTouchers;
  List<Ref<Swiper>> earPlugSwipers;
  List<Ref<Object>> hairsDown, hairsUp, earPlugs;
  Ref<Toucher> laptopToucher, headphonesToucher;
  Ref<Swiper> headphonesSwiper;
  Ref<Object> explosion, plugTip;
  Ref<Dragger> comb;
  Sound slideUpSFX, bombExplosionSFX, hairCombSFX, earPlugPopSFX, slideDownFastSFX, happySFX;
  FIELDS(Stage, man, hairTriggerEmitters, earPlugTouchers, earPlugSwipers, hairsDown, hairsUp,
         earPlugs, laptopToucher, headphonesToucher, headphonesSwiper, explosion, plugTip, comb,
         slideUpSFX, bombExplosionSFX, hairCombSFX, earPlugPopSFX, slideDownFastSFX, happySFX)

  bool isHeadphonesUp = false, isCombUsed = false;
  // The plugs' touchers stay on, so that a plug still under the hair answers a tap.
  std::vector<bool> plugIsLoose;
  int removedEarPlugCount = 0;
  Tween _wiggle;

  void Prepare() override { man->PlayAnimation("ManAngryIdle"); }

  void Setup() override {
    On(laptopToucher->onClick, [this] { LaptopExplosion(); });
    On(headphonesSwiper->swipeOptions[0].onSwiped, [this] { LowerHeadphones(); });
    On(headphonesSwiper->swipeOptions[1].onSwiped, [this] { LiftHeadphones(); });
    // A tap only jolts them and him on his head: they come off with a swipe.
    On(headphonesToucher->onClick, [this] {
      if (!IsPlaying() || isHeadphonesUp || _wiggle.IsActive()) return;
      Play(slideUpSFX);
      _wiggle = PunchPosition(man, {0, 0.1f, 0}, 0.35f, 3);
    });
    for (auto hair : hairTriggerEmitters) {
      On(hair->onTriggerEnter2D, [this](Ref<Collider> other) {
        if (other->GetObject() != comb->GetObject() || isCombUsed) return;
        // Under the headphones the hair cannot be combed: the comb wags.
        if (!isHeadphonesUp) return void(Refuse(comb));
        StartRoutine(CombWork());
      });
    }
    plugIsLoose.assign(earPlugs.Count(), false);
    for (int i = 0; i < earPlugs.Count(); ++i) {
      const auto remove = [this, i] {
        if (plugIsLoose[i]) StartRoutine(RemoveEarPlug(i));
      };
      // Still under the hair, the plug is out of reach: the lock over it wags.
      On(earPlugTouchers[i]->onClick, [this, i, remove] {
        if (!isCombUsed && isHeadphonesUp && IsPlaying()) Refuse(hairsDown[i]);
        remove();
      });
      On(earPlugSwipers[i]->swipeOptions[0].onSwiped, remove);
      SetPlugLoose(i, false);
    }
  }

  void SetPlugLoose(int i, bool loose) {
    plugIsLoose[i] = loose;
    loose ? earPlugSwipers[i]->Activate() : earPlugSwipers[i]->Deactivate();
  }

  void SetHeadphonesMovable(bool movable) {
    movable ? headphonesSwiper->Activate() : headphonesSwiper->Deactivate();
    headphonesSwiper->Get<BoxCollider>()->SetEnabled(movable);
  }

  void LiftHeadphones() {
    if (isHeadphonesUp) return;
    Play(slideUpSFX);
    man->PlayAnimation("ManAngryHeadphonesUp");
    isHeadphonesUp = true;
    SetHeadphonesMovable(false);
    plugTip->Show();
  }

  void LowerHeadphones() {
    if (!isHeadphonesUp || removedEarPlugCount != earPlugs.Count()) return;
    Play(slideDownFastSFX);
    Play(happySFX);
    man->PlayAnimation("ManHappy");
    isHeadphonesUp = false;
    Complete(0.5f, kOnTheDesk);
  }

  Routine CombWork() {
    isCombUsed = true;
    comb->Deactivate();
    comb->CancelResetPositionAnimation();
    for (int side = 0; side < hairsDown.Count(); ++side) {
      Play(hairCombSFX);
      const Vec3 ear = earPlugTouchers[side]->Position() + Vec3{0.25f, 0};
      co_await Move(comb, ear, 0.5f);
      co_await Move(comb, ear + Vec3{0, 0.5f}, 0.25f).SetLoops(4, LoopType::Yoyo);
      ReplaceWith(hairsDown[side], hairsUp[side]);
      co_await Delay(0.2f);
    }
    comb->ResetPosition();
    comb->Activate();
    for (int i = 0; i < earPlugs.Count(); ++i) SetPlugLoose(i, true);
  }

  Routine RemoveEarPlug(int i) {
    SetPlugLoose(i, false);  // at once, or a second tap would count it twice
    co_await LocalMoveY(earPlugs[i], -5, 1);
    co_await Delay(0.5f);
    Play(earPlugPopSFX);
    earPlugs[i]->Hide();
    if (++removedEarPlugCount == earPlugs.Count()) SetHeadphonesMovable(true);
  }

  void LaptopExplosion() {
    Play(slideUpSFX);
    man->PlayAnimation("ManWorried");
    Rotate(laptopToucher, -45, 0.5f);
    ScaleTo(laptopToucher, 0.5f, 1);
    MoveBy(laptopToucher, {5, 2.5f}, 1).OnComplete([this] {
      explosion->Show();
      Play(bombExplosionSFX);
    });
    Mistake(1, 1, kOnTheDesk);
  }
};

REGISTER_COMPONENT(Level37Stage2);

}  // namespace pondero
