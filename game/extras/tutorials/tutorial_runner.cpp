/*
 * Picks a due tutorial among the registered owners and plays it with the game paused and the back
 * button blocked. RunAsync first waits until no popup shows, then publishes the chosen run in the
 * global Runner, through which CompleteCurrentStep and RunningTutorialId reach it. Owners are
 * asked in the order they were added, and the first acceptable id wins.
 */
#include "game/extras/tutorials/tutorial_runner.h"

#include "engine/base/scope_exit.h"
#include "game/core/pause/game_pause.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/tutorials/tutorial_configs.h"
#include "game/extras/tutorials/tutorial_progress.h"
#include "game/extras/tutorials/tutorial_run.h"

namespace pondero {
namespace {

struct Runner {
  List<Ref<ITutorialOwner>> owners;
  Ref<TutorialRun> run;
};

class Status final : public ITutorialStatus {
 public:
  bool IsCompleted(const std::string& tutorialId) const override {
    return GameServices::Get<TutorialProgress>().IsCompleted(tutorialId);
  }
  bool IsDisabled(const std::string& tutorialId) const override {
    return TutorialConfigs::Config().IsDisabled(tutorialId);
  }
};

List<Ref<ITutorialOwner>>& Owners() {
  List<Ref<ITutorialOwner>>& owners = Global<Runner>().owners;
  // Owners that are gone are dropped on each access, so callers need not test for them.
  std::erase_if(owners, [](const auto& owner) { return !owner; });
  return owners;
}

bool IsAnyPopupShowing() {
  const Ref<PopupBase> popup = UIManager::ActivePopup();
  return TutorialSafety::IsPopupShowing(bool(popup), popup && popup->IsActiveInHierarchy());
}

std::shared_ptr<TutorialRun> PickDue(TutorialMoment moment) {
  const Status status;
  // Loops over a copy, since an owner's code may lead back to Owners or Add and change the list.
  for (const Ref<ITutorialOwner>& owner : List(Owners())) {
    // Through this reference typeid yields the concrete class, so the log names the owner that
    // threw. The next owner is still asked.
    ITutorialOwner& asked = *owner;
    try {
      const std::string id = asked.DueTutorialId(moment, status);
      // Checked here too, so an owner that ignores `status` cannot start a completed or disabled
      // tutorial.
      if (!id.empty() && !status.IsCompleted(id) && !status.IsDisabled(id))
        return std::make_shared<TutorialRun>(owner, id);
    } catch (const std::exception& error) {
      Log::Error("Tutorial owner {} failed to name its due tutorial: {}", TypeName(typeid(asked)),
                 error.what());
    }
  }
  return nullptr;
}

}  // namespace

void TutorialRunner::Add(Ref<ITutorialOwner> owner) {
  if (!Owners().Contains(owner)) Owners().push_back(std::move(owner));
}

List<std::string> TutorialRunner::KnownTutorialIds() {
  List<std::string> ids;
  for (const Ref<ITutorialOwner>& owner : Owners()) {
    for (const std::string& id : owner->TutorialIds()) {
      if (!ids.Contains(id)) ids.push_back(id);
    }
  }
  return ids;
}

Task<> TutorialRunner::RunAsync(TutorialMoment moment, std::function<bool()> isMomentCurrent) {
  while (isMomentCurrent() && IsAnyPopupShowing()) co_await NextFrame();
  // The moment may have passed during the wait, and another run may have begun. Nothing is awaited
  // from here until the new run is published, so no second one slips in between.
  if (!isMomentCurrent() || IsRunning() || !TutorialConfigs::Config().enabled) co_return;
  const std::shared_ptr<TutorialRun> run = PickDue(moment);
  if (!run) co_return;

  Global<Runner>().run = run.get();
  UIManager::BlockBackButton(run.get());
  GamePause::Hold(run.get());
  // Also runs when an exception leaves the coroutine, so the pause and the block do not stay
  // behind. `run` is declared earlier and so still alive here.
  const ScopeExit release([&] {
    Global<Runner>().run = nullptr;
    UIManager::UnblockBackButton(run.get());
    GamePause::Release(run.get());
  });
  co_await run->RunAsync();
}

void TutorialRunner::CompleteCurrentStep() {
  // Does nothing when no tutorial runs, so a free use consumed at another time has no effect here.
  if (const Ref<TutorialRun> run = Global<Runner>().run) run->CompleteCurrentStep();
}

std::string TutorialRunner::RunningTutorialId() {
  const Ref<TutorialRun> run = Global<Runner>().run;
  return run ? run->Id() : "";
}

}  // namespace pondero
