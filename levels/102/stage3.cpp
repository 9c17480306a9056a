#include "levels/102/door_stage.h"

namespace pondero {

// Kobo stands where the door's missing piece goes, and the piece would knock him down. Candy in
// the bowl takes him away; then the piece goes in and the door opens. Tapped while the piece is
// still out, the door falls over.
class Level102Stage3 : public Level102DoorStage {
  static constexpr auto KOBO_IDLE_ANIM_STATE = "KoboIdle", KOBO_FALL_ANIM_STATE = "KoboFall",
                        KOBO_CANDY_ANIM_STATE = "KoboCandy", KOBO_WALK_ANIM_STATE = "KoboWalk";
  static constexpr float kCandyFlight = 0.22f;

  Ref<Character> koboAnimatorController;
  Ref<TriggerEmitter> koboTrigger;
  Ref<Sprite> door;
  Ref<Toucher> doorMistakeToucher, doorCompleteToucher;
  Ref<Object> openDoor;
  Ref<Dragger> candyBagDragger;
  Ref<TriggerEmitter> bowlTrigger;
  Ref<Object> candyBagBowlTarget, candyParent, candyTargetsParent, dropCandies, koboCandyTarget;
  Ref<Toucher> koboToucher;
  Sound pourSugarSFX, yayHappySFX, popSFX, crashSFX, sadSighSFX;
  FIELDS(Level102DoorStage, koboAnimatorController, koboTrigger, door, doorMistakeToucher,
         doorCompleteToucher, openDoor, candyBagDragger, bowlTrigger, candyBagBowlTarget,
         candyParent, candyTargetsParent, dropCandies, koboCandyTarget, koboToucher, pourSugarSFX,
         yayHappySFX, popSFX, crashSFX, sadSighSFX)

  void Prepare() override { koboAnimatorController->PlayAnimation(KOBO_IDLE_ANIM_STATE); }

  void Setup() override {
    doorCompleteToucher->Deactivate();
    ListenToDoorPart();
    On(koboTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnKobo(other); });
    On(bowlTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnBowl(other); });
    On(doorCompleteToucher->onClick, [this] {
      openDoor->Show();
      Complete(0.5f);
    });
    On(doorMistakeToucher->onClick, [this] { Collapse(); });
    // Asked by hand, Kobo will not budge; the bag let go away from the bowl goes home with a wag.
    On(koboToucher->onClick, [this] {
      if (IsPlaying() && koboTrigger->IsActive()) Refuse(koboToucher);
    });
    RefuseWhenDroppedInVain(*this, candyBagDragger);
  }

  void OnDoorSnapped() override {
    Play(popSFX);
    doorCompleteToucher->GetObject()->Show();
    doorCompleteToucher->Activate();
    doorMistakeToucher->Deactivate();
  }

  void OnKobo(const Ref<Collider>& other) {
    // Carried into him, the piece knocks him over; sliding back home it passes him by.
    if (isDoorSnapped || !IsPlaying() || other->GetObject() != doorDragger->GetObject() ||
        !doorDragger->IsDragging())
      return;
    koboAnimatorController->PlayAnimation(KOBO_FALL_ANIM_STATE);
    Play(crashSFX);
    Play(sadSighSFX);
    doorDragger->CancelDrag(false);
    doorDragger->ResetPosition(true, true);
    Mistake(0, 0);
  }

  void Collapse() {
    door->order = 60;
    ScaleY(door, -0.35f, 2).SetEase(Ease::OutBounce);
    MoveY(door, door->Position().y + 0.02f, 2);
    WaitAndDo(0.8f, [this] {
      dropCandies->Show();
      Move(candyBagDragger, candyBagDragger->Position() + Vec3{-0.03f, -0.1f, 0}, 0.5f);
    });
    if (IsPlaying()) Mistake(0, 1);
  }

  void OnBowl(const Ref<Collider>& other) {
    if (other->GetObject() != candyBagDragger->GetObject() || !candyBagDragger->IsDragging())
      return;
    bowlTrigger->Deactivate();
    // It pours and goes home on its own; taken on the way, it would make the bowl its home.
    candyBagDragger->Deactivate();
    auto pour = Sequence()
                    .Append(Move(candyBagDragger, candyBagBowlTarget->Position(), 0.5f))
                    .Append(Rotate(candyBagDragger, candyBagBowlTarget, 0.5f))
                    .Call([this] {
                      Play(pourSugarSFX);
                      candyParent->Show();
                    });
    // The first candy, then three at a time, each three as the last ones land.
    const float poured = pour.Duration();
    const auto candies = candyParent->Children();
    float landed = poured;
    for (int i = 0; i < int(candies.size()); ++i) {
      const auto place = candyTargetsParent->Child(i);
      const float start = poured + kCandyFlight * float(i == 0 ? 0 : (i + 2) / 3);
      pour = pour.Insert(start, Move(candies[i], place->Position(), kCandyFlight))
                 .Insert(start, Rotate(candies[i], place, kCandyFlight));
      landed = std::max(landed, start + kCandyFlight);
    }
    pour.CallAt(landed, [this] { GoForTheCandy(); });
  }

  void GoForTheCandy() {
    candyBagDragger->ResetPosition(true, true);
    Rotate(candyBagDragger, Vec3{0, 0, 0}, 0.5f).OnComplete([this] {
      candyBagDragger->Activate();
    });
    koboAnimatorController->PlayAnimation(KOBO_WALK_ANIM_STATE);
    koboAnimatorController->SetScale(Vec3{0.3f, 0.3f, 1});
    Move(koboAnimatorController, koboCandyTarget->Position(), 1).OnComplete([this] {
      koboAnimatorController->PlayAnimation(KOBO_CANDY_ANIM_STATE);
      Play(yayHappySFX);
      // He turns about, to the bowl.
      koboAnimatorController->SetScale(Vec3{-0.3f, 0.3f, 1});
      koboTrigger->Deactivate();
    });
  }
};

REGISTER_COMPONENT(Level102Stage3);

}  // namespace pondero
