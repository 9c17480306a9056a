/*
 * Waits on animator states and chains them into the scenes of the board's characters, with a
 * self-repeating tween for an ambient bubble beside them. A playback first cancels the one before
 * it through a shared cancellation source, then awaits one named state after another under a token
 * linked to the caller's. The completion reveal checks the snapshot and hands over to the
 * characters, whose scene ends with a tweened run along path points. ResetToIdle undoes what such
 * a scene changed: the lever, the cage door and the professor's place.
 */
#include "game/quest/ui/board_characters.h"

#include "engine/async/task_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestBoardCharacterAnimations);
REGISTER_COMPONENT(ZibboQuestBoardCompletionReveal);
REGISTER_COMPONENT(ZibboQuestBoardBubblePopAmbient);

namespace ZibboQuestAnimationAwaiter {

Task<> PlayAsync(Ref<Animator> graphic, std::string animationName, bool loop,
                 CancellationToken token) {
  if (!graphic) co_return;
  if (IsBlank(animationName)) {
    Log::Error("ZibboQuestAnimationAwaiter received an empty animation name.");
    co_return;
  }
  if (!graphic->HasState(animationName)) {
    Log::Error("ZibboQuestAnimationAwaiter failed to start animation '{}'.", animationName);
    co_return;
  }
  graphic->Play(animationName);
  // A looping state has no end to wait for, so the caller gets control back as soon as it has
  // started.
  if (loop) co_return;
  // Until the state has run its length once, or the playback is cancelled.
  TaskSource<> done(Resume::Deferred);
  const Subscription finished =
      graphic->onFinished.Subscribe(*graphic, [done, animationName](const std::string& name) {
        // The animator reports whichever state has finished, so the name is compared to keep
        // another state's end from completing this wait.
        if (name == animationName) done.TrySetResult();
      });
  const CancellationRegistration cancelled = token.Register([done] { done.TrySetCancelled(); });
  try {
    co_await done.GetTask();
  } catch (...) {
    // The subscription is dropped on both ways out, here for a cancelled wait and below for a
    // finished one, so no handler outlives the wait.
    finished.Cancel();
    throw;
  }
  finished.Cancel();
}

void SetLoop(Ref<Animator> graphic, std::string animationName) {
  if (graphic && !IsBlank(animationName) && graphic->HasState(animationName))
    graphic->Play(animationName);
}

void Stop(Ref<Animator> graphic) {
  if (graphic) graphic->Seek(0);
}

}  // namespace ZibboQuestAnimationAwaiter

namespace Awaiter = ZibboQuestAnimationAwaiter;

void ZibboQuestBoardCharacterAnimations::OnEnable() {
  if (staticLeverRoot) staticLeverRoot->SetActive(false);
}

Ref<Rect> ZibboQuestBoardCharacterAnimations::ProfessorRect() const {
  // The professor's graphic stands inside a rect of its own, which the run moves.
  const Ref<Rect> rect = professorGraphic->GetObject()->GetInParent<Rect>();
  if (!rect)
    throw InvalidOperationError(
        "ZibboQuestBoardCharacterAnimations requires the professor inside a Rect.");
  return rect;
}

Vec2 ZibboQuestBoardCharacterAnimations::ProfessorHomeAnchoredPosition() {
  // Read at first use and kept from then on, so the first call must come while the professor still
  // stands at home. The run and the reset both measure from this value.
  if (!_professorHomeAnchoredPosition)
    _professorHomeAnchoredPosition = ProfessorRect()->AnchoredPosition();
  return *_professorHomeAnchoredPosition;
}

void ZibboQuestBoardCharacterAnimations::CancelPlayback() {
  if (_playbackCancellation) _playbackCancellation->Cancel();
  _playbackCancellation.reset();
}

CancellationToken ZibboQuestBoardCharacterAnimations::CreateLinkedCancellation(
    CancellationToken token) {
  // One playback at a time: the old source is cancelled before it is replaced, which ends a wait
  // still running on its token. The new token also follows the caller's.
  CancelPlayback();
  _playbackCancellation = CancellationSource::Linked({token});
  return _playbackCancellation->Token();
}

Task<> ZibboQuestBoardCharacterAnimations::PlayTransitionLeverAsync(CancellationToken token) {
  const CancellationToken playback = CreateLinkedCancellation(token);
  Awaiter::SetLoop(rivalGraphic, idleAnimation);
  co_await Awaiter::PlayAsync(professorGraphic, leverAnimation, false, playback);
  _playbackCancellation.reset();
}

void ZibboQuestBoardCharacterAnimations::PlayTransitionSettled() {
  Awaiter::SetLoop(professorGraphic, leverIdleAnimation);
  Awaiter::SetLoop(rivalGraphic, idleAnimation);
}

Task<> ZibboQuestBoardCharacterAnimations::PlayCompletionRevealAsync(CancellationToken token) {
  const CancellationToken playback = CreateLinkedCancellation(token);
  co_await Awaiter::PlayAsync(professorGraphic, shockedAnimation, false, playback);
  // The door turns without being awaited, so its 0.35 seconds overlap the start of the break-free
  // state.
  if (cageDoor) Rotate(cageDoor, 100, 0.35f).SetEase(Ease::OutBack).SetUnscaled();
  co_await Awaiter::PlayAsync(rivalGraphic, breakFreeAnimation, false, playback);
  Awaiter::SetLoop(rivalGraphic, breakFreeIdleAnimation);
  if (staticLeverRoot) staticLeverRoot->SetActive(true);
  Awaiter::SetLoop(professorGraphic, runAnimation);
  co_await PlayProfessorRunExitAsync(playback);
  _playbackCancellation.reset();
}

Task<> ZibboQuestBoardCharacterAnimations::PlayProfessorRunExitAsync(CancellationToken token) {
  // Home is the first point of the path, so a path that still has one point after the loop means
  // no exit points are set, and the professor stays where he is.
  List<Vec2> path({ProfessorHomeAnchoredPosition()});
  const Ref<Rect> professor = ProfessorRect();
  const Ref<Object> parent = professor->GetObject()->Parent();
  const Ref<Rect> parentRect = Rect::Of(parent);
  for (const Ref<Object>& point : professorRunExitPathPoints) {
    const Vec3 local = parent->ToLocal(point->Position());
    path.push_back(Vec2(local.x, local.y));
  }
  if (path.Count() == 1) co_return;
  _professorExitTween.Kill();
  float total = 0;
  for (int i = 1; i < path.Count(); ++i) total += Distance(path[i - 1], path[i]);
  // Without a duration or a distance there is nothing to animate, and the division by total below
  // needs it above zero. The professor is put at the last point at once.
  if (professorRunExitDurationSeconds <= 0 || total <= 0) {
    professor->SetAnchoredPosition(path.back());
    co_return;
  }
  // One even pace along the whole way.
  TweenSequence run = Sequence();
  // Each leg gets its share of the duration by length: legs of 300 and 100 units in a one-second
  // run take 0.75 and 0.25 seconds.
  for (int i = 1; i < path.Count(); ++i)
    run = run.Append(
        AnchoredMove(professor, path[i],
                     Distance(path[i - 1], path[i]) / total * professorRunExitDurationSeconds)
            .SetEase(Ease::Linear));
  _professorExitTween = run.SetUnscaled();
  const CancellationRegistration cancelled = token.Register([this] { _professorExitTween.Kill(); });
  co_await _professorExitTween.Finished();
  // A cancelled run puts the professor, lever and door back before it throws, so the caller does
  // not carry on as if he had left.
  if (token.IsCancelled()) {
    ResetProfessorExitPresentation();
    throw CancelledError();
  }
}

void ZibboQuestBoardCharacterAnimations::ResetProfessorExitPresentation() {
  // The tween is killed before the position is set, or it could move the professor away from home
  // again.
  _professorExitTween.Kill();
  if (staticLeverRoot) staticLeverRoot->SetActive(false);
  if (cageDoor) cageDoor->SetLocalAngle(0);
  ProfessorRect()->SetAnchoredPosition(ProfessorHomeAnchoredPosition());
}

void ZibboQuestBoardCharacterAnimations::ResetToIdle() {
  CancelPlayback();
  ResetProfessorExitPresentation();
  Awaiter::SetLoop(professorGraphic, idleAnimation);
  Awaiter::SetLoop(rivalGraphic, idleAnimation);
}

void ZibboQuestBoardCharacterAnimations::Stop() {
  CancelPlayback();
  Awaiter::Stop(professorGraphic);
  Awaiter::Stop(rivalGraphic);
  ResetToIdle();
}

bool ZibboQuestBoardCompletionReveal::ShouldPlay(const ZibboQuestSnapshot* snapshot) {
  return snapshot && snapshot->EntryState == ZibboQuestEntryState::RewardReady &&
         snapshot->RunEndReason == ZibboQuestRunEndReason::Completed &&
         snapshot->LocalPlayerStep >= snapshot->TotalSteps;
}

Task<> ZibboQuestBoardCompletionReveal::PlayAsync(ZibboQuestSnapshotPtr snapshot) {
  if (!ShouldPlay(snapshot.get())) return {};
  // The empty token leaves cancelling to the characters themselves, through Stop, ResetToIdle or a
  // newer playback.
  return characterAnimations->PlayCompletionRevealAsync({});
}

void ZibboQuestBoardBubblePopAmbient::OnEnable() {
  bubbleImage->SetAlpha(0);
  QueuePop(Random::Range(0.0f, std::max(0.0f, maxInitialDelaySeconds)));
}

void ZibboQuestBoardBubblePopAmbient::OnDisable() {
  _pop.Kill();
  if (bubbleImage) bubbleImage->SetAlpha(0);
}

// Invisible while it waits; it swells, pops and waits again.
void ZibboQuestBoardBubblePopAmbient::QueuePop(float delay) {
  _pop.Kill();
  const Ref<Object> bubble = bubbleImage->GetObject();
  bubble->SetScale(0.3f);
  bubbleImage->SetAlpha(0);
  // The two delays may be set in either order: 4 and 1 give the same range as 1 and 4.
  const float low = std::min(minDelaySeconds, maxDelaySeconds),
              high = std::max(minDelaySeconds, maxDelaySeconds);
  // After the wait the bubble grows from 0.3 to 1 in half a second, then swells to 1.35 while
  // fading out within the same 0.08 seconds. The last call queues the next round with a new random
  // delay.
  _pop = Sequence()
             .Wait(std::max(0.0f, delay))
             .Call([this] { bubbleImage->SetAlpha(1); })
             .Append(ScaleTo(bubble, 1.0f, 0.5f).SetEase(Ease::OutSine))
             .Append(ScaleTo(bubble, 1.35f, 0.08f))
             .Join(Fade(bubbleImage, 0, 0.08f))
             .Call([this, low, high] { QueuePop(Random::Range(low, high)); })
             .SetUnscaled();
}

}  // namespace pondero
