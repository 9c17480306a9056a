/*
 * Connects the economy to the levels, the ads, the shop and the boot sequence. The adapters
 * translate in both directions: levels and ads read the wallet, lives and ad-free time through
 * seams, and the economy reads level progress the same way. Two of them also subscribe to economy
 * events when constructed. WireEconomy runs the startup migration before it wires anything, then
 * fills in boot steps that run later.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_opening_gift.h"
#include "game/economy/economy_seams.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/migration/economy_migrator.h"
#include "game/economy/offers/my_iap_offers_manager.h"
#include "game/economy/rewards/my_event_rewards_manager.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/economy/store/store_layer.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/flow_seams.h"
#include "game/flow/offers/first_purchase_offer_flow_stop_step.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/level/level_seams.h"
#include "game/level/progress/level_parameters_calculator.h"
#include "game/screens/shop/shop_layout.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/ads/pacing/ad_free_bindings.h"
#include "platform/local/local_store.h"

namespace pondero {
namespace {

// These shortcuts look the service up anew on each call, so no adapter holds a reference of its
// own to a manager.
EconomyManager& Wallet() { return GameServices::Get<EconomyManager>(); }
LifeManager& Lives() { return GameServices::Get<LifeManager>(); }
AdFreeManager& AdFree() { return GameServices::Get<AdFreeManager>(); }

class EconomyLevels final : public IEconomyLevels {
 public:
  std::optional<int> ReachedMainLevelNo() override {
    // Without the services there is no level number to give, and nullopt says so; a caller must
    // not read it as level 0.
    if (!GameServices::HasInstance()) return std::nullopt;
    return LevelManager::ReachedLevelNo(LevelType::Main);
  }
  LevelType CurrentLevelType() override { return LevelManager::CurrentLevelType(); }
  int HighestCompletedLevelNo() override { return LevelManager::HighestCompletedLevelNo(); }
  void UnlockAllHintsForCurrentLevel() override { LevelManager::UnlockAllHintsForCurrentLevel(); }
};

class LevelEconomy final : public ILevelEconomy, public Owner {
 public:
  LevelEconomy() {
    // Bulb changes go straight from the wallet to the level calculator, with no adapter method in
    // between. The constructor already needs the wallet service.
    On(Wallet().OnBulbCountChanged, &LevelParametersCalculator::OnBulbCountChanged);
  }
  int BulbCount() override { return Wallet().BulbCount(); }
  int LifeCount() override { return Lives().LifeCount(); }
  void GrantDueLives() override { Lives().GrantDueLives(); }
  bool HasLives() override { return Lives().HasLives(); }
  void LoseLife() override { Lives().LoseLife(); }
  bool IsEternalLifeActive() override { return GameServices::Get<EternalLifeManager>().IsActive(); }
  // Passes on whether ad-free time is active at this very call, so it has to be called at the
  // level's start and not later.
  void CaptureLevelStart() override { AdFreeLevelState::CaptureLevelStart(AdFree().IsActive()); }
  Task<> TryShowDefaultOffer() override { return MyIAPOffersManager::TryShowDefaultOffer(); }
};

class AdPurchases final : public IAdPurchases, public Owner {
 public:
  AdPurchases() {
    // Passes the entitlement's start on as the seam's own event, so ad code can react without
    // knowing AdFreeManager.
    On(AdFree().OnStarted, [this] { onAdFreeStarted(); });
  }
  // Removed ads and timed ad-free are separate answers from separate managers; neither method
  // takes the other into account.
  bool IsAdsRemoved() const override { return MyIAPManager::IsAdsRemoved(); }
  bool IsTimedAdFreeActive() const override { return AdFree().IsActive(); }
  int BulbCount() const override { return Wallet().BulbCount(); }
};

class ShopScreen final : public IShopScreen {
 public:
  Task<> OpenAsync(std::string source, AsyncFn<> onBack) override {
    return ShopLayout::InitializeAndNavigateAsync(std::move(source), std::move(onBack));
  }
};

}  // namespace

void WireEconomy() {
  EconomyMigrator::RunOnStartup();

  Wire<platform::IStore, platform::LocalStore>();
  Wire<IEconomyLevels, EconomyLevels>();
  Wire<ILevelEconomy, LevelEconomy>();
  Wire<IAdPurchases, AdPurchases>();
  Wire<IShopScreen, ShopScreen>();
  FlowStop::Register(FirstPurchaseOfferFlowStopStep::CreateDefault());

  BootSteps& boot = Global<BootSteps>();
  // The catalog is made when the step runs, not while wiring. The lambda returns nothing, so the
  // boot sequence gets no task to await from this step.
  boot.startStore = [] { StoreLayer::InitializeAsync(std::make_shared<GameIapCatalog>()); };
  boot.initPurchases = MyIAPManager::Init;
  boot.applyOwedTimedRewards = &MyEventRewardsManager::ApplyOwedTimedRewardsAsync;
  boot.runBoosterOpeningGift = &BoosterOpeningGift::RunAsync;
  boot.tryShowFirstPurchaseOffer = &MyIAPOffersManager::TryShowFirstPurchaseOffer;
}

// Kept apart from WireEconomy because it belongs after the first scene, while RunOnStartup runs
// during wiring.
void FinishEconomyMigration() { EconomyMigrator::RunAfterLocalDataWipe(); }

}  // namespace pondero
