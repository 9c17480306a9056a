#pragma once

// All that an ordinary stage script needs. It is precompiled, so including it costs nothing.

#include <ranges>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_animation.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/core/helpers/objects.h"
#include "game/core/helpers/tags.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/dropper.h"
#include "game/level/tools/snapper.h"
#include "game/level/tools/swiper.h"
#include "game/level/tools/toucher.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero {

using Character = CharacterAnimatorController;

// The base of the game's stages: LevelStageBase, and words for what most stages listen for.
// Each listener takes the collider that came in, or nothing.
class Stage : public LevelStageBase {
 protected:
  // Something with this tag touches the target.
  template <class Listener>
  Subscription OnEnter(const Ref<TriggerEmitter>& target, std::string_view tag, Listener listener) {
    return OnEnterIf(target, tag, false, std::move(listener));
  }

  // The same, but only while the player is dragging it.
  template <class Listener>
  Subscription OnDraggedInto(const Ref<TriggerEmitter>& target, std::string_view tag,
                             Listener listener) {
    return OnEnterIf(target, tag, true, std::move(listener));
  }

  // The player lets the thing go. A drag cut short, as a popup comes up over it or the press is
  // cancelled, puts the thing back where it came from and ends there, but nobody let it go there
  // (Dragger::WasCutShort): a stage that answers a release wherever it is, or takes what is let go
  // over the place where it lay, listens so, rather than to every end of the drag.
  template <class Listener>
  Subscription OnLetGo(const Ref<Dragger>& dragger, Listener listener) {
    return On(dragger->onDragEnded, [dragger, listener = std::move(listener)] {
      if (!dragger->WasCutShort()) listener();
    });
  }
  // The same for a press held down, as on a car that revs while it is held: one cut short so is
  // let go nowhere (Toucher::WasCutShort).
  template <class Listener>
  Subscription OnLetGo(const Ref<Toucher>& toucher, Listener listener) {
    return On(toucher->onRelease, [toucher, listener = std::move(listener)] {
      if (!toucher->WasCutShort()) listener();
    });
  }

  // A look that the thing takes in hand, `taken`, and gives up as it comes home, `home`: heard
  // also once the attempt is decided, so that a thing let go as it is decided, or taken then,
  // comes home through the picture of the outcome looking as it lay.
  void CarriedLook(const Ref<Dragger>& dragger, std::function<void()> taken,
                   std::function<void()> home);
  // Turns the thing to `held`, in its parent's space, as it is taken, and back to how it lies now
  // as it is let go to slide home or is sent home, so that it comes home as it lay; taken again on
  // its way, it turns as held again. What the stage takes where it is, it leaves turned as held.
  void TurnWhileHeld(const Ref<Dragger>& dragger, Vec3 held, float seconds);

  // Tweens and timed routines kept so that leaving the stage stops them: a stage that is left is
  // still shown while the page turns, and hiding stops no tween. Empty ones are not kept.
  Tween RegisterTween(Tween tween);
  RoutineHandle RegisterRoutine(RoutineHandle routine);
  void KillCachedTweens();
  void StopCachedRoutines();
  // Stops all that is kept. A stage that overrides this calls it too.
  void OnDeactivate() override;

 private:
  using ContactListener = std::function<void(Ref<Collider>)>;

  Subscription OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                         ContactListener listener);
  Subscription OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                         std::function<void()> listener);

  std::vector<Tween> _tweenCache;
  std::vector<RoutineHandle> _routineCache;
};

}  // namespace pondero
