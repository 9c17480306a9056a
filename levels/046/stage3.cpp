/*
 * Lets the player slide the land sideways and break thorns with a swung hammer, until the last
 * special thorn sends the character on his walk home. Thorn entries go through BreakThorn, which
 * also decides when the walk starts. The stage is lost by a strike in the base class's hammer
 * zone, by a swing that meets his own trigger, or by grabbing him. _characterHit ties these paths
 * together, so that a walk cut short by a hit does not end in a win.
 */
#include "engine/physics/rigidbody.h"
#include "levels/046/hammer_stage.h"
#include "levels/kit/hammer.h"

namespace pondero {

// Stone thorns bar the boy's way home, further along than the screen shows: slide the land, and
// break the thorns on his path with the hammer's head. Not on him, and do not grab him.
class Level46Stage3 : public Level46HammerStage {
  Ref<Dragger> environmentDragger;
  // World x limits for the land; minX must not exceed maxX, or the clamp has no defined result.
  float minX = -5, maxX = 5;
  Ref<Collider> hammerBreakCollider;
  float hammerHitRotationDuration = 0.3f, hammerTargetBreakRotation = 120;
  float hammerBreakRotationDuration1 = 0.2f, hammerBreakRotationDuration2 = 0.3f;
  OptionalRef<Dragger> characterDragger;
  OptionalRef<TriggerEmitter> characterHitTrigger;
  bool enableCharacterTouchFail = true;
  Ref<Object> characterFallTarget;
  OptionalRef<Object> characterWinTarget;
  float characterAnimationDuration = 1;
  OptionalRef<Sprite> characterFaceRenderer;
  Picture happyFaceSprite;
  // A special thorn has to be in allThorns too: the listeners are put on that list, and the win
  // waits until every special one is marked broken.
  List<Ref<TriggerEmitter>> allThorns, specialThorns;
  int environmentLayer = 8, hammerLayer = 9, characterLayer = 10, thornLayer = 11;
  Sound bonkSFX, stoneBreakHammerSFX, boyLaughSFX;
  FIELDS(Level46HammerStage, environmentDragger, minX, maxX, hammerBreakCollider,
         hammerHitRotationDuration, hammerTargetBreakRotation, hammerBreakRotationDuration1,
         hammerBreakRotationDuration2, characterDragger, characterHitTrigger,
         enableCharacterTouchFail, characterFallTarget, characterWinTarget,
         characterAnimationDuration, characterFaceRenderer, happyFaceSprite, allThorns,
         specialThorns, environmentLayer, hammerLayer, characterLayer, thornLayer, bonkSFX,
         stoneBreakHammerSFX, boyLaughSFX)

  List<bool> _thornBrokenStates, _specialThornsBroken;
  bool _characterHit = false;
  Vec3 _environmentInitialPosition;

  HammerStyle Style() const override { return {.onlyTurnsItsPicture = true}; }
  float HitRotationDuration() const override { return hammerHitRotationDuration; }
  void OnCharacterGone() override { Mistake(1, 1); }

  void Prepare() override {
    _specialThornsBroken.assign(specialThorns.size(), false);
    _thornBrokenStates.assign(allThorns.size(), false);
    // The rotation is enough here: with a style that turns only the picture, a release never reads
    // the starting position.
    _hammerInitialRotation = hammerDragger->Angles();
    _environmentInitialPosition = environmentDragger->Position();
    if (!hammerDragger->IsActive()) hammerDragger->Activate();
    if (characterDragger && !characterDragger->IsActive()) characterDragger->Activate();
  }

  void Setup() override {
    PutOnLayers();
    environmentDragger->isHorizontal = true;
    environmentDragger->isVertical = false;
    // The dragger's own bounds stay off, and ConstrainEnvironmentTransform does the clamping at
    // the start of a drag, during it and at its end.
    environmentDragger->isBoundDrag = false;
    environmentDragger->autoResetPositionOnRelease = false;
    for (auto* event : {&environmentDragger->onDragStarted, &environmentDragger->onDrag,
                        &environmentDragger->onDragEnded})
      On(*event, [this] { ConstrainEnvironmentTransform(); });
    hammerDragger->autoResetPositionOnRelease = false;
    ListenToHammer([this](const Ref<Collider>& other) { return IsHammerItself(other); });
    if (enableCharacterTouchFail && characterHitTrigger)
      On(characterHitTrigger->onTriggerEnter2D, [this](const Ref<Collider>& other) { Hit(other); });
    if (!hammerDragger->IsActive()) hammerDragger->Activate();
    if (characterDragger) {
      // With both axes off he can be grabbed but not pulled along; the grab itself starts his
      // fall.
      characterDragger->isHorizontal = characterDragger->isVertical = false;
      characterDragger->autoResetPositionOnRelease = false;
      On(characterDragger->onDragStarted, [this] { PlayCharacterFailAnimation(); });
    }
    for (int i = 0; i < allThorns.Count(); ++i) {
      // An empty slot is skipped but keeps its index, so i still matches _thornBrokenStates.
      if (!allThorns[i]) continue;
      // Only a swing breaks a spike: a hammer left lying on the path breaks none as the land
      // slides beneath it.
      On(allThorns[i]->onTriggerEnter2D, [this, i](const Ref<Collider>& other) {
        // The hammer has to hit with its head's collider and in a swing, while a collider tagged
        // Player breaks the thorn without either.
        const bool swung = other == hammerBreakCollider && IsSwung(*this, hammerDragger);
        if (!_thornBrokenStates[i] && (swung || other->HasTag("Player"))) BreakThorn(i);
      });
    }
    if (enableCharacterTouchFail && characterDragger)
      characterDragger->isHorizontal = characterDragger->isVertical = false;
    // Brings a land laid out beyond the limits into range before the first drag.
    ConstrainEnvironmentTransform();
  }

  // The physics settings tell the land, the hammer, the boy and the thorns apart by layer.
  void PutOnLayers() {
    const auto put = [](const Ref<Object>& root, int layer) {
      // Inactive children are included, so that a part shown later, such as a thorn's second
      // child, is already on its layer.
      for (const auto& collider : root->GetAllInChildren<Collider>(Inactive::Include))
        collider->SetLayer(layer);
      for (const auto& body : root->GetAllInChildren<Rigidbody>(Inactive::Include))
        body->SetLayer(layer);
    };
    // The land goes first: if the hammer, the character or a thorn hangs beneath it, the later
    // call overwrites the land's layer with its own.
    put(environmentDragger->GetObject(), environmentLayer);
    put(hammerDragger->GetObject(), hammerLayer);
    if (hammerTrigger) put(hammerTrigger->GetObject(), hammerLayer);
    if (characterDragger) put(characterDragger->GetObject(), characterLayer);
    for (const auto& thorn : allThorns)
      if (thorn) put(thorn->GetObject(), thornLayer);
  }

  void ConstrainEnvironmentTransform() {
    const Vec3 now = environmentDragger->Position();
    // With the default limits a land dragged to x 6.2 is put back to 5, while y and z return to
    // what Prepare recorded.
    const Vec3 kept{std::clamp(now.x, minX, maxX), _environmentInitialPosition.y,
                    _environmentInitialPosition.z};
    if ((kept - now).Length() > 0.001f) environmentDragger->SetPosition(kept);
    const Vec3 angles = environmentDragger->Angles();
    if (angles.y > 0.1f) environmentDragger->SetAngles(angles.WithY(0));
  }

  void BreakThorn(int i) {
    if (_thornBrokenStates[i]) return;
    _thornBrokenStates[i] = true;
    PlayBreakSwing();
    Play(stoneBreakHammerSFX);
    const Ref<TriggerEmitter> thorn = allThorns[i];
    // The first child gives way to the second; a thorn with a single child hides it and shows
    // nothing in its place.
    if (thorn->ChildCount() > 0) thorn->Child(0)->Hide();
    if (thorn->ChildCount() > 1) thorn->Child(1)->Show();
    thorn->Deactivate();
    RegisterTween(Shake(thorn, 0.3f, Vec3{0.2f, 0, 0}, {.vibrato = 20, .randomness = 90}));
    // The flags of specialThorns have their own indices, so the broken thorn is looked up by
    // reference; an ordinary thorn matches none and changes nothing.
    for (int s = 0; s < specialThorns.Count(); ++s) {
      if (specialThorns[s] == thorn) {
        _specialThornsBroken[s] = true;
        break;
      }
    }
    // With two special thorns, one broken stops here and both broken go on. An empty list holds no
    // false, so then the first thorn broken decides the stage.
    if (std::ranges::find(_specialThornsBroken, false) != _specialThornsBroken.end()) return;
    if (_characterHit) {
      PlayCharacterFailAnimation();
    } else {
      PlayCharacterWinAnimation();
    }
  }

  void PlayBreakSwing() {
    // The zone is off while the picture swings, so that breaking a thorn is not taken for a
    // strike. It comes back when both turns are done, after 0.2 + 0.3 = 0.5 seconds by default.
    if (hammerTrigger) hammerTrigger->Deactivate();
    // The same first child that the base class turns for this style, so the hammer must have at
    // least one child.
    const Ref<Object> picture = hammerDragger->Child(0);
    RegisterTween(Sequence()
                      .Append(Rotate(picture, Vec3{0, 0, hammerTargetBreakRotation},
                                     hammerBreakRotationDuration1)
                                  .SetEase(Ease::OutBack))
                      .Append(Rotate(picture, Vec3{0, 0, hammerHoldTargetRotation},
                                     hammerBreakRotationDuration2)
                                  .SetEase(Ease::OutBack))
                      .OnComplete([this] {
                        if (hammerTrigger) hammerTrigger->Activate();
                      }));
  }

  // He trips and falls flat.
  void PlayCharacterFailAnimation() {
    DisableInputs();
    RegisterTween(
        Sequence()
            .Append(Move(character, characterFallTarget->Position(), 1).SetEase(Ease::Linear))
            .Join(Rotate(character, characterFallTarget->Angles(), 1).SetEase(Ease::Linear))
            .OnComplete([this] {
              Play(bonkSFX);
              Mistake(1, 1);
            }));
  }

  // Also on his way home: the hit stops the walk, which is why the walk is a tween of his. Only a
  // swing hits him: falling, he may land on the hammer where it lies, and that hurts no more.
  void Hit(const Ref<Collider>& other) {
    // The flag lets one hit through, so later entries cannot start a second flight.
    if (_characterHit || other != hammerBreakCollider || !IsSwung(*this, hammerDragger)) return;
    _characterHit = true;
    // Ends the walk, whose sequence has the character as its target. It must come before the
    // flight is made, or the flight would be killed with it.
    KillTweens(character);
    DisableInputs();
    // This path does not pass through Strike, so it waits, flies him off and reports the mistake
    // by itself.
    RegisterRoutine(
        WaitAndDo(flyDelay, [this] { PlayCharacterExitAnimation([this] { Mistake(1, 1); }); }));
  }

  void PlayCharacterWinAnimation() {
    // With no target there is no walk to wait for, and the stage is won at once.
    if (!characterWinTarget) {
      Complete(0);
      Play(boyLaughSFX);
      return;
    }
    // Shared by the hammer's way to its rest and his walk, so that both end together.
    const float seconds = characterAnimationDuration;
    // The job done, the hammer is laid down on the grass, off the path he walks.
    if (const auto rest = GetObject()->Find("hammerRest"))
      RegisterTween(MoveAndRotate(hammerDragger->GetObject(), rest, seconds));
    RegisterTween(
        Sequence()
            .Append(MoveAndRotate(character, characterWinTarget, seconds).SetEase(Ease::OutBack))
            .CallAt(seconds,
                    [this] {
                      // The face changes at the end of the walk, and stays as it is if either the
                      // renderer or the picture is not set.
                      if (characterFaceRenderer && happyFaceSprite)
                        characterFaceRenderer->image = happyFaceSprite;
                    })
            .SetTarget(character)
            .OnComplete([this] {
              // A hit during the walk has its own ending in Hit, so the win is not reported on top
              // of it.
              if (_characterHit) return;
              Play(boyLaughSFX);
              Complete(0);
            }));
  }
};

REGISTER_COMPONENT(Level46Stage3);

}  // namespace pondero
