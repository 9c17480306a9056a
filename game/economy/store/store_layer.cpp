/*
 * Holds the catalog and the store's answer in one shared state, and takes each purchase from
 * request to outcome event. InitializeAsync has to run first: it puts the catalog in force,
 * connects, and applies what the player already owns. A purchase then finds its definition by
 * store id, waits for the platform's store, has MyIAPManager credit the goods and raises the
 * confirmation. A refusal or an exception from the store raises the failure event instead.
 */
#include "game/economy/store/store_layer.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/core/localization/culture.h"
#include "game/core/localization/localization.h"
#include "game/economy/store/my_iap_manager.h"

namespace pondero {
namespace {

struct StoreState {
  // Null until InitializeAsync is called, so the lookups test it first.
  std::shared_ptr<const IGameIapCatalog> catalog;
  // Empty until the store has answered. A list without products still counts as an answer, and
  // IsInitialized is then true.
  std::optional<List<StoreProduct>> products;
};

// Returns a copy, so a purchase that is waiting for the store keeps its definition even if the
// catalog is replaced meanwhile.
std::optional<IapProductDefinition> DefinitionWithId(std::string_view storeId) {
  if (const auto& catalog = Global<StoreState>().catalog) {
    for (const IapProductDefinition& definition : catalog->Products()) {
      if (definition.storeId == storeId) return definition;
    }
  }
  return std::nullopt;
}

// Takes the id by value: the coroutine needs it after the wait, when a view into the caller's
// string could dangle.
Task<> PurchaseAsync(std::string storeId) {
  const std::optional<IapProductDefinition> definition = DefinitionWithId(storeId);
  // A product the store has not described is represented by its id alone, so listeners can still
  // match the order with ContainsStoreId.
  const StoreOrder order{{StoreLayer::ProductOf(storeId).value_or(StoreProduct{storeId})}};
  bool isBought = false;
  try {
    // Without a definition there would be nothing to credit, so the store is not asked for payment
    // and the order fails.
    if (definition) isBought = co_await Seam<platform::IStore>().BuyAsync(storeId);
  } catch (const std::exception& error) {
    Log::Error("[Store] Buying {} failed: {}", storeId, error.what());
  }
  if (!isBought) co_return StoreLayer::OnPurchaseFailed(order);
  // The player has paid: whoever waits for the outcome must hear of it.
  Guarded([&] { MyIAPManager::ApplyPurchase(*definition); });
  StoreLayer::OnPurchaseConfirmed(order);
}

}  // namespace

bool StoreOrder::ContainsStoreId(std::string_view storeId) const {
  return std::ranges::find(products, storeId, &StoreProduct::id) != products.end();
}

Task<> StoreLayer::InitializeAsync(std::shared_ptr<const IGameIapCatalog> catalog) {
  // Replaces the whole state, so products from an earlier connection are dropped and IsInitialized
  // is false until the store answers again.
  Global<StoreState>() = {catalog};
  std::vector<platform::StoreListing> listings;
  for (const IapProductDefinition& definition : catalog->Products()) {
    listings.push_back({definition.storeId, definition.productType == ProductType::Consumable});
  }
  platform::StoreFront front;
  try {
    front = co_await Seam<platform::IStore>().ConnectAsync(std::move(listings));
  } catch (const std::exception& error) {
    Log::Warning("[Store] The store is not available: {}", error.what());
    // The catalog stays in force, so DefinitionOf keeps working while prices remain unknown.
    co_return OnInitializationFailed();
  }
  // Stored before OnInitialized is raised, so its listeners can already ask for prices.
  Global<StoreState>().products = std::move(front.products);
  // Ids that the catalog does not know are skipped. Each restore has its own guard, so that one
  // failure does not hold up the rest.
  for (const std::string& id : front.ownedIds) {
    const std::optional<IapProductDefinition> owned = DefinitionWithId(id);
    if (owned) Guarded([&] { MyIAPManager::ApplyRestoredPurchase(*owned); });
  }
  OnInitialized();
}

bool StoreLayer::IsInitialized() { return Global<StoreState>().products.has_value(); }

std::optional<IapProductDefinition> StoreLayer::DefinitionOf(ProductName name) {
  const auto& catalog = Global<StoreState>().catalog;
  return catalog ? catalog->Get(name) : std::nullopt;
}

std::optional<StoreProduct> StoreLayer::ProductOf(std::string_view storeId) {
  if (const auto& products = Global<StoreState>().products) {
    const auto found = std::ranges::find(*products, storeId, &StoreProduct::id);
    if (found != products->end()) return *found;
  }
  return std::nullopt;
}

std::optional<StorePrice> StoreLayer::PriceOf(ProductName name) {
  // The price can be missing at three points: no definition, no such product in the store's
  // answer, or a product without a price.
  const std::optional<IapProductDefinition> definition = DefinitionOf(name);
  const auto product = definition ? ProductOf(definition->storeId) : std::nullopt;
  return product ? product->price : std::nullopt;
}

void StoreLayer::Purchase(std::string storeId) { PurchaseAsync(std::move(storeId)); }

std::string PriceText(const StorePrice& price) {
  // Whole amounts lose their decimals: with 1,000,000 micros to the unit, 5,000,000 is shown as 5
  // and 4,990,000 as 4.99.
  const int decimals = price.micros % StorePrice::kMicrosPerUnit == 0 ? 0 : 2;
  const Culture culture(Localization::SelectedLocale().code);
  return fmt::format("{} {}", price.isoCurrencyCode,
                     culture.FormatDecimal(price.Amount(), decimals));
}

}  // namespace pondero
