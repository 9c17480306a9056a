/*
 * Declares the quest's service as an interface and its local implementation, which gets its
 * configuration, profiles, opponent simulation, storage and clock through the constructor. The
 * implementation keeps no document between calls: an operation loads it, passes it by reference
 * through the private Apply and Ensure methods, and saves it. Apart from the injected parts, the
 * only thing remembered from call to call is whether the storage has been initialized.
 */
#pragma once

#include <functional>
#include <memory>

#include "game/quest/model/quest_clock.h"
#include "game/quest/model/quest_config.h"
#include "game/quest/model/quest_storage.h"
#include "game/quest/service/opponent_simulation.h"
#include "game/quest/service/participant_profiles.h"

namespace pondero {

// Every change of the quest's state goes through here, and each answer is a fresh snapshot.
class IZibboQuestEventService {
 public:
  virtual ~IZibboQuestEventService() = default;
  // Not a pure read: LocalZibboQuestEventService also settles and saves an expired run here.
  virtual Task<ZibboQuestSnapshotPtr> GetSnapshotAsync(CancellationToken token) = 0;
  virtual Task<ZibboQuestSnapshotPtr> StartOrResumeRunAsync(CancellationToken token) = 0;
  // usedContinue matters only together with a failed result; a pass climbs one step either way.
  virtual Task<ZibboQuestSnapshotPtr> SubmitLevelResultAsync(ZibboQuestLevelResultType resultType,
                                                             bool usedContinue,
                                                             CancellationToken token) = 0;
  // The result carries the amount to pay, which is above 0 at most on the first claim of a reward.
  virtual Task<ZibboQuestRewardClaimResult> ClaimRewardAsync(CancellationToken token) = 0;
  // A blank key, or one that does not belong to the latest transition, is ignored without an
  // error.
  virtual Task<> MarkTransitionPlayedAsync(std::string transitionKey, CancellationToken token) = 0;
  // Without a complete profile nothing is changed and the present snapshot comes back.
  virtual Task<ZibboQuestSnapshotPtr> SyncLocalPlayerProfileAsync(
      std::optional<ZibboQuestProfileView> profile, CancellationToken token) = 0;
};

using ZibboQuestRandomProviderFactory = std::function<std::unique_ptr<IZibboQuestRandomProvider>(
    const std::string& runId, DateTime runStartedAtUtc)>;

// The quest's rules, all on the device: a run starts, climbs, fails, expires, completes and pays.
// Each operation reads the configuration, the trusted time and the document afresh, and writes the
// whole document back when it changed.
class LocalZibboQuestEventService final : public IZibboQuestEventService {
 public:
  // Starts the ids of opponents made up to fill a run, followed by the place number in at least
  // three digits, as in opponent-fill-007.
  static constexpr std::string_view FallbackOpponentPrefix = "opponent-fill-";

  // Each of the five pointers must be set, or ArgumentError is thrown. The last two arguments may
  // be left out and then get a default generator and a factory seeded from the run.
  LocalZibboQuestEventService(
      std::shared_ptr<IZibboQuestEventConfigProvider> configProvider,
      std::shared_ptr<IZibboQuestParticipantProfileProvider> profileProvider,
      std::shared_ptr<IZibboQuestOpponentSimulationStrategy> opponentSimulationStrategy,
      std::shared_ptr<IZibboQuestEventStorage> storage,
      std::shared_ptr<IZibboQuestTimeProvider> timeProvider,
      std::optional<ZibboQuestOpponentEliminationPlanGenerator> eliminationPlanGenerator = {},
      ZibboQuestRandomProviderFactory randomProviderFactory = {});

  Task<ZibboQuestSnapshotPtr> GetSnapshotAsync(CancellationToken token) override;
  Task<ZibboQuestSnapshotPtr> StartOrResumeRunAsync(CancellationToken token) override;
  Task<ZibboQuestSnapshotPtr> SubmitLevelResultAsync(ZibboQuestLevelResultType resultType,
                                                     bool usedContinue,
                                                     CancellationToken token) override;
  Task<ZibboQuestRewardClaimResult> ClaimRewardAsync(CancellationToken token) override;
  Task<> MarkTransitionPlayedAsync(std::string transitionKey, CancellationToken token) override;
  Task<ZibboQuestSnapshotPtr> SyncLocalPlayerProfileAsync(
      std::optional<ZibboQuestProfileView> profile, CancellationToken token) override;

  // 10,000 among 3 is 3,333: the pool over the winners, to the nearest and the even on a tie.
  static int CalculatePlayerShare(int poolBulbs, int winnerCount);

 private:
  // What an operation works with from start to end, read once by BeginAsync.
  struct Preamble {
    ZibboQuestEventConfig config;
    DateTime now;
    // Empty while no run has been saved; the operations then answer with the available snapshot or
    // do nothing.
    std::optional<ZibboQuestEventSaveData> document;
  };

  Task<Preamble> BeginAsync(CancellationToken token);
  Task<> EnsureInitializedAsync(CancellationToken token);
  Task<ZibboQuestEventConfig> GetConfigAsync(CancellationToken token);
  DateTime Now() const;
  // Returns an unsaved document, so the caller has to store it.
  Task<ZibboQuestEventSaveData> CreateRunAsync(ZibboQuestEventConfig config, DateTime now,
                                               CancellationToken token);
  ZibboQuestOpponentEliminationPlan CreateOpponentEliminationPlan(
      const ZibboQuestEventConfig& config, const std::string& runId, DateTime runStartedAtUtc);
  // Must run before the eliminations of a step are looked up; it changes the document only if the
  // saved plan does not fit.
  void EnsureOpponentEliminationPlan(ZibboQuestEventSaveData& document,
                                     const ZibboQuestEventConfig& config, DateTime now);
  void ApplyPassedLevel(ZibboQuestEventSaveData& document, const ZibboQuestEventConfig& config,
                        DateTime now);
  void ApplyFailedLevel(ZibboQuestEventSaveData& document, const ZibboQuestEventConfig& config,
                        DateTime now);

  std::shared_ptr<IZibboQuestEventConfigProvider> _configProvider;
  std::shared_ptr<IZibboQuestParticipantProfileProvider> _profileProvider;
  std::shared_ptr<IZibboQuestOpponentSimulationStrategy> _opponentSimulationStrategy;
  std::shared_ptr<IZibboQuestEventStorage> _storage;
  std::shared_ptr<IZibboQuestTimeProvider> _timeProvider;
  ZibboQuestOpponentEliminationPlanGenerator _eliminationPlanGenerator;
  // Not empty once the constructor has finished, so it can be called without a check.
  ZibboQuestRandomProviderFactory _randomProviderFactory;
  bool _isInitialized = false;
};

}  // namespace pondero
