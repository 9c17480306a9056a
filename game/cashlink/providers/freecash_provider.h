#pragma once

#include <functional>

#include "game/cashlink/engine/cash_link_provider.h"

namespace pondero {

// The partner's offer wall: linking runs in the partner's SDK, whose status then says whether the
// player is linked; a linked player may open the partner's reward hub. Every question about the
// SDK is handed in; a failing one counts as no.
class FreeCashProvider final : public ICashLinkProvider {
 public:
  FreeCashProvider(std::function<bool()> isEligible, std::function<bool()> isLinked,
                   std::function<void()> startLinking, std::function<void()> beforeExternalOpen,
                   std::function<bool()> canShowRewardHub, std::function<void()> showRewardHub,
                   std::function<bool()> isStatusKnown = {});

  std::string Id() const override { return "freecash"; }
  bool SupportsRewardProgression() const override { return true; }
  bool IsRewardProgressionAvailable() override;
  Task<bool> IsAvailableAsync(const ProviderConfigSnapshot* block) override;
  Task<OpenLinkResult> OpenLinkAsync(const ProviderConfigSnapshot* block,
                                     std::string placement) override;
  Task<CompletionCheckResult> CheckCompletedAsync(const ProviderConfigSnapshot* block) override;
  Task<OpenLinkResult> OpenRewardProgressionAsync(const ProviderConfigSnapshot* block,
                                                  std::string placement) override;
  void NotifyAvailabilityMaybeChanged() { AvailabilityMaybeChanged(); }

 private:
  static bool Ask(const std::function<bool()>& question);
  static bool Do(const std::function<void()>& action);

  std::function<bool()> _isEligible, _isLinked;
  std::function<void()> _startLinking, _beforeExternalOpen;
  std::function<bool()> _canShowRewardHub;
  std::function<void()> _showRewardHub;
  std::function<bool()> _isStatusKnown;
};

}  // namespace pondero
