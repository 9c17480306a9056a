/*
 * Offers one way to win and three to lose. Snapping the cloud into place stops the countdown and
 * makes the outlaw break the cactus, and the piece that falls can then be dragged to him. Letting
 * the time run out, swiping the cowboy, or dragging the piece onto him ends in a mistake.
 */
#include "levels/033/duel_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// With his head in the cloud the outlaw shoots an arm off the cactus, which then sees him off.
class Level33Stage2 : public Level33DuelStage {
  Ref<Object> bulletBackArm, bulletFrontArm, cactus, cactusBroken;
  Ref<Snapper> cloudSnapper;
  Ref<Dragger> cloudDragger, cactusPiece;
  Ref<TriggerEmitter> blackCowboyTrigger, whiteCowboyTrigger;
  Ref<Swiper> cowboySwiper;
  Ref<Character> blackCowboy;
  Ref<Toucher> blackCowboyToucher, cactusToucher;
  Ref<Object> bulletBackArmStartRef, bulletFrontArmStartRef, bulletBackArmEndRef,
      bulletFrontArmEndRef, bulletCactusRef, cactusPieceStartRef;
  Sound huhMaleSurprisedSFX, yowMaleAngryYellSFX;
  FIELDS(Level33DuelStage, bulletBackArm, bulletFrontArm, cactus, cactusBroken, cloudSnapper,
         cloudDragger, cactusPiece, blackCowboyTrigger, whiteCowboyTrigger, cowboySwiper,
         blackCowboy, blackCowboyToucher, cactusToucher, bulletBackArmStartRef,
         bulletFrontArmStartRef, bulletBackArmEndRef, bulletFrontArmEndRef, bulletCactusRef,
         cactusPieceStartRef, huhMaleSurprisedSFX, yowMaleAngryYellSFX)
  Vec3 _cloudStartPosition;

  void Prepare() override {
    blackCowboy->PlayAnimation("ManIdle2");
    whiteCowboy->PlayAnimation("Man2Surprised");
  }

  void Setup() override {
    // Kept before any drag can move the cloud, because PrickOutlaw sends it back here.
    _cloudStartPosition = cloudDragger->Position();
    On(cloudSnapper->onSnapped, [this] { ShootCactus(); });
    RefuseWhenDroppedInVain(*this, cloudDragger);
    LaughWhenPoked(blackCowboyToucher, blackCowboy);
    On(cactusToucher->onPress, [this] {
      if (IsPlaying()) Refuse(cactus);
    });
    DuckOnSwipe(cowboySwiper, [this] { Fire(3); });
    OnEnteredBy(whiteCowboyTrigger, cactusPiece, [this] {
      // The piece also moves by tween, when it falls and when it slides back, and touching a
      // cowboy then must not count. Only a piece in the player's hand does.
      if (!cactusPiece->IsDragging()) return;
      cactusPiece->CancelDrag(true);
      whiteCowboy->PlayAnimation("Man2Dies");
      Mistake(3);
    });
    OnEnteredBy(blackCowboyTrigger, cactusPiece, [this] {
      if (cactusPiece->IsDragging()) PrickOutlaw();
    });
    // Stops the fall or the slide home, which would otherwise pull the piece away from the finger.
    On(cactusPiece->onDragStarted, [this] { KillTweens(cactusPiece); });
    // Taken as it flies down, it has lost the turn that lays it on the ground: it gets it back.
    On(cactusPiece->onDragEnded, [this] {
      Move(cactusPiece, cactusPieceStartRef, 0.5f);
      Rotate(cactusPiece, cactusPieceStartRef, 0.5f);
    });
    StartCountdown([this] { Fire(1); });
  }

  // He falls at 0.4 seconds, the bullets vanish at 0.7, and the mistake follows at 1.
  void Fire(int mistakeNo) {
    FirePistols(blackCowboy, {bulletBackArm, bulletBackArmStartRef, bulletBackArmEndRef},
                {bulletFrontArm, bulletFrontArmStartRef, bulletFrontArmEndRef})
        .Call([this] { whiteCowboy->PlayAnimation("Man2Dies"); })
        .Wait(0.3f)
        .Call([this] {
          bulletBackArm->Hide();
          bulletFrontArm->Hide();
        });
    Mistake(mistakeNo, 1);
  }

  void ShootCactus() {
    Play(gunWesternRicochetSFX);
    Play(huhMaleSurprisedSFX);
    StopCountdown();
    blackCowboy->PlayAnimation("ManShoots2");
    WaitAndDo(0.35f, [this] {
      blackCowboy->PlayAnimation("ManIdle2");
      // Borrows the back arm's bullet but aims it at the cactus. It leaves at 0.35 seconds and
      // arrives at 0.55, when the broken cactus takes over and the piece starts to fall.
      Fly({bulletBackArm, bulletBackArmStartRef, bulletCactusRef}, 0.2f).OnComplete([this] {
        bulletBackArm->Hide();
        ReplaceWith(cactus, cactusBroken);
        Rotate(cactusPiece, cactusPieceStartRef, 0.5f);
        Move(cactusPiece, cactusPieceStartRef, 0.5f);
      });
    });
  }

  void PrickOutlaw() {
    Play(yowMaleAngryYellSFX);
    cactusPiece->CancelDrag(true);
    Move(cloudDragger, _cloudStartPosition, 0.5f);
    // The negative x scale mirrors him, so that he faces the way he is about to run.
    blackCowboy->SetScale({-0.35f, 0.35f, 1});
    Jump(blackCowboy, blackCowboy->Position(), 0.15f, 1, 0.5f).OnComplete([this] {
      MoveX(blackCowboy, blackCowboy->Position().x - 4, 2);
      blackCowboy->PlayAnimation("ManRuns");
      whiteCowboy->PlayAnimation("Man2Laugh");
    });
    // Leaves time for the whole exit: 0.5 seconds for the jump and 2 for the run.
    Complete(2.5f);
  }
};

REGISTER_COMPONENT(Level33Stage2);

}  // namespace pondero
