#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

namespace RewardedPlacement {
inline bool IsShown(bool enabledByConfig, bool isRewardedAdReady) {
  return enabledByConfig && isRewardedAdReady;
}
}  // namespace RewardedPlacement

// Bulbs for watching an ad. It sits beside a Button or a Toucher.
class WatchRewardedAd final : public Component {
 public:
  Ref<Label> rewardAmountText;
  std::string amountPrefix = "\u00d7";
  // Then it shows only while an ad is ready and the owner's rule holds; without a rule, never.
  bool hideWhileNoAdReady = false;
  OptionalRef<CanvasGroup> visibilityGroup;
  OptionalRef<Rect> flightSource;  // Unset: its own rect.
  FIELDS(Component, rewardAmountText, amountPrefix, hideWhileNoAdReady, visibilityGroup,
         flightSource)

  static void GrantRewardedBulbs(int amount, std::string_view placement);

  void OnRewarded(std::function<std::string()> rewardedAdSourceGetter,
                  std::function<void()> onRewardedCallback);
  void SetVisibilityRule(std::function<bool()> enabledByRule,
                         std::function<void(bool)> onVisibilityChanged = {});
  // An empty one asks the ad manager again.
  void SetReadinessSource(std::function<bool()> isRewardedAdReady);
  void Refresh();
  Task<> Watch();

  int RewardAmount() const { return _rewardAmount; }
  bool IsShown() const { return _isShown; }

  void OnCreate() override;
  void OnEnable() override;

 private:
  int _rewardAmount = 0;
  bool _isShown = false;
  std::function<std::string()> _rewardedAdSourceGetter;
  std::function<void()> _onRewardedCallback;
  std::function<bool()> _enabledByRule, _isRewardedAdReady;
  std::function<void(bool)> _onVisibilityChanged;
};

// Offers one such ad, as the player leaves the shop.
class WatchRewardedAdPopup final : public PopupBase {
 public:
  Ref<Button> watchButton;
  Ref<WatchRewardedAd> watchRewardedAd;
  FIELDS(PopupBase, watchButton, watchRewardedAd)

  Task<> InitializeAndShowAsync(std::string eventSource, std::string parameterSource);
  void OnCreate() override;

 private:
  std::string _eventSource, _parameterSource;
};

}  // namespace pondero
