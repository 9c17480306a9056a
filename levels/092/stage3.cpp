/*
 * Whoever is dragged onto the swing's trigger is sorted by OnCharacterAtSwing into one of three
 * endings: the slight girl dries the seat, a heavy child breaks it, and Pippa wins or gets soaked.
 * All three go through SitDown, which moves the character to the seat, hangs it under seatParent
 * and then runs the rest as a callback. Two flags steer this: _swingSeatDried decides how Pippa's
 * turn ends, and _swingTaken shuts the swing to everybody else. Prepare must run first, as it
 * resets those flags and notes the parents the characters go back to.
 */
#include "engine/render/particle_system.h"
#include "levels/kit/stage.h"

namespace pondero {

// Pippa wants the swing, but its seat is wet. The slight girl sits in the wet first, swings a
// little and runs off crying, and takes the water with her; then Pippa swings. A heavy child on
// the swing breaks it.
class Level92Stage3 : public Stage {
  static constexpr auto PIPPA_IDLE_ANIM = "PippaIdle", PIPPA_HAPPY_ANIM = "PippaHappy",
                        PIPPA_SWINGING_ANIM = "PippaSwinging",
                        PIPPA_ANGRY_ANIM = "PippaSwingingAngry", KID_PLAYING_ANIM = "KidPlaying",
                        KID_SITTING_ANIM = "KidSitting", KID_SWINGING_ANIM = "GirlSwinging",
                        KID_CRYING_RUN_ANIM = "GirlSadRun", KID_CRYING_ANIM = "GirlSad",
                        GIRL2_FALLS_ANIM = "Girl2Falls", BOY3_FALLS_ANIM = "Boy3Falls";
  // An index shared by kids, kidAnimators and _kidOriginalParents, so the three must keep the same
  // order. Entries 0 and 1 are the heavy children.
  static constexpr int kWeakKid = 2;

  Ref<Dragger> pippaDragger;
  Ref<Character> pippaAnimator;
  List<Ref<Dragger>> kids;
  List<Ref<Character>> kidAnimators;
  Ref<Object> swingSeat, swingSeatWetVisual, swingSeatPosition, seatParent, cryingKidTarget,
      swingBroken;
  Ref<TriggerEmitter> swingTrigger;
  List<Ref<Object>> waterDrops;
  Ref<ParticleSystem> dripParticles;
  Sound swingBreakSFX, childFallSFX, splashSFX, girlCrySFX, pippaHappySFX;
  FIELDS(Stage, pippaDragger, pippaAnimator, kids, kidAnimators, swingSeat, swingSeatWetVisual,
         swingSeatPosition, seatParent, cryingKidTarget, swingBroken, swingTrigger, waterDrops,
         dripParticles, swingBreakSFX, childFallSFX, splashSFX, girlCrySFX, pippaHappySFX)

  bool _swingSeatDried = false, _weakKidDriedSwing = false;
  // Pippa or a heavy child has sat down: the swing's end is decided, and it takes nobody else.
  bool _swingTaken = false;
  // Both loop forever, so they end only when killed; the handles are kept for that.
  Tween _dripVisualLoopTween, _swingRotationTween;
  std::array<Vec3, 3> _kidInitialPositions{};
  std::array<Ref<Object>, 3> _kidOriginalParents;
  Ref<Object> _pippaOriginalParent;

  void Prepare() override {
    _swingSeatDried = _weakKidDriedSwing = _swingTaken = false;
    pippaAnimator->PlayAnimation(PIPPA_IDLE_ANIM);
    swingSeatWetVisual->Show();
    swingBroken->Hide();
    // The limit of 3 is the size of the two arrays filled here.
    for (size_t j = 0; j < kids.size() && j < 3; j++) {
      if (kids[j]) {
        _kidInitialPositions[j] = kids[j]->Position();
        _kidOriginalParents[j] = kids[j]->Parent();
      }
      if (j < kidAnimators.size() && kidAnimators[j])
        kidAnimators[j]->PlayAnimation(KID_PLAYING_ANIM);
    }
    _pippaOriginalParent = pippaDragger->Parent();
    for (const auto& drop : waterDrops)
      if (drop) drop->Hide();
    dripParticles->Play();
  }

  void Setup() override {
    On(swingTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnCharacterAtSwing(other); });
    StartDripVisualLoop();
    for (const auto& kid : kids)
      if (kid) kid->Activate();
    pippaDragger->Activate();
  }

  // Now and then a drop falls from the wet seat and fades.
  void StartDripVisualLoop() {
    // With no drops there is no index for DripOnce to draw, so the loop is not started at all.
    if (waterDrops.empty()) return;
    _dripVisualLoopTween =
        Sequence().Call([this] { DripOnce(); }).Wait(0.4f).SetLoops(kForever, LoopType::Restart);
  }

  void DripOnce() {
    // Once the seat is dry no further drop may appear.
    if (_swingSeatDried) return;
    const Ref<Object> drop = waterDrops[Random::Range(0, static_cast<int>(waterDrops.size()))];
    if (!drop) return;
    drop->Show();
    const Ref<Renderer> renderer = drop->Get<Renderer>();
    if (!renderer) return drop->Hide();
    Fade(renderer, 0, 0.3f).OnComplete([drop, renderer] {
      drop->Hide();
      // The fade leaves the drop at alpha 0. It is made opaque again only after hiding, or its
      // next Show would display nothing. The 0.3 s fade fits in the 0.4 s between drips, so a drop
      // drawn twice running has finished first.
      renderer->color.a = 1;
    });
  }

  void OnCharacterAtSwing(const Ref<Collider>& other) {
    // The collider may sit on a child object of the dragged character, hence the search upwards.
    const Ref<Dragger> dragger = other->GetInParent<Dragger>();
    // A child let go beside the swing slides home across it: only one in the player's hand sits.
    if (!dragger || !dragger->IsDragging() || _swingTaken) return;
    if (dragger == pippaDragger) return HandlePippaAtSwing();
    const auto found = std::ranges::find(kids, dragger);
    if (found == kids.end()) return;
    const auto index = static_cast<int>(found - kids.begin());
    if (index == kWeakKid)
      HandleWeakKidAtSwing();
    else
      HandleFatKidAtSwing(index);
  }

  void StartSwingRotation() {
    // Killing the old tween and levelling the seat first keeps two endless tweens off seatParent
    // and lets each swing start from 0 degrees. It then goes to 10 and back, half a second each
    // way.
    StopSwingRotation();
    _swingRotationTween = Rotate(seatParent, Vec3{0, 0, 10}, 0.5f)
                              .SetEase(Ease::InOutSine)
                              .SetLoops(kForever, LoopType::Yoyo);
  }

  void StopSwingRotation() {
    _swingRotationTween.Kill();
    seatParent->SetAngles({});
  }

  // The character goes onto the seat and, once there, swings with it; `parent` keeps where it
  // came from.
  void SitDown(const Ref<Object>& character, Ref<Object>& parent, std::function<void()> then) {
    // `parent` is captured by reference and written half a second later, so callers must pass a
    // member, not a local.
    RegisterTween(Move(character, swingSeatPosition->Position(), 0.5f)
                      .SetEase(Ease::OutQuad)
                      .OnComplete([this, character, &parent, then] {
                        // Read before SetParent, or the seat itself would be noted as the place to
                        // return to. `then` comes last, so a rotation it starts carries the
                        // character along.
                        parent = character->Parent();
                        character->SetParent(seatParent);
                        then();
                      }));
  }

  void HandlePippaAtSwing() {
    _swingTaken = true;
    // Won or soaked, it is settled once she sits: nobody else gets on meanwhile.
    DisableInputs();
    pippaDragger->Deactivate();
    // Dryness is read when she touches the trigger, not when she sits: a seat that dries during
    // her half-second move still soaks her.
    if (_swingSeatDried) {
      SitDown(pippaDragger, _pippaOriginalParent, [this] {
        StartSwingRotation();
        Play(pippaHappySFX);
        pippaAnimator->PlayAnimation(PIPPA_HAPPY_ANIM);
        Sequence().Wait(0.5f).Call([this] {
          pippaAnimator->SetLocalAngles({0, 180, 0});
          pippaAnimator->PlayAnimation(PIPPA_SWINGING_ANIM);
          Complete(1);
        });
      });
      return;
    }
    SitDown(pippaDragger, _pippaOriginalParent, [this] {
      StartSwingRotation();
      pippaAnimator->PlayAnimation(PIPPA_ANGRY_ANIM);
      Sequence().Wait(1).Call([this] {
        // The seat is levelled while she still hangs under it, and only then is she handed back to
        // her old parent.
        StopSwingRotation();
        pippaDragger->SetParent(_pippaOriginalParent);
        Mistake(0, 1);
      });
    });
  }

  void HandleWeakKidAtSwing() {
    // She sits only once. Unlike the other two handlers this one leaves _swingTaken unset, so that
    // Pippa can still get on afterwards.
    if (_weakKidDriedSwing) return;
    _weakKidDriedSwing = true;
    const Ref<Dragger> kid = kids[kWeakKid];
    const Ref<Character> animator = kidAnimators[kWeakKid];
    kid->Deactivate();
    SitDown(kid, _kidOriginalParents[kWeakKid], [this, kid, animator] {
      Play(splashSFX);
      animator->PlayAnimation(KID_SITTING_ANIM);
      StartSwingRotation();
      // Counted from sitting down, she swings for 2 s, runs off, and the seat turns dry at 2.5 s.
      // With the 0.5 s move before it, that is about 3 s after she touched the trigger.
      RegisterTween(Sequence()
                        .Call([animator] {
                          animator->SetLocalAngles({0, 180, 0});
                          animator->PlayAnimation(KID_SWINGING_ANIM);
                        })
                        .Wait(1)
                        .Wait(1)
                        .Call([this, kid, animator] { RunOffCrying(kid, animator); })
                        .Wait(0.5f)
                        .Call([this] { DrySwingSeat(); }));
    });
  }

  void RunOffCrying(const Ref<Dragger>& kid, const Ref<Character>& animator) {
    StopSwingRotation();
    kid->SetParent(_kidOriginalParents[kWeakKid]);
    animator->PlayAnimation(KID_CRYING_RUN_ANIM);
    animator->SetLocalAngles({0, 180, 0});
    // The run takes 1.5 s and the seat dries 0.5 s into it, so the swing is ready before she
    // arrives and the crying is heard.
    Move(kid, cryingKidTarget->Position(), 1.5f).SetEase(Ease::InQuad).OnComplete([this, animator] {
      Play(girlCrySFX);
      animator->PlayAnimation(KID_CRYING_ANIM);
    });
  }

  void DrySwingSeat() {
    if (_swingSeatDried) return;
    // Set before the cleanup and never undone until Prepare. It is what turns Pippa's turn from a
    // mistake into a win.
    _swingSeatDried = true;
    _dripVisualLoopTween.Kill();
    dripParticles->Stop();
    swingSeatWetVisual->Hide();
    // A drop may still be in the middle of its fade, so all are hidden at once.
    for (const auto& drop : waterDrops)
      if (drop) drop->Hide();
  }

  void HandleFatKidAtSwing(int index) {
    const Ref<Dragger> kid = kids[index];
    const Ref<Character> animator = kidAnimators[index];
    // The swing breaks under him: nobody may sit on what is left of it.
    _swingTaken = true;
    DisableInputs();
    kid->Deactivate();
    SitDown(kid, _kidOriginalParents[index], [this, kid, animator, index] {
      Play(splashSFX);
      // Index 2 never gets here, as OnCharacterAtSwing sends it to the slight girl's handler;
      // anything but 0 therefore means the boy.
      animator->PlayAnimation(index == 0 ? GIRL2_FALLS_ANIM : BOY3_FALLS_ANIM);
      StartSwingRotation();
      StopSwingRotation();
      Play(swingBreakSFX);
      Play(childFallSFX);
      // Back under the old parent before the fall, so that the drop to the ground no longer
      // depends on seatParent.
      kid->SetParent(_kidOriginalParents[index]);
      // Down with the seat onto the ground below it.
      RegisterTween(MoveY(kid, swingBroken->Position().y, 0.3f).SetEase(Ease::InQuad));
      swingSeat->Hide();
      swingBroken->Show();
      Mistake(1, 1);
    });
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    // The endless tweens would otherwise go on after the stage is switched off. The seat and
    // particles are checked first because they may be unset here.
    _dripVisualLoopTween.Kill();
    if (seatParent) StopSwingRotation();
    if (dripParticles) dripParticles->Stop();
  }
};

REGISTER_COMPONENT(Level92Stage3);

}  // namespace pondero
