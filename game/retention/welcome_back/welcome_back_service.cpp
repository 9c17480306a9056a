/*
 * Runs one welcome-back evaluation at a time, from opening it to storing the record and adding the
 * gift. BeginEvaluation captures the reached level, then TryComplete is called repeatedly until
 * the game, clock, remote config, sign-in and, where needed, the cloud record are ready. Complete
 * then takes the decision from the rules, writes the next record, and adds the gift or reports the
 * skip. Between evaluations, RecordActivity keeps the record fresh, so that a later absence is
 * measured from the last win.
 */
#include "game/retention/welcome_back/welcome_back_service.h"

#include "engine/base/log.h"

namespace pondero {

WelcomeBackService::WelcomeBackService(std::shared_ptr<IWelcomeBackEnvironment> env,
                                       std::shared_ptr<IWelcomeBackRecordStore> store,
                                       std::shared_ptr<WelcomeBackCloudReader> cloud,
                                       std::shared_ptr<IWelcomeBackAnalyticsSink> sink)
    : _env(std::move(env)),
      _store(std::move(store)),
      _cloud(std::move(cloud)),
      _sink(std::move(sink)) {
  // All four collaborators are used later without null checks, so a missing one fails here.
  if (!_env) throw ArgumentError("env");
  if (!_store) throw ArgumentError("store");
  if (!_cloud) throw ArgumentError("cloud");
  if (!_sink) throw ArgumentError("sink");
}

bool WelcomeBackService::TryAcknowledgeDeliveredGifts() {
  try {
    for (const PendingEventReward& reward : _env->GetPendingRewards()) {
      // Removes rewards that were delivered but not yet acknowledged; undelivered ones are left
      // pending.
      if (reward.IsDelivered) _env->AcknowledgeReward(reward.RewardId);
    }
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error);
    // BeginEvaluation stores this result, so a failed cleanup is tried again at the next call.
    return false;
  }
}

void WelcomeBackService::BeginEvaluation() {
  if (!_env->IsGameReady()) return;
  if (!_isStartupCleanupDone) _isStartupCleanupDone = TryAcknowledgeDeliveredGifts();
  // A pending evaluation keeps its first captured level and its cloud read.
  if (_isEvaluationPending) return;
  _cloud->Reset();
  // Captured now because the player may win levels while the evaluation waits; those must not trip
  // the LevelIncreased check.
  _capturedReachedLevel = _env->ReachedLevel();
  _isEvaluationPending = true;
}

bool WelcomeBackService::IsLaunchCandidate() {
  if (!_env->IsGameReady()) return false;
  const WelcomeBackConfig config = _env->Config();
  if (!config.Enabled) return false;
  // A pending evaluation is judged by its captured level, as TryComplete will do.
  return IsCandidate(config, _store->Read(),
                     _isEvaluationPending ? _capturedReachedLevel : _env->ReachedLevel());
}

bool WelcomeBackService::IsCandidate(const WelcomeBackConfig& config,
                                     const std::optional<WelcomeBackRecord>& localRecord,
                                     int reachedLevel) {
  WelcomeBackDecisionInput input =
      BuildInput(config, localRecord, std::nullopt, reachedLevel, reachedLevel);
  return WelcomeBackRules::IsCandidate(input);
}

bool WelcomeBackService::CanStartCloudRead() {
  return _env->IsAuthenticated() && !_env->IsSocialLoginBusy() && _cloud->CanStart();
}

bool WelcomeBackService::WaitsForCloud(const WelcomeBackConfig& config,
                                       const std::optional<WelcomeBackRecord>& localRecord) {
  // Players who cannot reach a tier by the device's data are decided at once, without a cloud
  // read.
  return _env->IsLinked() && IsCandidate(config, localRecord, _capturedReachedLevel);
}

std::optional<WelcomeBackDecision> WelcomeBackService::TryComplete() {
  if (!_isEvaluationPending) return std::nullopt;
  // True only while no read has been started; failed reads are restarted by RetryStalledReadiness.
  const bool canRead = _env->IsLinked() &&
                       _cloud->Status() == WelcomeBackCloudReadStatus::NotRead &&
                       CanStartCloudRead();
  // Stays true until game, remote config and clock are all ready; only then does the sign-in state
  // decide.
  bool holding = true;
  if (_env->IsGameReady() && _env->IsRemoteConfigFetched() && _env->IsClockTrusted())
    holding = _env->IsSocialLoginHolding();
  // Nothing can be decided or started, so the config and store are not read on every tick.
  if (holding && !canRead) return std::nullopt;

  const WelcomeBackConfig config = _env->Config();
  const std::optional<WelcomeBackRecord> record = _store->Read();
  const bool waits = WaitsForCloud(config, record);
  // As early as possible, even while something else still holds the decision back.
  if (waits && canRead) _cloud->ReadAsync();
  if (holding) return std::nullopt;

  std::optional<WelcomeBackRecord> cloudRecord;
  if (waits) {
    const WelcomeBackCloudReadStatus status = _cloud->Status();
    // Found and None are final answers. Any other status, a failed read included, keeps the
    // evaluation pending.
    if (status != WelcomeBackCloudReadStatus::Found && status != WelcomeBackCloudReadStatus::None)
      return std::nullopt;
    cloudRecord = _cloud->Record();
  }
  return Complete(
      BuildInput(config, record, cloudRecord, _capturedReachedLevel, _env->ReachedLevel()));
}

WelcomeBackDecisionInput WelcomeBackService::BuildInput(
    const WelcomeBackConfig& config, const std::optional<WelcomeBackRecord>& localRecord,
    const std::optional<WelcomeBackRecord>& cloudRecord, int reachedLevel,
    int currentReachedLevel) {
  // The time is read once here, and the decision, the record, the cloud mark and the reward id all
  // use it.
  return {.Config = config,
          .NowUtc = _env->UtcNow(),
          .LocalToday = _env->LocalToday(),
          .ReachedLevel = reachedLevel,
          .CurrentReachedLevel = currentReachedLevel,
          .LocalRecord = localRecord,
          .CloudRecord = cloudRecord,
          .MigrationDone = _store->MigrationDone(),
          .LastClaimLocalDate = _env->LastClaimLocalDate(),
          .IsAdsRemoved = _env->IsAdsRemoved(),
          .GiftGrantedThisProcess = _giftGrantedThisProcess};
}

WelcomeBackDecision WelcomeBackService::Complete(const WelcomeBackDecisionInput& input) {
  // Cleared first, so an exception further down does not leave the same evaluation to run again.
  _isEvaluationPending = false;
  WelcomeBackDecision decision = WelcomeBackRules::Decide(input);
  // The store is saved and the decision kept however the rest goes.
  struct Finally {
    WelcomeBackService& service;
    WelcomeBackDecision& decision;
    ~Finally() {
      Guarded([&] { service._store->Save(); });
      service._lastDecision = decision;
    }
  } finally{*this, decision};

  WelcomeBackRecord record = WelcomeBackRules::NextRecord(input, decision);
  // A gift is always marked for the cloud; plain activity only when the interval has passed.
  const bool mark = decision.IsGift() || IsCloudMarkDue(record.LastCloudMarkUtc, input.NowUtc);
  if (mark) record.LastCloudMarkUtc = input.NowUtc;
  // Must come before AddGift: if adding fails or is cut short, the gift is already counted.
  _store->Write(record);
  // Done after the first completed evaluation whatever it decided, so an old daily-gift claim
  // cannot stand in for a visit again.
  if (!_store->MigrationDone()) _store->MarkMigrationDone();

  if (decision.IsGift()) {
    // May come back as a Rejected skip, which then replaces the gift as the result.
    decision = AddGift(input, decision);
  } else if (decision.Kind == WelcomeBackDecisionKind::Skip) {
    Send(WelcomeBackAnalytics::STATE_SKIPPED, input, decision);
  }
  // Signalled after the write, so anyone reading the record in response finds the new one.
  if (mark) _env->MarkProgressChanged();
  return decision;
}

bool WelcomeBackService::IsCloudMarkDue(const std::optional<DateTime>& lastMarkUtc,
                                        DateTime nowUtc) {
  // A mark later than now, as after the clock was set back, counts as due; otherwise marking would
  // stop until the clock caught up.
  return !lastMarkUtc || *lastMarkUtc > nowUtc ||
         nowUtc - *lastMarkUtc >= TimeSpan::FromHours(CLOUD_MARK_INTERVAL_HOURS);
}

WelcomeBackDecision WelcomeBackService::AddGift(const WelcomeBackDecisionInput& input,
                                                const WelcomeBackDecision& gift) {
  const std::string rewardId = input.NowUtc.Format(REWARD_ID_FORMAT);
  std::string failure;
  try {
    // A refusal and an exception both end up as failure text and take the same path below.
    const EventRewardAddResult result = _env->AddPending(rewardId, gift.Items);
    if (result != EventRewardAddResult::Added) failure = EnumName(result);
  } catch (const std::exception& error) {
    failure = fmt::format("{}: {}", ErrorTypeName(error), error.what());
  }
  if (!failure.empty()) {
    // The stored record already counts the gift, so the same absence is not gifted again.
    Log::Error(
        "Welcome Back gift '{}' was not added ({}); it is reported as rejected and not retried.",
        rewardId, failure);
    const WelcomeBackDecision rejected = WelcomeBackDecision::Skip(
        WelcomeBackSkipReason::Rejected, gift.Tier, gift.DaysAway, gift.RecordSource);
    Send(WelcomeBackAnalytics::STATE_SKIPPED, input, rejected);
    return rejected;
  }
  // Set only once the reward is really added; Decide then withholds further gifts, and the runner
  // sees the change and asks for a home stop.
  _giftGrantedThisProcess = true;
  _env->SuppressFirstPurchaseOffer();
  Send(WelcomeBackAnalytics::STATE_ELIGIBLE, input, gift);
  return gift;
}

void WelcomeBackService::Send(std::string_view state, const WelcomeBackDecisionInput& input,
                              const WelcomeBackDecision& decision) {
  _sink->Send(
      WelcomeBackAnalytics::EVENT_NAME,
      WelcomeBackAnalytics::Build(state, decision.Tier, decision.DaysAway, input.ReachedLevel,
                                  decision.RecordSource, decision.Reason));
}

void WelcomeBackService::RecordActivity() {
  // A write during a pending evaluation would move LastActiveUtc to now and erase the absence
  // still to be judged.
  if (_isEvaluationPending || !_env->IsClockTrusted()) return;
  std::optional<WelcomeBackRecord> record = _store->Read();
  // No first record is made here, because any record would shut out the migration path in
  // DecideOnce. Complete makes it.
  if (!record) return;
  const DateTime now = _env->UtcNow();
  record->LastActiveUtc = now;
  record->LastActiveLevel = _env->ReachedLevel();
  const bool mark = IsCloudMarkDue(record->LastCloudMarkUtc, now);
  if (mark) record->LastCloudMarkUtc = now;
  _store->Write(*record);
  if (mark) _env->MarkProgressChanged();
  _store->Save();
}

void WelcomeBackService::RetryStalledReadiness() {
  if (!_isEvaluationPending || !_env->IsNetworkReachable()) return;
  // An untrusted clock holds TryComplete back, so a new synchronisation is requested.
  if (!_env->IsClockTrusted()) _env->SynchronizeClockAsync();
  // Only a failed read is restarted, and only if the evaluation still needs the cloud.
  if (_cloud->Status() == WelcomeBackCloudReadStatus::Failed && CanStartCloudRead() &&
      WaitsForCloud(_env->Config(), _store->Read()))
    _cloud->ReadAsync();
}

bool WelcomeBackService::NotificationsMentionGift(int day) {
  if (!_env->IsGameReady()) return false;
  const WelcomeBackConfig config = _env->Config();
  if (!config.Enabled || _env->ReachedLevel() < config.MinLevel) return false;
  // Judged by the device's record alone, as if the player left now and returned after that many
  // days.
  return WelcomeBackRules::MayGiftAfter(config, _store->Read(), _env->UtcNow(), day);
}

void WelcomeBackService::CancelPendingEvaluation() {
  // The store is not touched, so the absence stays on record and a later evaluation can still
  // judge it.
  _isEvaluationPending = false;
  _cloud->Reset();
}

bool WelcomeBackService::HasUndeliveredGift() {
  for (const PendingEventReward& reward : _env->GetPendingRewards()) {
    if (!reward.IsDelivered) return true;
  }
  return false;
}

Disposable WelcomeBackService::HoldLaunchWait() {
  // Counted rather than flagged, so overlapping holds end independently. The returned object
  // points back to this service, which must outlive it.
  ++_launchWaitHolds;
  return Disposable([this] { --_launchWaitHolds; });
}

}  // namespace pondero
