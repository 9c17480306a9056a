/*
 * Gives the economy tests short ways to the managers, a store that answers on command and a
 * fixture that can start the game again from its saved settings. A purchase runs from Buy through
 * StoreLayer to ScriptedStore and stays open there until its task gets a result. OpenStore
 * therefore has to come before Buy.
 */
#pragma once

#include "engine/async/task_source.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/economy_seams.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/economy/store/store_layer.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/support/gestures.h"

namespace pondero {

inline constexpr int kMaxInt = std::numeric_limits<int>::max();

// Looked up at each call and not kept, because Kill starts the game again in the middle of a test.
inline EconomyManager& Wallet() { return GameServices::Get<EconomyManager>(); }
inline LifeManager& Lives() { return GameServices::Get<LifeManager>(); }
inline BoosterStockManager& Stock() { return GameServices::Get<BoosterStockManager>(); }
inline EternalLifeManager& EternalLife() { return GameServices::Get<EternalLifeManager>(); }

// A store that answers when the test says so. Everything costs 5, but for Pack2's 3.
struct ScriptedStore : platform::IStore {
  Task<platform::StoreFront> ConnectAsync(std::vector<platform::StoreListing> listings) override {
    platform::StoreFront front;
    for (const auto& listing : listings) {
      const int64_t price = listing.id.ends_with("pack2") ? 3 : 5;
      front.products.push_back({listing.id, StorePrice{"EUR", price * StorePrice::kMicrosPerUnit}});
    }
    co_return front;
  }
  // The task stays open until a test sets the result of its entry, and the newest request is at
  // the back.
  Task<bool> BuyAsync(std::string) override { return requests.emplace_back().GetTask(); }

  List<TaskSource<bool>> requests;
};

struct RecordedFlights : IPurchaseEffects {
  void FlyBulbs(int amount) override { amounts.push_back(amount); }
  std::vector<int> amounts;
};

class EconomyTest : public GestureTest {
 protected:
  using Texts = std::vector<std::string>;

  // Runs before SetUp, so that recording has begun by then.
  EconomyTest() { RecordedAnalytics::Start(); }

  // Those sent since it was last asked.
  Texts TakeEvents() {
    // The exchange leaves an empty list behind, so each event is handed out once.
    return std::exchange(dynamic_cast<RecordedAnalytics&>(Seam<platform::IAnalytics>()).events, {});
  }
  // Starts again with only what has been saved.
  void Kill() {
    Restart();
    RecordedAnalytics::Start();
  }
  void StartCountdowns() { Await(TarvoCountdownManager::InitAsync()); }

  ScriptedStore& OpenStore() {
    // Wired first, because initializing the store layer has to find this store to connect to.
    auto& store = Wire<platform::IStore, ScriptedStore>();
    Await(StoreLayer::InitializeAsync(std::make_shared<GameIapCatalog>()));
    MyIAPManager::Init();
    return store;
  }
  // Answers at once that the purchase succeeded. To have it fail or wait, a test calls Purchase
  // itself and settles the request.
  void Buy(ProductName product) {
    StoreLayer::Purchase(StoreLayer::DefinitionOf(product)->storeId);
    dynamic_cast<ScriptedStore&>(Seam<platform::IStore>()).requests.back().TrySetResult(true);
  }
};

}  // namespace pondero
