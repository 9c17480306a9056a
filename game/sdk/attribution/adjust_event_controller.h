#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/libs/prelude.h"

namespace pondero {

struct LevelEventParams {
  std::string EventToken;
  float MinTime = 0;
};

struct PartnerParam {
  std::string Key;
  std::string Value;

  std::string ToString() const {
    return "PartnerParam { Key = " + Key + ", Value = " + Value + " }";
  }
  bool operator==(const PartnerParam&) const = default;
};

// Sends events to the attribution SDK, a unique one once an install, and knows which levels are
// milestones.
class AdjustEventController {
 public:
  // Level numbers with their events, in the order of the milestones.
  using LevelEvents = std::vector<std::pair<int, LevelEventParams>>;

  static constexpr auto EVENT_CHECK_PREFIX = "AdjustEvent_";

  // While the getter answers true, a milestone waits for the one before it.
  static void Init(LevelEvents levelEvents,
                   std::function<bool()> shouldCheckPriorEventGetter = nullptr);
  static bool IsInitialized();

  static void SendUniqueLevelCompleteEvent(int levelNo);
  static void SendEvent(const std::string& eventToken, bool isUniqueEvent,
                        const std::string& keyPostfix = {},
                        const std::vector<PartnerParam>& partnerParams = {});
  static bool IsEventSentBefore(const std::string& eventToken, const std::string& keyPostfix = {});
  static std::string ConvertToEventKey(const std::string& eventToken,
                                       const std::string& keyPostfix);
};

}  // namespace pondero
