#pragma once

#include <map>

#include "engine/base/owner.h"
#include "platform/store.h"

namespace platform {

// Stands in for the store: prices from content/store/prices.yaml, and a card that asks before it
// "sells". What is owned is kept apart from the game's settings, as a store account would keep it:
// with the local services, so that every device on them restores it.
class LocalStore final : public IStore, public engine::Owner {
 public:
  engine::Task<StoreFront> ConnectAsync(std::vector<StoreListing> listings) override;
  engine::Task<bool> BuyAsync(std::string id) override;

 private:
  struct Ware {
    std::string titleKey;
    StorePrice price;
    bool isConsumable = true;
  };

  engine::Task<bool> AskAsync(const Ware& ware);

  std::map<std::string, Ware> _wares;
  engine::Task<bool> _question;
};

}  // namespace platform
