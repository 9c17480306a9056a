/*
 * Plays one tutorial from the lookup of its definition to its end. The steps run one after
 * another; an empty Reason lets the run go on, and a set one gives it up. Each step waits for its
 * target, shows it on the overlay and then checks once a frame for the signal that ends it or a
 * cause to stop. The owner hears of each step's start and, through End, whether the tutorial was
 * completed.
 */
#include "game/extras/tutorials/tutorial_run.h"

#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/tutorials/tutorial_analytics.h"
#include "game/extras/tutorials/tutorial_progress.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

using namespace TutorialAnalytics;
using namespace TutorialSafety;

// A failure is logged and goes no further. Events are also sent after End, and an exception from
// there would make RunAsync call End(false) for a tutorial that has already ended.
void Send(std::string_view eventName, EventParameters parameters) {
  try {
    FirebaseEventManager::SendEvent(eventName, std::move(parameters));
  } catch (const std::exception& error) {
    Log::Error("Tutorial analytics {} failed: {}", eventName, error.what());
  }
}

int LevelNo() { return LevelManager::CurrentLevelNo(); }
const std::string& LevelId() { return LevelManager::CurrentLevelID(); }

}  // namespace

Task<> TutorialRun::RunAsync() {
  try {
    if (auto definition = co_await PrepareAsync()) co_await PlayAsync(std::move(*definition));
  } catch (const std::exception& error) {
    Log::Error("Tutorial {} failed: {}", _id, error.what());
    End(false);
  }
}

Task<std::optional<TutorialDefinition>> TutorialRun::PrepareAsync() {
  const auto refuse = [this](std::string_view reason) {
    Log::Error("Tutorial {} cannot run: {}.", _id, reason);
    return std::nullopt;
  };
  _overlay = co_await UIManager::GetUIAsync<TutorialOverlay>();
  if (!_overlay) co_return refuse("the tutorial overlay is missing");
  const auto& catalog = _overlay->catalog;
  if (!catalog) co_return refuse("the tutorial overlay has no catalog");
  const std::optional<TutorialDefinition> definition = catalog->Find(_id);
  if (!definition) co_return refuse("the catalog has no definition for it");
  if (definition->steps.empty()) co_return refuse("its definition has no steps");
  co_return definition;
}

Task<> TutorialRun::PlayAsync(TutorialDefinition definition) {
  // Subscribed before the first wait, so that a level finishing while the overlay is being
  // activated is noticed too.
  On(LevelManager::OnLevelFinished, [this] { _levelFinished = true; });
  Send(StartedEventName, BuildStartedParameters(_id, LevelNo(), LevelId()));

  Reason reason;
  int played = 0;
  {
    co_await _overlay->SetActivationStateAsync(true);
    // The block ends before Complete or End is called, so the overlay is already hidden when the
    // owner pays rewards or reacts. It is hidden as well when a step throws.
    const ScopeExit hide([this] {
      if (_overlay) _overlay->SetActivationStateAsync(false);
    });
    // The increment also follows a step that was given up, so `played` is then its number counted
    // from one: stopping in the first step reports 1.
    for (; !reason && played < definition.steps.Count(); ++played)
      reason =
          co_await PlayStepAsync(definition.steps[played], played, definition.HandPoseFor(played));
  }
  if (!reason) co_return Complete();
  End(false);
  Send(AbortedEventName, BuildAbortedParameters(_id, LevelNo(), LevelId(), played, *reason));
}

Task<Reason> TutorialRun::PlayStepAsync(TutorialStep step, int index,
                                        std::optional<TutorialHandPose> pose) {
  // Reset before the owner is told, since it may complete the step from within OnStepStarted and
  // that signal would otherwise be lost.
  _ownerHasCompletedStep = false;
  const bool ownerCompletes = _owner->OnStepStarted(_id, index, step.targetId);
  const double start = Time::Real();

  Ref<TutorialTarget> target;
  // Left only with both a target and a living overlay, or with a reason to stop.
  while (!(target = TutorialTarget::Find(step.targetId)) || !_overlay) {
    const bool mayStillCome = !TargetWaitExpired(Time::Real() - start);
    if (const Reason reason = AbortReason(bool(_overlay), _levelFinished, false, mayStillCome))
      co_return reason;
    co_await NextFrame();
  }

  const Ref<Button> button = target->Get<Button>();
  if (const Reason reason = UntappableTargetReason(ownerCompletes, bool(button))) {
    Log::Error(
        "Tutorial {} cannot finish its step on target {}: the marked object carries no Button and "
        "the owner does not complete the step.",
        _id, step.targetId);
    co_return reason;
  }

  // A tap kept from the previous step would end this one at once.
  _firstTap.reset();
  Subscription tap;
  // Keeps the time of the first tap, so further taps do not restart the wait for the owner.
  if (button) tap = On(button->onClick, [this] { _firstTap = _firstTap.value_or(Time::Real()); });
  // Runs on every way out, so that neither the tap subscription nor the lifted control outlasts
  // the step.
  const ScopeExit release([&] {
    tap.Cancel();
    if (_overlay) _overlay->Release();
  });
  const Ref<PopupBase> popup = target->GetInParent<PopupBase>();
  _overlay->Show(target->GetRect(), step.text, target->LiftArea(), pose,
                 popup ? popup->Panel() : Ref<Rect>());
  co_return co_await WatchStepAsync(target, ownerCompletes);
}

Task<Reason> TutorialRun::WatchStepAsync(Ref<TutorialTarget> target, bool ownerCompletes) {
  // Copied, because the target may be gone by the time the log needs its id.
  const std::string targetId = target->id;
  const Ref<PopupBase> host = target->GetInParent<PopupBase>();
  // One signal ends the step: the owner's or the tap. Where the owner completes it, a tap only
  // starts the time given to UnansweredTapReason.
  while (ownerCompletes ? !_ownerHasCompletedStep : !_firstTap) {
    const double sinceTap = Time::Real() - _firstTap.value_or(0);
    if (const Reason reason = UnansweredTapReason(_firstTap.has_value(), sinceTap)) {
      Log::Error(
          "Tutorial {} stops its step on target {}: the owner did not complete the step after a "
          "tap on the target.",
          _id, targetId);
      co_return reason;
    }
    const Ref<PopupBase> popup = UIManager::ActivePopup();
    const bool isCovered =
        IsForeignPopup(bool(popup), popup && popup->IsActiveInHierarchy(), popup == host);
    const bool isShown = target && target->IsActiveAndEnabled();
    if (const Reason reason = AbortReason(bool(_overlay), _levelFinished, isCovered, isShown))
      co_return reason;
    co_await NextFrame();
  }
  co_return Reason();
}

void TutorialRun::Complete() {
  try {
    // Not flushed yet: a flush here could save the completion without the reward that OnCompleting
    // is about to pay.
    GameServices::Get<TutorialProgress>().MarkCompleted(_id, false);
    _owner->OnCompleting(_id);
    Settings::Flush();
  } catch (const std::exception& error) {
    Log::Error("Tutorial {} completion failed: {}", _id, error.what());
    return End(false);
  }
  End(true);
  Send(CompletedEventName, BuildCompletedParameters(_id, LevelNo(), LevelId()));
}

void TutorialRun::End(bool completed) {
  // Caught here, since RunAsync would otherwise answer a throwing hook by calling End again.
  try {
    _owner->OnEnded(_id, completed);
  } catch (const std::exception& error) {
    Log::Error("Tutorial {} end hook failed: {}", _id, error.what());
  }
}

}  // namespace pondero
