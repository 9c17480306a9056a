/*
 * Turns the stored document, the configuration and an instant into the snapshot that the rest of
 * the quest reads. BuildSnapshot first resolves the entry state, meaning what the player can do
 * now, and leaves early with a run-less snapshot when a cooldown is over or new runs are closed.
 * Otherwise it copies the run, marks who moved in the last transition, resolves co-winners by id
 * and works out the next start. The small Resolve functions hold the rules for time limits and
 * fallbacks, and each snapshot is normalized as its last step.
 */
#include "game/quest/service/snapshot_builder.h"

#include <map>

namespace pondero::ZibboQuestSnapshotBuilder {
namespace {

using State = ZibboQuestEventState;

// Shared base of the available and unavailable snapshots: totals and pool come from the
// configuration alone, and no participants, reward or run id are filled in.
std::shared_ptr<ZibboQuestSnapshot> RunLess(State state, const ZibboQuestEventConfig& config,
                                            DateTime now, std::optional<DateTime> nextEligible,
                                            bool afterClosedDays) {
  auto snapshot = std::make_shared<ZibboQuestSnapshot>();
  snapshot->State = snapshot->EntryState = state;
  snapshot->TotalSteps = config.TotalSteps;
  snapshot->TotalParticipants = config.TotalParticipants;
  snapshot->PoolBulbs = config.PoolBulbs;
  snapshot->GeneratedAtUtc = now;
  snapshot->NextEligibleRunAtUtc = nextEligible;
  snapshot->IsNextRunAfterClosedDays = afterClosedDays;
  snapshot->Normalize();
  return snapshot;
}

bool Contains(const List<std::string>& ids, const std::string& id) { return ids.Contains(id); }

}  // namespace

bool CanOfferNewRunsAt(const ZibboQuestEventConfig& config,
                       const ZibboQuestWeeklySchedule& schedule, DateTime at) {
  return config.IsEnabled && schedule.IsOpenAt(at);
}

std::optional<DateTime> ResolveNextOpeningAtUtc(const ZibboQuestEventConfig& config,
                                                const ZibboQuestWeeklySchedule& schedule,
                                                DateTime at) {
  // A disabled quest has no next opening, whatever its schedule says.
  if (!config.IsEnabled) return std::nullopt;
  return schedule.GetNextOpeningAtOrAfter(at);
}

ZibboQuestSnapshotPtr BuildAvailableSnapshot(const ZibboQuestEventConfig& config, DateTime now,
                                             std::optional<DateTime> nextEligible) {
  const auto schedule = ZibboQuestWeeklySchedule::FromConfig(config);
  // When new runs are closed, the caller's nextEligible is dropped in favour of the next scheduled
  // opening, so callers need not check the schedule themselves.
  if (!CanOfferNewRunsAt(config, schedule, now))
    return BuildUnavailableSnapshot(config, now, ResolveNextOpeningAtUtc(config, schedule, now));
  return RunLess(State::Available, config, now, nextEligible, false);
}

ZibboQuestSnapshotPtr BuildUnavailableSnapshot(const ZibboQuestEventConfig& config, DateTime now,
                                               std::optional<DateTime> nextOpening) {
  // The flag is set even for a disabled quest, where nextOpening may be empty.
  return RunLess(State::Unavailable, config, now, nextOpening, true);
}

// Decides from the clock what the stored state means now, without updating the document. A limit
// equal to now already counts as over: a cooldown ending at 12:00 is Available at 12:00. If the
// end is not stored, the wait goes on.
ZibboQuestEntryState ResolveEntryState(const ZibboQuestEventSaveData& document, DateTime now) {
  switch (document.State) {
    case State::Available:
    case State::Active:
    case State::RewardReady:
      return document.State;
    case State::Cooldown:
      return document.CooldownEndsAtUtc && *document.CooldownEndsAtUtc <= now ? State::Available
                                                                              : State::Cooldown;
    // A claimed reward never comes out as RewardClaimed here; until the daily window passes it is
    // reported as UnavailableUntilDailyWindow.
    case State::RewardClaimed:
    case State::UnavailableUntilDailyWindow:
      return document.NextDailyAvailableAtUtc && *document.NextDailyAvailableAtUtc <= now
                 ? State::Available
                 : State::UnavailableUntilDailyWindow;
    default:
      return State::Unavailable;
  }
}

ZibboQuestEventState ResolveSnapshotState(const ZibboQuestEventSaveData& document,
                                          ZibboQuestEntryState entryState) {
  // Only a finished daily wait is rewritten. A claimed run whose window has passed keeps State
  // RewardClaimed while its EntryState is Available, so the two fields can differ in one snapshot.
  return entryState == State::Available && document.State == State::UnavailableUntilDailyWindow
             ? State::Available
             : document.State;
}

std::optional<DateTime> ResolveNextEligibleRunAtUtc(const ZibboQuestEventSaveData& document,
                                                    ZibboQuestEntryState entryState) {
  switch (entryState) {
    // RewardReady has a date too, so the next start is known before the reward is claimed.
    case State::RewardReady:
    case State::RewardClaimed:
    case State::UnavailableUntilDailyWindow:
      return document.NextDailyAvailableAtUtc;
    case State::Cooldown:
      return document.CooldownEndsAtUtc;
    // Entry is open again, so the date returned here is the limit that has just passed; it depends
    // on which wait the document still records.
    case State::Available:
      if (document.State == State::Cooldown) return document.CooldownEndsAtUtc;
      if (document.State == State::RewardClaimed) return document.NextDailyAvailableAtUtc;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool IsWaitingEntry(ZibboQuestEntryState entryState) {
  return entryState == State::Cooldown || entryState == State::RewardClaimed ||
         entryState == State::UnavailableUntilDailyWindow;
}

ZibboQuestTransition BuildTransition(const ZibboQuestTransitionSaveData* saved) {
  if (!saved) return {};
  return {saved->PreviousStep,
          saved->NewStep,
          saved->DestroyedStep,
          saved->AdvancedParticipantIds,
          saved->EliminatedParticipantIds,
          saved->LocalPlayerAdvanced};
}

// A stored count below 1 means that none was selected, and the fallback is used, limited to the
// number of participants but at least 1. A stored count is only capped: 12 winners among 10
// participants become 10.
int ResolveSelectedWinnerCount(const ZibboQuestEventSaveData& document,
                               const ZibboQuestEventConfig& config) {
  if (document.SelectedWinnerCount < 1)
    return std::max(
        1, std::min(ZibboQuestEventConfig::DefaultFallbackWinnerCount, config.TotalParticipants));
  return std::min(document.SelectedWinnerCount, std::max(1, config.TotalParticipants));
}

// The first amount found wins: the reward, then the document, then the configuration. A run
// therefore keeps its stored pool when the configured one changes. A negative amount becomes 0 and
// does not pass the choice on to the next source.
int ResolvePoolBulbs(const ZibboQuestEventSaveData* document, const ZibboQuestEventConfig& config) {
  if (document && document->Reward) return std::max(0, document->Reward->PoolBulbs);
  if (document && document->PoolBulbs) return std::max(0, *document->PoolBulbs);
  return std::max(0, config.PoolBulbs);
}

ZibboQuestSnapshotPtr BuildSnapshot(const ZibboQuestEventSaveData& document,
                                    const ZibboQuestEventConfig& config, DateTime now) {
  // Once a cooldown is over, the run that ended is no longer shown.
  if (document.State == State::Cooldown && document.CooldownEndsAtUtc &&
      *document.CooldownEndsAtUtc <= now)
    return BuildAvailableSnapshot(config, now, document.CooldownEndsAtUtc);
  const auto schedule = ZibboQuestWeeklySchedule::FromConfig(config);
  const ZibboQuestEntryState entry = ResolveEntryState(document, now);
  // The schedule only blocks new starts. An active run or an unclaimed reward has another entry
  // state and is still shown on a closed day.
  if (entry == State::Available && !CanOfferNewRunsAt(config, schedule, now))
    return BuildUnavailableSnapshot(config, now, ResolveNextOpeningAtUtc(config, schedule, now));

  auto snapshot = std::make_shared<ZibboQuestSnapshot>();
  snapshot->State = ResolveSnapshotState(document, entry);
  snapshot->EntryState = entry;
  snapshot->LatestTransition = BuildTransition(&document.LastTransition);
  // The transition is built before the participants because each of them is marked as advanced or
  // eliminated by looking up its id in these lists.
  const ZibboQuestTransition& transition = snapshot->LatestTransition;
  std::map<std::string, const ZibboQuestParticipant*> byId;
  for (const ZibboQuestParticipantSaveData& saved : document.Participants) {
    snapshot->Participants.push_back(
        {{saved.ParticipantId, saved.Nickname, saved.AvatarIndex},
         saved.IsLocalPlayer,
         std::max(0, saved.CurrentStep),
         saved.Status,
         saved.EliminatedStep,
         Contains(transition.AdvancedParticipantIds, saved.ParticipantId),
         Contains(transition.EliminatedParticipantIds, saved.ParticipantId)});
  }
  // A second loop is needed because byId keeps pointers into Participants, and growing that list
  // during the first loop could move its elements. The participants must not be added to or
  // reordered while byId is in use.
  for (const ZibboQuestParticipant& participant : snapshot->Participants) {
    if (!byId.emplace(participant.ParticipantId(), &participant).second)
      throw InvalidOperationError(fmt::format("Participant id '{}' appears twice in the run.",
                                              participant.ParticipantId()));
    if (participant.IsSuccessful()) snapshot->PlayersRemaining++;
  }
  if (document.Reward) {
    List<ZibboQuestParticipantProfile> coWinners;
    // A co-winner id without a participant is left out, so this list can be shorter than the
    // stored WinnerCount, which is passed on as it is.
    for (const std::string& id : document.Reward->CoWinnerParticipantIds)
      if (const auto found = byId.find(id); found != byId.end())
        coWinners.push_back(found->second->Profile);
    snapshot->Reward.emplace(document.Reward->PoolBulbs, document.Reward->WinnerCount,
                             document.Reward->PlayerShareBulbs, document.Reward->Claimed,
                             std::move(coWinners));
  }
  // A waiting player's next start moves on to the next open quest day.
  const std::optional<DateTime> next = ResolveNextEligibleRunAtUtc(document, entry);
  // If the wait ends on a closed day, the date moves to the next opening. With the quest disabled
  // there is no opening to find, and the stored limit is kept.
  if (next)
    snapshot->NextEligibleRunAtUtc =
        config.IsEnabled ? ResolveNextOpeningAtUtc(config, schedule, *next) : next;
  // This tests the original limit, not the moved date, which would fall in an open period and hide
  // the delay. Without a date, only a disabled quest sets the flag.
  if (IsWaitingEntry(entry))
    snapshot->IsNextRunAfterClosedDays =
        next ? !CanOfferNewRunsAt(config, schedule, *next) : !config.IsEnabled;

  snapshot->RunEndReason = document.RunEndReason;
  snapshot->RunId = document.RunId;
  snapshot->LocalPlayerStep = document.LocalPlayerStep;
  snapshot->LastPlayedTransitionKey = document.LastPlayedTransitionKey;
  snapshot->RunStartedAtUtc = document.RunStartedAtUtc;
  snapshot->DailyWindowStartUtc = document.DailyWindowStartUtc;
  snapshot->RunEndsAtUtc = document.RunEndsAtUtc;
  snapshot->CooldownEndsAtUtc = document.CooldownEndsAtUtc;
  snapshot->CompletedAtUtc = document.CompletedAtUtc;
  snapshot->NextDailyAvailableAtUtc = document.NextDailyAvailableAtUtc;
  // Totals stored with the run take precedence, so changing the configuration does not resize a
  // run in progress; 0 or less falls back to the configuration.
  snapshot->TotalSteps = document.TotalSteps > 0 ? document.TotalSteps : config.TotalSteps;
  snapshot->TotalParticipants =
      document.TotalParticipants > 0 ? document.TotalParticipants : config.TotalParticipants;
  snapshot->SelectedWinnerCount = ResolveSelectedWinnerCount(document, config);
  snapshot->PoolBulbs = ResolvePoolBulbs(&document, config);
  snapshot->GeneratedAtUtc = now;
  // Normalizing comes last so that it sees all the fields set above.
  snapshot->Normalize();
  return snapshot;
}

}  // namespace pondero::ZibboQuestSnapshotBuilder
