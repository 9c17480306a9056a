#pragma once

#include "game/backend/services/level.h"
#include "game/backend/session/kept_client.h"

namespace pondero {

// Reports progress together with where the install came from. The outcome shows only in the log.
class ProgressService : public Owner {
 public:
  using LevelType = backend::level_api::ProgressLogRequest::LevelTypeEnum;
  struct OfferId {
    Guid id;
    std::string_view logValue;  // "none", "sent" or "invalid"
  };

  void Init();

  // These start the sending and do not wait for it.
  Task<> SendLevelCompleteEventAsync(int level) { return Start(level, LevelType::TYPE1); }
  Task<> SendExtraLevelCompleteEventAsync(int level) { return Start(level, LevelType::TYPE2); }
  Task<> SendRewardedWatchedInfoEventAsync(int rewardCount) {
    return Start(rewardCount, LevelType::TYPE5);
  }
  Task<> SendDataAsync(int value, LevelType levelType);

  static OfferId ParseOfferId(const backend::Text& text);
  // Throws OutOfRangeError for a number that is no level type.
  static LevelType ToWithoutAdIds(LevelType levelType);

 private:
  Task<> Start(int value, LevelType levelType, std::string_view caller = __builtin_FUNCTION());

  backend::KeptClient<backend::level_api::ProgressLogRestControllerV2Api> _progressLogRestApi;
};

}  // namespace pondero
