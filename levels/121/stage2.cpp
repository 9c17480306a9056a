/*
 * Walks a figure towards a goal on physics alone and lets two trigger events decide the stage: his
 * entering the ice cream's trigger wins, and his leaving the shadow's trigger loses. Both handlers
 * go through Stop first, which ends the walk and the speed-up routine that Setup started.
 */
#include "engine/physics/rigidbody.h"
#include "game/libs/tasks/coroutine_manager.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The kobo walks right to the ice cream, faster after two seconds; the cloud's shadow, dragged
// along over him, keeps his own ice cream from melting on the way.
class Level121Stage2 : public Stage {
  static constexpr const char* KOBO_WALK_ANIM_STATE = "KoboWalk";
  static constexpr const char* KOBO_CRIES_ANIM_STATE = "KoboCries";
  static constexpr const char* KOBO_CRIES_IDLE_ANIM_STATE = "KoboCriesIdle";
  static constexpr const char* KOBO_HAPPY_ANIM_STATE = "KoboHappy";

  Sound meltSFX, crySFX, happySFX;
  Ref<Character> _koboAnimationController;
  Ref<Rigidbody> _koboRigidbody2D;
  Ref<TriggerEmitter> _iceCreamTriggerEmitter;
  Ref<Dragger> _cloudDragger;
  Ref<TriggerEmitter> _cloudShadowTriggerEmitter;
  List<Ref<Toucher>> refusers;  // the scenery a player may try: it wags
  FIELDS(Stage, meltSFX, crySFX, happySFX, _koboAnimationController, _koboRigidbody2D,
         _iceCreamTriggerEmitter, _cloudDragger, _cloudShadowTriggerEmitter, refusers)

  RoutineHandle _koboSpeedUpCoroutine;

  void Prepare() override { _koboAnimationController->PlayAnimation(KOBO_WALK_ANIM_STATE, 0.4f); }

  void Setup() override {
    On(_iceCreamTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnIcecreamTriggerEnter2D(other); });
    On(_cloudShadowTriggerEmitter->onTriggerExit2D,
       [this](Ref<Collider> other) { OnCloudShadowTriggerExit2D(other); });
    _koboRigidbody2D->velocity = {0.2f, 0};
    // The handle is kept so that Stop can end the routine partway.
    _koboSpeedUpCoroutine = StartRoutine(KoboSpeedUpCoroutine());
    for (const auto& toucher : refusers)
      On(toucher->onPress, [toucher] { Refuse(toucher->GetObject()); });
  }

  Routine KoboSpeedUpCoroutine() {
    co_await Delay(2);
    co_await CoroutineManager::LerpCoroutine(
        [this](float t) {
          // Clamped so the walk stays between 0.2 and 0.5. Halfway, at t = 0.5, the velocity is
          // 0.35 and the animation speed 0.7; at t = 0 both equal the values set at the start, so
          // nothing jumps.
          t = std::clamp(t, 0.0f, 1.0f);
          _koboRigidbody2D->velocity = {0.2f + 0.3f * t, 0};
          _koboAnimationController->speed = 0.4f + 0.6f * t;
        },
        {}, {}, {}, 2);
  }

  void Stop() {
    DisableInputs();
    _cloudDragger->Deactivate();
    // Without this the ramp's next step would write the velocity again and set him walking.
    _koboSpeedUpCoroutine.Stop();
    _koboRigidbody2D->velocity = {};
  }

  void OnIcecreamTriggerEnter2D(const Ref<Collider>& other) {
    if (!other->HasTag("CustomTag2")) return;
    Stop();
    _koboAnimationController->PlayAnimation(KOBO_HAPPY_ANIM_STATE);
    Play(happySFX);
    Complete(1);
  }

  void OnCloudShadowTriggerExit2D(const Ref<Collider>& other) {
    // The tag singles out the one collider that matters; others may leave the shadow freely.
    if (other->HasTag("CustomTag1")) StartRoutine(CloudShadowTriggerExit2DCoroutine());
  }

  Routine CloudShadowTriggerExit2DCoroutine() {
    Stop();
    const float length = _koboAnimationController->PlayAnimationAndGetLength(KOBO_CRIES_ANIM_STATE);
    Play(meltSFX);
    Play(crySFX);
    // The crying plays through once before the idle loop and the mistake.
    co_await Delay(length);
    _koboAnimationController->PlayAnimation(KOBO_CRIES_IDLE_ANIM_STATE);
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level121Stage2);

}  // namespace pondero
