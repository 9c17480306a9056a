#pragma once

#include <memory>

#include "engine/base/event.h"
#include "game/economy/store/game_iap_catalog.h"
#include "platform/store.h"

namespace pondero {

using platform::StorePrice;
using platform::StoreProduct;

struct StoreOrder {
  List<StoreProduct> products;  // A failed order may have none.

  bool ContainsStoreId(std::string_view storeId) const;
  bool HasNoProductInfo() const { return products.empty(); }
};

// Joins the catalog to the platform's store, and has what is bought or owned credited.
class StoreLayer {
 public:
  static inline IsolatedEvent<> OnInitialized;
  static inline IsolatedEvent<> OnInitializationFailed;
  // After the goods have been credited.
  static inline IsolatedEvent<const StoreOrder&> OnPurchaseConfirmed;
  static inline IsolatedEvent<const StoreOrder&> OnPurchaseFailed;

  // Never fails. The catalog is in force at once, the prices when the store has answered.
  static Task<> InitializeAsync(std::shared_ptr<const IGameIapCatalog> catalog);
  static bool IsInitialized();

  // Each gives nothing before it is known.
  static std::optional<IapProductDefinition> DefinitionOf(ProductName name);
  static std::optional<StoreProduct> ProductOf(std::string_view storeId);
  static std::optional<StorePrice> PriceOf(ProductName name);

  // The outcome comes as one of the two events.
  static void Purchase(std::string storeId);
};

// "USD 4.99", in the player's language.
std::string PriceText(const StorePrice& price);

}  // namespace pondero
