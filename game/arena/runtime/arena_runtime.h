#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_grants.h"
#include "game/arena/model/arena_service.h"

namespace pondero {

class IZibboArenaMaintenanceTarget {
 public:
  virtual ~IZibboArenaMaintenanceTarget() = default;
  virtual bool HasUnsent() = 0;
  virtual int ConsecutiveFailures() = 0;
  virtual Task<> RefreshEventInfoAsync(bool force, CancellationToken token) = 0;
  virtual Task<> AdoptSilentlyAsync(CancellationToken token) = 0;
  virtual void HealPendingRewards() = 0;
  virtual Task<> RunSubmitPassAsync(CancellationToken token) = 0;
  virtual Task<> LoadWinRankAsync(CancellationToken token) = 0;
  virtual Task<> LoadAdoptedRankAsync(CancellationToken token) = 0;
  virtual Task<> ResolveFinalRanksAsync(CancellationToken token) = 0;
};

class ServiceZibboArenaMaintenanceTarget final : public IZibboArenaMaintenanceTarget {
 public:
  explicit ServiceZibboArenaMaintenanceTarget(ZibboArenaServicePtr service);
  bool HasUnsent() override { return _service->Submitter().HasUnsent(); }
  int ConsecutiveFailures() override { return _service->Submitter().ConsecutiveFailures; }
  Task<> RefreshEventInfoAsync(bool force, CancellationToken token) override {
    return _service->RefreshEventInfoAsync(force, token);
  }
  Task<> AdoptSilentlyAsync(CancellationToken token) override {
    return _service->AdoptSilentlyAsync(token);
  }
  void HealPendingRewards() override { _service->HealPendingRewards(); }
  Task<> RunSubmitPassAsync(CancellationToken token) override;
  Task<> LoadWinRankAsync(CancellationToken token) override {
    return _service->LoadWinRankAsync(token);
  }
  Task<> LoadAdoptedRankAsync(CancellationToken token) override;
  Task<> ResolveFinalRanksAsync(CancellationToken token) override {
    return _service->ResolveFinalRanksAsync(token);
  }

 private:
  ZibboArenaServicePtr _service;
};

// Who signed in last: a first sighting, a sign-out or the same user again is no change.
class ZibboArenaAccountWatcher {
 public:
  bool HasChanged(bool isReady, Guid user);
  void Forget() { UserId.reset(); }
  std::optional<Guid> UserId;
};

// The player's progress over the level manager.
class LevelManagerZibboArenaProgressInfo final : public IZibboArenaProgressInfo {
 public:
  LevelManagerZibboArenaProgressInfo();
  LevelManagerZibboArenaProgressInfo(std::function<bool()> hasLevelManager,
                                     std::function<int()> reachedMainLevelNo,
                                     std::function<bool()> allMainLevelsCompleted,
                                     std::function<int()> failSystemStartLevel);
  int ReachedMainLevelNo() override { return _hasLevelManager() ? _reached() : 0; }
  bool IsAllMainLevelsCompleted() override { return _hasLevelManager() && _allCompleted(); }
  int FailSystemStartLevel() override { return _failSystemStart(); }
  bool HasLevelManager() { return _hasLevelManager(); }

 private:
  std::function<bool()> _hasLevelManager;
  std::function<int()> _reached;
  std::function<bool()> _allCompleted;
  std::function<int()> _failSystemStart;
};

enum class ZibboArenaBackend { Fake = 0, Real = 1 };
ENUM_NAMES(ZibboArenaBackend, Fake, Real)

// The arena's composition root: one service per signed-in backend user, made on first use and
// rebuilt when the account changes. The flow reads the service at each use and never keeps it.
namespace ZibboArenaRuntime {
inline constexpr bool IS_TEST_BUILD = false;
inline constexpr auto ACCOUNT_CHANGED_MESSAGE =
    "[ZibboArena] The signed-in account changed; the runtime was rebuilt.";

ZibboArenaServicePtr Service();
std::shared_ptr<IZibboArenaClock> Clock();
std::shared_ptr<IZibboArenaConfigProvider> Config();
std::shared_ptr<IZibboArenaRemoteConfigReadiness> RemoteConfigReadiness();
std::shared_ptr<IZibboArenaUserIdentity> Identity();
std::shared_ptr<IZibboArenaStorage> Storage();
std::shared_ptr<IZibboArenaRewardGrants> Grants();
std::shared_ptr<IZibboArenaTournamentClient> Tournament();
std::shared_ptr<LevelManagerZibboArenaProgressInfo> Progress();
ZibboArenaBackend Backend();
constexpr bool IsTestBuild() { return IS_TEST_BUILD; }
std::shared_ptr<IZibboArenaEventObserver> Observer();
void SetObserver(std::shared_ptr<IZibboArenaEventObserver> observer);
void EnsureCurrentUser();
void UseBackend(ZibboArenaBackend backend);
void OverrideForTesting(ZibboArenaServicePtr service);
void Reset();
ZibboArenaHandlers& ServiceReplaced();
// Creates the lifecycle object, once, where the game services start.
void Initialize();
// Hears of a dropped service, to forget what belonged to it (the board auto-open note).
ZibboArenaHandlers& ServiceDropped();
}  // namespace ZibboArenaRuntime

}  // namespace pondero
