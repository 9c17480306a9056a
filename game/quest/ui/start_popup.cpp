/*
 * Introduces the quest and starts or resumes a run on a press. StartEventAsync synchronizes the
 * time, asks the coordinator for a decision, hides the popup and passes the decision on to the
 * post-start sequence. Home stops are held back until that sequence returns or an error is caught.
 */
#include "engine/base/log.h"
#include "game/flow/stops/flow_stop.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/popups.h"
#include "game/quest/ui/ui_flow.h"
#include "game/screens/offline/no_internet_connection_popup.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestStartPopup);

void ZibboQuestStartPopup::OnCreate() {
  PopupBase::OnCreate();
  On(startButton->onClick, [this] { StartEventAsync(); });
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

Task<> ZibboQuestStartPopup::InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot,
                                                    std::string source) {
  if (!snapshot) throw ArgumentError("snapshot");
  // Kept for StartEventAsync, which passes it to both the coordinator and the sequence.
  _source = source.empty() ? "unknown" : source;
  ZibboQuestTextLocalizer::ApplyRequired(bodyText, startBodyText,
                                         {std::to_string(std::max(1, snapshot->TotalSteps))});
  startButton->interactable = true;
  co_await SetActivationStateAsync(true);
}

Task<> ZibboQuestStartPopup::StartEventAsync() {
  startButton->interactable = false;
  // No home stop starts while the run is being set up.
  Disposable hold = FlowStop::HoldHome();
  try {
    // No run begins without synchronized time. The popup stays open behind the notice, and its
    // button works again afterwards.
    if (!co_await ZibboQuestEventRuntime::TimeProvider()->TrySynchronizeAsync()) {
      co_await NoInternetConnectionPopup::InitializeAndShowAsync(
          {}, {}, NoInternetPopupMode::Informational);
      startButton->interactable = true;
      hold.Dispose();
      co_return;
    }
    const ZibboQuestFlowDecision decision =
        co_await ZibboQuestEventRuntime::FlowCoordinator()->BeginOrResumeFromEntryAsync(_source,
                                                                                        {});
    // Hidden before the sequence, which opens popups of its own.
    co_await SetActivationStateAsync(false);
    co_await ZibboQuestUiFlow::ShowPostStartSequenceAsync(decision, _source);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to start event: {1}", "ZibboQuestStartPopup", error.what());
    startButton->interactable = true;
  }
  // The catch doesn't rethrow, so success and a caught error both arrive here. The early return
  // above has to release the hold itself.
  hold.Dispose();
}

}  // namespace pondero
