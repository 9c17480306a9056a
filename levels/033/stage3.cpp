/*
 * Wires one stage of a duel in which the countdown, a swipe and the cloud can each get the hero
 * shot, while the dynamite wins. Setup binds every gesture to its outcome. The losing paths share
 * ShootHim and differ only in who fires and in the mistake number; Explode is the winning path and
 * calls Fire itself. BlindAllBut and Explode both stop the countdown before any shot, so that its
 * own volley cannot follow theirs.
 */
#include "levels/033/duel_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Dynamite, lit at the sun, blows him clear, and the two outlaws shoot each other.
class Level33Stage3 : public Level33DuelStage {
  static constexpr auto kBullet = "CustomTag1";

  Ref<Object> bulletBackArm1, bulletFrontArm1, bulletBackArm2, bulletFrontArm2, dynamiteFire;
  Ref<Sprite> explosion;
  Ref<Dragger> cloudDragger;
  Ref<Snapper> dynamiteSnapper;
  Ref<TriggerEmitter> blackCowboy1Trigger, blackCowboy2Trigger, whiteCowboyTrigger, sunTrigger;
  Ref<Swiper> cowboySwiper;
  Ref<Character> blackCowboy1, blackCowboy2;
  Ref<Toucher> blackCowboy1Toucher, blackCowboy2Toucher;
  Ref<Object> bulletBackArm1StartRef, bulletFrontArm1StartRef, bulletBackArm1EndRef,
      bulletFrontArm1EndRef, bulletBackArm2StartRef, bulletFrontArm2StartRef, bulletBackArm2EndRef,
      bulletFrontArm2EndRef;
  Sound huhMaleSurprisedSFX, bombExplosionSFX, yeehawCowboyYellShoutSFX;
  FIELDS(Level33DuelStage, bulletBackArm1, bulletFrontArm1, bulletBackArm2, bulletFrontArm2,
         dynamiteFire, explosion, cloudDragger, dynamiteSnapper, blackCowboy1Trigger,
         blackCowboy2Trigger, whiteCowboyTrigger, sunTrigger, cowboySwiper, blackCowboy1,
         blackCowboy2, blackCowboy1Toucher, blackCowboy2Toucher, bulletBackArm1StartRef,
         bulletFrontArm1StartRef, bulletBackArm1EndRef, bulletFrontArm1EndRef,
         bulletBackArm2StartRef, bulletFrontArm2StartRef, bulletBackArm2EndRef,
         bulletFrontArm2EndRef, huhMaleSurprisedSFX, bombExplosionSFX, yeehawCowboyYellShoutSFX)

  void Prepare() override {
    for (auto outlaw : {blackCowboy1, blackCowboy2}) outlaw->PlayAnimation("ManIdle2");
    whiteCowboy->PlayAnimation("Man2Surprised");
  }

  void Setup() override {
    // Unlit at the boots, or let go in the sky, the dynamite and the cloud wag on their way home.
    RefuseWhenDroppedInVain(*this, dynamiteSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, cloudDragger);
    LaughWhenPoked(blackCowboy1Toucher, blackCowboy1);
    LaughWhenPoked(blackCowboy2Toucher, blackCowboy2);
    // The sun only shows the flame here; the blast waits for onSnapped.
    OnEnteredBy(sunTrigger, dynamiteSnapper, [this] { dynamiteFire->Show(); });
    On(dynamiteSnapper->onSnapped, [this] { Explode(); });
    // The cloud blinds the outlaw whose trigger it enters, so the other one is passed on as the
    // shooter.
    OnEnteredBy(blackCowboy1Trigger, cloudDragger, [this] { BlindAllBut(blackCowboy2); });
    OnEnteredBy(blackCowboy2Trigger, cloudDragger, [this] { BlindAllBut(blackCowboy1); });
    OnEnter(whiteCowboyTrigger, kBullet, [](Ref<Object> bullet) {
      // Ending the tweens as well as hiding the bullet stops its flight where it struck.
      KillTweens(bullet);
      bullet->Hide();
    });
    DuckOnSwipe(cowboySwiper, [this] { ShootHim({blackCowboy1, blackCowboy2}, 4); });
    On(cowboySwiper->swipeOptions[0].onSwiped, [this] {
      const auto body = whiteCowboy->Get<BoxCollider>();
      body->offset = {0, -3};
      // The resting offset is written out, not read back before the duck, so a change to his
      // collider's usual offset has to be repeated here.
      WaitAndDo(2, [body] { body->offset = {0, 0.5f}; });
    });
    StartCountdown([this] { ShootHim({blackCowboy1, blackCowboy2}, 1); });
  }

  // Returns the volley as a sequence so that each caller can append its own ending: the hero's
  // death in ShootHim, the outlaw's in Explode.
  TweenSequence Fire(Ref<Character> shooter) {
    if (shooter == blackCowboy1) {
      return FirePistols(shooter, {bulletBackArm1, bulletBackArm1StartRef, bulletBackArm1EndRef},
                         {bulletFrontArm1, bulletFrontArm1StartRef, bulletFrontArm1EndRef});
    }
    return FirePistols(shooter, {bulletBackArm2, bulletBackArm2StartRef, bulletBackArm2EndRef},
                       {bulletFrontArm2, bulletFrontArm2StartRef, bulletFrontArm2EndRef});
  }

  void ShootHim(const List<Ref<Character>>& shooters, int mistakeNo) {
    Play(gunWesternRicochetSFX);
    // With two shooters the death animation is requested once per volley, but the mistake is
    // reported once, after the loop.
    for (auto shooter : shooters)
      Fire(shooter).Call([this] { whiteCowboy->PlayAnimation("Man2Dies"); });
    Mistake(mistakeNo, 1);
  }

  void BlindAllBut(Ref<Character> shooter) {
    // Only a cloud still held in the hand counts, so one gliding home across an outlaw blinds
    // nobody.
    if (!cloudDragger->IsDragging()) return;
    Play(huhMaleSurprisedSFX);
    cloudDragger->Deactivate();
    StopCountdown();
    ShootHim({shooter}, 3);
  }

  void Explode() {
    StopCountdown();
    DisableInputs();
    Play(bombExplosionSFX);
    Play(yeehawCowboyYellShoutSFX);
    ReplaceWith(dynamiteSnapper, explosion);
    whiteCowboy->PlayAnimation("Man2Explosion");
    // The jump's target is his own position, so he comes down where he stood.
    Jump(whiteCowboy, whiteCowboy->Position(), 2.5f, 1, 3).OnComplete([this] {
      whiteCowboy->PlayAnimation("Man2Idle");
    });
    WaitAndDo(0.5f, [this] {
      Play(gunWesternRicochetSFX);
      for (auto outlaw : {blackCowboy1, blackCowboy2})
        Fire(outlaw).Call([outlaw] { outlaw->PlayAnimation("ManDies"); });
      Complete(1.6f);
      Fade(explosion, 0, 2);
    });
  }
};

REGISTER_COMPONENT(Level33Stage3);

}  // namespace pondero
