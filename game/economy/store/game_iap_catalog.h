#pragma once

#include "game/economy/store/product.h"

namespace pondero {

class IGameIapCatalog {
 public:
  virtual ~IGameIapCatalog() = default;
  virtual const List<IapProductDefinition>& Products() const = 0;
  std::optional<IapProductDefinition> Get(ProductName name) const;
};

// What is on sale, with the amounts that the remote record gives at the moment it is made.
class GameIapCatalog final : public IGameIapCatalog {
 public:
  GameIapCatalog();
  const List<IapProductDefinition>& Products() const override { return _products; }

 private:
  List<IapProductDefinition> _products;
};

}  // namespace pondero
