#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "engine/async/task_source.h"
#include "game/cashlink/engine/cash_link_provider.h"
#include "game/cashlink/engine/external_url_opener.h"

namespace pondero {

// The maker's own reward offers: a claim page in the browser, confirmed by the claim summary on
// the backend. Every read and gate is handed in; this adds their order, the refusal reasons, the
// campaign scope and a shared, time-limited cache of the partner-offer answer.
class CoinvaleProvider final : public ICashLinkProvider {
 public:
  static constexpr TimeSpan DefaultAutoConfirmWindow = TimeSpan::FromHours(48);
  using Flags = std::optional<std::vector<bool>>;

  struct Inputs {
    std::function<bool()> isAuthenticated;
    std::function<std::string()> buildClaimUrl;
    std::function<Task<bool>()> isIpLegitimate;
    std::function<Task<bool>()> partnerOfferExists;
    std::function<Task<Flags>()> getRedeemedFlags;
    std::function<void()> beforeExternalOpen;
    std::function<std::string()> currentCampaignKey;
    std::string campaignKeyExtraKey;
    ExternalUrlOpener::PlatformOpenFn platformOpen;
    std::function<Task<Flags>()> getRedeemedFlagsCached;
    std::function<bool()> offerAllowed, offerHidden, isIdentityUsable;
    std::optional<TimeSpan> partnerCacheTtl;
    std::function<int()> cacheEpoch;  // the manager's provider cache epoch
    std::function<DateTime()> utcNow;
  };

  explicit CoinvaleProvider(Inputs inputs);

  std::string Id() const override { return "coinvale"; }
  std::string CompletionScope() override;
  Task<bool> IsAvailableAsync(const ProviderConfigSnapshot* block) override;
  Task<OpenLinkResult> OpenLinkAsync(const ProviderConfigSnapshot* block,
                                     std::string placement) override;
  Task<CompletionCheckResult> CheckCompletedAsync(const ProviderConfigSnapshot* block) override;
  Task<CompletionCheckResult> CheckCompletedForRestoreAsync(
      const ProviderConfigSnapshot* block) override;
  std::optional<TimeSpan> AutoConfirmWindow() const override { return DefaultAutoConfirmWindow; }

 private:
  void Capture(const ProviderConfigSnapshot* block);
  static bool Gate(const std::function<bool()>& gate, bool absent, bool failing);
  Task<bool> SafeIpCheck();
  Task<Flags> SafeFlags(std::function<Task<Flags>()> read);
  Task<bool> PartnerOfferAsync();
  Task<> ReadPartnerLoop(TaskSource<bool> waiter);
  Task<CompletionCheckResult> CheckWith(const ProviderConfigSnapshot* block,
                                        std::function<Task<Flags>()> read);
  bool CacheValid() const;

  Inputs _in;
  std::string _capturedCampaignKey;
  std::mutex _partnerGate;
  bool _partnerCached = false, _partnerCachedValue = false, _partnerReading = false;
  DateTime _partnerCachedAtUtc;
  int _partnerCachedEpoch = 0;
  std::optional<TaskSource<bool>> _partnerQueued;
};

}  // namespace pondero
