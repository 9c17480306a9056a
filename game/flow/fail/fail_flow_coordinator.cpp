/*
 * Runs the rounds of the fail flow. ShowAsync gets the popup once, then builds a fresh model and a
 * Round for each pass; the Round shows the popup, acts on the answer and returns a verdict. Again
 * loops, while Continue and Fail leave the loop and choose the callback. Payment happens here, not
 * in the popup, and a round keeps one model throughout, so the price shown is also the price spent
 * and reported.
 */
#include "game/flow/fail/fail_flow_coordinator.h"

#include "engine/base/required.h"
#include "engine/base/strings.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/store/iap_offer_purchase_service.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/fail/fail_flow_analytics.h"
#include "game/flow/fail/fail_flow_config.h"
#include "game/flow/fail/fail_flow_popup.h"
#include "game/flow/shop_trip.h"
#include "game/flow/warnings/warning_registry.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

using namespace FailFlowAnalytics;
using AdResult = MyAdManager::RewardedAdResult;

constexpr auto kRefillSource = "refill_token";

// Any result other than Rewarded and Cancelled is reported as "notloaded".
std::string_view AdResultName(AdResult result) {
  if (result == AdResult::Rewarded) return "rewarded";
  return result == AdResult::Cancelled ? "cancelled" : "notloaded";
}

// Gathers what one round shows. Config, warnings and ad readiness are read at this moment and stay
// fixed until the next round.
Task<FailFlowPopupModel> CreatePopupModelAsync(FailFlowContext context, CancellationToken token) {
  const FailFlowConfig config = FailFlowConfigs::Config();
  // Failing takes no life while eternal life is active, and the warnings are chosen with that in
  // mind.
  const bool costsALife = !GameServices::Get<EternalLifeManager>().IsActive();
  auto warnings = co_await FailFlowWarningRegistry::GetWarningsAsync(context, costsALife, token);
  const bool offersAd = config.rewardedContinueEnabled && MyAdManager::IsRewardedAdReady();
  co_return FailFlowPopupModel{context, std::move(warnings), {config.bulbContinueCost, offersAd}};
}

// One showing of the popup, and acting on the player's answer. It ends with the popup hidden,
// unless another round is to follow.
class Round {
 public:
  enum class Verdict { Again, Continue, Fail };

  Round(Ref<FailFlowPopup> popup, FailFlowPopupModel model, CancellationToken token)
      : _popup(std::move(popup)), _model(std::move(model)), _token(std::move(token)) {}

  Task<Verdict> PlayAsync() {
    // Sent once per round, so a player who comes back from the shop or a failed purchase is
    // counted as shown again.
    Report(ActionShown, {BulbCost(), RewardedAvailable()});
    // The callback holds its own copy of the context, so it does not depend on this Round staying
    // alive.
    const FailFlowPopupResult result = co_await _popup->InitializeAndShowAsync(
        _model, [context = _model.context](const FailFlowWarningData& warning, int index) {
          Send(ActionWarningNext, context,
               {{"warning_type", FailFlowWarningDefinitionIds::GetDefault(warning.type)},
                {"warning_index", index}});
        });

    switch (result.type) {
      case FailFlowPopupResultType::ContinueWithBulbs:
        co_return co_await ContinueWithBulbsAsync();
      case FailFlowPopupResultType::ContinueWithRewarded:
        co_return co_await ContinueWithRewardedAsync();
      case FailFlowPopupResultType::PurchaseIapOffer:
        co_return co_await ContinueWithOfferAsync(result.productName);
      case FailFlowPopupResultType::OpenShop:
        co_return co_await VisitShopAsync();
      case FailFlowPopupResultType::Fail:
        Report(ActionFailConfirmed);
        break;
      case FailFlowPopupResultType::None:
        Log::Error("FailFlowCoordinator received unsupported result: {}; closing fail flow.",
                   EnumName(result.type));
        break;
    }
    // Reached by Fail and None only; the other answers return from the switch and see to the popup
    // themselves.
    co_await _popup->SetActivationStateAsync(false);
    co_return Verdict::Fail;
  }

 private:
  Task<Verdict> ContinueWithBulbsAsync() {
    const int cost = _model.continueOptions.bulbContinueCost;
    // The popup has compared balance and price already, but the spend itself decides. If it is
    // refused, nothing is reported as a continue and the player goes to the shop instead.
    if (!GameServices::Get<EconomyManager>().SpendBulb(cost, kRefillSource))
      co_return co_await VisitShopAsync();
    Report(ActionContinueBulb, {BulbCost()});
    co_await _popup->SetActivationStateAsync(false);
    co_return Verdict::Continue;
  }

  Task<Verdict> ContinueWithRewardedAsync() {
    // The popup makes way for the ad. ContinueOrReopenAsync brings it back if no reward was
    // earned.
    co_await _popup->SetActivationStateAsync(false, true);
    const std::string source = _model.context.source;
    const AdResult result =
        co_await MyAdManager::ShowRewardedAdAsync(source, [source](bool earned) {
          if (earned) FirebaseConstants::SendRewardedEvent(source, kRefillSource);
        });
    // Reported for every outcome, unlike the rewarded event above, which needs an earned reward.
    Report(ActionContinueRewardedResult, {RewardedAvailable(), {"result", AdResultName(result)}});
    co_return co_await ContinueOrReopenAsync(result == AdResult::Rewarded);
  }

  // The tap is reported before the store is involved and the result after it, so the two events
  // frame the purchase. Only this path hands the token on to the service that it waits for.
  Task<Verdict> ContinueWithOfferAsync(ProductName product) {
    const EventParameter productName{"product_name", EnumName(product)};
    Report(ActionContinueIapTap, {productName});
    co_await _popup->SetActivationStateAsync(false, true);
    const bool purchased =
        co_await Global<IapOfferPurchaseService>().PurchaseAsync(product, _token);
    Report(ActionContinueIapResult, {productName, {"result", purchased ? "success" : "failed"}});
    co_return co_await ContinueOrReopenAsync(purchased);
  }

  // Expects the popup to be hidden already. After payment it stays hidden; otherwise it is shown
  // again before the next round starts, and that round fills it with a new model.
  Task<Verdict> ContinueOrReopenAsync(bool isPaid) {
    if (isPaid) co_return Verdict::Continue;
    co_await _popup->SetActivationStateAsync(true, true);
    co_return Verdict::Again;
  }

  // Leads to another round whether or not anything was bought, because the new round compares the
  // balance with the price again.
  Task<Verdict> VisitShopAsync() {
    Report(ActionShopOpen, {BulbCost()});
    co_await ShopTrip::GoAsync(_popup, "fail_flow");
    co_return Verdict::Again;
  }

  void Report(std::string_view action, const EventParameters& own = {}) const {
    Send(action, _model.context, own);
  }
  EventParameter BulbCost() const { return {"bulb_cost", _model.continueOptions.bulbContinueCost}; }
  EventParameter RewardedAvailable() const {
    return {"rewarded_available", _model.continueOptions.isRewardedContinueAvailable};
  }

  Ref<FailFlowPopup> _popup;
  FailFlowPopupModel _model;
  CancellationToken _token;
};

}  // namespace

Task<> FailFlowCoordinator::ShowAsync(FailFlowContext context, FailFlowCallbacks callbacks,
                                      CancellationToken token) {
  // Both callbacks are checked before any UI is loaded, so a missing one shows up at once and not
  // only when the player picks that ending.
  Required(callbacks.onContinue, "onContinue");
  Required(callbacks.onFail, "onFail");
  const Ref<FailFlowPopup> popup = co_await UIManager::GetUIAsync<FailFlowPopup>();
  if (!popup) throw InvalidOperationError("FailFlowPopup could not be loaded.");

  Round::Verdict verdict = Round::Verdict::Again;
  while (verdict == Round::Verdict::Again) {
    // Cancellation found here leaves by exception, so neither callback runs.
    token.ThrowIfCancelled();
    // Building the model inside the loop lets a changed price, eternal life or a newly ready ad
    // take effect in the next round.
    Round round(popup, co_await CreatePopupModelAsync(context, token), token);
    verdict = co_await round.PlayAsync();
  }
  co_await (verdict == Round::Verdict::Continue ? callbacks.onContinue() : callbacks.onFail());
}

}  // namespace pondero
