/*
 * Keeps the arena records and scores wins and losses against them, joining a match on the server
 * when a win comes while none is open. A win goes from RecordWinAsync to ApplyWin, which changes
 * the record, saves it, adds rewards, reports, and then asks for the score to be sent. GetSnapshot
 * joins the records, the pending rewards and the cached event into one view. The helper parts
 * reach the records, the save and the reports through callbacks made in Create. The service can be
 * retired during an await or a handler call, so the flag is read again after such points.
 */
#include "game/arena/model/arena_service.h"

#include "engine/base/log.h"

namespace pondero {
namespace {

namespace Records = ZibboArenaRecordProjection;

// Turns a failed base check into the reason text of an uncounted win. Ok leaves the switch and
// reaches the throw. There is no default case, so a compiler can warn when a new check value is
// not handled.
std::string ReasonFor(ZibboArenaBaseCheck check) {
  switch (check) {
    case ZibboArenaBaseCheck::Disabled:
      return ZibboArenaWinOutcome::REASON_DISABLED;
    case ZibboArenaBaseCheck::RemoteConfigNotReady:
      return ZibboArenaWinOutcome::REASON_REMOTE_CONFIG_NOT_READY;
    case ZibboArenaBaseCheck::NoTournament:
      return ZibboArenaWinOutcome::REASON_NO_TOURNAMENT;
    case ZibboArenaBaseCheck::NotVisible:
      return ZibboArenaWinOutcome::REASON_NOT_VISIBLE;
    case ZibboArenaBaseCheck::Locked:
      return ZibboArenaWinOutcome::REASON_LOCKED;
    case ZibboArenaBaseCheck::Ok:
      break;
  }
  throw OutOfRangeError("check: Only a failed base check has a reason.");
}

// A status other than Rejected is reported as no connection, Unknown included.
std::string CallReason(ZibboArenaCallStatus status) {
  return status == ZibboArenaCallStatus::Rejected ? ZibboArenaWinOutcome::REASON_REJECTED
                                                  : ZibboArenaWinOutcome::REASON_NO_CONNECTION;
}

// Names the missing part in the error, so a wiring mistake shows when the service is built and not
// at its first use.
template <class T>
void Require(const std::shared_ptr<T>& part, std::string_view name) {
  if (!part) {
    throw ArgumentError(
        fmt::format("dependencies: ZibboArenaServiceDependencies.{} is required.", name));
  }
}

}  // namespace

// Building takes two steps, because the helper parts need callbacks with a weak pointer, and that
// exists only once a shared pointer owns the service. The constructor alone sets up no submitter,
// final ranks or board loader, so instances should come from here.
std::shared_ptr<ZibboArenaService> ZibboArenaService::Create(ZibboArenaServiceDependencies d) {
  auto service = std::make_shared<ZibboArenaService>(std::move(d));
  // The parts hold the service weakly: a pass that outlives it finds it retired.
  const std::weak_ptr<ZibboArenaService> weak = service;
  // In order: the user's records, save, report, and the retired check. Once the service is gone
  // they give an empty list, do nothing, drop the report, and answer true.
  ZibboArenaServiceCallbacks callbacks{[weak] {
                                         const auto self = weak.lock();
                                         return self ? self->CurrentUserRecords()
                                                     : List<ZibboArenaRecordPtr>{};
                                       },
                                       [weak] {
                                         if (const auto self = weak.lock()) self->Save();
                                       },
                                       [weak](const std::function<void()>& report) {
                                         if (const auto self = weak.lock()) self->Notify(report);
                                       },
                                       [weak] {
                                         const auto self = weak.lock();
                                         return !self || self->_isRetired;
                                       }};
  service->_submitter = std::make_shared<ZibboArenaScoreSubmitter>(
      service->_tournament, service->_clock, service->_observer, callbacks);
  service->_finalRanks = std::make_shared<ZibboArenaFinalRanks>(
      service->_tournament, service->_clock, service->_rewardBook, service->_observer, callbacks);
  service->_boardLoader =
      std::make_shared<ZibboArenaBoardLoader>(service->_tournament, service->_profilesForBoards,
                                              service->_clock, callbacks.save, callbacks.isRetired);
  return service;
}

ZibboArenaService::ZibboArenaService(ZibboArenaServiceDependencies d)
    : _isTestBuild(d.IsTestBuild) {
  // The checks run before the first move and before the store is loaded, so a missing part throws
  // with no work done.
  Require(d.Config, "Config");
  Require(d.RemoteConfig, "RemoteConfig");
  Require(d.Progress, "Progress");
  Require(d.Identity, "Identity");
  Require(d.Tournament, "Tournament");
  Require(d.Profiles, "Profiles");
  Require(d.Clock, "Clock");
  Require(d.Storage, "Storage");
  Require(d.Grants, "Grants");
  _config = std::move(d.Config);
  _remoteConfig = std::move(d.RemoteConfig);
  _progress = std::move(d.Progress);
  _identity = std::move(d.Identity);
  _tournament = std::move(d.Tournament);
  _profilesForBoards = std::move(d.Profiles);
  _clock = std::move(d.Clock);
  _storage = std::move(d.Storage);
  _rewardBook = std::make_shared<ZibboArenaRewardBook>(std::move(d.Grants));
  // The observer may be left out; the no-op one takes its place, so the reporting code needs no
  // null check.
  _observer = d.Observer ? std::move(d.Observer) : std::make_shared<NoOpZibboArenaEventObserver>();
  _store = _storage->Load();
  // Records of earlier versions: the rules they lack are the defaults, never the remote ones.
  const ZibboArenaRulesPtr defaults = ZibboArenaConfig::CreateDefaultRules();
  for (const auto& record : _store->Records) {
    // Scoring dereferences Rules without a check, so no record may be left without them.
    if (!record->Rules) record->Rules = defaults;
    // A record without a seen mark takes its present progress as seen, so steps reached long ago
    // are not shown as new. The seen rank is filled in only along with it; a record that has the
    // mark but no seen rank keeps that rank empty.
    if (!record->SeenPathProgress) {
      record->SeenPathProgress = Records::PathProgress(*record);
      if (!record->SeenRank) record->SeenRank = record->LastKnownRank;
    }
  }
}

// The store can hold records of several users, so work for the signed-in user starts from this
// filter. Until the identity is ready the list is empty, and no record then counts as open. The
// list shares its records with the store, so a change made to one is stored by the next Save.
List<ZibboArenaRecordPtr> ZibboArenaService::CurrentUserRecords() {
  List<ZibboArenaRecordPtr> records;
  if (!_identity->IsReady()) return records;
  const Guid user = _identity->UserId();
  for (const auto& record : _store->Records) {
    if (record->UserId == user) records.push_back(record);
  }
  return records;
}

// Prunes, writes the store and then tells the listeners, in that order, so a handler that reads
// the records sees what was stored. Once the service is retired it neither writes nor reports.
void ZibboArenaService::Save() {
  if (_isRetired) return;
  // Read before pruning, as the pruner must be told which players are still owed a reward.
  const std::set<Guid> owed = _rewardBook->PlayerIdsWithPendingRewards();
  ZibboArenaRecordPruner::Prune(_store->Records, _clock->UtcNow(),
                                [&](const auto& record) { return owed.contains(record.PlayerId); });
  _storage->Save(_store);
  // Storing may itself have led to retirement, after which no handler may be called.
  if (_isRetired) return;
  _changed();
  Notify([this] { _observer->OnRecordsChanged(); });
}

// Runs the report as the single handler of a one-time event, which gives it the isolation of the
// other arena events: an exception in the observer is logged and does not stop the scoring that
// raised it.
void ZibboArenaService::Notify(const std::function<void()>& report) {
  if (_isRetired) return;
  ZibboArenaHandlers once;
  once.Subscribe(report);
  once();
}

ZibboArenaRecordPtr ZibboArenaService::OpenRecord(DateTime now) {
  return Records::FindOpenRecord(CurrentUserRecords(), now);
}

// Matches by id and not by time, so it also finds a record that OpenRecord would pass over. Null
// means the signed-in user has no record of the match.
ZibboArenaRecordPtr ZibboArenaService::RecordOfMatch(Guid match) {
  for (const auto& record : CurrentUserRecords()) {
    if (record->MatchId == match) return record;
  }
  return nullptr;
}

ZibboArenaBaseCheck ZibboArenaService::BaseCheck(const ZibboArenaConfig& config) {
  return ZibboArenaEntryRules::EvaluateBase(
      &config, _isTestBuild, _remoteConfig->IsInitialized(),
      ZibboArenaEntryRules::UnlockStateFor(config, *_progress));
}

// Tells whether the moment has come at which the cached answer stops being true. An active event
// that ends at 18:00 has passed from 18:00 on. An inactive one read at 10:00 with a start at 12:00
// has passed from 12:00 on. An inactive event whose start was already behind it when read has no
// such moment, so this stays false.
bool ZibboArenaService::HasWindowPassed(const CachedEvent& cached, DateTime now) {
  if (cached.info.IsActive) return now >= cached.info.EndUtc;
  if (cached.info.StartUtc > cached.readAt) return now >= cached.info.StartUtc;
  return false;
}

// Serves the snapshot and sets no age limit, unlike FreshEventInfo, so an older answer can still
// be shown while its window lasts. An answer read for another tournament is ignored.
std::optional<ZibboArenaEventInfo> ZibboArenaService::CachedEventInfo(
    const ZibboArenaConfig& config, DateTime now) {
  if (!_eventInfo || _eventInfo->tournament != config.TournamentIdFor(_isTestBuild) ||
      HasWindowPassed(*_eventInfo, now)) {
    return std::nullopt;
  }
  return _eventInfo->info;
}

std::optional<ZibboArenaEventInfo> ZibboArenaService::FreshEventInfo(Guid tournament,
                                                                     DateTime now) {
  if (!_eventInfo || _eventInfo->tournament != tournament || HasWindowPassed(*_eventInfo, now)) {
    return std::nullopt;
  }
  const TimeSpan age = now - _eventInfo->readAt;
  // A negative age means the clock has gone back since the read, so the answer's real age is
  // unknown and it is not used. An age of exactly the limit is already too old.
  if (age < TimeSpan::Zero() || age >= TimeSpan::FromMinutes(EVENT_INFO_MAX_AGE_MINUTES)) {
    return std::nullopt;
  }
  return _eventInfo->info;
}

// Takes the time, the records and the pending rewards once at the start, so that the parts of the
// view agree with each other.
ZibboArenaSnapshot ZibboArenaService::GetSnapshot() {
  const ZibboArenaConfigPtr config = _config->Current();
  const DateTime now = _clock->UtcNow();
  const List<ZibboArenaRecordPtr> records = CurrentUserRecords();
  const ZibboArenaRecordPtr open = Records::FindOpenRecord(records, now);
  const auto pending = _rewardBook->ReadPending(records);

  // Picks the ended match to present: the one that ended earliest among those whose result is
  // unshown or whose player has rewards pending. If matches ended on Monday and Wednesday with
  // neither shown, Monday's comes first, and Wednesday's follows once Monday's is shown and its
  // rewards are gone.
  ZibboArenaRecordPtr ended;
  for (const auto& record : records) {
    if (record->EndUtc > now) continue;
    if (record->ResultShown && !pending.HasAny(record->PlayerId)) continue;
    if (!ended || record->EndUtc < ended->EndUtc) ended = record;
  }
  const auto openPlayer = open ? std::optional(open->PlayerId) : std::nullopt;
  const auto endedPlayer = ended ? std::optional(ended->PlayerId) : std::nullopt;

  ZibboArenaSnapshot snapshot;
  snapshot.PendingStepRewards = pending.StepsOf(openPlayer);
  if (open) {
    const int64_t progress = Records::PathProgress(*open);
    // A missing seen mark is read as the present progress, so by itself it makes no step look new.
    snapshot.HasUnseenSteps = ZibboArenaEntryRules::HasUnseenSteps(
        *open->Rules, progress, open->SeenPathProgress.value_or(progress),
        snapshot.PendingStepRewards.Count());
  }
  const EventUnlockState unlock = ZibboArenaEntryRules::UnlockStateFor(*config, *_progress);
  const auto cached = CachedEventInfo(*config, now);
  std::optional<DateTime> activeEnd;
  // The active flag may be older than now, so the window is checked as well, with the start
  // included and the end excluded.
  if (cached && cached->IsActive && cached->StartUtc <= now && now < cached->EndUtc) {
    activeEnd = cached->EndUtc;
  }
  const ZibboArenaBaseCheck base = ZibboArenaEntryRules::EvaluateBase(
      config.get(), _isTestBuild, _remoteConfig->IsInitialized(), unlock);
  const bool contentEnd = _progress->IsAllMainLevelsCompleted();
  const ZibboArenaNewEntryCheck newEntry =
      _clock->IsTrusted() ? ZibboArenaEntryRules::EvaluateNewEntry(
                                cached, now, config->EntryCloseMinutesBeforeEnd, contentEnd)
                          : ZibboArenaNewEntryCheck::Unknown;
  snapshot.LevelToComplete = unlock.LevelToComplete();
  snapshot.IsContentEnd = contentEnd;
  // The open match's own end goes before the event's end, as it is the one the player's score
  // depends on.
  snapshot.ArenaEndUtc = open ? std::optional(open->EndUtc) : activeEnd;
  snapshot.OpenRecord = Records::ToView(open.get());
  snapshot.EndedRecord = Records::ToView(ended.get());
  // The entry bonus is looked up for the open match and the rank reward for the ended one, so one
  // snapshot can carry both.
  snapshot.PendingEntryBonus = pending.Find(openPlayer, ZibboArenaRewardKind::Entry);
  snapshot.PendingRankReward = pending.Find(endedPlayer, ZibboArenaRewardKind::Rank);
  snapshot.PendingEndedRewards = pending.ClaimedWithResult(endedPlayer);
  snapshot.UnshownLevelResult = Records::UnshownLevelResult(records, now);
  snapshot.TutorialShown = _store->TutorialShown;
  snapshot.EntryState = ZibboArenaEntryRules::Present(
      {ended != nullptr, open != nullptr, base, newEntry, activeEnd.has_value()});
  snapshot.AutoOpenOnStep = config->AutoOpenOnStep;
  return snapshot;
}

// Reads the event from the server unless a fresh answer is at hand; force skips that test. A
// failed or empty reply leaves the cache as it was, so a lost connection does not wipe what is
// known.
Task<> ZibboArenaService::RefreshEventInfoAsync(bool force, CancellationToken token) {
  const Guid tournament = _config->Current()->TournamentIdFor(_isTestBuild);
  if (_isRetired || tournament.IsEmpty()) co_return;
  if (!force && FreshEventInfo(tournament, _clock->UtcNow())) co_return;
  const auto reply = co_await _tournament->GetEventInfoAsync(tournament, token);
  if (_isRetired || !reply.IsSuccess() || !reply.Value) co_return;
  // Observed before the read time is taken below, so a correction of the clock is already in it
  // and does not distort the answer's age later.
  _clock->Observe(reply.Value->ServerNowUtc);
  // An answer for another tournament does not count as earlier, so a switch of tournament is
  // announced even when the times are equal.
  const std::optional<CachedEvent> earlier =
      _eventInfo && _eventInfo->tournament == tournament ? _eventInfo : std::nullopt;
  _eventInfo = CachedEvent{*reply.Value, tournament, _clock->UtcNow()};
  // Listeners are called only when the flag or the window differs. The server's time is left out
  // of the comparison, because it moves on with each reply.
  if (!earlier || earlier->info.IsActive != reply.Value->IsActive ||
      earlier->info.StartUtc != reply.Value->StartUtc ||
      earlier->info.EndUtc != reply.Value->EndUtc) {
    if (!_isRetired) _changed();
  }
}

// True only when an answer is held and its window has passed. A missing answer gives false, and
// age alone does not make one stale here.
bool ZibboArenaService::IsEventInfoStale() {
  if (_isRetired || !_eventInfo) return false;
  const Guid tournament = _config->Current()->TournamentIdFor(_isTestBuild);
  return !tournament.IsEmpty() && tournament == _eventInfo->tournament &&
         HasWindowPassed(*_eventInfo, _clock->UtcNow());
}

// Tries the nearest match first: a record open on this device, then a player the server already
// has, then a new join. Only the last is subject to the entry check. Each await may outlast the
// service, so the retired flag is read after each one before anything is changed.
Task<ZibboArenaWinOutcome> ZibboArenaService::RecordWinAsync(ZibboArenaWinInput input,
                                                             CancellationToken token) {
  using Outcome = ZibboArenaWinOutcome;
  if (_isRetired) co_return Outcome::NotCounted(Outcome::REASON_RETIRED);
  if (!_identity->IsReady()) co_return Outcome::NotCounted(Outcome::REASON_IDENTITY_NOT_READY);
  // Read before the first await, so a new record belongs to the user who was signed in when the
  // win came.
  const Guid user = _identity->UserId();
  if (const auto open = OpenRecord(_clock->UtcNow())) {
    // Once joined, wins are scored here at once and sent later.
    co_return Outcome::Scored(ApplyWin(*open, input, false));
  }
  // Read once, so the checks, the tournament id and the rules of a new record come from one
  // config, even if Current gives another by the time the server answers.
  const ZibboArenaConfigPtr config = _config->Current();
  // Comes after the open-record path on purpose: an arena that is disabled or locked takes no new
  // entries, while a match under way still scores.
  const ZibboArenaBaseCheck base = BaseCheck(*config);
  if (base != ZibboArenaBaseCheck::Ok) co_return Outcome::NotCounted(ReasonFor(base));
  const Guid tournament = config->TournamentIdFor(_isTestBuild);

  // Asked before joining, since the server may hold a player that has no record here, for example
  // after local data was lost.
  const auto active = co_await _tournament->GetActivePlayerAsync(tournament, token);
  if (_isRetired) co_return Outcome::NotCounted(Outcome::REASON_RETIRED);
  if (!active.IsSuccess()) co_return Outcome::NotCounted(CallReason(active.Status));
  if (active.Value) {
    _clock->Observe(active.Value->ServerNowUtc);
    co_return co_await RecordWinOnServerPlayer(*active.Value, ZibboArenaJoinKind::AdoptedEmpty,
                                               user, tournament, config->Rules, input);
  }

  co_await RefreshEventInfoAsync(false, token);
  if (_isRetired) co_return Outcome::NotCounted(Outcome::REASON_RETIRED);
  const DateTime now = _clock->UtcNow();
  // The time is read again after the awaits, and a fresh answer is required. If the refresh failed
  // and the old answer is too old, info is empty and goes into the check that way.
  const auto info = FreshEventInfo(tournament, now);
  const ZibboArenaNewEntryCheck check =
      _clock->IsTrusted()
          ? ZibboArenaEntryRules::EvaluateNewEntry(info, now, config->EntryCloseMinutesBeforeEnd,
                                                   _progress->IsAllMainLevelsCompleted())
          : ZibboArenaNewEntryCheck::Unknown;
  if (check != ZibboArenaNewEntryCheck::Ok) co_return BlockEntry(check, info);

  const auto joined = co_await _tournament->JoinAsync(tournament, token);
  if (_isRetired) co_return Outcome::NotCounted(Outcome::REASON_RETIRED);
  if (!joined.IsSuccess()) co_return Outcome::NotCounted(CallReason(joined.Status));
  // An empty success means "no player" for the call above, but a join must give one, so here the
  // win cannot be counted.
  if (!joined.Value) co_return Outcome::NotCounted(Outcome::REASON_UNKNOWN);
  _clock->Observe(joined.Value->ServerNowUtc);
  co_return co_await RecordWinOnServerPlayer(*joined.Value, ZibboArenaJoinKind::Fresh, user,
                                             tournament, config->Rules, input);
}

// Decides what the server's player means for this win. A match already on record simply takes it.
// A score of 0 makes it the entry win and the outcome Joined. A score of 500 without a record is
// adopted first, so a win worth 100 then gives 600 and the outcome Scored. The arguments are taken
// by value, because a coroutine can outlive what a reference points to.
Task<ZibboArenaWinOutcome> ZibboArenaService::RecordWinOnServerPlayer(ZibboArenaServerPlayer player,
                                                                      ZibboArenaJoinKind emptyKind,
                                                                      Guid user, Guid tournament,
                                                                      ZibboArenaRulesPtr rules,
                                                                      ZibboArenaWinInput input) {
  using Outcome = ZibboArenaWinOutcome;
  // Checked first, as the match may have ended while the reply was on its way.
  if (_clock->UtcNow() >= player.MatchEndUtc)
    co_return Outcome::NotCounted(Outcome::REASON_ARENA_ENDED);
  // A record can be there although none was open before the request, for instance one added by
  // another win during the await. Adding a second would split the match's score.
  if (const auto existing = RecordOfMatch(player.MatchId)) {
    co_return Outcome::Scored(ApplyWin(*existing, input, false));
  }
  if (player.Score < 1) {
    const auto record = AddRecord(player, emptyKind, user, tournament, rules, input.LevelNo);
    co_return Outcome::Joined(ApplyWin(*record, input, true));
  }
  const auto record = AdoptScoredPlayer(player, user, tournament, rules, input.LevelNo);
  // Adopting saves and reports, and the service may have been retired in either.
  if (_isRetired) co_return Outcome::NotCounted(Outcome::REASON_RETIRED);
  co_return Outcome::Scored(ApplyWin(*record, input, false));
}

// Puts the record into the store but does not save it. The caller completes it first, through
// ApplyWin or AdoptScoredPlayer, so that a half-made record is not written.
ZibboArenaRecordPtr ZibboArenaService::AddRecord(const ZibboArenaServerPlayer& player,
                                                 ZibboArenaJoinKind kind, Guid user,
                                                 Guid tournament, ZibboArenaRulesPtr rules,
                                                 int level) {
  auto record = std::make_shared<ZibboArenaRecordData>();
  record->UserId = user;
  record->TournamentId = tournament;
  record->MatchId = player.MatchId;
  record->PlayerId = player.PlayerId;
  record->StartUtc = player.MatchStartUtc;
  record->EndUtc = player.MatchEndUtc;
  record->Rules = std::move(rules);
  record->JoinedAtUtc = _clock->UtcNow();
  record->JoinedLevelNo = level;
  record->JoinKind = kind;
  record->SeenPathProgress = 0;
  _store->Records.push_back(record);
  return record;
}

ZibboArenaRecordPtr ZibboArenaService::AdoptScoredPlayer(const ZibboArenaServerPlayer& player,
                                                         Guid user, Guid tournament,
                                                         ZibboArenaRulesPtr rules, int level) {
  const auto record = AddRecord(player, ZibboArenaJoinKind::AdoptedScore, user, tournament,
                                std::move(rules), level);
  // The match goes on from the server's total: nothing is paid twice, shown as new, or resent.
  record->Score = record->ServerScore = record->PathPaidUpTo = player.Score;
  record->IntroShown = true;
  record->SeenPathProgress = player.Score;
  // Saved before the win is added, so the adopted total stands even if the service is retired
  // before ApplyWin runs.
  Save();
  if (!_isRetired) {
    const auto view = Records::ToView(record.get());
    Notify([&] { _observer->OnJoined(*view, level, _progress->ReachedMainLevelNo()); });
  }
  return record;
}

// Scores one win with the multiplier the streak had before it. With base score 10, multipliers 1,
// 2 and 3 and a streak of 1, the win pays 20 and the multiplier goes from 2 to 3. Save can prune
// the store, so the caller must hold the record's shared pointer for as long as this runs.
ZibboArenaLevelResultData ZibboArenaService::ApplyWin(ZibboArenaRecordData& record,
                                                      const ZibboArenaWinInput& input,
                                                      bool isEntryWin) {
  const ZibboArenaRules& rules = *record.Rules;
  const int streak = record.Streak;
  const int before = ZibboArenaScoring::MultiplierForStreak(rules, streak);
  const int64_t points = ZibboArenaScoring::PointsForWin(rules, streak);
  const int stepsBefore = Records::StepsReached(record);
  record.Score += points;
  record.Streak = streak + 1;
  // Set before the steps are counted again, because path progress is the score less these points:
  // an entry win of 50 leaves progress at 0.
  if (isEntryWin) record.EntryPoints = points;
  // Built after the score has gone up, as the key contains the new score.
  const ZibboArenaLevelResultData result{Records::ResultKey(record),
                                         points,
                                         before,
                                         ZibboArenaScoring::MultiplierForStreak(rules, streak + 1),
                                         record.Score,
                                         stepsBefore,
                                         Records::StepsReached(record)};
  record.LastResult = result;
  // The score is stored before rewards are added for it, so the ledger does not get ahead of the
  // record. The second save below runs only when AddMissingRewards returns true.
  Save();
  if (_isRetired) return result;
  if (_rewardBook->AddMissingRewards(record)) Save();
  if (_isRetired) return result;
  const auto view = Records::ToView(&record);
  // Reported ahead of the level result, so an observer hears of the join before the win that
  // caused it.
  if (isEntryWin) {
    Notify([&] { _observer->OnJoined(*view, input.LevelNo, _progress->ReachedMainLevelNo()); });
  }
  Notify([&] {
    _observer->OnLevelRecorded(*view, RESULT_WIN, before, points, input.Skips, input.LevelNo,
                               input.LevelId);
  });
  // Both come last, once the win is stored and reported. The new score makes the known rank out of
  // date, and the request lets the score be sent without this win waiting for it.
  MarkRankStale(record.MatchId);
  _submissionRequested();
  return result;
}

ZibboArenaWinOutcome ZibboArenaService::BlockEntry(ZibboArenaNewEntryCheck check,
                                                   const std::optional<ZibboArenaEventInfo>& info) {
  using enum ZibboArenaNewEntryCheck;
  const std::string reason = check == NoActiveArena ? ZibboArenaWinOutcome::REASON_NO_ACTIVE_ARENA
                             : check == EntryClosed ? ZibboArenaWinOutcome::REASON_ENTRY_CLOSED
                             : check == ContentEnd  ? ZibboArenaWinOutcome::REASON_CONTENT_END
                                                    : ZibboArenaWinOutcome::REASON_UNKNOWN;
  // Only a closed entry and the end of content are reported. A second blocked win in the same
  // event finds its start already stored and stays silent; without info there is no start to
  // remember, so nothing is reported.
  if ((check == EntryClosed || check == ContentEnd) && info &&
      _store->LastEntryBlockedArenaStartUtc != info->StartUtc) {
    // Reported once an event.
    _store->LastEntryBlockedArenaStartUtc = info->StartUtc;
    // Stored before the report, so a restart does not bring the same report again.
    Save();
    if (!_isRetired) Notify([&] { _observer->OnEntryBlocked(reason); });
  }
  return ZibboArenaWinOutcome::NotCounted(reason);
}

// Ends the streak of the open match and returns whether there was one. The reason is turned into
// text first, so an unknown reason throws even when no match is open.
bool ZibboArenaService::RecordLoss(ZibboArenaLossReason reason) {
  const std::string result = reason == ZibboArenaLossReason::FailAccepted ? RESULT_LOSS
                             : reason == ZibboArenaLossReason::Quit       ? RESULT_QUIT
                             : reason == ZibboArenaLossReason::Abandoned
                                 ? RESULT_ABANDON
                                 : throw OutOfRangeError("reason: Unknown loss reason.");
  const auto open = OpenRecord(_clock->UtcNow());
  if (_isRetired || !open) return false;
  ResetStreak(*open, result);
  return true;
}

// Takes the multiplier back to the first of the ladder and leaves the score alone, so no rank is
// marked stale and nothing is sent. The multiplier is read before the streak is cleared, as the
// report needs the value that was lost.
void ZibboArenaService::ResetStreak(ZibboArenaRecordData& record, const std::string& result) {
  const int before = ZibboArenaScoring::MultiplierForStreak(*record.Rules, record.Streak);
  record.Streak = 0;
  Save();
  if (_isRetired) return;
  const auto view = Records::ToView(&record);
  Notify([&] { _observer->OnLevelRecorded(*view, result, before, 0, 0, 0, std::nullopt); });
}

// Looks through the stored records of every user by player id, so it does not need the identity to
// be ready or the same user to be signed in. A match that has ended keeps its streak.
void ZibboArenaService::ResetStreakIfOpen(Guid player) {
  const DateTime now = _clock->UtcNow();
  for (const auto& record : _store->Records) {
    if (record->PlayerId == player && record->EndUtc > now) {
      if (!_isRetired) ResetStreak(*record, RESULT_ABANDON);
      // The walk must stop here, because the Save inside ResetStreak can prune the list being
      // walked.
      return;
    }
  }
}

// Tells whether a loss now would cost the player something, and in which match. A reset goes back
// to the first multiplier, so only a higher one counts: with 1, 2 and 3, a streak of 0 gives
// nothing and a streak of 1 gives the match id.
std::optional<Guid> ZibboArenaService::OpenMatchWithMultiplierToLose() {
  const auto open = OpenRecord(_clock->UtcNow());
  // An empty ladder has to be caught here, as front() below needs at least one entry.
  if (!open || open->Rules->Multipliers.empty()) return std::nullopt;
  if (ZibboArenaScoring::MultiplierForStreak(*open->Rules, open->Streak) <=
      open->Rules->Multipliers.front()) {
    return std::nullopt;
  }
  return open->MatchId;
}

void ZibboArenaService::Retire() {
  // Set before the call below, so code that runs because of it already finds the service retired.
  _isRetired = true;
  CompleteWinRankRead();
}

}  // namespace pondero
