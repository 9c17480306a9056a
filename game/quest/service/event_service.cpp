/*
 * Moves one saved run through its states: Active, then Cooldown after a failure or an expiry, or
 * RewardReady after the last step and RewardClaimed after the claim. BeginAsync gives an operation
 * the sanitized configuration, one reading of the clock and the loaded document; the operation
 * changes that document in memory, saves it and builds the snapshot from it. A level result first
 * makes sure of an elimination plan, then lets the simulation strategy move the opponents, and
 * leaves a transition that MarkTransitionPlayedAsync marks as played. The helpers in the unnamed
 * namespace do not save, so their callers must.
 */
#include "game/quest/service/event_service.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/base/guid.h"
#include "engine/base/strings.h"
#include "game/quest/model/weekly_schedule.h"
#include "game/quest/service/snapshot_builder.h"

namespace pondero {
namespace {

using State = ZibboQuestEventState;
using Status = ZibboQuestParticipantStatus;
namespace Builder = ZibboQuestSnapshotBuilder;

DateTime AsUtc(DateTime value) { return ZibboQuestWeeklySchedule::AsUtc(value); }
// The id goes into the seed of the run's elimination plan and into its transition keys, so it must
// differ from run to run.
std::string NewRunId() { return Guid::New().ToHex(); }

// Ids in the order first seen, each once.
class IdSet {
 public:
  void Add(const std::string& id) {
    // The set tells whether the id is new; only then does the list grow, so a, b, a gives a, b.
    if (_seen.insert(id).second) _ids.push_back(id);
  }
  const List<std::string>& Ids() const { return _ids; }

 private:
  std::set<std::string> _seen;
  List<std::string> _ids;
};

// Returns a reference into Participants. When no entry is local, one is inserted at the front,
// which invalidates pointers and references taken into the list before the call.
ZibboQuestParticipantSaveData& GetLocalParticipant(ZibboQuestEventSaveData& document) {
  for (ZibboQuestParticipantSaveData& participant : document.Participants)
    if (participant.IsLocalPlayer) return participant;
  ZibboQuestParticipantSaveData fallback;
  fallback.ParticipantId = "local-player";
  fallback.Nickname = "You";
  fallback.IsLocalPlayer = true;
  document.Participants.insert(document.Participants.begin(), fallback);
  return document.Participants.front();
}

// destroyedStep is the step the round was played on, or empty when the player continued and no
// step falls.
ZibboQuestTransitionSaveData CreateTransition(std::optional<int> previousStep,
                                              std::optional<int> newStep,
                                              std::optional<int> destroyedStep,
                                              const IdSet& advanced, const IdSet& eliminated,
                                              bool localPlayerAdvanced) {
  return {previousStep,   newStep,          destroyedStep,
          advanced.Ids(), eliminated.Ids(), localPlayerAdvanced};
}

// A new transition has not been played on the board yet.
void SetLastTransition(ZibboQuestEventSaveData& document, ZibboQuestTransitionSaveData transition) {
  // MarkTransitionPlayedAsync ignores a key that matches the stored one, so the old key has to go
  // together with the old transition.
  document.LastTransition = std::move(transition);
  document.LastPlayedTransitionKey.clear();
}

// The index is the step the local player stood on before the result: with a plan of 4, 1, 4 the
// first level, played on step 0, costs 4 opponents. A step outside the plan, or a negative entry,
// costs none.
int GetOpponentEliminationsForStep(const ZibboQuestEventSaveData& document, int step) {
  if (step < 0 || step >= document.OpponentEliminationsPerStep.Count()) return 0;
  return std::max(0, document.OpponentEliminationsPerStep[step]);
}

// The end instant itself counts as expired. A run without an end time does not expire, nor does
// one that has left Active.
bool IsActiveExpired(const ZibboQuestEventSaveData& document, DateTime now) {
  return document.State == State::Active && document.RunEndsAtUtc && *document.RunEndsAtUtc <= now;
}

DateTime GetDailyWindowStartUtc(DateTime now, const ZibboQuestEventConfig& config) {
  return ZibboQuestWeeklySchedule::FromConfig(config).GetDayStartUtc(now);
}

// A positive delay counts from the completion. Without one, the next run opens a day after the
// start of the window the run belongs to: for a window that began Monday 00:00 and a completion on
// Monday 23:00, that is Tuesday 00:00, one hour later.
DateTime ResolveNextDailyAvailableAtUtc(DateTime completedAtUtc,
                                        const ZibboQuestEventConfig& config,
                                        std::optional<DateTime> dailyWindowStartUtc) {
  // A delay of zero or less is treated like a missing one and falls through to the daily window.
  if (config.DailyAvailabilityDelay && *config.DailyAvailabilityDelay > TimeSpan::Zero())
    return AsUtc(completedAtUtc) + *config.DailyAvailabilityDelay;
  return dailyWindowStartUtc.value_or(GetDailyWindowStartUtc(completedAtUtc, config)).AddDays(1);
}

// Ends the run for the local player alone: the opponents keep their steps and statuses. The
// transition names the same step as previous, new and destroyed, since the player goes nowhere and
// drops where they stood.
void EndRunAsCooldown(ZibboQuestEventSaveData& document, const ZibboQuestEventConfig& config,
                      ZibboQuestRunEndReason reason, DateTime cooldownStartUtc) {
  ZibboQuestParticipantSaveData& local = GetLocalParticipant(document);
  local.Status = Status::Eliminated;
  local.EliminatedStep = local.CurrentStep;
  document.State = State::Cooldown;
  document.RunEndReason = reason;
  document.CooldownEndsAtUtc = cooldownStartUtc + config.FailCooldown;
  // ClaimRewardAsync asks whether a reward is there, not whether the state is RewardReady, so a
  // reward left here could be claimed during the cooldown.
  document.Reward.reset();
  document.CompletedAtUtc.reset();
  document.NextDailyAvailableAtUtc.reset();
  IdSet eliminated;
  eliminated.Add(local.ParticipantId);
  SetLastTransition(document, CreateTransition(local.CurrentStep, local.CurrentStep,
                                               local.CurrentStep, {}, eliminated, false));
}

// The cooldown counts from the end of the run's lifetime, not from when the expiry is noticed.
void ExpireRun(ZibboQuestEventSaveData& document, const ZibboQuestEventConfig& config,
               DateTime now) {
  // A run that ended at 12:00 with a cooldown of 4 hours, noticed at 15:00, is free again at 16:00
  // and not at 19:00. The callers check IsActiveExpired first, so the end time is set and the
  // fallback to now is not reached through them.
  EndRunAsCooldown(document, config, ZibboQuestRunEndReason::Expired,
                   AsUtc(document.RunEndsAtUtc.value_or(now)));
}

// Copies the strategy's answer into the saved participants and adds the ids to the two sets, which
// may already hold the local player.
void ApplySimulationChanges(ZibboQuestEventSaveData& document,
                            const ZibboQuestOpponentSimulationResult& result, IdSet& advanced,
                            IdSet& eliminated) {
  // The map points into Participants, so nothing may be inserted there while it is in use. It is
  // filled completely before the first change is applied: a duplicate id throws with the opponents
  // untouched, and the exception leaves the operation before its save.
  std::map<std::string, ZibboQuestParticipantSaveData*> byId;
  for (ZibboQuestParticipantSaveData& participant : document.Participants)
    if (!byId.emplace(participant.ParticipantId, &participant).second)
      throw InvalidOperationError(
          fmt::format("Participant id '{}' appears twice in the run.", participant.ParticipantId));
  for (const ZibboQuestOpponentSimulationChange& change : result.Changes) {
    const auto found = byId.find(change.ParticipantId);
    // An unknown id is skipped. So is the local player, whose step and status the level result
    // alone decides.
    if (found == byId.end() || found->second->IsLocalPlayer) continue;
    ZibboQuestParticipantSaveData& participant = *found->second;
    participant.CurrentStep = std::max(0, change.NewStep);
    participant.Status = change.NewStatus;
    participant.EliminatedStep = change.EliminatedStep;
    if (change.Advanced) advanced.Add(change.ParticipantId);
    if (change.Eliminated) eliminated.Add(change.ParticipantId);
  }
}

// Gathers what the strategy may see: the opponents with their steps and statuses, whether active
// or not, but not the local player. The flag for a used continue is false because
// SubmitLevelResultAsync settles a continued failure without a simulation.
ZibboQuestOpponentSimulationContext SimulationContext(const ZibboQuestEventSaveData& document,
                                                      const ZibboQuestEventConfig& config,
                                                      ZibboQuestLevelResultType result,
                                                      int previous, int next, int eliminations) {
  ZibboQuestOpponentSimulationContext context{
      config, {}, result, false, previous, next, std::max(0, eliminations)};
  for (const ZibboQuestParticipantSaveData& participant : document.Participants)
    if (!participant.IsLocalPlayer)
      context.Opponents.push_back(
          {participant.ParticipantId, participant.CurrentStep, participant.Status});
  return context;
}

// Settles the final standing after the last step. It overrides what the simulation has just
// written, so that exactly the chosen co-winners and the local player end as Winner and the rest
// as Eliminated.
void CompleteRun(ZibboQuestEventSaveData& document, const ZibboQuestEventConfig& config,
                 DateTime now, int previous, int next, IdSet& advanced, IdSet& eliminated) {
  const int winners = Builder::ResolveSelectedWinnerCount(document, config);
  // Pointers are sorted, not participants, so the saved order stays as it is.
  List<const ZibboQuestParticipantSaveData*> candidates;
  for (const ZibboQuestParticipantSaveData& participant : document.Participants)
    if (!participant.IsLocalPlayer) candidates.push_back(&participant);
  // The survivors first; should too few survive, eliminated opponents fill the places, by id.
  std::ranges::stable_sort(candidates, [](const auto* a, const auto* b) {
    const bool aActive = a->Status == Status::Active, bActive = b->Status == Status::Active;
    return aActive != bActive ? aActive : a->ParticipantId < b->ParticipantId;
  });
  // The set answers the lookup in the loop below; the list keeps the chosen order for the reward.
  std::set<std::string> coWinners;
  List<std::string> coWinnerIds;
  // The local player takes one of the places, which leaves winners - 1. With 10 participants and 3
  // winners the plan removes 7 of the 9 opponents, and the 2 survivors fill the 2 places. With one
  // winner the loop does not run.
  for (int i = 0; i < std::min(std::max(0, winners - 1), candidates.Count()); ++i) {
    coWinners.insert(candidates[i]->ParticipantId);
    coWinnerIds.push_back(candidates[i]->ParticipantId);
  }
  // This loop has to follow the selection, because it overwrites the statuses the sort has read.
  for (ZibboQuestParticipantSaveData& participant : document.Participants) {
    if (participant.IsLocalPlayer || coWinners.contains(participant.ParticipantId)) {
      participant.Status = Status::Winner;
      // A co-winner taken from the eliminated opponents still carries the step it dropped on,
      // which a winner must not have.
      participant.EliminatedStep.reset();
      participant.CurrentStep = config.TotalSteps;
      advanced.Add(participant.ParticipantId);
    } else {
      participant.Status = Status::Eliminated;
      // ApplyPassedLevel calls this with next equal to TotalSteps, so the losers are lifted to the
      // top step as well; where they dropped is kept in EliminatedStep.
      participant.CurrentStep =
          std::min(config.TotalSteps, std::max(participant.CurrentStep, next));
      // An opponent that dropped earlier keeps its step. Only one that was still in the run, but
      // found no place among the winners, gets the last step.
      if (!participant.EliminatedStep) participant.EliminatedStep = config.TotalSteps;
      // Opponents who went out on earlier steps are added too, so this transition lists everyone
      // who lost the run and not just the last step's share.
      eliminated.Add(participant.ParticipantId);
    }
  }
  document.State = State::RewardReady;
  document.RunEndReason = ZibboQuestRunEndReason::Completed;
  document.LocalPlayerStep = config.TotalSteps;
  document.CompletedAtUtc = now;
  // The window saved at the start is used, so a run that began on Monday and completes after
  // midnight still counts as Monday's.
  document.NextDailyAvailableAtUtc =
      ResolveNextDailyAvailableAtUtc(now, config, document.DailyWindowStartUtc);
  document.CooldownEndsAtUtc.reset();
  const int pool = Builder::ResolvePoolBulbs(&document, config);
  // The share is worked out once and saved with the reward; ClaimRewardAsync pays this number and
  // does not calculate again.
  document.Reward = ZibboQuestRewardSaveData{
      pool, winners, LocalZibboQuestEventService::CalculatePlayerShare(pool, winners), false,
      coWinnerIds};
  SetLastTransition(document, CreateTransition(previous, config.TotalSteps, previous, advanced,
                                               eliminated, true));
}

}  // namespace

LocalZibboQuestEventService::LocalZibboQuestEventService(
    std::shared_ptr<IZibboQuestEventConfigProvider> configProvider,
    std::shared_ptr<IZibboQuestParticipantProfileProvider> profileProvider,
    std::shared_ptr<IZibboQuestOpponentSimulationStrategy> opponentSimulationStrategy,
    std::shared_ptr<IZibboQuestEventStorage> storage,
    std::shared_ptr<IZibboQuestTimeProvider> timeProvider,
    std::optional<ZibboQuestOpponentEliminationPlanGenerator> eliminationPlanGenerator,
    ZibboQuestRandomProviderFactory randomProviderFactory)
    : _configProvider(std::move(configProvider)),
      _profileProvider(std::move(profileProvider)),
      _opponentSimulationStrategy(std::move(opponentSimulationStrategy)),
      _storage(std::move(storage)),
      _timeProvider(std::move(timeProvider)),
      _eliminationPlanGenerator(
          eliminationPlanGenerator.value_or(ZibboQuestOpponentEliminationPlanGenerator{})),
      _randomProviderFactory(std::move(randomProviderFactory)) {
  // The checks read the members because the parameters have already been moved from.
  if (!_configProvider) throw ArgumentError("configProvider");
  if (!_profileProvider) throw ArgumentError("profileProvider");
  if (!_opponentSimulationStrategy) throw ArgumentError("opponentSimulationStrategy");
  if (!_storage) throw ArgumentError("storage");
  if (!_timeProvider) throw ArgumentError("timeProvider");
  // Without a factory of the caller's own, the seed comes from the run id and the start time
  // alone. The same run therefore gets the same draws again, which EnsureOpponentEliminationPlan
  // relies on.
  if (!_randomProviderFactory)
    _randomProviderFactory = [](const std::string& runId,
                                DateTime start) -> std::unique_ptr<IZibboQuestRandomProvider> {
      return std::make_unique<SystemZibboQuestRandomProvider>(
          ZibboQuestRunSeed::Create(runId, start));
    };
}

// With the default rounding mode nearbyint sends a tie to the even number: 5 between 2 is 2.5 and
// gives 2, while 7 between 2 is 3.5 and gives 4. A winner count below 1 is taken as 1, which also
// avoids a division by zero.
int LocalZibboQuestEventService::CalculatePlayerShare(int poolBulbs, int winnerCount) {
  return static_cast<int>(
      std::nearbyint(static_cast<double>(poolBulbs) / std::max(1, winnerCount)));
}

DateTime LocalZibboQuestEventService::Now() const { return AsUtc(_timeProvider->UtcNow()); }

Task<> LocalZibboQuestEventService::EnsureInitializedAsync(CancellationToken token) {
  if (_isInitialized) co_return;
  co_await _storage->InitAsync(token);
  // Set only after InitAsync has finished, so a failed start of the storage is tried again by the
  // next operation.
  _isInitialized = true;
}

// The configuration is fetched and sanitized on each call, not cached, and the rest of the class
// works with the sanitized copy only.
Task<ZibboQuestEventConfig> LocalZibboQuestEventService::GetConfigAsync(CancellationToken token) {
  const ZibboQuestEventConfig config = co_await _configProvider->GetConfigAsync(token);
  co_return config.Sanitize();
}

// Common start of the operations. A cancelled token throws before anything is touched, and the
// storage is initialized before it is read. The document stays empty when nothing is saved.
Task<LocalZibboQuestEventService::Preamble> LocalZibboQuestEventService::BeginAsync(
    CancellationToken token) {
  token.ThrowIfCancelled();
  co_await EnsureInitializedAsync(token);
  Preamble preamble;
  preamble.config = co_await GetConfigAsync(token);
  // Read once and handed on, so that the expiry check, the saved times and the snapshot of one
  // operation agree on the same instant.
  preamble.now = Now();
  preamble.document = co_await _storage->LoadAsync(token);
  co_return preamble;
}

// Reading can also write: a run whose time is up is turned into a cooldown here and saved before
// the snapshot is built, so the next call finds it already ended.
Task<ZibboQuestSnapshotPtr> LocalZibboQuestEventService::GetSnapshotAsync(CancellationToken token) {
  Preamble p = co_await BeginAsync(token);
  if (!p.document) co_return Builder::BuildAvailableSnapshot(p.config, p.now);
  if (IsActiveExpired(*p.document, p.now)) {
    ExpireRun(*p.document, p.config, p.now);
    co_await _storage->SaveAsync(p.document, token);
  }
  co_return Builder::BuildSnapshot(*p.document, p.config, p.now);
}

// Returns the present snapshot unless a new run may begin; only then is a run created and saved.
Task<ZibboQuestSnapshotPtr> LocalZibboQuestEventService::StartOrResumeRunAsync(
    CancellationToken token) {
  token.ThrowIfCancelled();
  co_await EnsureInitializedAsync(token);
  // Going through GetSnapshotAsync settles an expired run first, so the entry state below is not
  // judged on a run that is already over.
  ZibboQuestSnapshotPtr snapshot = co_await GetSnapshotAsync(token);
  // An active run is resumed, and no run starts on a clock that no time server has confirmed.
  if (snapshot->EntryState != ZibboQuestEntryState::Available || !_timeProvider->IsTrusted())
    co_return snapshot;
  const ZibboQuestEventConfig config = co_await GetConfigAsync(token);
  const DateTime now = Now();
  const ZibboQuestEventSaveData document = co_await CreateRunAsync(config, now, token);
  // The save comes after the whole run is built. If the profiles or the plan fail, the exception
  // leaves the earlier document in place.
  co_await _storage->SaveAsync(document, token);
  co_return Builder::BuildSnapshot(document, config, now);
}

// Builds the document in memory and leaves saving to the caller. The configuration is taken by
// value so that the coroutine's own copy lasts across its awaits.
Task<ZibboQuestEventSaveData> LocalZibboQuestEventService::CreateRunAsync(
    ZibboQuestEventConfig config, DateTime now, CancellationToken token) {
  const std::string runId = NewRunId();
  const ZibboQuestParticipantRoster roster =
      co_await _profileProvider->GetProfilesAsync({config.TotalParticipants, runId, now}, token);
  const int catalogCount = ZibboQuestAvatarIndexHelper::ResolveCatalogCountFromRoster(&roster);
  const auto participant = [](const ZibboQuestParticipantProfile& profile, bool isLocal) {
    ZibboQuestParticipantSaveData saved;
    saved.ParticipantId = profile.ParticipantId;
    saved.Nickname = profile.Nickname;
    saved.AvatarIndex = profile.AvatarIndex;
    saved.IsLocalPlayer = isLocal;
    return saved;
  };
  ZibboQuestEventSaveData document;
  document.Participants.reserve(config.TotalParticipants);
  document.Participants.push_back(participant(roster.LocalPlayerProfile, true));
  // The local player takes one place, so at most TotalParticipants - 1 profiles are used and any
  // surplus is dropped.
  for (int i = 0; i < std::min(config.TotalParticipants - 1, roster.OpponentProfiles.Count()); ++i)
    document.Participants.push_back(participant(roster.OpponentProfiles[i], false));
  // Fills the places the roster left open. For 5 participants and 2 opponent profiles the list
  // holds 3 at this point, so the loop adds opponent-fill-003 and opponent-fill-004, shown as
  // Player 03 and Player 04. The growing number keeps these ids apart; two equal ids would make
  // ApplySimulationChanges throw.
  while (document.Participants.Count() < config.TotalParticipants) {
    const int i = document.Participants.Count();
    document.Participants.push_back(participant(
        {fmt::format("{}{:03}", FallbackOpponentPrefix, i), fmt::format("Player {:02}", i),
         ZibboQuestAvatarIndexHelper::ResolveCyclicIndex(i, catalogCount)},
        false));
  }
  // The plan is drawn from the same id and start time that are saved below as RunId and
  // RunStartedAtUtc. Saving other values would make a later redraw come out differently.
  const ZibboQuestOpponentEliminationPlan plan = CreateOpponentEliminationPlan(config, runId, now);
  document.RunId = runId;
  document.State = State::Active;
  document.TotalSteps = config.TotalSteps;
  document.TotalParticipants = config.TotalParticipants;
  document.SelectedWinnerCount = plan.SelectedWinnerCount;
  document.PoolBulbs = config.PoolBulbs;
  document.OpponentEliminationsPerStep = plan.EliminatedPerStep;
  document.RunStartedAtUtc = now;
  // Kept for CompleteRun, which counts the next daily run from this window.
  document.DailyWindowStartUtc = GetDailyWindowStartUtc(now, config);
  document.RunEndsAtUtc = now + config.RunLifetime;
  co_return document;
}

// Holds no state of its own between calls: a fresh random provider is made each time, so one
// plan's draws do not shift the next one's.
ZibboQuestOpponentEliminationPlan LocalZibboQuestEventService::CreateOpponentEliminationPlan(
    const ZibboQuestEventConfig& config, const std::string& runId, DateTime runStartedAtUtc) {
  const ZibboQuestOpponentEliminationPlanRequest request{
      config.TotalParticipants, config.TotalSteps, config.EliminationSpreadMultiplier,
      config.WinnerProbabilities};
  const std::unique_ptr<IZibboQuestRandomProvider> random =
      _randomProviderFactory(runId, AsUtc(runStartedAtUtc));
  return _eliminationPlanGenerator.Generate(request, *random);
}

// A plan that is missing, or does not fit the tower, is drawn again from the run's own seed.
void LocalZibboQuestEventService::EnsureOpponentEliminationPlan(ZibboQuestEventSaveData& document,
                                                                const ZibboQuestEventConfig& config,
                                                                DateTime now) {
  // The plan stands if the winner count lies between 1 and the number of participants and there is
  // one entry for each step. If the configuration goes from 7 steps to 5 during a run, the saved 7
  // entries no longer fit and a new plan is drawn.
  if (document.SelectedWinnerCount > 0 &&
      document.SelectedWinnerCount <= std::max(1, document.TotalParticipants) &&
      document.OpponentEliminationsPerStep.Count() == config.TotalSteps)
    return;
  // A blank run id gets a new one for the seed only; the document's own id is not changed. The
  // plan itself is saved by the caller, so it is not drawn again at the next level.
  const std::string runId = IsBlank(document.RunId) ? NewRunId() : document.RunId;
  const ZibboQuestOpponentEliminationPlan plan =
      CreateOpponentEliminationPlan(config, runId, document.RunStartedAtUtc.value_or(now));
  // Both values are replaced together, because the eliminations add up to the participants less
  // this winner count.
  document.SelectedWinnerCount = plan.SelectedWinnerCount;
  document.OpponentEliminationsPerStep = plan.EliminatedPerStep;
}

// Moves the local player up one step, lets the opponents follow, and either completes the run or
// records the step as an ordinary transition.
void LocalZibboQuestEventService::ApplyPassedLevel(ZibboQuestEventSaveData& document,
                                                   const ZibboQuestEventConfig& config,
                                                   DateTime now) {
  const int previous = document.LocalPlayerStep;
  const int next = std::min(config.TotalSteps, previous + 1);
  EnsureOpponentEliminationPlan(document, config, now);
  // Looked up with the step being left, not the one reached, and only after the plan has been made
  // sure of.
  const int eliminations = GetOpponentEliminationsForStep(document, previous);
  IdSet advanced, eliminated;
  {
    // This comes before the simulation because GetLocalParticipant may insert a missing entry,
    // which would invalidate the pointers that later steps take into the list.
    ZibboQuestParticipantSaveData& local = GetLocalParticipant(document);
    document.LocalPlayerStep = next;
    local.CurrentStep = next;
    local.Status = Status::Active;
    local.EliminatedStep.reset();
    advanced.Add(local.ParticipantId);
  }
  const ZibboQuestOpponentSimulationResult result =
      _opponentSimulationStrategy->Simulate(SimulationContext(
          document, config, ZibboQuestLevelResultType::Passed, previous, next, eliminations));
  ApplySimulationChanges(document, result, advanced, eliminated);
  // With 7 steps, a pass on step 6 gives next = 7 and completes the run; a pass on step 5 gives 6
  // and the run goes on.
  if (next >= config.TotalSteps)
    return CompleteRun(document, config, now, previous, next, advanced, eliminated);
  SetLastTransition(document,
                    CreateTransition(previous, next, previous, advanced, eliminated, true));
}

// Unlike an expiry, a failure still plays the round for the opponents, and its cooldown counts
// from now.
void LocalZibboQuestEventService::ApplyFailedLevel(ZibboQuestEventSaveData& document,
                                                   const ZibboQuestEventConfig& config,
                                                   DateTime now) {
  const int step = document.LocalPlayerStep;
  EnsureOpponentEliminationPlan(document, config, now);
  const int eliminations = GetOpponentEliminationsForStep(document, step);
  IdSet advanced, eliminated;
  // The opponents go on as after a pass: the step still loses its share of them.
  const ZibboQuestOpponentSimulationResult result =
      _opponentSimulationStrategy->Simulate(SimulationContext(
          document, config, ZibboQuestLevelResultType::Failed, step, step, eliminations));
  ApplySimulationChanges(document, result, advanced, eliminated);
  ZibboQuestParticipantSaveData& local = GetLocalParticipant(document);
  local.Status = Status::Eliminated;
  local.EliminatedStep = local.CurrentStep;
  eliminated.Add(local.ParticipantId);
  document.State = State::Cooldown;
  document.RunEndReason = ZibboQuestRunEndReason::Failed;
  document.CooldownEndsAtUtc = now + config.FailCooldown;
  // Cleared for the same reason as in EndRunAsCooldown: a reward that is present can be claimed.
  document.Reward.reset();
  document.CompletedAtUtc.reset();
  document.NextDailyAvailableAtUtc.reset();
  SetLastTransition(document, CreateTransition(step, step, step, advanced, eliminated, false));
}

// The branches are tried in a fixed order. Expiry comes first, so a pass handed in after the end
// of the run does not count. Each branch leaves a new transition, and the one save at the end
// covers them all.
Task<ZibboQuestSnapshotPtr> LocalZibboQuestEventService::SubmitLevelResultAsync(
    ZibboQuestLevelResultType resultType, bool usedContinue, CancellationToken token) {
  Preamble p = co_await BeginAsync(token);
  if (!p.document) co_return Builder::BuildAvailableSnapshot(p.config, p.now);
  ZibboQuestEventSaveData& document = *p.document;
  // A result that comes after the run has ended changes nothing.
  if (document.State != State::Active) co_return Builder::BuildSnapshot(document, p.config, p.now);
  if (IsActiveExpired(document, p.now)) {
    ExpireRun(document, p.config, p.now);
  } else if (resultType == ZibboQuestLevelResultType::Failed && usedContinue) {
    // A continue buys off the failure: the player stays on the step, the run stays Active, no
    // opponent moves and no step is destroyed. On a pass usedContinue has no effect.
    SetLastTransition(
        document,
        {document.LocalPlayerStep, document.LocalPlayerStep, std::nullopt, {}, {}, false});
  } else if (resultType == ZibboQuestLevelResultType::Failed) {
    ApplyFailedLevel(document, p.config, p.now);
  } else {
    ApplyPassedLevel(document, p.config, p.now);
  }
  co_await _storage->SaveAsync(document, token);
  co_return Builder::BuildSnapshot(document, p.config, p.now);
}

// Returns the amount to pay out but does not credit it anywhere itself. Without a document or a
// reward the answer is 0.
Task<ZibboQuestRewardClaimResult> LocalZibboQuestEventService::ClaimRewardAsync(
    CancellationToken token) {
  Preamble p = co_await BeginAsync(token);
  if (!p.document)
    co_return ZibboQuestRewardClaimResult(Builder::BuildAvailableSnapshot(p.config, p.now), 0,
                                          true);
  ZibboQuestEventSaveData& document = *p.document;
  if (!document.Reward)
    co_return ZibboQuestRewardClaimResult(Builder::BuildSnapshot(document, p.config, p.now), 0,
                                          true);
  // Either sign is enough, so a document on which just one of the two was set does not pay a
  // second time.
  const bool wasClaimed = document.Reward->Claimed || document.State == State::RewardClaimed;
  const int granted = document.Reward->PlayerShareBulbs;
  // Both signs are set before the branch, so the snapshot shows a claimed reward in either case.
  document.Reward->Claimed = true;
  document.State = State::RewardClaimed;
  if (wasClaimed)
    co_return ZibboQuestRewardClaimResult(Builder::BuildSnapshot(document, p.config, p.now), 0,
                                          true);
  // Saved before the amount is handed out: if the save throws, the caller receives nothing to pay.
  // A first claim on a share of 3,333 returns 3,333, a second one 0.
  co_await _storage->SaveAsync(document, token);
  co_return ZibboQuestRewardClaimResult(Builder::BuildSnapshot(document, p.config, p.now), granted,
                                        false);
}

// Needs neither the configuration nor the clock, so it loads the document directly instead of
// through BeginAsync.
Task<> LocalZibboQuestEventService::MarkTransitionPlayedAsync(std::string transitionKey,
                                                              CancellationToken token) {
  token.ThrowIfCancelled();
  if (IsBlank(transitionKey)) co_return;
  co_await EnsureInitializedAsync(token);
  std::optional<ZibboQuestEventSaveData> document = co_await _storage->LoadAsync(token);
  if (!document) co_return;
  // The key is built again from the run and its latest transition, so a late call for an older
  // transition does not mark the new one as played.
  const std::string current = ZibboQuestTransitionPlaybackKey::Build(
      document->RunId, Builder::BuildTransition(&document->LastTransition));
  // A key already stored is left alone as well, which spares a second save when the same
  // transition is reported twice.
  if (!ZibboQuestTransitionPlaybackKey::Matches(transitionKey, current) ||
      ZibboQuestTransitionPlaybackKey::Matches(transitionKey, document->LastPlayedTransitionKey))
    co_return;
  document->LastPlayedTransitionKey = transitionKey;
  co_await _storage->SaveAsync(document, token);
}

Task<ZibboQuestSnapshotPtr> LocalZibboQuestEventService::SyncLocalPlayerProfileAsync(
    std::optional<ZibboQuestProfileView> profile, CancellationToken token) {
  Preamble p = co_await BeginAsync(token);
  if (!p.document) co_return Builder::BuildAvailableSnapshot(p.config, p.now);
  ZibboQuestEventSaveData& document = *p.document;
  // Ended runs keep the name and the avatar that they had.
  if (profile && profile->IsComplete &&
      (document.State == State::Active || document.State == State::RewardReady)) {
    // Only the name and the avatar are taken over. The participant id stays, since the transitions
    // refer to it.
    ZibboQuestParticipantSaveData& local = GetLocalParticipant(document);
    local.Nickname = profile->DisplayName;
    local.AvatarIndex = profile->AvatarIndex;
    co_await _storage->SaveAsync(document, token);
  }
  co_return Builder::BuildSnapshot(document, p.config, p.now);
}

}  // namespace pondero
