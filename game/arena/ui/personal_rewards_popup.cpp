/*
 * Shows the steps of the personal path in a recycled list, turned over so that the last step is at
 * the top. OpenAsync fills the list from the activation callback, and Show maps list positions to
 * steps.
 */
#include "game/arena/ui/popups.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaPersonalStepView);
REGISTER_COMPONENT(ZibboArenaPersonalRewardsPopup);

void ZibboArenaPersonalStepView::Render(const ZibboArenaPersonalStepModel& step) {
  rewards->Render(step.Rewards);
  numberText->SetText(std::to_string(step.Number));
  reachedRoot->SetActive(step.IsReached);
  lockedRoot->SetActive(!step.IsReached);
  // An empty bar is switched off altogether, not drawn with zero height.
  barFill->GetObject()->SetActive(step.BarFill > 0);
  Anchors anchors = barFill->GetAnchors();
  anchors.min.y = 0;
  anchors.max.y = Clamp01(step.BarFill);
  barFill->SetAnchors(anchors);
}

void ZibboArenaPersonalRewardsPopup::OnCreate() {
  ZibboArenaPopup::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

Task<Task<>> ZibboArenaPersonalRewardsPopup::OpenAsync(ZibboArenaPersonalRewardsViewModel model) {
  const Task<> closed = BeginSession();
  co_await SetActivationStateAsync(true, false, [this, model](bool active) {
    // The list is filled only when the callback reports the popup active.
    if (active) Show(model);
  });
  co_return closed;
}

// The top of the list is the last step.
void ZibboArenaPersonalRewardsPopup::Show(const ZibboArenaPersonalRewardsViewModel& model) {
  const int count = model.Steps.Count();
  steps->Show<ZibboArenaPersonalStepView>(
      count, [model, count](Ref<ZibboArenaPersonalStepView> view, int position) {
        // With 10 steps, position 0 shows step index 9 and position 9 shows index 0.
        view->Render(model.Steps[count - 1 - position]);
      });
  // A negative index means no focus and leaves the scroll alone. Index 2 of 10 is centred at
  // position 7.
  if (model.FocusIndex >= 0) steps->ScrollToCenter(count - 1 - model.FocusIndex);
}

}  // namespace pondero
