/*
 * Turns stored arena records and entry conditions into what the screens show, without changing a
 * record. ToView copies one record and works out its multiplier and path, measuring progress
 * through PathProgress as StepsReached does. On the entry side, the unlock state feeds
 * EvaluateBase, and Present weighs that check and the one from EvaluateNewEntry against matches
 * already joined. The current time comes in as a parameter, and no state is kept between calls.
 */
#include "game/arena/model/arena_views.h"

#include <fmt/format.h>

namespace pondero {

using namespace ZibboArenaScoring;  // NOLINT(google-build-using-namespace)

int64_t ZibboArenaRecordProjection::PathProgress(const ZibboArenaRecordData& record) {
  return ZibboArenaPath::Progress(record.Score, record.EntryPoints);
}

int ZibboArenaRecordProjection::StepsReached(const ZibboArenaRecordData& record) {
  // A record without rules counts as having reached no step, whereas ToView falls back to default
  // rules.
  return record.Rules ? ZibboArenaPath::StepsReached(*record.Rules, PathProgress(record)) : 0;
}

std::string ZibboArenaRecordProjection::ResultKey(const ZibboArenaRecordData& record) {
  return fmt::format("{}_{}", record.MatchId.ToHex(), record.Score);
}

std::optional<ZibboArenaRecordView> ZibboArenaRecordProjection::ToView(
    const ZibboArenaRecordData* record) {
  if (!record) return std::nullopt;
  // The view's Rules are thus never null, and the multiplier and path below come from the same
  // set.
  const ZibboArenaRulesPtr rules =
      record->Rules ? record->Rules : std::make_shared<ZibboArenaRules>();
  const int64_t progress = PathProgress(*record);
  // Values match the view's members by position. A record with no seen progress takes the current
  // one as seen, so it starts with no unseen steps.
  return ZibboArenaRecordView{record->MatchId,
                              record->PlayerId,
                              record->StartUtc,
                              record->EndUtc,
                              record->Score,
                              record->Streak,
                              MultiplierForStreak(*rules, record->Streak),
                              ZibboArenaPath::Describe(*rules, progress),
                              record->JoinKind,
                              record->FinalRank,
                              record->FinalScore,
                              record->GroupSize,
                              record->LastKnownRank,
                              rules,
                              record->IntroShown,
                              record->ResultShown,
                              record->SeenRank,
                              record->SeenScore,
                              record->SeenPathProgress.value_or(progress)};
}

std::optional<ZibboArenaLevelResultData> ZibboArenaRecordProjection::UnshownLevelResult(
    const List<ZibboArenaRecordPtr>& records, DateTime now) {
  ZibboArenaRecordPtr latest;
  for (const auto& record : records) {
    // Of equal join times the first in the list stays. Ended matches take part too: if the latest
    // joined is over, nothing is returned, even when an older match has an unshown result.
    if (!latest || record->JoinedAtUtc > latest->JoinedAtUtc) latest = record;
  }
  if (!latest || !latest->LastResult || now >= latest->EndUtc ||
      latest->LastResult->Key == latest->LastShownResultKey) {
    return std::nullopt;
  }
  return latest->LastResult;
}

ZibboArenaRecordPtr ZibboArenaRecordProjection::FindOpenRecord(
    const List<ZibboArenaRecordPtr>& records, DateTime now) {
  ZibboArenaRecordPtr open;
  for (const auto& record : records) {
    // A match ending exactly now is over, while one whose start still lies ahead counts as open.
    if (record->EndUtc > now && (!open || record->StartUtc > open->StartUtc)) open = record;
  }
  return open;
}

EventUnlockState ZibboArenaEntryRules::UnlockStateFor(const ZibboArenaConfig& config,
                                                      IZibboArenaProgressInfo& progress) {
  return EventUnlockRule::Evaluate(progress.ReachedMainLevelNo(), config.EntryVisibilityStartLevel,
                                   config.UnlockLevel, progress.FailSystemStartLevel());
}

// The first failing check wins and the unlock comes last, so Locked also says that the arena is
// enabled, has a tournament and is visible. Present relies on this to show a locked entry.
ZibboArenaBaseCheck ZibboArenaEntryRules::EvaluateBase(const ZibboArenaConfig* config,
                                                       bool isTestBuild,
                                                       bool remoteConfigInitialized,
                                                       const EventUnlockState& unlock) {
  if (!config) throw ArgumentError("config: a configuration is required.");
  if (!config->Enabled) return ZibboArenaBaseCheck::Disabled;
  if (!remoteConfigInitialized) return ZibboArenaBaseCheck::RemoteConfigNotReady;
  if (config->TournamentIdFor(isTestBuild).IsEmpty()) return ZibboArenaBaseCheck::NoTournament;
  if (!unlock.IsVisible) return ZibboArenaBaseCheck::NotVisible;
  if (!unlock.IsUnlocked) return ZibboArenaBaseCheck::Locked;
  return ZibboArenaBaseCheck::Ok;
}

ZibboArenaNewEntryCheck ZibboArenaEntryRules::EvaluateNewEntry(
    const std::optional<ZibboArenaEventInfo>& info, DateTime now, int entryCloseMinutes,
    bool contentEnd) {
  if (!info) return ZibboArenaNewEntryCheck::Unknown;
  if (!info->IsActive || now < info->StartUtc) return ZibboArenaNewEntryCheck::NoActiveArena;
  if (now >= info->EndUtc) return ZibboArenaNewEntryCheck::NoActiveArena;
  // Tested before the closing time, so that contentEnd gives ContentEnd even in the last minutes;
  // Present can show that as Locked, but hides EntryClosed.
  if (contentEnd) return ZibboArenaNewEntryCheck::ContentEnd;
  // With an end at 12:00 and 30 closing minutes, 11:29 is still Ok and 11:30 is already
  // EntryClosed.
  if (info->EndUtc - now <= TimeSpan::FromMinutes(entryCloseMinutes)) {
    return ZibboArenaNewEntryCheck::EntryClosed;
  }
  return ZibboArenaNewEntryCheck::Ok;
}

ZibboArenaEntryState ZibboArenaEntryRules::Present(const ZibboArenaPresentationInput& input) {
  using enum ZibboArenaNewEntryCheck;
  // Joined matches come before the checks, so their entry stays even when Base is Disabled; an
  // ended one outranks an open one.
  if (input.HasEndedPending) return ZibboArenaEntryState::Ended;
  if (input.HasOpenRecord) return ZibboArenaEntryState::Joined;
  if (input.Base == ZibboArenaBaseCheck::Ok) {
    if (input.NewEntry == Ok) return ZibboArenaEntryState::Open;
    return input.NewEntry == ContentEnd ? ZibboArenaEntryState::Locked
                                        : ZibboArenaEntryState::Hidden;
  }
  if (input.Base == ZibboArenaBaseCheck::Locked && input.IsArenaActiveKnown &&
      (input.NewEntry == Ok || input.NewEntry == ContentEnd)) {
    return ZibboArenaEntryState::Locked;
  }
  return ZibboArenaEntryState::Hidden;
}

bool ZibboArenaEntryRules::HasUnseenSteps(const ZibboArenaRules& rules, int64_t pathProgress,
                                          int64_t seenPathProgress, int pendingStepRewards) {
  if (pendingStepRewards < 1) return false;
  // Step counts are compared, not points: progress that grows within the same step gives false.
  return ZibboArenaPath::StepsReached(rules, seenPathProgress) <
         ZibboArenaPath::StepsReached(rules, pathProgress);
}

}  // namespace pondero
