#pragma once

#include <set>
#include <string>

#include "engine/base/global.h"

namespace pondero {

// The products being bought by a flow that will show the reward itself.
class InFlowPurchases {
 public:
  static void Begin(const std::string& storeId) {
    if (!storeId.empty()) Ids().insert(storeId);
  }
  static void End(const std::string& storeId) { Ids().extract(storeId); }
  static bool Contains(const std::string& storeId) { return Ids().contains(storeId); }

 private:
  static std::multiset<std::string>& Ids() { return engine::Global<InFlowPurchases>()._ids; }

  std::multiset<std::string> _ids;
};

}  // namespace pondero
