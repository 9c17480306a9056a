#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "game/cashlink/engine/analytics_events.h"
#include "game/cashlink/state/cash_link_state_store.h"
#include "game/libs/prelude.h"

namespace pondero {

// What the manager asks of the game about the world.
class ICashLinkEnvironment {
 public:
  virtual ~ICashLinkEnvironment() = default;
  virtual DateTime UtcNow() = 0;
  virtual int ReachedLevelNo() = 0;
  virtual bool HasInternet() = 0;
  virtual bool IsAuthenticated() = 0;
  // The callback runs each time the backend session authenticates.
  virtual void SubscribeAuthenticated(std::function<void()> callback) = 0;
  virtual bool WasInterstitialJustShown() = 0;
  virtual bool IsAttributed() = 0;
};

// What a link or info popup is given before it opens.
struct CashLinkPopupContent {
  std::string ProviderId, Placement;
  int LinkReward = 0;
  std::string CashReward;
  bool ShowInfoFirst = true;
  bool RewardWillBeGranted = true;
};

enum class CashLinkUIRole : int32_t { LinkPopup = 0, InfoPopup = 1 };

class ICashLinkUI {
 public:
  virtual ~ICashLinkUI() = default;
  virtual void Init(const CashLinkPopupContent& content) = 0;
  // Ends when the popup has closed.
  virtual Task<> Closed() = 0;
  virtual Task<> ShowAsync() = 0;
  virtual Task<bool> HideAsync() = 0;
};
using CashLinkUIPtr = std::shared_ptr<ICashLinkUI>;

class ICashLinkUIHost {
 public:
  virtual ~ICashLinkUIHost() = default;
  // Null when there is no such popup.
  virtual Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) = 0;
  virtual Task<> OpenAsync(CashLinkUIPtr ui) = 0;
  virtual Task<> CloseAsync(CashLinkUIPtr ui) = 0;
};

struct CashLinkDeps {
  std::shared_ptr<ICashLinkEnvironment> Environment;
  std::shared_ptr<ICashLinkUIHost> UIHost;
  std::shared_ptr<ICashLinkStorage> Storage;  // the stored settings when empty
  std::function<std::optional<std::string>()> ConfigJsonGetter;
  std::function<void(int)> GrantReward;
  std::function<void(const std::string&, const CashLinkEventPairs&)> LogEvent;
  std::function<void()> BeforeExternalOpen;
  std::function<Task<>(TimeSpan, CancellationToken)> DelayFunc;
  std::shared_ptr<CashLinkSeedState> SeedState;
  // Its presence alone puts the manager in account mode.
  std::function<std::string()> AccountIdGetter;
  std::function<bool()> HoldConfirmations;
};

}  // namespace pondero
