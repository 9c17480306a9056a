#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {

struct AdBlockHooks {
  std::function<std::string()> AdBlockerDeviceJsonGetter;
  std::function<std::string()> AdBlockerRamJsonGetter;
  std::function<void(const std::string& eventName, const EventParameters&)>
      AdBlockerLogFirebaseEventAction;
};

// Answers whether this device, by model or by memory, is one that a network or format must not run
// on. Each list is kept once it has been read; one that cannot be read blocks nothing.
class AdBlockHelper {
 public:
  static void Init(AdBlockHooks hooks);
  static bool IsInitialized();

  // The ad type is "all", "banner", "inter" or "rewarded"; the index is a slot's, from 1.
  static bool IsAdTypeBlocked(std::string_view adNetwork, std::string_view adType, int adIndex = 0);
  static bool IsAdTypeBlockedForDevice(std::string_view deviceModel, std::string_view adNetwork,
                                       std::string_view adType);
  static bool IsAdTypeBlockedForRam(int deviceRam, std::string_view adNetwork,
                                    std::string_view adType, int adIndex);

  // Once an install, so that the lists can be drawn up.
  static void LogDeviceModelIfNotLoggedBefore();
};

}  // namespace pondero
