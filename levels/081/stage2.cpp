/*
 * Lets a single tap on Boris decide the stage, by whether the hat has been snapped before it. With
 * isGrannyLaughing set, the tap makes him stand up and then turns on his dragger, and dragging him
 * into the door area completes the stage. Without it, the same tap runs the scolding and ends in a
 * mistake. Meanwhile Update rescales the hat or Boris from its height, for as long as the matching
 * scaling flag is up.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Granny watches Boris do his homework. A tap on him while she watches earns a pulled ear; the
// hat on his head makes her laugh, and while she laughs he gets up and slips out of the door.
// The room goes back from the desk to the door, so the hat and Boris shrink with the distance.
class Level81Stage2 : public Stage {
  static constexpr auto BORIS_IDLE_ANIM_STATE = "BorisIdle",
                        BORIS_STANDING_ANIM_STATE = "BorisStanding",
                        BORIS_WALKING_ANIM_STATE = "BorisWalking",
                        BORIS_EAR_PULLING_ANIM_STATE = "BorisEarPull",
                        GRANNY_IDLE_ANIM_STATE = "GrannyIdle",
                        GRANNY_LAUGH_ANIM_STATE = "GrannyLaugh",
                        GRANNY_PULLING_EAR_ANIM_STATE = "GrannyPullingEar",
                        GRANNY_MARCHING_ANIM_STATE = "GrannyMarches";

  Ref<Character> boris, granny;
  Ref<Snapper> hatSnapper;
  Ref<Dragger> hatDragger, borisDragger;
  Ref<Toucher> borisToucher;
  Ref<TriggerEmitter> chairTriggerEmitter, doorTriggerEmitter;
  Ref<Object> pen, penDeskPosition;
  Ref<SortingGroup> lowerArmFront;
  Ref<Object> borisGetUpPosition, borisDoorCenterPosition, borisDoorRightPosition;
  Ref<Object> grannyCenterPosition, grannyDeskPosition;
  Sound stageStartSFX, grannyLaughSFX, borisGetUpSFX, borisWalkSFX, grannyAngrySFX;
  // What else a player will try: Granny, her cat and the door answer with a shake of the head.
  Ref<Toucher> grannyToucher, catToucher, doorToucher;
  FIELDS(Stage, boris, granny, hatSnapper, hatDragger, borisDragger, borisToucher,
         chairTriggerEmitter, doorTriggerEmitter, pen, penDeskPosition, lowerArmFront,
         borisGetUpPosition, borisDoorCenterPosition, borisDoorRightPosition, grannyCenterPosition,
         grannyDeskPosition, stageStartSFX, grannyLaughSFX, borisGetUpSFX, borisWalkSFX,
         grannyAngrySFX, grannyToucher, catToucher, doorToucher)

  float topBound = 0, bottomBound = 0, borisTopBound = 0, borisBottomBound = 0;
  Vec3 borisInitialScale;
  bool isHatScaling = false, isBorisScaling = false, isGrannyLaughing = false;

  void Prepare() override {
    boris->PlayAnimation(BORIS_IDLE_ANIM_STATE);
    granny->PlayAnimation(GRANNY_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Play(stageStartSFX);
    // The heights that bound the scaling are read once, before anything has moved. The hat's
    // starting place is the far end, for Boris as well as for the hat; the near end is the chair
    // for the hat and his standing place for Boris.
    topBound = hatDragger->InitialPosition().y;
    bottomBound = chairTriggerEmitter->Position().y;
    borisInitialScale = boris->Scale();
    borisTopBound = topBound;
    borisBottomBound = borisGetUpPosition->Position().y;
    // The flag stays up after the hat is let go and falls only when it is home, so the hat keeps
    // changing size while it slides back.
    On(hatDragger->onDragStarted, [this] { isHatScaling = true; });
    On(hatDragger->onPositionReset, [this] {
      isHatScaling = false;
      // The same size that Update gives at the far end, so the hat does not jump when scaling
      // stops.
      hatDragger->SetScale(Vec3::All(0.3f));
    });
    On(borisDragger->onDragStarted, [this] { isBorisScaling = true; });
    On(borisDragger->onPositionReset, [this] {
      isBorisScaling = false;
      boris->SetScale(borisInitialScale);
    });
    On(hatSnapper->onSnapped, [this] { OnHatSnapped(); });
    On(borisToucher->onClick, [this] {
      // Turned off before either branch starts, so a second tap cannot run a sequence over the
      // first.
      borisToucher->Deactivate();
      isGrannyLaughing ? BorisGetUp() : GrannyPullEar();
    });
    On(doorTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // Boris must be in the player's hand: if a tween carries him into the door area, that does
      // not count.
      if (other->GetObject() == borisDragger->GetObject() && borisDragger->IsDragging())
        OnBorisDraggedToDoor();
    });
    // Stays off until BorisGetUp has him on his feet.
    borisDragger->Deactivate();
    for (const auto& toucher : {grannyToucher, catToucher, doorToucher})
      On(toucher->onClick, [toucher] { Refuse(toucher); });
    // Her hat on Boris, or back on Granny herself, is no joke to her: it goes home with a shake.
    On(hatDragger->onDragEnded, [this] {
      // The hat is tested as a single point, so an edge of it brushing against someone is not
      // enough.
      const Vec2 at(hatDragger->Position());
      const auto over = [&at](const Ref<Character>& who) {
        const auto collider = who->GetObject()->Get<Collider>();
        return collider && collider->OverlapPoint(at);
      };
      if (hatDragger->IsActive() && (over(boris) || over(granny))) Refuse(hatDragger);
    });
  }

  // How far up the room a height is: 0 at the near end, 1 at the far one.
  static float Depth(float height, float nearEnd, float farEnd) {
    // Equal ends would mean a division by zero; the answer is then the near end. Otherwise either
    // end may be the higher one: from -3 to 1, a height of -1 gives 2 / 4 = 0.5, and a height of 5
    // is clamped to 1.
    if (farEnd == nearEnd) return 0;
    const float clamped = std::clamp(height, std::min(nearEnd, farEnd), std::max(nearEnd, farEnd));
    return std::clamp((clamped - nearEnd) / (farEnd - nearEnd), 0.0f, 1.0f);
  }

  void Update() override {
    if (isHatScaling) {
      const float t = Depth(hatDragger->Position().y, bottomBound, topBound);
      // From 0.5 near to 0.3 far; halfway up, t = 0.5 gives 0.4.
      hatDragger->SetScale(Vec3::All(0.5f + (0.3f - 0.5f) * t));
    }
    if (isBorisScaling) {
      const float t = Depth(borisDragger->Position().y, borisBottomBound, borisTopBound);
      const float s = borisInitialScale.x;
      // Boris shrinks to 0.7 of his own size at the far end. Only x of the initial scale is used
      // for all axes, so that scale has to be uniform.
      boris->SetScale(Vec3::All(s + (0.7f * s - s) * t));
    }
  }

  void OnHatSnapped() {
    // A second snap must not start the laugh and its sound over.
    if (isGrannyLaughing) return;
    isGrannyLaughing = true;
    Play(grannyLaughSFX);
    granny->PlayAnimation(GRANNY_LAUGH_ANIM_STATE);
  }

  void PutThePenDown() {
    // Hung on the stage's own object, the pen stays at the desk when Boris moves off. Both ways of
    // standing up go through here.
    pen->SetParent(GetObject());
    Move(pen, penDeskPosition, 0.2f);
    lowerArmFront->SetEnabled(false);
  }

  void BorisGetUp() {
    Play(borisGetUpSFX);
    boris->PlayAnimation(BORIS_STANDING_ANIM_STATE);
    PutThePenDown();
    Sequence().Append(Move(boris, borisGetUpPosition, 0.5f)).Wait(0.3f).Call([this] {
      // Dragging starts only after the move and the pause, so that the hand and the tween do not
      // both set his position. His home becomes the standing place, to which a failed drag returns
      // him, and not the chair.
      borisDragger->Activate();
      borisDragger->UpdateAutoResetPosition(borisGetUpPosition->Position());
      // The box is refitted to the standing figure: with a height of 6 around an offset of 1 it
      // reaches from -2 to 4, in the collider's own units.
      if (const auto box = borisDragger->GetObject()->Get<BoxCollider>()) {
        box->offset = Vec2(0, 1);
        box->SetSize(Vec2(2, 6));
      }
      if (const auto group = boris->GetObject()->Get<SortingGroup>()) group->SetEnabled(true);
    });
  }

  void GrannyPullEar() {
    boris->PlayAnimation(BORIS_STANDING_ANIM_STATE);
    PutThePenDown();
    Move(boris, borisGetUpPosition, 0.5f);
    granny->PlayAnimation(GRANNY_MARCHING_ANIM_STATE);
    // The steps take 0.8 + 0 + 0.8 + 0.3 + 1 = 2.9 seconds, the joined scaling running beside the
    // second walk. The turn takes no time, so she faces the other way before she sets off again.
    const Tween scolding = Sequence()
                               .Append(Move(granny, grannyCenterPosition, 0.8f))
                               .Append(ScaleX(granny, -granny->Scale().x, 0))
                               .Append(Move(granny, grannyDeskPosition, 0.8f))
                               .Join(ScaleTo(granny, Vec3(-0.55f, 0.55f, 1), 0.8f))
                               .Call([this] {
                                 Play(grannyAngrySFX);
                                 granny->PlayAnimation(GRANNY_PULLING_EAR_ANIM_STATE);
                               })
                               .Wait(0.3f)
                               .Call([this] { boris->PlayAnimation(BORIS_EAR_PULLING_ANIM_STATE); })
                               .Wait(1);
    // The length is taken from the sequence itself, so the mistake still waits for the whole
    // scolding if a step is retimed.
    Mistake(0, scolding.Duration());
  }

  void OnBorisDraggedToDoor() {
    // Must fall before the scale is set below, or the next Update would overwrite the door's scale
    // with one taken from his height.
    isBorisScaling = false;
    borisDragger->Deactivate();
    doorTriggerEmitter->Deactivate();
    boris->SetPosition(borisDoorCenterPosition->Position());
    boris->SetScale(borisDoorCenterPosition->Scale());
    boris->PlayAnimation(BORIS_WALKING_ANIM_STATE);
    Play(borisWalkSFX);
    // Completion is held back for as long as his walk out lasts.
    Complete(Move(boris, borisDoorRightPosition, 1).Duration());
  }
};

REGISTER_COMPONENT(Level81Stage2);

}  // namespace pondero
