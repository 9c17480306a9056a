#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/error.h"

namespace platform {

struct StorePrice {
  static constexpr int64_t kMicrosPerUnit = 1'000'000;

  std::string isoCurrencyCode;
  int64_t micros = 0;  // Whole numbers, so that sums and discounts are exact.

  double Amount() const { return static_cast<double>(micros) / kMicrosPerUnit; }
};

struct StoreProduct {
  std::string id;
  std::optional<StorePrice> price;
};

// A product as the game asks for it.
struct StoreListing {
  std::string id;
  bool isConsumable = true;
};

struct StoreFront {
  std::vector<StoreProduct> products;  // Those of the listings that the store knows.
  std::vector<std::string> ownedIds;   // The non-consumables that the player has bought.
};

// The platform's in-app store.
class IStore {
 public:
  virtual ~IStore() = default;
  virtual engine::Task<StoreFront> ConnectAsync(std::vector<StoreListing> listings) {
    throw engine::NotSupportedError("There is no store.");
  }
  // True when bought, false when cancelled or refused. Never answers in the same frame.
  virtual engine::Task<bool> BuyAsync(std::string id) { return {}; }
};

}  // namespace platform
