/*
 * Runs a puzzle stage in which the snowman's trigger treats things in two ways. The scarf and the
 * coals attach as soon as they touch it, even in mid-drag, while the campfire and the shovel only
 * set flags that are acted on when they are let go. Warming the man is what frees the scarf for
 * dragging. Each attachment raises its own flag and then checks the other two, so whichever part
 * comes last completes the stage. Melting or breaking the snowman sets _isMistakeTriggered, after
 * which the handlers ignore further contacts and drops.
 */
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Stage 3: the cold man keeps his scarf on until the campfire warms him; then the scarf and the two
// coals make the snowman's eyes and scarf. The fire melts the snowman, and the shovel breaks it.
class Level101Stage3 : public Stage {
  static constexpr std::string_view MAN_IDLE_ANIM_STATE = "ManIdle";

  Ref<Object> snowman, person, moon, shovel;
  Ref<Character> personAnimatorController;
  Ref<Object> campfire;
  Ref<Dragger> campfireDragger;
  Ref<Object> scarf;
  Ref<Dragger> scarfDragger;
  Ref<Object> scarfOnSnowman, eye1, eye2;
  Ref<Dragger> eye1Dragger, eye2Dragger, shovelDragger;
  Ref<TriggerEmitter> personTriggerEmitter, snowmanTriggerEmitter;
  Sound igniteFireSFX, smearStickySFX, shovelHitSFX, maleStruggleSFX, popSFX;
  FIELDS(Stage, snowman, person, moon, shovel, personAnimatorController, campfire, campfireDragger,
         scarf, scarfDragger, scarfOnSnowman, eye1, eye2, eye1Dragger, eye2Dragger, shovelDragger,
         personTriggerEmitter, snowmanTriggerEmitter, igniteFireSFX, smearStickySFX, shovelHitSFX,
         maleStruggleSFX, popSFX)

  bool _isMistakeTriggered = false, _personWarmed = false, _scarfAttached = false;
  bool _eye1Attached = false, _eye2Attached = false;
  // The person flag is kept by TrackOver; the two snowman flags are kept by the enter and exit
  // handlers in Setup.
  bool _campfireOverPerson = false, _campfireOverSnowman = false, _shovelOverSnowman = false;

  void Prepare() override {
    personAnimatorController->PlayAnimation(std::string(MAN_IDLE_ANIM_STATE));
    for (const auto& shown : {snowman, person, campfire, scarf, shovel, moon}) shown->Show();
    scarfOnSnowman->Hide();
    // Undone by the framework's reset of the tools before Setup: the scene's own switches hold.
    scarfDragger->Deactivate();
    eye1Dragger->Deactivate();
    eye2Dragger->Deactivate();
  }

  void Setup() override {
    _isMistakeTriggered = _personWarmed = _scarfAttached = _eye1Attached = _eye2Attached = false;
    TrackOver(*this, personTriggerEmitter, ColliderOf(campfireDragger), _campfireOverPerson);
    // The snowman's trigger has handlers of its own because some things act on entry and others
    // only mark that they are there.
    On(snowmanTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSnowmanEnter(other); });
    // The scarf and the eyes need no case here, since they are attached for good on entry.
    On(snowmanTriggerEmitter->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other == ColliderOf(campfireDragger))
        _campfireOverSnowman = false;
      else if (other == ColliderOf(shovelDragger))
        _shovelOverSnowman = false;
    });
    On(campfireDragger->onDragEnded, [this] { OnCampfireDragEnded(); });
    On(shovelDragger->onDragEnded, [this] { OnShovelDragEnded(); });
    // Still round his neck, the scarf only wags; so do the man and the snowman at a tap.
    On(scarf->Get<Toucher>()->onPress, [this] {
      // The dragger is also inactive while the scarf hops to the ground and after it is attached;
      // the second test keeps an attached scarf from wagging.
      if (!scarfDragger->IsActive() && !_scarfAttached && !_isMistakeTriggered) Refuse(scarf);
    });
    for (const auto& thing : {person, snowman})
      On(thing->Get<Toucher>()->onClick, [this, thing] {
        if (!_isMistakeTriggered) Refuse(thing);
      });
    RefuseWhenDroppedInVain(*this, shovelDragger);
    Play(igniteFireSFX);
  }

  void OnSnowmanEnter(const Ref<Collider>& other) {
    if (_isMistakeTriggered) return;
    if (other == ColliderOf(campfireDragger)) {
      _campfireOverSnowman = true;
    } else if (other == ColliderOf(shovelDragger)) {
      _shovelOverSnowman = true;
    } else if (other == ColliderOf(scarfDragger)) {
      // The flag blocks a second entry, which would restart the slide and could complete the stage
      // again.
      if (!_scarfAttached) AttachScarfToSnowman();
    } else if (other == ColliderOf(eye1Dragger)) {
      if (!_eye1Attached) AttachEye1ToSnowman();
    } else if (other == ColliderOf(eye2Dragger)) {
      if (!_eye2Attached) AttachEye2ToSnowman();
    }
  }

  void OnCampfireDragEnded() {
    if (_isMistakeTriggered) return;
    // A cold man takes precedence: a fire dropped over both him and the snowman warms him and
    // melts nothing. Once he is warm, the same drop falls through to the snowman.
    if (_campfireOverPerson && !_personWarmed) {
      LocalMove(campfire, Vec3{0.75f, -1.5f, 0}, 0.5f).SetEase(Ease::OutQuad);
      WarmPerson();
      _campfireOverPerson = false;
    } else if (_campfireOverSnowman) {
      // Where the snowman stood, clear of the scarf that the warmed man may have let fall.
      LocalMove(campfire, Vec3{-1.6f, -1.6f, 0}, 0.5f).SetEase(Ease::OutQuad);
      _isMistakeTriggered = true;
      MeltSnowman();
      _campfireOverSnowman = false;
    }
  }

  void WarmPerson() {
    // Set at the drop, not when the scarf lands, so that a second drop during the hop does not
    // throw the scarf again.
    _personWarmed = true;
    Play(maleStruggleSFX);
    personAnimatorController->PlayAnimation("ManWarm");
    Shake(person, 0.3f, 0.1f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    // The hop lasts one second, and the scarf can be picked up only when it is over.
    LocalJump(scarf, {-0.55f, -1.5f, 0}, 1, 1, 1).SetEase(Ease::OutQuad).OnComplete([this] {
      scarfDragger->Activate();
    });
  }

  void MeltSnowman() {
    DisableInputs();
    campfireDragger->Deactivate();
    Play(smearStickySFX);
    // Shared with BreakSnowman; the two endings differ in their sound, the tool switched off and
    // the first argument to Mistake.
    ShrinkSnowman();
    Mistake(0, 1);
  }

  void OnShovelDragEnded() {
    if (_isMistakeTriggered || !_shovelOverSnowman) return;
    _isMistakeTriggered = true;
    BreakSnowman();
    _shovelOverSnowman = false;
  }

  void BreakSnowman() {
    DisableInputs();
    shovelDragger->Deactivate();
    Play(shovelHitSFX);
    ShrinkSnowman();
    Mistake(1, 1);
  }

  void ShrinkSnowman() {
    // The shake and the shrinking start together and both last 0.3 seconds.
    Shake(snowman, 0.3f, 0.2f, {.vibrato = 20, .randomness = 90, .fadeOut = true});
    ScaleTo(snowman, 0, 0.3f).SetEase(Ease::InBack);
  }

  void AttachScarfToSnowman() {
    _scarfAttached = true;
    scarfDragger->Deactivate();
    // Set to nothing while waiting for the slide, so that the worn scarf grows in from zero when
    // it replaces the loose one.
    scarfOnSnowman->SetScale(0);
    Play(popSFX);
    LocalMove(scarf, Vec3{-1.75f, -0.45f, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] {
      scarfOnSnowman->Show();
      ScaleTo(scarfOnSnowman, 2, 0.5f).SetEase(Ease::OutBack);
      scarf->Hide();
    });
    // The slide and the growth take 0.5 seconds each, which adds up to the 1 passed to Complete.
    if (_eye1Attached && _eye2Attached) Complete(1);
  }

  void AttachEye1ToSnowman() {
    // The two eyes end up 0.2 apart, with the second 0.03 higher.
    AttachEyeToSnowman(eye1, eye1Dragger, _eye1Attached, {-1.85f, 0.05f, 0});
  }
  void AttachEye2ToSnowman() {
    AttachEyeToSnowman(eye2, eye2Dragger, _eye2Attached, {-1.65f, 0.08f, 0});
  }

  void AttachEyeToSnowman(const Ref<Object>& eye, const Ref<Dragger>& dragger, bool& attached,
                          Vec3 at) {
    // A reference to the stage's own flag, so it must be set before the check below. With the
    // scarf and eye 1 on, attaching eye 2 makes all three true and completes the stage.
    attached = true;
    dragger->Deactivate();
    Play(popSFX);
    LocalMove(eye, at, 0.3f).SetEase(Ease::OutBack);
    // A lump big enough to pick up is shrunk to an eye.
    ScaleTo(eye, 0.45f, 0.3f);
    if (_eye1Attached && _eye2Attached && _scarfAttached) Complete(1);
  }
};

REGISTER_COMPONENT(Level101Stage3);

}  // namespace pondero
