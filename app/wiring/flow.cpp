/*
 * Connects level play to what follows a loss, a reward or a cloud restore. Most adapters only
 * forward; BulbFlights also decides when a flight can be seen and holds the bulbs back until then.
 * WireFlow fills the seams, sets the boot steps for an abandoned fail flow and the end of booting,
 * and registers the flow stops.
 */
#include "app/wiring/features.h"
#include "engine/async/wait.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/boot/scenes.h"
#include "game/economy/cards/iap_offer_carousel_view.h"
#include "game/economy/economy_seams.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_layer.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "game/flow/exit/home_return_cohort.h"
#include "game/flow/exit/level_exit.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/flow/fail/abandon_registry.h"
#include "game/flow/fail/fail_flow_analytics.h"
#include "game/flow/fail/fail_flow_coordinator.h"
#include "game/flow/fail/fail_flow_offers.h"
#include "game/flow/flow_seams.h"
#include "game/flow/gift/level_gift.h"
#include "game/flow/level_end/reward_handoff.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_seams.h"

namespace pondero {
namespace {

class LevelFlow final : public ILevelFlow {
 public:
  Task<> ShowFailFlowAsync(LevelLoss loss, AsyncFn<> onContinue, AsyncFn<> onFail) override {
    // The callbacks go in by position, continue before fail. Both have the same type, so swapping
    // them would still compile.
    return FailFlowCoordinator::ShowAsync(loss, {onContinue, onFail});
  }
  Task<> BeginTrackingAsync(LevelLoss loss) override {
    return FailFlowAbandonRegistry::BeginTrackingAsync(loss);
  }
  void EndTracking() override { FailFlowAbandonRegistry::EndTracking(); }
  bool ReturnsHomeNow() override { return LevelFlowRoute::ReturnsHomeNow(); }
  Task<> ExitAfterLossAsync(bool returnsHome, AsyncFn<> otherRoute) override {
    // Wraps the caller's route, which returns nothing, in the result that ExitAsync expects: once
    // the route has finished, the exit counts as Left. Capturing by reference works because this
    // coroutine's frame, with otherRoute in it, stays alive until the co_await below is over.
    const auto route = [&]() -> Task<LevelExitResult> {
      co_await otherRoute();
      co_return LevelExitResult::Left;
    };
    co_await LevelExit::Flow().ExitAsync(FlowStopReason::Loss, returnsHome, route);
  }
};

class BulbFlights final : public IBulbFlights {
 public:
  Task<> FlyFrom(const Ref<Rect>& source, int amount) override {
    // No style is passed, so RewardFlight gets an empty optional; BurstFrom differs only in naming
    // one.
    return Fly(amount, RewardFlightSource::FromRect(source));
  }
  Task<> BurstFrom(const Ref<Rect>& source, int amount) override {
    return Fly(amount, RewardFlightSource::FromRect(source), RewardFlightStyleId::Burst);
  }
  // A reward paid while the game is still starting, such as a link confirmed at the start, would
  // fly under the splash and reach the counter unseen: it is held back until a screen is up.
  Task<> FlyFromScreenCenter(int amount) override { return FlyOnceSeen(amount); }
  // Callers must pair this with ReleasePending for the same amount, as FlyOnceSeen does.
  void AddPending(int amount) override { RewardFlightPending::Add(RewardKind::Bulb, amount); }
  void ReleasePending(int amount) override {
    RewardFlightPending::Release(RewardKind::Bulb, amount);
  }

 private:
  static bool CanShowFlights() {
    // Both are needed: a layer to draw on, and no splash scene covering it.
    return RewardFlightLayer::Active() && !FindScene(Scenes::kSplashName);
  }
  static Task<> FlyOnceSeen(int amount) {
    // During startup, 5 bulbs are added as pending, wait for a visible screen, are released as the
    // same 5 and then fly. With a screen already up, this block is skipped and the 5 fly at once,
    // with nothing pending.
    if (!CanShowFlights()) {
      RewardFlightPending::Add(RewardKind::Bulb, amount);
      // The function itself is passed, so the condition is tested again while waiting.
      co_await WaitUntil(CanShowFlights);
      RewardFlightPending::Release(RewardKind::Bulb, amount);
    }
    co_await Fly(amount, RewardFlightSource::ScreenCenter(true));
  }
  static Task<> Fly(int amount, const RewardFlightSource& from,
                    std::optional<RewardFlightStyleId> style = {}) {
    return RewardFlight::Fly(RewardKind::Bulb, amount, from, style).GetTask();
  }
};

class FailFlowOffers final : public IDefaultCarouselOffers {
 public:
  List<ProductName> ResolveVisibleOffers(bool isAdsRemoved) override {
    return FailFlowOfferSequenceResolver::ResolveVisibleOffers(isAdsRemoved);
  }
};

class LevelGiftRestore final : public ILevelGiftRestore {
 public:
  void WithdrawOnCloudRestore() override {
    // The store lives for this one call, so nothing may keep a reference to it afterwards.
    PlayerPrefsLevelGiftStore store;
    LevelGiftService::WithdrawOnCloudRestore(store);
  }
};

}  // namespace

void WireFlow() {
  Wire<ILevelFlow, LevelFlow>();
  Wire<IBulbFlights, BulbFlights>();
  Wire<IFailFlowAnalyticsSink, FirebaseFailFlowAnalyticsSink>();
  Wire<IDefaultCarouselOffers, FailFlowOffers>();
  Wire<ILevelGiftRestore, LevelGiftRestore>();

  BootSteps& boot = Global<BootSteps>();
  // WireQuest wraps this step and calls the one it found, so WireFlow must run first. Assigned
  // later, this line would throw the quest's wrapper away.
  boot.resolveAbandonedFailFlow = [] { return FailFlowAbandonRegistry::ResolveAbandonedAsync(); };
  boot.notifyBootSequenceFinished = &FlowStop::NotifyBootSequenceFinished;

  FlowStop::Register(std::make_shared<LevelEndRewardFlightStep>());
  FlowStop::Register(std::make_shared<LevelGiftFlowStopStep>());
  LevelGift::SubscribeToFirstCompletions();
  HomeReturnCohort::Init();
}

}  // namespace pondero
