#pragma once

#include <functional>
#include <memory>

#include "engine/base/owner.h"
#include "game/core/services/level_identity.h"
#include "game/flow/gift/level_gift_config.h"
#include "game/flow/gift/level_gift_store.h"

namespace pondero {

namespace LevelGiftRules {

constexpr bool ShouldEarn(const LevelGiftConfig& config, LevelGiftState state, LevelType levelType,
                          int levelNo) {
  return state == LevelGiftState::None && levelType == LevelType::Main && config.enabled &&
         levelNo == config.level;
}

constexpr bool IsDue(const LevelGiftConfig& config, LevelGiftState state, bool isProgressHeld) {
  return state == LevelGiftState::Earned && config.enabled && !isProgressHeld;
}

}  // namespace LevelGiftRules

// A one-time gift of bulbs, earned early in the main levels and claimed on the home screen.
class LevelGiftService : public Owner {
 public:
  struct Collaborators {
    std::function<LevelGiftConfig()> config;
    std::shared_ptr<ILevelGiftStore> store;
    std::function<LevelType()> levelType;
    // A cloud restore may be about to replace the progress that earned the gift.
    std::function<bool()> isProgressHeld;
    std::function<void(int amount, std::string_view source)> addBulb;
    std::function<void()> requestStop;
    std::function<void(std::function<void()>)> whenHoldEnds;
  };

  explicit LevelGiftService(Collaborators collaborators);

  int OfferedAmount() const { return _with.config().bulb; }
  void OnLevelCompletedFirstTime(int levelNo);
  // A gift that only a progress hold keeps back asks for a stop when the hold ends.
  bool IsDue();
  bool Claim(int amount);
  // The caller saves.
  static void WithdrawOnCloudRestore(ILevelGiftStore& store);

 private:
  bool IsWaitingToBeClaimed() const;
  void OnHoldEnded();

  Collaborators _with;
  bool _isWaitingForHoldEnd = false;
};

}  // namespace pondero
