/*
 * Frees a boy from the cat at his leg in two steps, both triggered by leaving an area and not by
 * entering it. Dragging the desk out slides it away and only then lets the cat be dragged;
 * dragging the cat out wins. The local OnExit sorts the two by tag. _catRemoved marks the cat as
 * gone for the drag and tap handlers.
 */
#include "levels/018/classroom_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He has a reason to scream: behind his desk a cat has its claws in his leg.
class Level18Stage2 : public Level18ClassroomStage {
  static constexpr auto kDesk = "CustomTag1", kCat = "CustomTag2";

  Ref<Dragger> desk4Dragger, catDragger;
  Ref<Object> tableRemoveRef, catRemoveRef, catLegRef, catOutRef;
  Ref<TriggerEmitter> desk4DisplacementTE, boyTE;
  Ref<Toucher> screamingBoy;
  Sound boyLaughSFX, angryCatSFX, catPurrHappySFX, boyCryFunnySFX;
  FIELDS(Level18ClassroomStage, desk4Dragger, catDragger, tableRemoveRef, catRemoveRef, catLegRef,
         catOutRef, desk4DisplacementTE, boyTE, screamingBoy, boyLaughSFX, angryCatSFX,
         catPurrHappySFX, boyCryFunnySFX)

  bool _catRemoved = false;

  void Prepare() override { SeatPupils("GirlIdle2", "Girl2Idle", "BoyScreams"); }

  void Setup() override {
    Play(boyLaughSFX);
    StartLesson();
    // The box that the scene adds, not the capsule that takes the presses, which is a box too.
    Ref<BoxCollider> pencilBox;
    // The last plain box found is kept. The handlers below use it without a check, so the pencil
    // must have one.
    for (const auto& box : pencilDragger->GetAll<BoxCollider>()) {
      if (!box.As<CapsuleCollider>()) pencilBox = box;
    }
    // Both tools switch the pencil's box, which is therefore enabled when either drag starts and
    // disabled when it ends.
    for (auto tool : {pencilDragger, rulerDragger}) {
      On(tool->onDragStarted, [pencilBox] { pencilBox->SetEnabled(true); });
      On(tool->onDragEnded, [pencilBox] { pencilBox->SetEnabled(false); });
    }
    // While it is dragged the cat belongs to catOutRef. Let go too early, it is handed back to the
    // leg; once removed, it stays out.
    On(catDragger->onDragStarted, [this] { catDragger->SetParent(catOutRef); });
    On(catDragger->onDragEnded, [this] {
      if (!_catRemoved) catDragger->SetParent(catLegRef);
    });
    OnEnter(boyTE, kCat, [this] { boy1Animator->PlayAnimation("BoyScreams"); });
    OnExit(boyTE, kCat, [this] { boy1Animator->PlayAnimation("BoyIdle 0"); });
    // Tapped, he only screams on: what hurts him is under the desk.
    StirWhenPressed(
        *this, screamingBoy, boyCryFunnySFX,
        [this] { return Shake(boy1Animator, 0.35f, {0.05f, 0}, {.vibrato = 25}); },
        [this] { return !_catRemoved; });
    OnExit(desk4DisplacementTE, kDesk, [this] { RemoveTheDesk4Dragger(); });
    OnExit(desk4DisplacementTE, kCat, [this] { RemoveTheCat(); });
  }

  // The listener outlives this call, so the area's handler copies the function and the tag
  // pointer. The text behind the tag must last as long, as the class constants do.
  void OnExit(const Ref<TriggerEmitter>& area, const char* tag, std::function<void()> listener) {
    On(area->onTriggerExit2D, [=, this](const Ref<Collider>& other) {
      if (IsPlaying() && other && other->HasTag(tag)) listener();
    });
  }

  void StudentActions(const std::string& spot) override {
    if (spot == kDesk1) girl2Animator->PlayAnimation("Girl2Idle");
    if (spot == kDesk3) girl1Animator->PlayAnimation("GirlIdle2");
  }

  void RemoveTheDesk4Dragger() {
    Play(angryCatSFX);
    desk4Dragger->Deactivate();
    // Otherwise the desk's own way back would work against the move to tableRemoveRef.
    desk4Dragger->CancelResetPositionAnimation();
    Move(desk4Dragger, tableRemoveRef, 0.2f).OnComplete([this] {
      // Waiting for the desk to finish its slide keeps the cat from being dragged while it is
      // still covered.
      catDragger->Activate();
      catDragger->SetZ(-1);
    });
  }

  void RemoveTheCat() {
    Play(catPurrHappySFX);
    // Set before the dragger goes off: should that end the drag, the handler in Setup finds the
    // cat removed and does not put it back on the leg.
    _catRemoved = true;
    countingForDesk2 = false;
    catDragger->Deactivate();
    Complete(0.3f);
    Move(catDragger, catRemoveRef, 0.2f).OnComplete([this] {
      catDragger->SetScale(catRemoveRef->Scale());
      // The cat's children are used by position: the first is its look until it arrives, the
      // second its look from then on.
      ReplaceWith(catDragger->Child(0), catDragger->Child(1));
      boy1Animator->PlayAnimation("BoyIdle");
      teacherAnimator->PlayAnimation("TeacherHappy");
    });
  }
};

REGISTER_COMPONENT(Level18Stage2);

}  // namespace pondero
