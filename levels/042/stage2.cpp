/*
 * Runs the flight as a reset, a chain of drags and two endings. StartStage puts the pieces back
 * and sweeps the couch in, and its arrival frees the comb and the rocks. Combing reveals the hair
 * snappers; the second snapped hair slows the couch down and wins, while a snapped rock tips it
 * off and loses. Both endings have to stop the shake, the wind and the drifting objects, because
 * those run on their own until told otherwise.
 */
#include "engine/base/log.h"
#include "levels/kit/stage.h"

namespace pondero {

// The couch flies, and her tangled hair is the brake: comb it, and the two braids catch the wind.
// A rock put on the couch brings it down the hard way.
class Level42Stage2 : public Stage {
  static constexpr auto WANDA_FLYING_IDLE_ANIM_STATE = "WandaFlyingIdle";
  static constexpr auto WANDA_HAPPY2_ANIM_STATE = "WandaHappy2";

  // A thing that drifts past, from `start` to `end`, again and again. Its parent stands at the
  // origin, so its local position can be sent to a world point.
  struct FloatingObjectPath {
    Ref<Object> obj, start, end;
    float startDelay = 0, duration = 3;
    RECORD_FIELDS(obj, start, end, startDelay, duration)
  };

  Ref<Character> wandaAnimator;
  Ref<TriggerEmitter> wandaTrigger;
  Ref<Dragger> combDragger;
  List<Ref<Snapper>> hairSnappers, rockSnappers;
  Ref<Object> moveEffectParent, moveEffectLines;
  List<FloatingObjectPath> floatingPaths;
  Sound windLoopSFX, slideDownCartoonFallSFX, hairCombSFX, popSFX, carBrakingSFX;
  FIELDS(Stage, wandaAnimator, wandaTrigger, combDragger, hairSnappers, rockSnappers,
         moveEffectParent, moveEffectLines, floatingPaths, windLoopSFX, slideDownCartoonFallSFX,
         hairCombSFX, popSFX, carBrakingSFX)

  bool isCombUsed = false, isMoving = true;
  int snappedHairCount = 0;
  std::vector<Vec3> rockDraggerLastPositions;
  Vec3 moveEffectOriginalPosition, hairSnappersOriginalPositions;
  RoutineHandle _shake;
  SoundHandle _windLoop;

  void Prepare() override {
    wandaAnimator->PlayAnimation(WANDA_FLYING_IDLE_ANIM_STATE);
    StartWindLoop();
  }

  void Setup() override {
    // Both places are read before StartStage moves anything. The first hair's place is later given
    // to every hair.
    moveEffectOriginalPosition = moveEffectParent->LocalPosition();
    hairSnappersOriginalPositions = hairSnappers[0]->LocalPosition();
    // One slot for each rock, so index `i` in the drag handlers below stays in range.
    rockDraggerLastPositions.assign(rockSnappers.size(), Vec3{});
    _windLoop.Stop();
    StartWindLoop();
    for (auto hair : hairSnappers) On(hair->onSnapped, [this] { OnHairSnapped(); });
    On(wandaTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == combDragger->GetObject() && !isCombUsed) OnCombTriggered();
    });
    for (size_t i = 0; i < rockSnappers.size(); ++i) {
      auto rock = rockSnappers[i];
      rock->Deactivate();
      On(rock->onSnapped, [this, rock] { OnRockSnapped(rock); });
      On(rock->GetDragger()->onDragStarted, [this, rock, i] {
        // The drift tween would go on pulling at the rock while the player drags it.
        KillTweens(rock);
        rockDraggerLastPositions[i] = rock->Position();
      });
      On(rock->GetDragger()->onDragEnded, [this, rock, i] {
        // The saved world position is used as a local one, which holds because the parent stands
        // at the origin. Back there, the rock takes up its drift again without the start delay.
        LocalMove(rock, rockDraggerLastPositions[i], 0.5f).OnComplete([this, rock] {
          for (const auto& path : floatingPaths) {
            if (path.obj == rock->GetObject()) AnimateFloatingPath(path, false);
          }
        });
      });
    }
    StartStage();
  }

  void OnDeactivate() override { _windLoop.Stop(); }

  void StartWindLoop() {
    // Prepare, Setup and StartFloatingObjects come through here; the check keeps a second loop
    // from being laid over the first, whose handle would be lost.
    if (!_windLoop.IsPlaying()) _windLoop = Play(windLoopSFX);
  }

  void StartStage() {
    for (auto hair : hairSnappers) {
      hair->SetLocalPosition(hairSnappersOriginalPositions);
      hair->ActivateRelatedElements();
      hair->Hide();
    }
    snappedHairCount = 0;
    isCombUsed = false;
    // Undoes the disabling at the end of the combing.
    combDragger->Get<BoxCollider>()->SetEnabled(true);
    combDragger->Deactivate();
    for (auto rock : rockSnappers) rock->Deactivate();
    isMoving = true;
    StartFloatingObjects();
    wandaTrigger->Activate();
    moveEffectLines->Show();
    // The couch sweeps in; nothing can be taken until it is here.
    moveEffectParent->SetLocalPosition(moveEffectOriginalPosition);
    moveEffectParent->SetLocalAngles({});
    LocalMove(moveEffectParent, Vec3{}, 2).SetEase(Ease::OutQuad).OnComplete([this] {
      _shake = StartRoutine(Shake());
      for (auto rock : rockSnappers) rock->Activate();
      combDragger->Activate();
      Log::Info("Stage started");
    });
  }

  // The flight rattles the couch until it stops.
  Routine Shake() {
    // Read once, after the couch has arrived. Offsets are added to this fixed place and not to the
    // last position, so the jitter doesn't add up to a drift.
    const Vec3 place = moveEffectParent->LocalPosition();
    while (isMoving) {
      moveEffectParent->SetLocalPosition(
          place + Vec3{Random::Range(-0.01f, 0.f), Random::Range(-0.01f, 0.f), 0});
      co_await Delay(0.05f);
    }
    moveEffectParent->SetLocalPosition(place);
  }

  void AnimateFloatingPath(const FloatingObjectPath& path, bool withDelay) {
    const float full = (path.start->Position() - path.end->Position()).Length();
    // The first leg keeps the speed of a full pass: 4 units from the end of a 10 unit path of 3
    // seconds takes 4 / 10 * 3 = 1.2 seconds. Where start and end coincide, the division by zero
    // is avoided.
    const float firstLeg =
        full == 0 ? path.duration
                  : (path.obj->Position() - path.end->Position()).Length() / full * path.duration;
    LocalMove(path.obj, path.end->Position(), firstLeg)
        .SetEase(Ease::Linear)
        .SetDelay(withDelay ? path.startDelay : 0)
        .OnComplete([this, path] {
          // The endless loop replays from where it began, so the object must stand at `start`
          // before it is set up.
          path.obj->SetLocalPosition(path.start->Position());
          LocalMove(path.obj, path.end->Position(), path.duration)
              .SetEase(Ease::Linear)
              .SetLoops(kForever);
        });
  }

  void StartFloatingObjects() {
    for (const auto& path : floatingPaths) AnimateFloatingPath(path, true);
    StartWindLoop();
  }

  void StopFloatingObjects() {
    for (const auto& path : floatingPaths) KillTweens(path.obj);
  }

  void OnCombTriggered() {
    isCombUsed = true;
    combDragger->Deactivate();
    Play(hairCombSFX);
    const Vec3 head = wandaTrigger->Position();
    // The comb goes beside the head, then up and down in four legs of 0.25 seconds, ending at the
    // height it began.
    Sequence()
        .Append(LocalMove(combDragger, head + Vec3{0.35f, 0, 0}, 0.25f))
        .Append(
            LocalMove(combDragger, head + Vec3{0.35f, 0.25f, 0}, 0.25f).SetLoops(4, LoopType::Yoyo))
        .Call([this] {
          for (auto hair : hairSnappers) {
            hair->Show();
            auto sprite = hair->Get<Sprite>();
            sprite->color.a = 0;
            Fade(sprite, 1, 0.5f);
          }
          snappedHairCount = 0;
          combDragger->Get<BoxCollider>()->SetEnabled(false);
        })
        .Wait(0.2f)
        .Call([this] { combDragger->ResetPosition(); });
  }

  void OnHairSnapped() {
    ++snappedHairCount;
    if (snappedHairCount == 1) {
      Play(popSFX);
      // hairSnappers must hold at least two entries, since the first snap activates the second
      // one's dragger.
      hairSnappers[1]->GetDragger()->Activate();
    } else if (snappedHairCount == 2) {
      Play(carBrakingSFX);
      _windLoop.Stop();
      SlowDownMoveEffect();
    } else {
      Play(popSFX);
    }
  }

  void SlowDownMoveEffect() {
    // Stopped first, or its next step would write the old place over the tweened position.
    _shake.Stop();
    Sequence()
        .Append(LocalMove(moveEffectParent, Vec3{-0.1f, -0.1f, 0}, 0.8f).SetEase(Ease::OutQuad))
        .Join(LocalRotate(moveEffectParent, -4, 0.4f).SetEase(Ease::OutQuad))
        .Append(LocalRotate(moveEffectParent, 0, 0.4f).SetEase(Ease::OutQuad))
        .Append(LocalMove(moveEffectParent, Vec3{}, 0.4f).SetEase(Ease::OutQuad))
        .Call([this] {
          // Reached after 0.8 + 0.4 + 0.4 = 1.6 seconds, with the couch level and at rest; the
          // last 0.4 bring the total to the 2 given to Complete.
          isMoving = false;
          StopFloatingObjects();
          moveEffectLines->Hide();
          wandaAnimator->PlayAnimation(WANDA_HAPPY2_ANIM_STATE);
        })
        .Append(LocalMove(wandaAnimator, wandaAnimator->Position() + Vec3{-0.25f, -0.8f, 0}, 0.4f)
                    .SetEase(Ease::OutQuad))
        .Join(LocalRotate(wandaAnimator, Vec3{0, 180, -15}, 0.4f).SetEase(Ease::OutQuad));
    Complete(2);
  }

  void OnRockSnapped(Ref<Snapper> rock) {
    rock->GetDragger()->Deactivate();
    isMoving = false;
    Play(slideDownCartoonFallSFX);
    _windLoop.Stop();
    _shake.Stop();
    StopFloatingObjects();
    const Vec3 away = moveEffectParent->Position() + Vec3{-8, 5, 0};
    Sequence()
        .Append(LocalRotate(moveEffectParent, -8, 0.2f)
                    .SetEase(Ease::OutQuad)
                    .SetLoops(2, LoopType::Yoyo))
        .Append(LocalRotate(moveEffectParent, 90, 0.5f).SetEase(Ease::InQuad))
        .Join(LocalMove(moveEffectParent, away, 0.5f).SetEase(Ease::InQuad))
        .OnComplete([rock] {
          rock->GetDragger()->ResetPosition();
          rock->GetDragger()->Activate();
          rock->ActivateRelatedElements();
        });
    // The tipping takes 2 * 0.2 + 0.5 = 0.9 seconds, the same as the number given here.
    Mistake(0, 0.9f);
  }
};

REGISTER_COMPONENT(Level42Stage2);

}  // namespace pondero
