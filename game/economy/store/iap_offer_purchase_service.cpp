/*
 * Buys a product and turns the store's events into one answer that a caller can await. Requests
 * that cannot succeed are turned away before the store is asked. After that the first of
 * confirmation, failure, cancellation and timeout decides. False therefore means that no
 * confirmation came in time, not that the store will never complete the order.
 */
#include "game/economy/store/iap_offer_purchase_service.h"

#include "engine/async/task_source.h"
#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/owner.h"
#include "engine/base/scope_exit.h"
#include "game/economy/store/in_flow_purchases.h"
#include "game/economy/store/store_layer.h"

namespace pondero {
namespace {

Task<bool> BuyAsync(std::string storeId, CancellationToken token) {
  const TaskSource<bool> outcome;
  const Owner call;
  call.On(StoreLayer::OnPurchaseConfirmed, [=](const StoreOrder& order) {
    if (order.ContainsStoreId(storeId)) outcome.TrySetResult(true);
  });
  call.On(StoreLayer::OnPurchaseFailed, [=](const StoreOrder& order) {
    // A failure that names no product cannot be matched, so it is taken as this one's; otherwise
    // the caller would wait for the timeout.
    if (order.ContainsStoreId(storeId) || order.HasNoProductInfo()) outcome.TrySetResult(false);
  });
  // Both subscriptions are in place before the purchase starts, so even an immediate answer is
  // caught. The scope exit ends the mark on every way out, exceptions included.
  InFlowPurchases::Begin(storeId);
  const ScopeExit end([&] { InFlowPurchases::End(storeId); });

  StoreLayer::Purchase(storeId);
  // Cancelling ends only the wait and does not withdraw the purchase from the store.
  const CancellationRegistration onCancel = token.Register([=] { outcome.TrySetResult(false); });
  const Task<bool> isBought = outcome.GetTask();
  const bool isAnswered =
      co_await EndsWithin(isBought, IapOfferPurchaseService::PurchaseTimeout.TotalSeconds());
  // The result is read only when the task has ended; after a timeout the left side is false
  // already.
  co_return isAnswered&& isBought.Result();
}

}  // namespace

Task<bool> IapOfferPurchaseService::PurchaseAsync(ProductName product, CancellationToken token) {
  const std::optional<IapProductDefinition> definition = StoreLayer::DefinitionOf(product);
  if (product == ProductName::None) {
    Log::Error("IapOfferPurchaseService cannot purchase ProductName.None.");
  } else if (!StoreLayer::IsInitialized()) {
    Log::Warning("IapOfferPurchaseService cannot purchase because IAP is not initialized.");
  } else if (!definition) {
    Log::Error("IapOfferPurchaseService cannot find product definition for {}.", product);
  } else {
    try {
      co_return co_await BuyAsync(definition->storeId, token);
    } catch (const std::exception& error) {
      Log::Error("IapOfferPurchaseService purchase failed: {}", error.what());
    }
  }
  co_return false;
}

}  // namespace pondero
