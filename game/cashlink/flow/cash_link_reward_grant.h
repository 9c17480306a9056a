#pragma once

#include <functional>

namespace pondero {

// How the link reward is paid: bulbs into the wallet, then bulbs flying from the screen's middle.
class CashLinkRewardGrant {
 public:
  static constexpr const char* Source = "cashlink";

  CashLinkRewardGrant(std::function<void(int)> addBulbs, std::function<void(int)> fly);
  static CashLinkRewardGrant CreateDefault();
  void Grant(int amount) const;
  static void FlyFromScreenCenter(int amount);

 private:
  std::function<void(int)> _addBulbs, _fly;
};

}  // namespace pondero
