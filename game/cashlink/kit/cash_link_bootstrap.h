#pragma once

#include <set>

#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/provider_registry.h"

namespace pondero {

class TemplateCashLinkUIHost;

// The manager's environment, answered through the ports; a port that throws gives the closed
// answer.
class TemplateCashLinkEnvironment final : public ICashLinkEnvironment {
 public:
  TemplateCashLinkEnvironment();
  DateTime UtcNow() override;
  int ReachedLevelNo() override;
  bool HasInternet() override;
  bool IsAuthenticated() override;
  void SubscribeAuthenticated(std::function<void()> callback) override;
  bool WasInterstitialJustShown() override { return _interstitialShownAtLastLevelEnd; }
  bool IsAttributed() override;

  void SetInterstitialShownAtLevelEnd(bool shown) { _interstitialShownAtLastLevelEnd = shown; }
  void ClearInterstitialShown() { _interstitialShownAtLastLevelEnd = false; }
  void OnAuthenticated();

 private:
  std::function<void()> _authCallback;
  bool _interstitialShownAtLastLevelEnd = false;
};

// Counts a popup as open from the end of its opening until it reports closed.
class OpenPopupTracker final : public ICashLinkUIHost {
 public:
  explicit OpenPopupTracker(std::shared_ptr<ICashLinkUIHost> inner) : _inner(std::move(inner)) {}
  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) override {
    return _inner->LoadAsync(role, std::move(providerId));
  }
  Task<> OpenAsync(CashLinkUIPtr ui) override;
  Task<> CloseAsync(CashLinkUIPtr ui) override { return _inner->CloseAsync(std::move(ui)); }
  static bool AnyOpen();
  static void Clear();

 private:
  std::shared_ptr<ICashLinkUIHost> _inner;
};

// The host of a game without popups: the manager then commits nothing.
class NoPopupUIHost final : public ICashLinkUIHost {
 public:
  static std::shared_ptr<NoPopupUIHost> Instance();
  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole, std::string) override { co_return nullptr; }
  Task<> OpenAsync(CashLinkUIPtr) override { co_return; }
  Task<> CloseAsync(CashLinkUIPtr) override { co_return; }
};

// Binds the cash link to the game: fills the ports, builds the declared providers, starts the
// manager, and relays returns to the game, remote values and account changes.
class TemplateCashLinkBootstrap {
 public:
  static constexpr const char* KitVersion = "4.1.0";
  static const std::vector<std::string>& DeclaredProviders();     // freecash, then coinvale
  static const std::vector<std::string>& SupportedProviderIds();  // what the kit can build

  // Once per process, after the ports are filled.
  static void Start();
  static void Boot(std::vector<CashLinkProviderPtr> providers, std::vector<BuiltProvider> built,
                   std::shared_ptr<ICashLinkUIHost> host, std::function<void()> beforeOpen,
                   std::shared_ptr<ICashLinkStorage> storage);
  static CashLinkDeps BuildDeps(std::shared_ptr<TemplateCashLinkEnvironment> environment,
                                std::shared_ptr<ICashLinkUIHost> host,
                                std::function<void()> beforeOpen);
  // "game": the game's host through the "UI.Host" port; otherwise the kit's own popups.
  static std::shared_ptr<ICashLinkUIHost> ResolveUiHost(
      const std::string& mode, std::shared_ptr<TemplateCashLinkUIHost> kitHost = nullptr);
  static std::shared_ptr<ICashLinkUIHost> TrackOpenPopups(std::shared_ptr<ICashLinkUIHost> host);

  static void RefreshAccountId(const std::string& source);
  static const std::string& AccountId();
  static const std::string& LastRefreshSource();
  static std::optional<std::string> CurrentConfigJson();
  static bool ReadHold();
  static bool IsAnotherPopupActive();
  static void LogEvent(const std::string& name, const CashLinkEventPairs& pairs);
  static void ReportSeamError(const std::string& seamId);
  static void OnRemoteConfigReady();
  static void OnResume();
  static void RunResumeHooks();
  static void OnAccountChangedSeam();

  static Task<bool> TryShowPopupAsync();
  static Task<bool> TryShowPopupAtLevelEndAsync(bool interstitialShown);
  static void MarkLevelStarted();
  static bool IsCashLinkPopupOpen();
  static bool IsEntryVisible();
  static const std::vector<BuiltProvider>& Built();
  static bool InitialisedByTemplate();
  static std::string BootLine(const std::vector<BuiltProvider>& built);

  static void ClearStaticState();
};

}  // namespace pondero
