#pragma once

#include <optional>

#include "engine/animation/animator.h"
#include "engine/async/cancellation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_tweening.h"
#include "game/quest/model/quest_state.h"

namespace pondero {

// Plays a character's named state and lets the caller wait for it: a looping one is never waited
// for, and a missing name or character waits for nothing.
namespace ZibboQuestAnimationAwaiter {
Task<> PlayAsync(Ref<Animator> graphic, std::string animationName, bool loop,
                 CancellationToken token);
void SetLoop(Ref<Animator> graphic, std::string animationName);
// Back to the first pose at once.
void Stop(Ref<Animator> graphic);
}  // namespace ZibboQuestAnimationAwaiter

// The professor at his lever and Zurur in the cage beside him. Each transition starts with a pull
// of the lever; a completed run sets Zurur free, and the professor, shocked, runs off the board.
class ZibboQuestBoardCharacterAnimations final : public UiActor {
 public:
  Ref<Animator> professorGraphic, rivalGraphic;
  std::string idleAnimation = "Idle", leverAnimation = "Lever", leverIdleAnimation = "LeverIdle",
              shockedAnimation = "Shocked", runAnimation = "Run";
  OptionalRef<Object> staticLeverRoot, cageDoor;
  List<Ref<Object>> professorRunExitPathPoints;
  float professorRunExitDurationSeconds = 1;
  std::string breakFreeAnimation = "BreakFree", breakFreeIdleAnimation = "BreakFree_Idle";
  FIELDS(UiActor, professorGraphic, rivalGraphic, idleAnimation, leverAnimation, leverIdleAnimation,
         shockedAnimation, runAnimation, staticLeverRoot, cageDoor, professorRunExitPathPoints,
         professorRunExitDurationSeconds, breakFreeAnimation, breakFreeIdleAnimation)

  Task<> PlayTransitionLeverAsync(CancellationToken token);
  void PlayTransitionSettled();
  Task<> PlayCompletionRevealAsync(CancellationToken token);
  Task<> PlayProfessorRunExitAsync(CancellationToken token);
  void ResetToIdle();
  void Stop();
  Vec2 ProfessorHomeAnchoredPosition();

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  CancellationToken CreateLinkedCancellation(CancellationToken token);
  void CancelPlayback();
  void ResetProfessorExitPresentation();
  Ref<Rect> ProfessorRect() const;

  std::optional<CancellationSource> _playbackCancellation;
  std::optional<Vec2> _professorHomeAnchoredPosition;
  Tween _professorExitTween;
};

// The reveal plays only when the player has won the run.
class ZibboQuestBoardCompletionReveal final : public Component {
 public:
  Ref<ZibboQuestBoardCharacterAnimations> characterAnimations;
  FIELDS(Component, characterAnimations)

  static bool ShouldPlay(const ZibboQuestSnapshot* snapshot);
  Task<> PlayAsync(ZibboQuestSnapshotPtr snapshot);
};

// A bubble of the lava that pops now and then, hidden while it waits.
class ZibboQuestBoardBubblePopAmbient final : public UiActor {
 public:
  Ref<Image> bubbleImage;
  float minDelaySeconds = 1, maxDelaySeconds = 4, maxInitialDelaySeconds = 3;
  FIELDS(UiActor, bubbleImage, minDelaySeconds, maxDelaySeconds, maxInitialDelaySeconds)

  void OnEnable() override;
  void OnDisable() override;

 private:
  void QueuePop(float delay);
  Tween _pop;
};

}  // namespace pondero
