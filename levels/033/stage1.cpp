#include "levels/033/duel_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bird will carry the stone, and dropping it by the outlaw spoils his shot.
class Level33Stage1 : public Level33DuelStage {
  static constexpr auto kStone = "CustomTag2";

  Ref<Object> bullet, birdStartRef, birdEndRef, bulletStartRef, bulletEndRef;
  Ref<Snapper> stoneSnapper;
  Ref<Character> blackCowboy, birdAnimator;
  Ref<TriggerEmitter> birdDropStoneTrigger, blackCowboyTE;
  Ref<Toucher> blackCowboyToucher;
  Sound fallCrashCartoonSFX, birdChirpSFX, slideDownFastSFX;
  FIELDS(Level33DuelStage, bullet, birdStartRef, birdEndRef, bulletStartRef, bulletEndRef,
         stoneSnapper, blackCowboy, birdAnimator, birdDropStoneTrigger, blackCowboyTE,
         blackCowboyToucher, fallCrashCartoonSFX, birdChirpSFX, slideDownFastSFX)
  bool birdHasStone = false, birdOverOutlaw = false;
  float stoneStartY = 0;

  void Prepare() override {
    blackCowboy->PlayAnimation("ManIdle");
    whiteCowboy->PlayAnimation("Man2Idle");
    birdAnimator->PlayAnimation("BirdFlies");
  }

  void Setup() override {
    stoneStartY = stoneSnapper->Position().y;
    const auto bird = birdAnimator->Get<Toucher>();
    OnEnteredBy(birdDropStoneTrigger, bird, [this] { birdOverOutlaw = true; });
    On(stoneSnapper->onSnapped, [this] {
      Play(birdChirpSFX);
      birdHasStone = true;
    });
    // Let go over the outlaw, the stone has had its laugh already.
    RefuseWhenDroppedInVain(*this, stoneSnapper->GetDragger(), [this] {
      return !blackCowboyTE->Get<Collider>()->OverlapPoint(stoneSnapper->Position());
    });
    // With nothing to drop, or not yet over the outlaw, a tapped bird only wags on its way.
    On(bird->onClick, [this, bird] {
      if (!IsPlaying()) return;
      if (!birdHasStone || !birdOverOutlaw) return void(Refuse(bird));
      bird->Deactivate();
      DropStone();
    });
    FlyAcross(bird);
    StartCountdown([this] { ShootHim(); });
    // The stone has to fall on him from above.
    OnDraggedInto(blackCowboyTE, kStone, [this] { Laugh(blackCowboy); });
    LaughWhenPoked(blackCowboyToucher, blackCowboy);
  }

  void FlyAcross(Ref<Object> bird) {
    const Vec3 start = birdStartRef->Position(), end = birdEndRef->Position();
    const float seconds = cowboyFireCountDown + 1;
    bird->SetPosition(start);
    Sequence()
        .Append(LocalMove(bird, end, seconds))
        .Append(LocalMoveX(bird, 2 * end.x - start.x, seconds));
  }

  void DropStone() {
    StopCountdown();
    Play(slideDownFastSFX);
    stoneSnapper->SetParent(GetObject());
    LocalMoveY(stoneSnapper, stoneStartY, 1);
    whiteCowboy->PlayAnimation("Man2Dodges");
    const float shot = Fire();
    blackCowboy->PlayAnimation("ManStartled");
    WaitAndDo(kDrawSeconds + shot, [this] { blackCowboy->PlayAnimation("ManIdle"); });
    Complete(1.5f);
  }

  void ShootHim() {
    Fire();
    WaitAndDo(kDrawSeconds + 0.25f, [this] {
      bullet->Hide();
      WaitAndDo(whiteCowboy->PlayAnimationAndGetLength("Man2Dies"),
                [this] { Play(fallCrashCartoonSFX); });
    });
    Mistake(1, 1);
  }

  // Returns how long the shot takes.
  float Fire() {
    Play(gunWesternRicochetSFX);
    WaitAndDo(kDrawSeconds, [this] { Fly({bullet, bulletStartRef, bulletEndRef}); });
    return blackCowboy->PlayAnimationAndGetLength("ManShoots");
  }
};

REGISTER_COMPONENT(Level33Stage1);

}  // namespace pondero
