#pragma once

#include <optional>

#include "engine/async/task.h"
#include "game/config/records/booster_type.h"
#include "game/economy/migration/economy_migration_store.h"
#include "game/libs/prelude.h"

namespace pondero {

class BoosterConfig;

// Where the gift goes. Only Persist saves, so the boosters and the stamp are stored together.
class IBoosterGiftStore {
 public:
  virtual ~IBoosterGiftStore() = default;
  virtual std::optional<int> TryGetGiftVersion() = 0;
  virtual BoosterCohort Cohort() = 0;
  virtual void Grant(BoosterType type, int amount) = 0;
  virtual void MarkGranted(int version) = 0;
  virtual void Persist() = 0;

  int GiftVersion() { return TryGetGiftVersion().value_or(0); }
};

// The boosters that every player is given once, at start.
class BoosterOpeningGift {
 public:
  static constexpr int CurrentGiftVersion = 1;
  static constexpr double RemoteConfigWaitTimeoutSeconds = 5;

  enum class GrantOutcome { Skipped, AlreadyGranted, GrantedNew, GrantedExisting };

  // Never fails.
  static Task<> RunAsync();

  static bool IsGrantPending(IBoosterGiftStore& store);
  // Skipped when the stamp is unreadable: the gift may have been given, so it is stamped again.
  static GrantOutcome TryRunGrant(IBoosterGiftStore& store, const BoosterConfig& config);

 private:
  static GrantOutcome GrantIfPending(IBoosterGiftStore& store, const BoosterConfig& config);
  static void RepairUnreadableStamp(IBoosterGiftStore& store);
  static Task<> WaitForRemoteConfigAsync();
};

}  // namespace pondero
