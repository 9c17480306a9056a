/*
 * Connects the cash-link manager to the game through ports, which are functions the game fills in.
 * Start builds the declared providers, picks a popup host and passes both to Boot, which fills the
 * kit state, initializes the manager and only then subscribes to resume, account and remote-config
 * signals. The account id is cached in the kit state, and the manager reads that cache, so each
 * signal handler refreshes it before telling anyone. Exceptions from ports called directly are
 * caught and reported, so a broken binding does not stop the game.
 */
#include "game/cashlink/kit/cash_link_bootstrap.h"

#include "engine/base/log.h"
#include "game/cashlink/engine/cash_link_runner.h"
#include "game/cashlink/kit/cash_link_qa.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/ui/cash_link_entry_button.h"
#include "game/cashlink/ui/cash_link_ui_host.h"

namespace pondero {
namespace {

struct KitState : Owner {
  std::shared_ptr<TemplateCashLinkEnvironment> environment;
  std::shared_ptr<ICashLinkUIHost> uiHost;
  std::vector<BuiltProvider> built;
  std::string accountId, lastRefreshSource;
  int accountIdReads = 0, accountChanges = 0;
  bool initialisedByTemplate = false;
  std::function<void()> beforeOpen;
};

KitState& Kit() {
  static auto* state = new KitState();  // outlives the statics that may still call into it
  return *state;
}

// The pointers serve as identities and are never followed. The watcher started in OpenAsync holds
// a shared pointer, so a listed popup stays alive until it closes.
std::set<const ICashLinkUI*>& OpenUis() {
  static std::set<const ICashLinkUI*> open;
  return open;
}

}  // namespace

TemplateCashLinkEnvironment::TemplateCashLinkEnvironment() {
  try {
    PortSeams::AuthSubscribe.Value([this] { OnAuthenticated(); });
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::AuthSubscribe.Id(), error);
  }
}

DateTime TemplateCashLinkEnvironment::UtcNow() {
  return CallPort(PortSeams::TimeUtcNow, DateTime::UtcNow());
}
int TemplateCashLinkEnvironment::ReachedLevelNo() { return CallPort(PortSeams::LevelReached, 0); }
bool TemplateCashLinkEnvironment::HasInternet() {
  return CallPort(PortSeams::NetHasInternet, false);
}
bool TemplateCashLinkEnvironment::IsAuthenticated() {
  return CallPort(PortSeams::AuthIsAuthenticated, false);
}
bool TemplateCashLinkEnvironment::IsAttributed() {
  return CallPort(PortSeams::AttrIsAttributed, false);
}
void TemplateCashLinkEnvironment::SubscribeAuthenticated(std::function<void()> callback) {
  // There is one slot: a later subscription replaces the earlier one.
  _authCallback = std::move(callback);
}
void TemplateCashLinkEnvironment::OnAuthenticated() {
  if (!_authCallback) return;
  // The id is refreshed before the callback, because the manager's account getter returns the
  // cached value and would otherwise still give the old account.
  TemplateCashLinkBootstrap::RefreshAccountId("auth");
  _authCallback();
}

Task<> OpenPopupTracker::OpenAsync(CashLinkUIPtr ui) {
  // The popup is listed only after the inner host has opened it, so an open that throws leaves no
  // entry behind.
  co_await _inner->OpenAsync(ui);
  // An insert that adds nothing means the popup is already listed and has a watcher, so a second
  // one is not started.
  if (!ui || !OpenUis().insert(ui.get()).second) co_return;
  const Task<> closed = ui->Closed();
  // A popup that has already closed is taken off again at once, with no watcher needed.
  if (closed.IsDone()) {
    OpenUis().erase(ui.get());
    co_return;
  }
  Kit().Run([ui, closed]() -> Task<> {
    try {
      // A close that fails still counts as closed. Otherwise the entry would stay and AnyOpen
      // would keep answering true.
      co_await closed;
    } catch (const std::exception&) {
    }
    OpenUis().erase(ui.get());
  });
}

bool OpenPopupTracker::AnyOpen() { return !OpenUis().empty(); }
void OpenPopupTracker::Clear() { OpenUis().clear(); }

std::shared_ptr<NoPopupUIHost> NoPopupUIHost::Instance() {
  static const auto instance = std::make_shared<NoPopupUIHost>();
  return instance;
}

const std::vector<std::string>& TemplateCashLinkBootstrap::DeclaredProviders() {
  static const std::vector<std::string> providers{"freecash", "coinvale"};
  return providers;
}

void TemplateCashLinkBootstrap::Start() {
  if (CashLinkManager::IsInitialized()) return;
  KitState& kit = Kit();
  kit.beforeOpen = [] {
    try {
      PortSeams::AppOpenSuppress.Value();
    } catch (const std::exception& error) {
      SeamWarnings::Once(PortSeams::AppOpenSuppress.Id(), error);
    }
  };
  auto [providers, built] =
      TemplateProviderRegistry::BuildProviders(DeclaredProviders(), kit.beforeOpen);
  // With no usable provider the manager stays uninitialized, so the popup calls below answer
  // false.
  if (providers.empty()) return;
  Boot(std::move(providers), std::move(built), ResolveUiHost(PortSeams::DeclaredUiMode()),
       kit.beforeOpen, nullptr);
}

const std::vector<std::string>& TemplateCashLinkBootstrap::SupportedProviderIds() {
  static const std::vector<std::string> providers{"coinvale", "freecash"};
  return providers;
}

std::shared_ptr<ICashLinkUIHost> TemplateCashLinkBootstrap::ResolveUiHost(
    const std::string& mode, std::shared_ptr<TemplateCashLinkUIHost> kitHost) {
  SeamWarnings::SetErrorSink(ReportSeamError);
  // Every mode but "game" ends with the kit's host. An unknown one such as "gmae" reports an error
  // first, while "kit" is silent.
  if (mode != "game") {
    if (mode != "kit")
      SeamWarnings::OnceError("UiMode", "[CashLink] UiMode '" + mode +
                                            "' is not supported (kit, game): the kit's UI is used");
    if (!kitHost) kitHost = std::make_shared<TemplateCashLinkUIHost>();
    kitHost->WarnIfPrefabsUnassigned(DeclaredProviders());
    return kitHost;
  }
  try {
    if (auto host = PortSeams::UiHost.Value()) return host;
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::UiHost.Id(), error);
    return NoPopupUIHost::Instance();
  }
  // A port that was filled but answered null is reported; one that was never filled just gets the
  // host without popups.
  if (PortSeams::UiHost.IsFilled())
    SeamWarnings::OnceError("UI.Host null",
                            "[CashLink] UI.Host answered null: no cash-link popup "
                            "opens (UiMode = \"game\")");
  return NoPopupUIHost::Instance();
}

CashLinkDeps TemplateCashLinkBootstrap::BuildDeps(
    std::shared_ptr<TemplateCashLinkEnvironment> environment, std::shared_ptr<ICashLinkUIHost> host,
    std::function<void()> beforeOpen) {
  return {.Environment = std::move(environment),
          .UIHost = std::move(host),
          .ConfigJsonGetter = CurrentConfigJson,
          .GrantReward =
              [](int amount) {
                // The grant is recorded before the port is called, so the record exists even when
                // the port throws.
                TemplateCashLinkQa::RecordGrant(amount);
                try {
                  PortSeams::RewardGrant.Value(amount);
                } catch (const std::exception& error) {
                  SeamWarnings::Once(PortSeams::RewardGrant.Id(), error);
                }
              },
          .LogEvent = LogEvent,
          .BeforeExternalOpen = std::move(beforeOpen),
          .AccountIdGetter = [] { return Kit().accountId; },
          .HoldConfirmations = ReadHold};
}

void TemplateCashLinkBootstrap::Boot(std::vector<CashLinkProviderPtr> providers,
                                     std::vector<BuiltProvider> built,
                                     std::shared_ptr<ICashLinkUIHost> host,
                                     std::function<void()> beforeOpen,
                                     std::shared_ptr<ICashLinkStorage> storage) {
  KitState& kit = Kit();
  kit.built = std::move(built);
  kit.uiHost = TrackOpenPopups(host);
  // The cast uses the host as passed in, not the tracked one. For a host of another type it gives
  // null, and Current() is emptied.
  TemplateCashLinkUIHost::Current() = std::dynamic_pointer_cast<TemplateCashLinkUIHost>(host);
  SeamWarnings::SetErrorSink(ReportSeamError);
  kit.environment = std::make_shared<TemplateCashLinkEnvironment>();
  // Log sinks are set before Init, so providers can already log while the manager starts.
  for (const BuiltProvider& entry : kit.built) {
    if (entry.Registration.SetLogSink) entry.Registration.SetLogSink(LogEvent);
  }
  // The id must be read before Init, or the manager would start with whatever the cache held
  // before.
  RefreshAccountId("boot");
  // Subscribed ahead of Init, so account changes raised during it are counted too.
  kit.On(CashLinkManager::OnAccountChanged(),
         [](std::string, std::string, CashLinkAccountChangeSource) { ++Kit().accountChanges; });
  CashLinkDeps deps = BuildDeps(kit.environment, kit.uiHost, std::move(beforeOpen));
  // Start passes null here, which leaves the Storage member as BuildDeps made it.
  if (storage) deps.Storage = std::move(storage);
  CashLinkManager::Init(std::move(deps), std::move(providers));
  kit.initialisedByTemplate = true;
  kit.On(CashLinkRunner::Resumed(), [] { OnResume(); });
  for (const BuiltProvider& entry : kit.built) {
    if (entry.Registration.Attach) entry.Registration.Attach(entry.Registered);
  }
  // The signals are connected last. A port that calls back at once then finds the manager
  // initialized and initialisedByTemplate set; before that, OnAccountChangedSeam would return
  // without doing anything.
  try {
    PortSeams::AuthAccountChanged.Value([] { OnAccountChangedSeam(); });
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::AuthAccountChanged.Id(), error);
  }
  try {
    PortSeams::RcOnReady.Value([] { OnRemoteConfigReady(); });
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::RcOnReady.Id(), error);
  }
}

// The source is a short tag for the signal behind the read, such as "boot", "auth" or "resume".
// Both the tag and the count are updated even when the id stays the same.
void TemplateCashLinkBootstrap::RefreshAccountId(const std::string& source) {
  KitState& kit = Kit();
  ++kit.accountIdReads;
  kit.accountId =
      CashLinkManager::NormalizeAccountId(CallPort(PortSeams::AuthAccountId, std::string()));
  kit.lastRefreshSource = source;
}

const std::string& TemplateCashLinkBootstrap::AccountId() { return Kit().accountId; }
const std::string& TemplateCashLinkBootstrap::LastRefreshSource() {
  return Kit().lastRefreshSource;
}

std::optional<std::string> TemplateCashLinkBootstrap::CurrentConfigJson() {
  return CallPort(PortSeams::RcRead, std::optional<std::string>());
}

bool TemplateCashLinkBootstrap::ReadHold() {
  return CallPort(PortSeams::HostHoldConfirmations, false);
}

bool TemplateCashLinkBootstrap::IsAnotherPopupActive() {
  // The fallback is true here, while the other yes-or-no ports in this code use false. Without an
  // answer a popup counts as active, and TryShowPopupAsync shows nothing.
  return CallPort(PortSeams::UiIsPopupActive, true);
}

void TemplateCashLinkBootstrap::LogEvent(const std::string& name, const CashLinkEventPairs& pairs) {
  TemplateCashLinkQa::Record(name, pairs);
  try {
    PortSeams::LogEvent.Value(name, pairs);
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::LogEvent.Id(), error);
  }
}

void TemplateCashLinkBootstrap::ReportSeamError(const std::string& seamId) {
  // Only required ports are logged as an event; errors of other kinds are dropped here.
  if (PortSeams::KindOf(seamId) == PortSeamKind::Required)
    LogEvent(CashLinkAnalyticsEvents::SeamError, {{"seam", seamId}});
}

void TemplateCashLinkBootstrap::OnRemoteConfigReady() {
  RefreshAccountId("rc");
  // A missing config only causes a warning; the refresh and the provider hooks still run.
  if (!CurrentConfigJson())
    Log::Warning(
        "[CashLink] RC.OnReady fired but RC.Read() is null: check the RC.Read binding "
        "and that the cash_link_config key is published");
  try {
    CashLinkManager::RefreshEligibility();
    for (const BuiltProvider& entry : Kit().built) {
      if (entry.Registration.OnRemoteConfigReady) entry.Registration.OnRemoteConfigReady();
    }
    // At a start the sign-in may come before the remote values that its checks need.
    CashLinkManager::RecheckPendingLinks();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

void TemplateCashLinkBootstrap::OnResume() {
  // ClearStaticState lowers this flag but does not remove the subscription, so a late signal must
  // stop here.
  if (!Kit().initialisedByTemplate) return;
  RefreshAccountId("resume");
  RunResumeHooks();
}

void TemplateCashLinkBootstrap::RunResumeHooks() {
  for (const BuiltProvider& entry : Kit().built) {
    if (!entry.Registration.OnResume) continue;
    // Each hook has its own try, so one provider's exception does not keep the next from running.
    try {
      entry.Registration.OnResume();
    } catch (const std::exception& error) {
      Log::Exception(error);
    }
  }
}

void TemplateCashLinkBootstrap::OnAccountChangedSeam() {
  if (!Kit().initialisedByTemplate) return;
  RefreshAccountId("seam");
  // Notifying comes after the refresh, since the manager would otherwise compare against the old
  // cached id.
  CashLinkManager::NotifyAccountChanged();
  RunResumeHooks();
}

Task<bool> TemplateCashLinkBootstrap::TryShowPopupAsync() {
  if (!CashLinkManager::IsInitialized() || IsAnotherPopupActive()) co_return false;
  co_return co_await CashLinkManager::TryAutoShowPopupAsync();
}

Task<bool> TemplateCashLinkBootstrap::TryShowPopupAtLevelEndAsync(bool interstitialShown) {
  if (!CashLinkManager::IsInitialized()) co_return false;
  // The flag is stored before the popup attempt, so it is in place when the manager makes its
  // choice. It stays until MarkLevelStarted clears it at the next level start.
  if (Kit().environment) Kit().environment->SetInterstitialShownAtLevelEnd(interstitialShown);
  co_return co_await TryShowPopupAsync();
}

void TemplateCashLinkBootstrap::MarkLevelStarted() {
  if (Kit().environment) Kit().environment->ClearInterstitialShown();
}

const std::vector<BuiltProvider>& TemplateCashLinkBootstrap::Built() { return Kit().built; }
bool TemplateCashLinkBootstrap::InitialisedByTemplate() { return Kit().initialisedByTemplate; }

std::string TemplateCashLinkBootstrap::BootLine(const std::vector<BuiltProvider>& built) {
  std::string ids;
  // The comma goes in front of each id but the first: ids a and b give "a,b", and an empty list is
  // printed as "(none)".
  for (const BuiltProvider& entry : built) ids += (ids.empty() ? "" : ",") + entry.Registration.Id;
  return fmt::format("[CashLink] kit={} providers={} ui={}", KitVersion,
                     ids.empty() ? "(none)" : ids, PortSeams::DeclaredUiMode());
}

std::shared_ptr<ICashLinkUIHost> TemplateCashLinkBootstrap::TrackOpenPopups(
    std::shared_ptr<ICashLinkUIHost> host) {
  // The kit's own popups keep their own list.
  if (!host || std::dynamic_pointer_cast<TemplateCashLinkUIHost>(host) ||
      std::dynamic_pointer_cast<OpenPopupTracker>(host))
    return host;
  return std::make_shared<OpenPopupTracker>(host);
}

bool TemplateCashLinkBootstrap::IsCashLinkPopupOpen() {
  // Both lists are needed: the kit's popups never pass through the tracker, and the game's own are
  // known only there.
  return CashLinkPopupBase::AnyOpen() || OpenPopupTracker::AnyOpen();
}

bool TemplateCashLinkBootstrap::IsEntryVisible() {
  return CashLinkEntryButton::IsCurrentlyVisible();
}

// Empties the kit state but keeps the object itself, so callbacks that still arrive find valid
// memory, a lowered flag and no providers to loop over.
void TemplateCashLinkBootstrap::ClearStaticState() {
  KitState& kit = Kit();
  TemplateCashLinkUIHost::Current().reset();
  CashLinkPopupBase::ClearStaticState();
  CashLinkEntryButton::ClearStaticState();
  kit.environment.reset();
  kit.uiHost.reset();
  kit.built.clear();
  OpenPopupTracker::Clear();
  kit.accountId.clear();
  kit.lastRefreshSource.clear();
  kit.accountIdReads = kit.accountChanges = 0;
  kit.initialisedByTemplate = false;
  SeamWarnings::Clear();
}

}  // namespace pondero
