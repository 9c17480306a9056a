/*
 * Swaps a popup for the shop and waits on a task source that the shop's callback completes.
 */
#include "game/flow/shop_trip.h"

#include "engine/async/task_source.h"
#include "engine/async/wait.h"
#include "game/core/ui/popup_base.h"
#include "game/flow/flow_seams.h"

namespace pondero::ShopTrip {

Task<> GoAsync(Ref<PopupBase> popup, std::string source) {
  // The callback's copy completes the same task, so a shop closed before the await below is still
  // noticed.
  const TaskSource<> back;
  const Task<> opening = Seam<IShopScreen>().OpenAsync(std::move(source), [back] {
    back.TrySetResult();
    return CompletedTask();
  });
  // The shop starts opening before the popup hides, and both are awaited together.
  co_await WhenAll(opening, popup ? popup->SetActivationStateAsync(false, true) : CompletedTask());
  co_await back.GetTask();
}

Task<> GoAndReopenAsync(Ref<PopupBase> popup, std::string source) {
  co_await GoAsync(popup, std::move(source));
  // The popup may have been destroyed during the trip.
  if (popup) co_await popup->SetActivationStateAsync(true, true);
}

}  // namespace pondero::ShopTrip
